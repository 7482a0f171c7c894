/*
 * Shows rows that a handler paints, while a toolkit tree view does the scrolling, the selection
 * and the header. The model gives out counts, titles and a row height but no cell contents; the
 * view passes the painting of rows on, and the peer turns the toolkit's signals into handler
 * calls. `m_isSelecting` is raised while the peer itself changes rows or selection, which keeps
 * those changes from the handler. The handler is held by reference and must stay alive as long as
 * the peer.
 */
#include "Platform/Desktop/Controls/RowsPeer.h"

#include "Platform/Desktop/Painter.h"
#include "Platform/Desktop/QtBridge.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

namespace Platform::Desktop {

class RowsPeer::Model final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int RowHeight = 1;

    void InsertRow(int row) {
        // The begin and end calls must enclose the change of the count, as the view and the
        // selection adjust their row numbers by them.
        beginInsertRows({}, row, row);
        ++m_rowCount;
        endInsertRows();
    }

    void RemoveAllRows() {
        // Without rows the range would run from 0 to -1, which `beginRemoveRows` does not allow.
        if (m_rowCount == 0)
            return;
        beginRemoveRows({}, 0, m_rowCount - 1);
        m_rowCount = 0;
        endRemoveRows();
    }

    void SetTitles(std::vector<std::u16string> titles) {
        beginResetModel();
        m_titles = std::move(titles);
        endResetModel();
    }

    // A valid parent is a cell, and cells have no children; a count for them would make the table
    // an endless tree.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rowCount; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_titles.size());
    }

    QVariant data(const QModelIndex&, int role) const override {
        return role == Qt::SizeHintRole ? QSize(0, RowHeight) : QVariant();
    }

    QVariant headerData(int column, Qt::Orientation, int role) const override {
        return role == Qt::DisplayRole && column < columnCount() ? ToQt(m_titles[column]) : QVariant();
    }

private:
    int m_rowCount = 0;
    std::vector<std::u16string> m_titles;
};

class RowsPeer::View final : public QTreeView {
public:
    // The model is a child of the view, which deletes it.
    View(Kind kind, RowHandler& handler) : Handler(&handler), Data(*new Model(this)) {
        setModel(&Data);
        setRootIsDecorated(false);
        setItemsExpandable(false);
        // The view measures one row and takes its height for all, which fits the single
        // `RowHeight`.
        setUniformRowHeights(true);
        setEditTriggers(NoEditTriggers);
        setContextMenuPolicy(Qt::PreventContextMenu);
        setSelectionMode(kind == Kind::List ? SingleSelection : ExtendedSelection);
        setHeaderHidden(kind == Kind::List);
        header()->setStretchLastSection(kind == Kind::List);
        header()->setSectionsMovable(false);
        header()->setSectionsClickable(true);
        // Lets the user drag a column down to nothing.
        header()->setMinimumSectionSize(0);
        // Columns are counted by their titles, so a list needs one even with its header hidden;
        // without a column its rows would have no index.
        if (kind == Kind::List)
            Data.SetTitles({u""});
    }

    /// Only up and down: the columns are the handler's business.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override {
        if (!index.isValid())
            return;
        QScrollBar& bar = *horizontalScrollBar();
        // The base class may also scroll sideways to the cell. The position is put back below, and
        // the silence keeps the passing value from being reported as scrolling.
        const QSignalBlocker silence(bar);
        const int position = bar.value();
        QTreeView::scrollTo(index, hint);
        bar.setValue(position);
    }

    RowHandler* Handler; ///< Null once the peer has gone.
    Model& Data;

private:
    void drawRow(QPainter* qtPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!Handler)
            return;
        Painter painter(*qtPainter);
        // The area starts at 0 and is as wide as the viewport however far the view has scrolled
        // sideways, so the handler has to place its columns itself, for which `ColumnLeft` gives
        // the positions.
        Handler->PaintRow(painter, index.row(), {0, option.rect.top(), viewport()->width(), option.rect.height()},
                          selectionModel()->isSelected(index), hasFocus() && currentIndex().row() == index.row());
    }

    // Qt would repaint only the current cell, and the selection only within the columns.
    void focusInEvent(QFocusEvent* event) override {
        QTreeView::focusInEvent(event);
        viewport()->update();
    }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QTreeView::currentChanged(current, previous);
        viewport()->update();
    }

    /// What an editor in a cell leaves over must not move the selection.
    void keyPressEvent(QKeyEvent* event) override {
        // Keys that a child does not use climb to its parent, so they arrive here while the child
        // still has the focus.
        if (window()->focusWidget() == this)
            QTreeView::keyPressEvent(event);
    }

    /// Moving with the button down drags rows, and selects none.
    void mouseMoveEvent(QMouseEvent*) override {}
};

