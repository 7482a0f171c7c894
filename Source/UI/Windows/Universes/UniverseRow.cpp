/*
 * Presents the settings of a universe as table cells, with one property object for each column.
 * The titles, the members and the cells all follow the order of the Column enumeration, so a new
 * column has to be added at the same position in each of them.
 */
#include "UI/Windows/Universes/UniverseRow.h"

#include "Services/Translator.h"

namespace UI::Windows {

// The column indexes the table unchecked, so it must lie from 0 to ColumnCount - 1.
String UniverseRow::GetTitle(int column) {
    static constexpr Phrase Titles[ColumnCount] = {
        Phrase{"Common", "Name"},
        Phrase{"DMXUniverse", "PatchBase"},
        Phrase{"DMXUniverse", "PatchStyle"},
        Phrase{"DMXUniverse", "ExternalUniverse"},
        Phrase{"DMXUniverse", "BlindLevelsMode"},
    };
    return Translate(Titles[column]);
}

UniverseRow::UniverseRow(Model::Base::Universe& universe)
    : Universe(universe),
      Name(GetTitle(NameColumn), universe.Name, this),
      PatchBase(GetTitle(PatchBaseColumn), universe, this),
      PatchStyle(GetTitle(PatchStyleColumn), universe.PatchStyle, this),
      ExternalUniverse(GetTitle(ExternalUniverseColumn), universe, this),
      BlindMode(GetTitle(BlindModeColumn), universe.BlindMode, this) {
    using PatchStyles = Model::Base::Universe::PatchStyles;
    // Each choice pairs a translated text with the value it stands for.
    PatchStyle.AddAlternative(Translate("DMXUniverse", "PatchStyleIndexed"), PatchStyles::Indexed);
    PatchStyle.AddAlternative(Translate("DMXUniverse", "PatchStyleContiguous"), PatchStyles::Contiguous);

    using BlindModes = Model::Base::Universe::BlindModes;
    BlindMode.AddAlternative(Translate("Common", "Never"), BlindModes::Never);
    BlindMode.AddAlternative(Translate("Common", "Automatic"), BlindModes::Automatic);
    BlindMode.AddAlternative(Translate("Common", "Only"), BlindModes::Only);
}

// Unlike GetTitle, this accepts any number and answers null for one that is not a column.
Core::Types::Property* UniverseRow::GetCell(int column) {
    Core::Types::Property* const cells[ColumnCount] = {&Name, &PatchBase, &PatchStyle, &ExternalUniverse, &BlindMode};
    return column >= 0 && column < ColumnCount ? cells[column] : nullptr;
}

} // namespace UI::Windows
