#pragma once

#include "Core/Windows/Properties/ExpressionProperty.h"
#include "UI/Dialogs/Editing/DisplacementDialog.h"

namespace UI::Dialogs {

/// Moves and turns the selection by typed values, or puts its centre at a typed position.
class TransformDialog final : public DisplacementDialog {
public:
    /// Whether it was shown.
    static bool Show(WindowHandle owner, const EditingView& view, const Vector3f& pivot);

    TransformDialog(const EditingView& view, const Vector3f& pivot);

private:
    bool OnCreate(WindowEvent& event) override;
    void OnValueChanged(Core::Types::Property& property) override;
    bool HasEffect() const override { return IsAbsolute() || DisplacementDialog::HasEffect(); }
    void Apply() override;

    bool IsAbsolute() const;
    void BuildRows();
    /// Nothing for a position when nothing is selected.
    std::optional<Matrix4f> GetMatrix() const;

    std::unique_ptr<Core::Types::Property> m_kind;
    std::array<Core::Types::ExpressionProperty, 3> m_position;
    Core::Windows::Controls::PropertyList* m_list = nullptr;
};

} // namespace UI::Dialogs
