#pragma once

#include "Core/Windows/Controls/EditBoxHandler.h"
#include "Core/Windows/Properties/Property.h"

namespace Core::Types {

/// A property that is painted as a line of text and edited in an edit box.
class EditBoxProperty : public Property, private Windows::Controls::EditBoxHandler {
public:
    ~EditBoxProperty() override;

    /// The value as the editor shows it.
    virtual String GetText() const = 0;

    int MeasureValue(PaintContext& context, int rowHeight) const override;
    void PaintValue(PaintContext& context, const Rect2i& cell, int rowHeight, bool selected, bool focused,
                    bool greyed) const override;
    bool BeginEdit(InlineEditingHost& host, const Rect2i& cell) override;
    void EndEdit() override;

protected:
    using EditBox = Windows::Controls::EditBox;
    using Property::Property;

    virtual String GetPaintedText() const { return GetText(); }

    /// The base version takes any text.
    virtual EditBox* CreateEditor(Windows::WindowHandle parent, Windows::Controls::EditBoxHandler& handler) const;

    /// Makes what the user has typed the value, and tells the handlers. False refuses it.
    virtual bool Commit(const String& text) = 0;

private:
    void OnEditCancel(EditBox&) override { EndEdit(); }
    bool OnEditCommit(EditBox& box, bool byReturn) override;
    void OnEditRevert(EditBox&) override { EndEdit(); }

    /// False when none was open.
    bool CloseEditor();

    Windows::WindowHandle m_editor;
    InlineEditingHost* m_host = nullptr;
};

} // namespace Core::Types
