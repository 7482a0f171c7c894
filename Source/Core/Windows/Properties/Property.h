#pragma once

#include "Core/Concurrency/HandlerList.h"
#include "Core/Destructable.h"
#include "Core/Windows/Properties/PropertyHandler.h"
#include "Core/Windows/WindowHandle.h"

#include <memory>

namespace Core::Windows {
class PaintContext;
}

namespace Core::Types {

/// A named value that paints itself in a cell of a property list or table, and opens an editor over that cell.
/// Main thread only, unless a function says otherwise. It must outlive the lists that show it without owning it.
class Property : public Destructable {
public:
    using PaintContext = Windows::PaintContext;
    using Rect2i = Composite::Rect2i;

    /// What a list or a table is to a property that is being edited.
    class InlineEditingHost {
    public:
        virtual Windows::WindowHandle GetEditorParent() = 0;
        virtual void OnEditEnded(Property& property) = 0;

    protected:
        ~InlineEditingHost() = default;
    };

    explicit Property(const String& name, PropertyHandler* handler = nullptr, bool readOnly = false);
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    virtual String GetName() const { return m_name; }

    /// The width of the painted value, in pixels.
    virtual int MeasureValue(PaintContext& context, int rowHeight) const = 0;

    /// The caller has set the text colour.
    virtual void PaintValue(PaintContext&, const Rect2i& /*cell*/, int /*rowHeight*/, bool /*selected*/,
                            bool /*focused*/, bool /*greyed*/) const {}

    /// True when an editor is now open over the cell. A modal editor has come and gone when this gives false, and the
    /// host and the property may have gone with it.
    virtual bool BeginEdit(InlineEditingHost&, const Rect2i& /*cell*/) { return false; }

    /// Closes an open editor without taking its value, and tells the host.
    virtual void EndEdit() {}

    /// -1, 0 or 1, against a property of the same class.
    virtual int Compare(const Property& /*other*/) const { return 0; }

    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);

    /// False for null. A handler may delete the property.
    bool AddHandler(PropertyHandler* handler);
    void RemoveHandler(const PropertyHandler* handler);
    void NotifyValueChanged();
    void NotifyEditCommitted();

protected:
    /// Expires with the property: for code that goes on after a handler or a dialog has run.
    std::weak_ptr<const void> WatchLife();

    /// Lays a new editor over its cell and gives it the focus.
    static void PlaceEditor(Windows::WindowHandle editor, const Rect2i& cell);

    template <typename Value>
    static int CompareValues(Value a, Value b) {
        return (a > b) - (a < b);
    }

private:
    Concurrency::HandlerList<PropertyHandler> m_handlers;
    String m_name;
    bool m_readOnly;
    std::shared_ptr<const void> m_life;
};

} // namespace Core::Types