RowsPeer::RowsPeer(const PeerSetup& setup, Kind kind, RowHandler& handler)
    : Peer(setup, std::make_unique<View>(kind, handler)) {
    SetClientWidget(Rows().viewport());
    // The selection model belongs to the model set in the view's constructor, which is not
    // replaced later, so this connection stays good.
    QObject::connect(Rows().selectionModel(), &QItemSelectionModel::selectionChanged, Context(), [this, &handler] {
        if (!m_isSelecting)
            handler.OnRowsSelected();
    });
    const auto scrolled = [&handler] { handler.OnRowsScrolled(); };
    for (const QScrollBar* bar : {Rows().horizontalScrollBar(), Rows().verticalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, Context(), scrolled);

    const QHeaderView* const header = Rows().header();
    // Takes away the view's own answer, which is to fit the column to its contents; the model
    // knows none, so the handler decides.
    QObject::disconnect(header, SIGNAL(sectionHandleDoubleClicked(int)), &Rows(), nullptr);
    QObject::connect(header, &QHeaderView::sectionHandleDoubleClicked, Context(),
                     [&handler](int column) { handler.OnDividerDoubleClick(column); });
    // The old mark is restored before the handler is told, so a mark that the handler sets in its
    // answer stays.
    QObject::connect(header, &QHeaderView::sectionClicked, Context(), [this, &handler](int column) {
        // Qt has moved or turned the mark.
        SetSortMark(m_sortMark);
        handler.OnHeaderClick(column);
    });
}

RowsPeer::~RowsPeer() {
    // The base class still holds the view after this body, and a late repaint must not reach the
    // handler.
    Rows().Handler = nullptr;
}

RowsPeer::View& RowsPeer::Rows() const {
    return static_cast<View&>(*Widget());
}

void RowsPeer::InsertRow(int row) {
    const QScopedValueRollback selecting(m_isSelecting, true);
    Rows().Data.InsertRow(row);
}

void RowsPeer::RemoveAllRows() {
    const QScopedValueRollback selecting(m_isSelecting, true);
    // Cleared first, so that neither the selection nor the current row refers to rows that are
    // being removed.
    Rows().selectionModel()->clear();
    Rows().Data.RemoveAllRows();
}

void RowsPeer::SetRowHeight(int height) {
    Rows().Data.RowHeight = height;
    // The view keeps the height from its last layout, so a new one counts only after another.
    Rows().doItemsLayout();
}

void RowsPeer::RepaintRow(int row) {
    if (Rows().isVisible())
        ClientWidget()->update(ToQt(RowBounds(row)));
}

void RowsPeer::SetListWidth(int width) {
    // The minimum keeps the stretched column from shrinking to the viewport: with 200 visible and
    // a width of 350, 150 are left to scroll. The call runs from the event loop, and is dropped if
    // the context object is deleted before.
    const auto apply = [header = Rows().header(), width] {
        header->setMinimumSectionSize(width);
        header->resizeSection(0, width);
    };
    QMetaObject::invokeMethod(Context(), apply, Qt::QueuedConnection);
}

void RowsPeer::SetColumns(std::vector<std::u16string> titles) {
    // New titles reset the model, which loses the selection and the current row; both are put back
    // by row number.
    const std::vector<int> selected = SelectedRows();
    const int current = CurrentRow();
    Rows().Data.SetTitles(std::move(titles));
    SetSelection(selected, current);
}

int RowsPeer::ColumnWidth(int column) const {
    return Rows().columnWidth(column);
}

void RowsPeer::SetColumnWidth(int column, int width) {
    // The header ignores a width outside its range, so -5 is set as 0 instead of having no effect.
    Rows().setColumnWidth(column, std::clamp(width, 0, Rows().header()->maximumSectionSize()));
}

int RowsPeer::ColumnLeft(int column) const {
    return Rows().columnViewportPosition(column);
}

void RowsPeer::SetSortMark(int column) {
    // Remembered because a click on the header changes the toolkit's mark, which is then set back
    // from here.
    m_sortMark = column;
    Rows().header()->setSortIndicator(column, Qt::AscendingOrder);
    Rows().header()->setSortIndicatorShown(column != None);
}

int RowsPeer::RowAt(int y) const {
    // Where there is no row the index is invalid, and its row is -1, which equals `None`.
    return Rows().indexAt({0, y}).row();
}

int RowsPeer::ColumnAt(int x) const {
    return Rows().columnAt(x);
}

Rect RowsPeer::RowBounds(int row) const {
    // Only the top comes from the cell, whose rectangle is just as wide as its column.
    const int top = Rows().visualRect(Rows().Data.index(row, 0)).top();
    return {0, top, ClientWidget()->width(), Rows().Data.RowHeight};
}

std::vector<int> RowsPeer::SelectedRows() const {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : Rows().selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    // Ranges come in no fixed order and may share rows: 5 to 6 and then 1 to 2 give 5, 6, 1, 2.
    // Sorting must come first, as `unique` compares neighbours only.
    std::ranges::sort(rows);
    rows.erase(std::ranges::unique(rows).begin(), rows.end());
    return rows;
}

int RowsPeer::CurrentRow() const {
    return Rows().currentIndex().row();
}

void RowsPeer::SetSelection(std::span<const int> rows, int currentRow) {
    const Model& model = Rows().Data;
    QItemSelection selection;
    // Joins runs of rows into one range each: 2, 3, 4, 7 become 2 to 4 and 7 to 7. `last` stops at
    // the end of a run, and the next run starts just after it. No rows give an empty selection,
    // which clears the old one.
    for (std::size_t first = 0, last = 0; first < rows.size(); first = ++last) {
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
            ++last;
        selection.select(model.index(rows[first], 0), model.index(rows[last], model.columnCount() - 1));
    }
    const QScopedValueRollback selecting(m_isSelecting, true);
    Rows().selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // `NoUpdate` leaves the selection just made as it is. A `currentRow` of `None` gives an
    // invalid index, and so no current row.
    Rows().selectionModel()->setCurrentIndex(model.index(currentRow, 0), QItemSelectionModel::NoUpdate);
}

void RowsPeer::ScrollToRow(int row) {
    Rows().scrollTo(Rows().Data.index(row, 0));
}

void RowsPeer::ScrollSideways(int distance) {
    QScrollBar& bar = *Rows().horizontalScrollBar();
    // The bar limits the value to its range, so too long a distance stops at the end.
    bar.setValue(bar.value() + distance);
}

} // namespace Platform::Desktop
