/*
 * Fixes the look of text, buttons, sliders and scrollbars at compile time, with every colour
 * opaque because its alpha byte is 0xFF.
 */
#pragma once

#include "Core/Types/Color.h"
#include "Core/Vocabulary.h"

/// The look of the widgets. Lengths are in 96-dpi units.
namespace UI::Support::GxUiTheme {

// Scale a length before drawing with it: at scale 2, 13 units are 26 pixels.
constexpr int TextHeight = 13;

constexpr Color ButtonTint = Color::FromArgb(0xFFFFFFFF);
constexpr float NormalBrightness = 0.75f;
constexpr float PressedBrightness = 1.0f;
constexpr float DisabledBrightness = 0.4f;

// A thumb centred on the track stands out by (17 - 7) / 2 = 5 units on either side.
constexpr int SliderTrackHeight = 7;
constexpr Color SliderTrackFill = Color::FromArgb(0xFF808080);
constexpr Color SliderTrackBorder = Color::FromArgb(0xFF000000);
constexpr int SliderThumbWidth = 6;
constexpr int SliderThumbHeight = 17;
constexpr Color SliderThumbFill = Color::FromArgb(0xFFFFFFFF);
constexpr Color SliderThumbBorder = Color::FromArgb(0xFF000000);

constexpr int ScrollbarThickness = 14;
constexpr Color ScrollbarTrackFill = Color::FromArgb(0xFF202020);
constexpr Color ScrollbarBorder = Color::FromArgb(0xFF000000);
constexpr Color ScrollbarThumbFill = Color::FromArgb(0xFF808080);
// Equal to the fill, so the border does not show as an outline.
constexpr Color ScrollbarThumbBorder = Color::FromArgb(0xFF808080);

} // namespace UI::Support::GxUiTheme
