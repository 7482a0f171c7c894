#pragma once

#include "Platform/Desktop/Geometry.h"

#include <cstdint>
#include <string>

namespace Platform::Desktop {

/// The modifier keys that are held down.
struct Modifiers {
    bool Shift = false;
    bool Control = false;

    bool operator==(const Modifiers&) const = default;
};

enum class MouseKind : std::int32_t {
    LeftDown = 0,
    LeftDoubleClick = 1, ///< Comes in place of the second press.
    LeftUp = 2,
    MiddleDown = 3,
    MiddleUp = 4,
    RightDown = 5,
    RightUp = 6,
    Move = 7,
    Wheel = 8,
    PanGesture = 9, ///< A scroll on two axes. The desktop sends neither gesture, but a view understands them.
    ZoomGesture = 10,
};

struct MouseInput {
    MouseKind Kind = MouseKind::Move;
    Point Position; ///< In the client area.
    Point ScreenPosition;
    float Wheel = 0; ///< One notch forward is 2.
    Modifiers Held;
    bool LeftButtonDown = false;
};

/// The keys that the program tells apart. Letters and digits are `Character`.
enum class Key { Other, Character, Function, Shift, Control, Return, Escape, Delete, Tab, Left, Right };

struct KeyInput {
    Key Which = Key::Other;
    char16_t Character = 0; ///< 'A' to 'Z' or '0' to '9', whatever the modifiers.
    int FunctionNumber = 0; ///< 1 to 12.
    bool Pressed = false;
    bool Repeat = false;
    Modifiers Held;
    std::u16string Text; ///< What the press types.
};

enum class Cursor { Arrow, Cross, SizeVertical, Hidden, DragAccept, DragAcceptAlternative, DragRefuse };

} // namespace Platform::Desktop
