#pragma once

#include "UI/Dialogs/Dialog.h"
#include "UI/Dialogs/Editing/AxisValues.h"
#include "UI/Dialogs/Editing/EditingView.h"

namespace UI::Dialogs {

/// A dialog that moves objects by an offset and, in a standard view, turns them about a pivot. The values are the
/// project's, and stay edited when it is cancelled.
class DisplacementDialog : public Dialog, protected Core::Types::PropertyHandler {
protected:
    DisplacementDialog(const EditingView& view, const Vector3f& pivot, AxisValues offsets, AxisValues angles)
        : m_view(view), m_pivot(pivot), m_offsets(std::move(offsets)), m_angles(std::move(angles)) {}

    void AddDisplacementRows(Core::Windows::Controls::PropertyList& list);
    void AddButtons(const String& acceptText);

    Vector3f GetOffset() const { return m_offsets.Get(); }
    /// In degrees; 0 about the axes that the view does not offer.
    Vector3f GetAngles() const { return m_view.KeepOfferedAngles(m_angles.Get()); }

    void OnValueChanged(Core::Types::Property&) override { m_acceptButton.SetEnabled(HasEffect()); }
    virtual bool HasEffect() const { return GetOffset() != Vector3f() || GetAngles() != Vector3f(); }
    virtual void Apply() = 0;

    const EditingView m_view;
    const Vector3f m_pivot;

private:
    void OnCommand(WindowEvent& event, WindowHandle control, int notification, int command) final;

    const AxisValues m_offsets;
    const AxisValues m_angles;
    WindowHandle m_acceptButton;
};

} // namespace UI::Dialogs
