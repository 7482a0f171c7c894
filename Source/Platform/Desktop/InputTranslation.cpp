/*
 * Turns Qt's mouse and key events into the program's own `MouseInput` and `KeyInput`.
 * `TranslateMouse` settles the kind first and gives up when there is none, then copies positions,
 * modifiers and wheel travel. `TranslateKey` tries a character first, then a function key, then
 * the table of named keys. Mouse translation keeps no state, but key translation remembers the
 * last release, so key events must be passed in the order in which they arrive.
 */
#include "Platform/Desktop/InputTranslation.h"

#include "Platform/Desktop/QtBridge.h"

#include <QKeyEvent>
#include <xcb/xcb.h>

namespace Platform::Desktop {
namespace {

Modifiers TranslateModifiers(Qt::KeyboardModifiers modifiers) {
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier)};
}

std::optional<MouseKind> KindOf(const QSinglePointEvent& event) {
    if (event.type() == QEvent::MouseMove)
        return MouseKind::Move;
    if (event.type() == QEvent::Wheel)
        return MouseKind::Wheel;

    const bool up = event.type() == QEvent::MouseButtonRelease;
    switch (event.button()) {
    case Qt::LeftButton:
        if (event.type() == QEvent::MouseButtonDblClick)
            return MouseKind::LeftDoubleClick;
        return up ? MouseKind::LeftUp : MouseKind::LeftDown;
    case Qt::MiddleButton: return up ? MouseKind::MiddleUp : MouseKind::MiddleDown;
    case Qt::RightButton: return up ? MouseKind::RightUp : MouseKind::RightDown;
    // Further buttons, such as back and forward, give nothing, and `TranslateMouse` passes that
    // on.
    default: return std::nullopt;
    }
}

Key NamedKey(int key) {
    constexpr std::pair<Qt::Key, Key> Named[] = {{Qt::Key_Shift, Key::Shift},   {Qt::Key_Control, Key::Control},
                                                 {Qt::Key_Return, Key::Return}, {Qt::Key_Enter, Key::Return},
                                                 {Qt::Key_Escape, Key::Escape}, {Qt::Key_Delete, Key::Delete},
                                                 {Qt::Key_Tab, Key::Tab},       {Qt::Key_Backtab, Key::Tab},
                                                 {Qt::Key_Left, Key::Left},     {Qt::Key_Right, Key::Right}};
    for (const auto& [theirs, ours] : Named)
        if (theirs == key)
            return ours;
    return Key::Other;
}

/// The digit row is told by its place on the keyboard, since Shift and some layouts put other signs on it.
char16_t UnshiftedCharacter(const QKeyEvent& event) {
    constexpr std::u16string_view DigitRow = u"1234567890";
    constexpr quint32 FirstDigitScanCode = 10;
    // The subtraction is unsigned, so a scan code below 10 wraps to a huge number and fails the
    // same test as one that is too high. Code 10 gives '1' and code 19 gives '0'.
    if (const quint32 place = event.nativeScanCode() - FirstDigitScanCode; place < DigitRow.size())
        return DigitRow[place];
    // Qt numbers its letter keys like the capital letters, so the cast gives 'A' even when the
    // press types 'a'.
    return event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z ? static_cast<char16_t>(event.key()) : u'\0';
}

bool IsKeyDown(quint32 scanCode) {
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keymap(
        xcb_query_keymap_reply(DisplayConnection(), xcb_query_keymap(DisplayConnection()), nullptr), &std::free);
    // The keymap holds one bit for each key code: code 38 is bit 6 of byte 4. Without a reply the
    // key counts as up.
    return keymap && scanCode / 8 < std::size(keymap->keys) && (keymap->keys[scanCode / 8] >> scanCode % 8 & 1) != 0;
}

/// X11 repeats a key as a release and a press with one time stamp. Qt misses the pair when the press arrives late.
bool IsRepeat(const QKeyEvent& event) {
    static std::pair<quint32, quint64> lastRelease;
    const std::pair keyAndTime(event.nativeScanCode(), event.timestamp());
    if (event.type() == QEvent::KeyPress)
        return event.isAutoRepeat() || keyAndTime == lastRelease;
    // The release is kept for the press that may follow it. If the server still reports the key as
    // down, the release belongs to a repeat.
    lastRelease = keyAndTime;
    return event.isAutoRepeat() || IsKeyDown(event.nativeScanCode());
}

} // namespace

std::optional<MouseInput> TranslateMouse(const QSinglePointEvent& event) {
    const auto kind = KindOf(event);
    if (!kind)
        return std::nullopt;

    MouseInput input;
    input.Kind = *kind;
    input.Position = FromQt(event.position().toPoint());
    input.ScreenPosition = FromQt(event.globalPosition().toPoint());
    input.Held = TranslateModifiers(event.modifiers());
    input.LeftButtonDown = event.buttons().testFlag(Qt::LeftButton);
    // Qt counts 120 for a usual notch, so one notch forward gives 120 / 60 = 2.
    if (*kind == MouseKind::Wheel)
        input.Wheel = static_cast<float>(static_cast<const QWheelEvent&>(event).angleDelta().y()) / 60;
    return input;
}

KeyInput TranslateKey(const QKeyEvent& event) {
    KeyInput input;
    input.Pressed = event.type() == QEvent::KeyPress;
    input.Repeat = IsRepeat(event);
    input.Held = TranslateModifiers(event.modifiers());
    if (input.Pressed)
        input.Text = FromQt(event.text());

    // The character goes first, so that Shift with the key for 1 is still '1', whatever sign Qt
    // names.
    input.Character = UnshiftedCharacter(event);
    if (input.Character != 0) {
        input.Which = Key::Character;
    } else if (event.key() >= Qt::Key_F1 && event.key() <= Qt::Key_F12) {
        input.Which = Key::Function;
        input.FunctionNumber = event.key() - Qt::Key_F1 + 1;
    } else {
        input.Which = NamedKey(event.key());
    }
    return input;
}

} // namespace Platform::Desktop
