#pragma once

#include "Platform/Desktop/Input.h"

#include <optional>

class QKeyEvent;
class QSinglePointEvent;

namespace Platform::Desktop {

/// Nothing for a button that the program has no use for.
std::optional<MouseInput> TranslateMouse(const QSinglePointEvent& event);

KeyInput TranslateKey(const QKeyEvent& event);

} // namespace Platform::Desktop
