#pragma once

#include "Core/Windows/DragAndDrop.h"
#include "Core/Windows/Properties/Property.h"

namespace Core::Windows::Controls {

class PropertyTable;

/// A row of a property table. A subclass supplies a property for each column, and makes the row their handler.
class PropertyTableRow : public Destructable, public Types::PropertyHandler {
public:
    /// Null until it is added.
    PropertyTable* GetTable() const { return m_table; }
    /// In the order shown.
    int GetIndex() const { return m_index; }
    bool IsSelected() const { return m_isSelected; }

    /// What names the row in a stored selection; nil for nothing.
    virtual Uuid GetIdentifier() const { return {}; }
    /// Null for an empty cell. The cells of one column are of one class.
    virtual Types::Property* GetCell(int column) = 0;
    /// Whether the cell may be edited while the number of selected rows is not 1.
    virtual bool AllowsEditWithSelection(int /*column*/) const { return false; }
    /// Neither may remove rows.
    virtual void OnSelected() {}
    virtual void OnDeselected() {}
    /// Null when the row cannot be dragged.
    virtual std::unique_ptr<DragAndDrop> GetDragObject() { return nullptr; }

    virtual int MeasureCell(PaintContext& context, int column, int rowHeight);
    virtual void Paint(PaintContext& context, const Rect2i& area, bool selected, bool focused);

    void OnReadOnlyChanged(Types::Property& property) override;
    void OnValueChanged(Types::Property& property) override;

private:
    friend class PropertyTable;

    PropertyTable* m_table = nullptr;
    int m_index = -1;
    std::size_t m_insertionNumber = 0;
    bool m_isSelected = false;
};

} // namespace Core::Windows::Controls
