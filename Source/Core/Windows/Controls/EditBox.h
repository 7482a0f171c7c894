#pragma once

#include "Core/Windows/Controls/EditBoxHandler.h"
#include "Core/Windows/Controls/EditFlags.h"
#include "Core/Windows/SubClassWindow.h"

namespace Core::Windows::Controls {

/// A line of text to type in: any text, a whole number, or an expression with units, which is red while it is invalid.
/// The handler may be null, and hears nothing of the setters.
class EditBox final : public SubClassWindow {
public:
    static EditBox* Create(WindowHandle parent, EditBoxHandler* handler, bool digitsOnly, EditFlags flags = {},
                           int x = Default, int y = Default, int width = 500, int height = 20);
    /// For digits and the minus sign only.
    static EditBox* CreateDefault(WindowHandle parent, EditBoxHandler* handler, EditFlags flags = {});
    static EditBox* CreateExpression(WindowHandle parent, EditBoxHandler* handler, Types::UnitKind kind,
                                     EditFlags flags = {});

    EditBox(EditBoxHandler* handler, EditFlags flags, bool digitsOnly, std::optional<Types::UnitKind> kind);

    /// In 96-dpi units.
    static Vector2i GetMinimumSize();

    /// These select all of the new text.
    void SetText(const String& text);
    void SetInteger(std::int32_t value) { SetText(String::FromInt(value)); }
    void SetQuantity(float value);

    /// 0 when the text does not start with a number.
    std::int32_t GetInteger() const { return GetText().ToInt().value_or(0); }
    /// Nothing when the text is no expression that has a value.
    std::optional<float> GetQuantity() const;

    /// From now on the loss of the focus commits nothing.
    void SetClosing() { m_isClosing = true; }

private:
    std::unique_ptr<Platform::Desktop::Peer> CreatePeer(const Platform::Desktop::PeerSetup& setup) override;
    bool OnControlKey(const KeyInput& input) override;
    bool WantsKey(Key) const override { return true; }
    void OnFocusChanged(WindowEvent& event) override;

    Types::UnitKind GetUnitKind() const { return m_kind.value_or(Types::UnitKind::Number); }
    bool Accepts(char16_t character) const;
    bool IsTextValid() const;
    /// True when the error has changed.
    bool ColorInvalidText();
    void HandleEdit();

    EditBoxHandler* m_handler;
    EditFlags m_editFlags;
    std::optional<Types::UnitKind> m_kind; ///< Only for an expression.
    String m_allowedCharacters;            ///< Null allows all.
    Types::Expression::Error m_error = Types::Expression::Error::None;
    bool m_isClosing = false;
};

} // namespace Core::Windows::Controls
