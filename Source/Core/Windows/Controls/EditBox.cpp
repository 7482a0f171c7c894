/*
 * Runs a one-line edit box whose keys, edits and focus changes end in calls to its handler. Typed
 * characters are filtered in `OnControlKey`, while whole texts are checked as expressions and
 * colored. The peer reports an edit, which a posted call brings to `HandleEdit`; Return and the
 * loss of the focus lead to a commit.
 */
#include "Core/Windows/Controls/EditBox.h"

#include "Platform/Desktop/Controls/LineEditPeer.h"

namespace Core::Windows::Controls {

using Platform::Desktop::LineEditPeer;
using Types::Expression;

EditBox* EditBox::Create(WindowHandle parent, EditBoxHandler* handler, bool digitsOnly, EditFlags flags, int x, int y,
                         int width, int height) {
    return CreateControl(std::make_unique<EditBox>(handler, flags, digitsOnly, std::nullopt), parent, {}, x, y, width,
                         height);
}

EditBox* EditBox::CreateDefault(WindowHandle parent, EditBoxHandler* handler, EditFlags flags) {
    return Create(parent, handler, true, flags);
}

EditBox* EditBox::CreateExpression(WindowHandle parent, EditBoxHandler* handler, Types::UnitKind kind,
                                   EditFlags flags) {
    return CreateControl(std::make_unique<EditBox>(handler, flags, false, kind), parent, {}, Default, Default, 500, 20);
}

EditBox::EditBox(EditBoxHandler* handler, EditFlags flags, bool digitsOnly, std::optional<Types::UnitKind> kind)
    : m_handler(handler), m_editFlags(flags), m_kind(kind) {
    // A unit kind takes precedence over `digitsOnly`. With neither, the string stays null and
    // `Accepts` lets every character through.
    if (kind)
        m_allowedCharacters = Expression::GetAllowedCharacters(*kind);
    else if (digitsOnly)
        m_allowedCharacters = "-0123456789";
}

Vector2i EditBox::GetMinimumSize() {
    return {4, Platform::Desktop::LineHeight({}) + 7};
}

void EditBox::SetText(const String& text) {
    WindowHandle::SetText(text);
    GetPeer<LineEditPeer>().SelectAll();
    ColorInvalidText();
}

void EditBox::SetQuantity(float value) {
    SetText(String::FromQuantity(value, GetUnitKind(), false, true));
}

std::optional<float> EditBox::GetQuantity() const {
    auto error = Expression::Error::None;
    const float value = Expression::EvaluateQuantity(GetText(), GetUnitKind(), error);
    // A box without a unit kind passes `IsTextValid` with any text, so there the evaluation as a
    // plain number decides.
    return IsTextValid() && error == Expression::Error::None ? std::optional(value) : std::nullopt;
}

std::unique_ptr<Platform::Desktop::Peer> EditBox::CreatePeer(const Platform::Desktop::PeerSetup& setup) {
    return std::make_unique<LineEditPeer>(setup, m_editFlags.Border, m_editFlags.ReadOnly,
                                          [this] { PostInvoke([this] { HandleEdit(); }); });
}

bool EditBox::Accepts(char16_t character) const {
    // Backspace, Delete and the clipboard's keys come as control characters.
    const bool isControl = character < u' ' || character == 0x7F;
    return isControl || m_allowedCharacters.IsNull() || m_allowedCharacters.ContainsCharacter(character);
}

bool EditBox::OnControlKey(const KeyInput& input) {
    // True holds the key back: in a digits-only box "a" stops here, while "7" and keys without
    // text go on.
    if (input.Which != Key::Return && input.Which != Key::Escape)
        return input.Pressed && !input.Text.empty() && !Accepts(input.Text.front());
    // Return and Escape count as handled even when nothing comes of them.
    if (!input.Pressed || input.Repeat || !m_handler)
        return true;
    // Return on an invalid text calls nothing, and the text stays as it is.
    if (input.Which == Key::Escape)
        m_handler->OnEditCancel(*this);
    else if (IsTextValid())
        m_handler->OnEditCommit(*this, true);
    return true;
}

void EditBox::OnFocusChanged(WindowEvent& event) {
    if (HasFocus() || !m_handler || m_isClosing)
        return;
    // An invalid text is not offered for commit but goes straight to the revert. The commit may
    // destroy the box, so the handle is looked up through the event, not through a member.
    const bool accepted = IsTextValid() && m_handler->OnEditCommit(*this, false);
    if (!accepted && FromHandle(event.Receiver))
        m_handler->OnEditRevert(*this);
}

bool EditBox::IsTextValid() const {
    auto error = Expression::Error::None;
    return !m_kind || Expression::Validate(GetText(), *m_kind, error);
}

bool EditBox::ColorInvalidText() {
    auto error = Expression::Error::None;
    if (m_kind)
        Expression::Validate(GetText(), *m_kind, error);
    // Stores the new error and compares the old one. A change from one error to another also
    // returns true, though the text stays red.
    if (std::exchange(m_error, error) == error)
        return false;
    constexpr Platform::Desktop::Argb Red = 0xFFFF0000;
    GetPeer<LineEditPeer>().SetTextColor(
        error == Expression::Error::None ? Platform::Desktop::GetSystemColor(SystemColor::WindowText) : Red);
    return true;
}

void EditBox::HandleEdit() {
    // The validity call may destroy the box, so the copied handle is checked before `m_handler` is
    // read again.
    const WindowHandle handle = *this;
    if (ColorInvalidText() && m_handler)
        m_handler->OnEditValidityChanged(*this, m_error);
    if (FromHandle(handle) && m_handler)
        m_handler->OnEditTextChanged(*this);
}

} // namespace Core::Windows::Controls
