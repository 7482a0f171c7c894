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
constexpr std::size_t HeadsPerUniverse = Universe::ChannelCount / HeadChannels;

/// Moving heads of 16 channels, packed into universes, among statics; and a frame that sets every head.
class Show {
public:
    Show(std::size_t headCount, std::size_t objectCount) {
        const auto head = Tools::Fixtures::CreateMovingHead(nullptr);
        for (std::size_t index = 0; index < (headCount + HeadsPerUniverse - 1) / HeadsPerUniverse; ++index)
            m_project->Universes.AddWithoutUndo(std::make_unique<Universe>(m_project.get()));
        for (std::size_t index = 0; index < objectCount; ++index) {
            if (index >= headCount) {
                m_project->Selectables.AddWithoutUndo(Static::Create(m_project.get()));
                continue;
            }
            auto& copy =
                static_cast<LightingFixture&>(m_project->Selectables.AddWithoutUndo(head->Clone(m_project.get())));
            copy.Patch(0, m_project->Universes.GetAt(index / HeadsPerUniverse),
                       static_cast<std::uint16_t>(index % HeadsPerUniverse * HeadChannels), WithoutUndo);
            m_frame.AddDmxLevelsRecord({copy.GetIdentifier(),
                                        copy.Controllers.GetAt(0)->GetActiveMode()->LibraryIdentifier,
                                        std::vector<std::uint8_t>(HeadChannels, static_cast<std::uint8_t>(index))});
        }
    }

    /// In milliseconds.
    double Play() {
        return Benchmarks::Milliseconds([&] { PlaySnapshotOperation(m_frame, m_context.Get()).Run(*m_project); });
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
            truss->Transformation.Store(Matrix4f::Translation(2.0f * static_cast<float>(index), 0, 0));
            m_trusses.push_back(&m_project->Selectables.AddWithoutUndo(std::move(truss)));
        }
    }

    /// From the first truss, in milliseconds.
    double SelectAll() {
        for (Truss* truss : m_trusses)
            truss->SetSelected(truss == m_trusses.front());
        const double time = Benchmarks::Milliseconds([&] { SelectAdjacentTrussOperation::Run(*m_project); });
        if (!m_trusses.back()->Selected.Get())
            Benchmarks::AtLeast("Trusses reached", 0, 1, "");
        return time;
    }

private:
    std::unique_ptr<Project> m_project = Project::Create();
    std::vector<Truss*> m_trusses;
};

/// The best times of two measures, taken in turns so that both see the same load of the machine.
template <typename Many, typename Few>
std::pair<double, double> BestInTurns(int runs, Many&& many, Few&& few) {
    std::pair best(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
    for (int run = 0; run < runs; ++run) {
        best.first = std::min(best.first, many());
        best.second = std::min(best.second, few());
    }
    return best;
}

} // namespace

LUMARET_BENCHMARK(operations, SnapshotFrame) {
    Show big(2'000, 20'000);
    Show small(200, 2'000);
    const auto [many, few] = BestInTurns(
        100, [&] { return big.Play(); }, [&] { return small.Play(); });
    Benchmarks::Report("A frame of 2,000 heads among 20,000 objects", many, "ms");
    Benchmarks::AtMost("2,000 heads against 200", many / few, 12);
}

LUMARET_BENCHMARK(operations, TrussAdjacency) {
    Chain longChain(2'000);
    Chain shortChain(200);
    const auto [many, few] = BestInTurns(
        10, [&] { return longChain.SelectAll(); }, [&] { return shortChain.SelectAll(); });
    Benchmarks::Report("Adjacency along 2,000 trusses", many, "ms");
    Benchmarks::AtMost("2,000 trusses against 200", many / few, 15);
}

} // namespace Model::Operations
