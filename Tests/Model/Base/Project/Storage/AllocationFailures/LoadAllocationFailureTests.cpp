#include "Core/IO/File.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Model/Base/Project/Media/Snapshot.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Project/Scene.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Plots/Items/PlotItem.h"
#include "Model/Plots/Plot.h"
#include "Model/Wizards/Wizard.h"
#include "Tests/Model/Base/Project/Storage/AllocationFailures/FailingAllocations.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/OutsideTools.h"
#include "Tests/Support/Watchdog.h"
#include "Tools/Fixtures/GenericFixtures.h"

#include <gmock/gmock.h>

#include <chrono>
#include <iostream>

namespace Model::Base {
namespace {

using Status = Project::Status;

// Under the thread sanitizer, which the tests build with by GCC, a load of the demo show takes some seconds, and the
// sanitizer has little to find in a sweep that runs on one thread.
#ifdef __SANITIZE_THREAD__
constexpr std::size_t DemoShowPoints = 40;
#else
constexpr std::size_t DemoShowPoints = 200;
#endif

/// Fails the allocations of a load one at a time, each in a load of its own, and expects every such load to end as
/// damaged: no project, the status that says so, nothing left behind, and neither a hang nor an abort.
class LoadAllocationFailures : public Tests::ProjectTest {
protected:
    /// A little of every kind of thing that a project holds: a layer, a scene, a universe with a patched fixture, a
    /// box with a stored model and a material, a truss, a wizard, the standard views, a plot and a snapshot.
    void FillSmallProject() {
        project.ProjectName.Set("Club", WithoutUndo);
        Layer& layer = project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
        project.CurrentDrawingLayer.Set(&layer, WithoutUndo);
        Scene& scene = project.Scenes.AddWithoutUndo(std::make_unique<Scene>(&project));
        scene.Records.AddWithoutUndo(std::make_unique<Scene::ObjectRecord>(&project));
        project.CurrentScene.Set(&scene, WithoutUndo);
        Universe& universe = Tests::AddUniverse(project, 1);

        auto fixture = Tools::Fixtures::CreateFixture(&project, Library::SuppliedFixtures::Fresnel);
        fixture->Patch(0, &universe, 1, WithoutUndo);
        project.Selectables.AddWithoutUndo(std::move(fixture));

        project.Selectables.AddWithoutUndo(Tests::CreateBox(project));
        project.Selectables.AddWithoutUndo(Truss::Create(&project));
        project.Selectables.AddWithoutUndo(Wizards::Wizard::Create(Wizards::WizardTypes::Box, &project));
        project.AddStandardViews();

        Plots::Plot& plot = project.Plots.AddWithoutUndo(std::make_unique<Plots::Plot>(&project));
        plot.Items.AddWithoutUndo(Plots::PlotItem::Create(Plots::PlotItemKinds(0), plot));
        auto snapshot = Snapshot::Create(&project);
        snapshot->AddFrame({400, {{Uuid::Create(), Matrix4f::Translation(1, 2, 3)}}, {}, {}});
        project.Snapshots.AddWithoutUndo(std::move(snapshot));
    }

    /// The stream of a version that is not compressed, so that its length depends only on what the project holds.
    static std::vector<std::uint8_t> StreamOf(const Project& read) {
        constexpr FileVersion LastUncompressed = 2019000002;
        ProjectSerializationContext context(LastUncompressed);
        Buffer buffer;
        Core::IO::MemoryStreamWriter writer(buffer);
        Project::WriteStream(read, context, writer);
        return {buffer.Bytes().begin(), buffer.Bytes().end()};
    }

    String SaveStreamFile() const {
        ProjectSerializationContext context;
        const String path = PathOf("Club.qvp");
        EXPECT_TRUE(Project::WriteFile(project, context, path));
        return path;
    }

    /// The old format, which holds the whole project in the tree.
    String SaveTreeFile() const {
        ProjectSerializationContext context;
        Buffer buffer;
        Core::IO::MemoryStreamWriter writer(buffer);
        writer.Write(std::uint32_t{0});
        Project::WriteBlockTree(project, context)->Write(writer);
        std::vector<std::uint8_t> file(buffer.Bytes().begin(), buffer.Bytes().end());
        const auto length = static_cast<std::uint32_t>(file.size());
        std::memcpy(file.data(), &length, sizeof length);
        const String path = PathOf("Club old.qvp");
        Core::IO::File(path).WriteAll(file.data(), file.size());
        return path;
    }

