#pragma once

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Fixtures/FixtureControllerMode.h"
#include "UI/Support/ControlPane/ControlPane.h"
#include "UI/Support/ControlPane/FixtureFeatures.h"

namespace UI::Support {

/// Where one feature of a fixture window's fixtures goes, cell by cell, so that a slider move over thousands of them
/// reads this table and hardly anything of the fixtures. Fixtures whose controllers encode alike share one encoding in
/// each move, which then only has to place the levels at each fixture's address.
///
/// It is made on the first write after the window's fixtures, their patch or their modes have changed, as the window's
/// revision tells. Both calls need the document lock that `ManualChange` holds.
class ControlPane::WriteTable final {
public:
    WriteTable(Model::Base::FixtureFeature feature, FixtureFeatures::Cells cells);

    /// Sets the feature of every cell of every fixture of `window` to `value`, as `ManualChange::Set` would one by one.
    void Write(const FixtureWindow& window, ManualChange& change, float value);

private:
    /// A cell of a fixture.
    struct Entry {
        static constexpr std::uint32_t Elsewhere = UINT32_MAX; ///< No controller takes the feature first.

        Model::Base::Fixture* Fixture;
        const Model::Base::Universe* Universe;
        std::uint16_t Start; ///< The controller's first channel.
        std::uint16_t Cell;
        std::uint32_t Group;
    };

    /// Cells whose controllers encode the same request alike.
    struct Group {
        Model::Base::Fixture::FeatureControl Control;
        const Model::Base::FixtureControllerMode* Mode;
    };

    void Build(const FixtureWindow& window);
    std::uint32_t FindGroup(const Model::Base::Fixture::FeatureControl& control,
                            const Model::Base::FixtureControllerMode& mode);

    const Model::Base::FixtureFeature m_feature;
    const FixtureFeatures::Cells m_cells;
    std::optional<std::uint64_t> m_revision; ///< The window's, when the table was made.
    std::vector<Entry> m_entries;
    std::vector<Group> m_groups;

    /// The levels of each group in the present write. None where no channel produces the value, and the fixtures are
    /// then left to find another way one by one.
    std::vector<std::optional<Model::Base::FixtureControllerMode::DmxWrite>> m_encodings;
};

} // namespace UI::Support
