#pragma once

#include "Core/Types/Composite/Rect2i.h"
#include "Core/Vocabulary.h"
#include "Platform/Desktop/Appearance.h"
#include "Platform/Desktop/Input.h"

#include <cstdint>

/// The small types that all of the toolkit speaks in.
namespace Core::Windows {

using Platform::Desktop::Cursor;
using Platform::Desktop::Font;
using Platform::Desktop::Key;
using Platform::Desktop::KeyInput;
using Platform::Desktop::MessageKind;
using Platform::Desktop::Modifiers;
using Platform::Desktop::MouseKind;
using Platform::Desktop::SystemColor;
using Types::Composite::Rect2i;

/// The resolution that the toolkit's sizes are given in.
constexpr int ReferenceDpi = 96;

enum class WindowFlags : std::uint32_t {
    None = 0,
    StatusBar = 0x1,
    Child = 0x2,
    Borderless = 0x4, ///< A child has no line around it; a top-level window has no title and frame.
    /// A top-level window stays above its owner, as a tool window, and below the dialogs that come after it.
    Tool = 0x8,
    CenterOnCursor = 0x10,
    CenterOnOwner = 0x20,
    NoMinimizeAndMaximize = 0x40,
    WindowColor = 0x80, ///< Filled with the window colour unless it paints itself. Borderless children inherit it.
    SizeInPixels = 0x100,
    VerticalScrollBar = 0x4000000,
    HorizontalScrollBar = 0x8000000,
    WorkspaceBackground = 0x10000000,
    NoBackground = 0x20000000,
};

constexpr WindowFlags operator|(WindowFlags a, WindowFlags b) {
    return WindowFlags{static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b)};
}

/// Whether `flags` holds all of `wanted`.
constexpr bool HasFlags(WindowFlags flags, WindowFlags wanted) {
    return (flags | wanted) == flags;
}

/// A key as `Window::OnKey` and shortcuts know it. As a shortcut, a small letter or a digit stands for that key with
/// Control, and a capital for the letter with Control and Shift: `KeyCode{'q'}`.
enum class KeyCode : std::uint16_t {
    None = 0,
    Modifier = 1, ///< Shift or Control.
    Backspace = 8,
    Return = 13,
    Escape = 27,
    Delete = 127,
    F1 = 128,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

/// `number` is 1 to 12.
constexpr KeyCode FunctionKey(int number) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + number - 1);
}

/// The commands that Return and Escape give in a modal window.
constexpr int OkCommand = 1;
constexpr int CancelCommand = 2;

constexpr Platform::Desktop::Point ToPlatform(Vector2i point) {
    return {point.x, point.y};
}
constexpr Platform::Desktop::Rect ToPlatform(const Rect2i& rect) {
    return {rect.Left, rect.Top, rect.GetWidth(), rect.GetHeight()};
}
constexpr Vector2i FromPlatform(Platform::Desktop::Point point) {
    return {point.x, point.y};
}
constexpr Vector2i FromPlatform(Platform::Desktop::Size size) {
    return {size.Width, size.Height};
}
constexpr Rect2i FromPlatform(const Platform::Desktop::Rect& rect) {
    return Rect2i::FromSize({rect.Left, rect.Top}, {rect.Width, rect.Height});
}

} // namespace Core::Windows