    /// Fails the first allocation of a load of `path`, then the second, and so on through the whole load; with a number
    /// of `points` it fails only that many, spread evenly. A load that gives a project must give the same one: the same
    /// stream, or for a format whose reads make new identifiers, one as long. Returns how many loads it made fail.
    static std::size_t Sweep(const String& path, std::size_t points = SIZE_MAX, bool renewsIdentifiers = false) {
        const auto open = [&](Status* status) {
            ProjectDeserializationContext context;
            return Project::Open(context, path, status);
        };
        // The first load also makes what a program makes once, such as the tables of built-in files.
        EXPECT_TRUE(open(nullptr));
        std::size_t count = 0;
        std::unique_ptr<Project> read;
        {
            const Tests::FailingAllocations counting;
            read = open(nullptr);
            count = Tests::FailingAllocations::GetCount();
        }
        EXPECT_TRUE(read);
        const std::vector<std::uint8_t> whole = StreamOf(*read);
        read.reset();

        // Each load takes a few milliseconds, but a sanitizer takes several times as long.
        Tests::Watchdog::ExpectToRunFor(std::chrono::minutes(10));
        const std::size_t stride = std::max<std::size_t>(1, count / std::min(count, points));
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::size_t> wrong;
        std::vector<std::size_t> escaped;
        std::size_t failed = 0;
        for (std::size_t failing = 1; failing <= count; failing += stride) {
            Status status{};
            {
                const Tests::FailingAllocations failure(failing);
                try {
                    read = open(&status);
                } catch (const std::bad_alloc&) {
                    escaped.push_back(failing);
                }
                if (!Tests::FailingAllocations::HasFailed())
                    ADD_FAILURE() << "The load made fewer allocations than " << failing;
            }
            ++failed;
            // An allocation that the code can do without, such as the buffer of a stable sort, may fail and leave the
            // project whole. A project of the old format gains new identifiers with each read, but no other bytes.
            const auto isWhole = [&] {
                const std::vector<std::uint8_t> stream = StreamOf(*read);
                return renewsIdentifiers ? stream.size() == whole.size() : stream == whole;
            };
            if (read ? !isWhole() : status != Status::Damaged)
                wrong.push_back(failing);
            read.reset();
        }
        const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
        std::cout << std::filesystem::path(path.ToUtf8()).filename().string() << ": " << count << " allocations, "
                  << failed << " failure points, " << time.count() << " s" << std::endl;
        EXPECT_THAT(escaped, testing::IsEmpty()) << "the failures of these allocations left the load";
        EXPECT_THAT(wrong, testing::IsEmpty()) << "the loads in which these allocations failed gave neither a whole "
                                                  "project nor the status of a damaged one";
        return failed;
    }

    String PathOf(const char* name) const { return Tests::PathString(folder.Path() / name); }

    Tests::TemporaryFolder folder;
};

TEST_F(LoadAllocationFailures, AnAllocationThatFailsAnywhereInASmallProjectOfTheCurrentFormatEndsTheLoadAsDamaged) {
    FillSmallProject();
    EXPECT_GT(Sweep(SaveStreamFile()), 100u);
}

TEST_F(LoadAllocationFailures, AnAllocationThatFailsAnywhereInASmallProjectOfTheOldFormatEndsTheLoadAsDamaged) {
    FillSmallProject();
    EXPECT_GT(Sweep(SaveTreeFile(), SIZE_MAX, true), 100u);
}

TEST_F(LoadAllocationFailures, AllocationsThatFailThroughoutTheDemoShowEndItsLoadAsDamaged) {
    const String path = Tests::PathString(Tests::BuildFolder() / "Demo.qvp");
    ProjectDeserializationContext context;
    ASSERT_TRUE(Project::Open(context, path));
    EXPECT_GE(Sweep(path, DemoShowPoints), DemoShowPoints);
}

} // namespace
} // namespace Model::Base
