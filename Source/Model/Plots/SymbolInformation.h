#pragma once

#include "Model/Plots/PlotSymbol.h"

namespace Model::Plots {

/// What an object has drawn along with its plot symbol. Lengths are in metres, and an empty text is no label.
struct SymbolInformation {
    float VerticalOffset = 0; ///< Moves the symbol along its vertical axis.
    float ApertureWidth = 0;  ///< Scales a symbol that is drawn for another aperture. 0 leaves it as it is.

    String FocusText = String::Empty;
    String SlotFramesText = String::Empty;
    String OpticsText = String::Empty;

    Ref<PlotSymbol> AccessorySymbol; ///< May be null.
    float AccessoryHeight = 0;       ///< Moves the focus and slot frames labels away from the symbol.

    String UnitNumberText = String::Empty;
    String WattageText = String::Empty;
    String CircuitText = String::Empty;
    String PatchText = String::Empty;
    String ChannelText = String::Empty;
};

} // namespace Model::Plots
