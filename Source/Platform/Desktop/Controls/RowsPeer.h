#pragma once

#include "Platform/Desktop/Peer.h"

#include <span>
#include <vector>

namespace Platform::Desktop {

/// A scrolling view of equally high rows, which its handler paints, with or without column headers. It holds only their
/// number and the selection. Its client area is where the rows are. The handler hears nothing of what it sets itself,
/// but for scrolling.
class RowsPeer final : public Peer {
public:
    class RowHandler {
    public:
        /// `area` spans the client area. `focused` is for the current row while the view has the focus.
        virtual void PaintRow(Painter& painter, int row, const Rect& area, bool selected, bool focused) = 0;
        virtual void OnRowsSelected() = 0;
        virtual void OnRowsScrolled() = 0;
        virtual void OnHeaderClick(int /*column*/) {}
        virtual void OnDividerDoubleClick(int /*column*/) {}

    protected:
        ~RowHandler() = default;
    };

    enum class Kind {
        List,  ///< One column without a header, and one selected row.
        Table, ///< Any number of both.
    };

    /// For a row or a column.
    static constexpr int None = -1;

    RowsPeer(const PeerSetup& setup, Kind kind, RowHandler& handler);
    ~RowsPeer() override;

    void InsertRow(int row);
    void RemoveAllRows();
    void SetRowHeight(int height);
    void RepaintRow(int row);

    /// How far a list scrolls sideways. It takes effect a moment later, so it may be set while painting.
    void SetListWidth(int width);

    void SetColumns(std::vector<std::u16string> titles);
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    /// In the client area; negative when it has scrolled out.
    int ColumnLeft(int column) const;
    void SetSortMark(int column);

    int RowAt(int y) const;
    int ColumnAt(int x) const;
    Rect RowBounds(int row) const;

    /// In ascending order.
    std::vector<int> SelectedRows() const;
    int CurrentRow() const;
    void SetSelection(std::span<const int> rows, int currentRow);

    void ScrollToRow(int row);
    void ScrollSideways(int distance);

private:
    class Model;
    class View;

    View& Rows() const;

    int m_sortMark = None;
    bool m_isSelecting = false;
};

} // namespace Platform::Desktop
