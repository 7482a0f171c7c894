#pragma once

#include "Core/Windows/Controls/PropertyView.h"

#include <vector>

namespace Core::Windows::Controls {

class PropertyList;

class PropertyListHandler {
public:
    /// The user has selected a row. The property is null for a heading and for no row.
    virtual void OnSelectionChanged(PropertyList& list, Types::Property* property) = 0;

protected:
    ~PropertyListHandler() = default;
};

/// Properties by name and value, under headings. Both columns are as wide as their content.
class PropertyList final : public PropertyView {
public:
    /// The handler may be null.
    static PropertyList* Create(WindowHandle parent, PropertyListHandler* handler = nullptr);

    explicit PropertyList(PropertyListHandler* handler);
    ~PropertyList() override;

    void AddHeading(const String& text);
    /// A greyed row cannot be edited. A property that is only referred to must outlive its row.
    void AddProperty(Types::Property& property, bool greyed = false);
    void AddProperty(std::unique_ptr<Types::Property> property, bool greyed = false);
    void Clear();

    /// Greys every row.
    void SetReadOnly(bool readOnly);

    // Rows count from 0, with the headings.

    int GetRowCount() const { return static_cast<int>(m_items.size()); }
    /// Null for a heading, and for a row that is not there.
    Types::Property* GetProperty(int row) const;
    /// The heading, or the property's name.
    String GetRowName(int row) const;
    bool IsEditable(int row) const;
    /// -1 for none.
    int GetSelectedRow() const;
    /// The handler is not told.
    void SelectRow(int row);

    void BeginEditSelected();

private:
    class ListItem;

    static constexpr int RowPadding = 3;

    void OnFocusChanged(WindowEvent& event) override;
    void OnDpiChanged() override;
    void OnEditRequested() override { BeginEditSelected(); }
    void OnEditorClosed() override { InvalidateLayout(); }
    void OnRowsSelected() override;
    void PaintRow(Platform::Desktop::Painter& painter, int row, const Platform::Desktop::Rect& area, bool selected,
                  bool focused) override;

    void Append(std::unique_ptr<ListItem> item);
    void InvalidateLayout();
    void MeasureColumns();
    /// Between the left edge of a cell and its text.
    int GetIndent() const { return ToPixels(4); }

    PropertyListHandler* m_handler;
    std::vector<std::unique_ptr<ListItem>> m_items;
    bool m_isReadOnly = false;
    bool m_isLayoutDirty = true;
    int m_nameColumnWidth = 0;
};

} // namespace Core::Windows::Controls
