#pragma once

#include "Core/Types/Color.h"
#include "Model/Base/Project/ProjectItem.h"

namespace Model::Base {

/// A drawing layer: how its objects look on the screen and on paper, and whether they can be edited.
class Layer final : public ProjectItem {
public:
    /// What lies on top on paper.
    enum class Priority : std::int32_t { Low = 10, Normal = 100, High = 1000 };

    /// Orders layers by name.
    struct NameComparer {
        /// As people list names: "Truss 2" before "Truss 10".
        static int Compare(const Layer& a, const Layer& b);

        /// By code unit.
        static int CompareOrdinal(const Layer& a, const Layer& b);

        bool operator()(const Layer* a, const Layer* b) const { return Compare(*a, *b) < 0; }
    };

    static constexpr NodeKind Kind = 0x130000;
    static constexpr PropertyId NameId = 0x130001;
    static constexpr PropertyId ScreenColorId = 0x130002;
    static constexpr PropertyId PaperWeightId = 0x130003;
    static constexpr PropertyId PaperColorId = 0x130004;
    static constexpr PropertyId PaperSolidColorId = 0x130005;
    static constexpr PropertyId PaperTextColorId = 0x130006;
    static constexpr PropertyId PaperPriorityId = 0x130007;
    static constexpr PropertyId LockedId = 0x130008;
    static constexpr PropertyId IncludeInReportsId = 0x130009;
    static constexpr PropertyId FixtureInformationId = 0x13000A;
    static constexpr PropertyId FixtureSimulationId = 0x13000B;

    explicit Layer(Project* project) : ProjectItem(project, Kind) {}

    DocumentProperty<String> Name{*this, NameId};
    DocumentProperty<Color> ScreenColor{*this, ScreenColorId, {255, 255, 255, 0}};
    DocumentProperty<float> PaperWeight{*this, PaperWeightId, 0.75f}; ///< Of lines.
    DocumentProperty<Color> PaperColor{*this, PaperColorId};          ///< Of lines.
    DocumentProperty<Color> PaperSolidColor{*this, PaperSolidColorId, {255, 255, 255, 0}};
    DocumentProperty<Color> PaperTextColor{*this, PaperTextColorId};
    DocumentProperty<Priority> PaperPriority{*this, PaperPriorityId, Priority::Normal};
    DocumentProperty<bool> Locked{*this, LockedId};
    DocumentProperty<bool> IncludeInReports{*this, IncludeInReportsId, true};
    DocumentProperty<bool> FixtureInformation{*this, FixtureInformationId, true}; ///< The overlay covers its fixtures.
    DocumentProperty<bool> FixtureSimulation{*this, FixtureSimulationId, true};

    /// The position in the project's list, which the project keeps up to date.
    std::int32_t Index = 0;

    /// The display name of a priority. One without a name of its own counts as normal.
    static String GetPriorityName(Priority priority);

    std::unique_ptr<Layer> Clone(Project* project, bool keepIdentity) const;

    static std::unique_ptr<Layer> ReadStream(StreamingContext& context, StreamReader& reader, Project* project);
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;
    static std::unique_ptr<Layer> ReadBlockTree(StreamingContext& context, const BlockTree& element, Project* project);
    BlockTree* WriteBlockTree(StreamingContext& context, BlockTree& parent) const;
};

} // namespace Model::Base
