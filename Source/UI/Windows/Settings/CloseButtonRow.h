#pragma once

#include "Core/Windows/Layout/BoxLayout.h"

namespace UI::Windows {

/// Ends a window's column with a row that has a Close button at its right. With `OkCommand` it is the default button.
void AddCloseButtonRow(Core::Windows::WindowHandle window, Core::Windows::BoxLayout& column, int command);

} // namespace UI::Windows
