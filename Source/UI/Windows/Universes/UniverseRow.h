/*
 * Declares a table row that binds one universe to an editable property for each column, which the
 * table reaches by index through GetCell.
 */
#pragma once

#include "Core/Windows/Controls/PropertyTableRow.h"
#include "Model/Base/Project/Universe.h"
#include "UI/Support/Properties/PatchBaseUIProperty.h"
#include "UI/Support/Properties/StringUIProperty.h"
#include "UI/Windows/Universes/ExternalUniverseUIProperty.h"

namespace UI::Windows {

/// A universe as a row of the universes pane.
class UniverseRow final : public Core::Windows::Controls::PropertyTableRow {
public:
    // ColumnCount has to stay last, since it gives the size of the title and cell arrays.
    enum Column { NameColumn, PatchBaseColumn, PatchStyleColumn, ExternalUniverseColumn, BlindModeColumn, ColumnCount };

    static String GetTitle(int column);

    explicit UniverseRow(Model::Base::Universe& universe);

    Core::Types::Property* GetCell(int column) override;

    // Held by reference, so the universe must outlive the row.
    Model::Base::Universe& Universe;

    Support::StringUIProperty Name;
    Support::PatchBaseUIProperty PatchBase;
    Support::AlternativesUIProperty<Model::Base::Universe::PatchStyles> PatchStyle;
    ExternalUniverseUIProperty ExternalUniverse;
    Support::AlternativesUIProperty<Model::Base::Universe::BlindModes> BlindMode;
};

} // namespace UI::Windows
