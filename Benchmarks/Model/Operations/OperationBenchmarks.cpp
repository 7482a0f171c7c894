/*
 * Measures playing a snapshot frame on a show of many heads, and spreading a selection along a
 * chain of trusses. Show and Chain each build a project once, and the runs of one size share it.
 * Each therefore brings its project into the state that the next run needs before it starts the
 * clock: Show raises the levels where the frame is to change, and Chain selects the first truss
 * alone.
 */
#include "Benchmarks/Support/Figures.h"
#include "Model/Base/Fixtures/FixtureController.h"
#include "Model/Base/Project/Media/Snapshot.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Operations/Playback/PlaySnapshotOperation.h"
#include "Model/Operations/Selecting/SelectionByCriteria.h"
#include "Tools/Fixtures/GenericFixtures.h"

namespace Model::Operations {

namespace {

using namespace Base;

constexpr std::size_t HeadChannels = 16;
// Whole heads only: a universe of 512 channels would hold 32 heads of 16.
constexpr std::size_t HeadsPerUniverse = Universe::ChannelCount / HeadChannels;

/// Moving heads of 16 channels, packed into universes, among statics; and a frame that sets every head.
class Show {
public:
    Show(std::size_t headCount, std::size_t objectCount) {
        const auto head = Tools::Fixtures::CreateMovingHead(nullptr);
        // Rounds up, so that a partly filled universe is made too: at 32 heads a universe, 200
        // heads need (200 + 31) / 32 = 7.
        for (std::size_t index = 0; index < (headCount + HeadsPerUniverse - 1) / HeadsPerUniverse; ++index)
            m_project->Universes.AddWithoutUndo(std::make_unique<Universe>(m_project.get()));
        for (std::size_t index = 0; index < objectCount; ++index) {
            // The heads come first and statics fill the rest: 200 heads among 2,000 objects leave
            // 1,800 statics.
            if (index >= headCount) {
                m_project->Selectables.AddWithoutUndo(Static::Create(m_project.get()));
                continue;
            }
            auto& copy =
                static_cast<LightingFixture&>(m_project->Selectables.AddWithoutUndo(head->Clone(m_project.get())));
            // At 32 heads a universe, head 33 goes to the universe at index 1, from channel offset
            // 1 * 16 = 16, so no two heads overlap.
            copy.Patch(0, m_project->Universes.GetAt(index / HeadsPerUniverse),
                       static_cast<std::uint16_t>(index % HeadsPerUniverse * HeadChannels), WithoutUndo);
            m_frame.AddDmxLevelsRecord({copy.GetIdentifier(),
                                        copy.Controllers.GetAt(0)->GetActiveMode()->LibraryIdentifier,
                                        std::vector<std::uint8_t>(HeadChannels, static_cast<std::uint8_t>(index))});
        }
    }

    /// In milliseconds. A frame that changes sets every head's levels one higher than the play before, so that every
    /// head decodes them; the same frame played again changes nothing.
    double Play(bool changing) {
        if (changing) {
            for (Snapshot::DmxLevelsRecord& record : m_frame.DmxLevelsRecords) {
                // A level of 255 wraps to 0, which is still a change, so any number of plays can
                // follow one another.
                for (std::uint8_t& level : record.Levels)
                    ++level;
            }
        }
        return Benchmarks::FromColdCaches([&] { PlaySnapshotOperation(m_frame, m_context.Get()).Run(*m_project); });
    }

private:
    std::unique_ptr<Project> m_project = Project::Create();
    Snapshot::Frame m_frame;
    Ref<PlaySnapshotOperationContext> m_context = MakeRef<PlaySnapshotOperationContext>();
};

/// Trusses joined end to end.
class Chain {
public:
    explicit Chain(std::size_t trussCount) {
        for (std::size_t index = 0; index < trussCount; ++index) {
            auto truss = Truss::Create(m_project.get());
            truss->Type.Store(TrussTypes::RectangularSection);
            // The step of 2 along x puts the truss at index 3 at x = 6. It has to match the length
            // of a new truss, or the ends no longer meet.
            truss->Transformation.Store(Matrix4f::Translation(2.0f * static_cast<float>(index), 0, 0));
            m_trusses.push_back(&m_project->Selectables.AddWithoutUndo(std::move(truss)));
        }
    }

    /// From the first truss, in milliseconds.
    double SelectAll() {
        // The run before left more trusses selected, so the selection is cut back to the first
        // one, outside the measured part.
        for (Truss* truss : m_trusses)
            truss->SetSelected(truss == m_trusses.front());
        const double time = Benchmarks::FromColdCaches([&] { SelectAdjacentTrussOperation::Run(*m_project); });
        // A search that stops early would look fast. Where the last truss was not reached, 0
        // against a target of at least 1 falls short and makes the program exit with 1.
        if (!m_trusses.back()->Selected.Get())
            Benchmarks::AtLeast("Trusses reached", 0, 1, "");
        return time;
    }

private:
    std::unique_ptr<Project> m_project = Project::Create();
    std::vector<Truss*> m_trusses;
};

} // namespace

LUMARET_GROWTH(operations, SnapshotFrame) {
    const Benchmarks::Sizes heads{200, 2'000, "head", "heads"};
    for (const bool changing : {true, false}) {
        const auto prepare = [changing](int count) {
            return [changing, show = std::make_shared<Show>(count, 10 * count)] { return show->Play(changing); };
        };
        // Only the changing frame has a target; a target of 0 makes Growth print the other's
        // growth without judging it.
        Benchmarks::Growth(changing ? "A frame that changes every play, its heads among ten times the objects"
                                    : "The same frame played again",
                           heads, prepare, changing ? 12 : 0, 30);
    }
}

LUMARET_GROWTH(operations, TrussAdjacency) {
    const auto prepare = [](int count) {
        return [chain = std::make_shared<Chain>(count)] { return chain->SelectAll(); };
    };
    Benchmarks::Growth("Adjacency along trusses", {200, 2'000, "truss", "trusses"}, prepare, 15, 10);
}

} // namespace Model::Operations
