#include "Core/IO/Buffer.h"
#include "Core/IO/DeflateStreamWriter.h"
#include "Core/IO/InflateStreamReader.h"
#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Fuzz/Seeds/SeedFolder.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Project/Storage/StoredClasses.h"
#include "Model/Base/Scene/Effects/Smoke.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Wizards/Wizard.h"
#include "Tools/Fixtures/GenericFixtures.h"

#include <vector>

namespace Fuzz {
namespace {

using namespace Model::Base;
using Bytes = std::vector<std::uint8_t>;

/// The newest format that has a plain body.
constexpr FileVersion LastUncompressed = ProjectSerializationContext::FirstCompressed - 1;
/// The oldest that the program writes.
constexpr FileVersion OldestStream = 220000004;
/// zlib's best compression, with which the built-in project is packed.
constexpr int BestCompression = 9;

Universe& AddUniverse(Project& project, std::int32_t number) {
    auto universe = std::make_unique<Universe>(&project);
    universe->Name.Store(String::FromInt(number));
    universe->PatchBase.Store(number);
    return project.Universes.AddWithoutUndo(std::move(universe));
}

/// One supplied fixture, patched.
std::unique_ptr<Project> CreateRig(Library::SuppliedFixtures item) {
    auto project = Project::Create();
    Universe& universe = AddUniverse(*project, 1);
    Fixture& fixture = project->Selectables.AddWithoutUndo(Tools::Fixtures::CreateFixture(project.get(), item));
    fixture.Patch(1, &universe, 0, WithoutUndo);
    return project;
}

/// Something in each list of the project but the fixtures.
std::unique_ptr<Project> CreateScene() {
    auto project = Project::Create();
    Universe& first = AddUniverse(*project, 1);
    AddUniverse(*project, 2);
    project->AddStandardViews();
    project->AddDefaultSmoke();
    project->CurrentDrawingLayer.Set(&project->Layers.AddWithoutUndo(std::make_unique<Layer>(project.get())),
                                     WithoutUndo);
    project->CurrentScene.Set(&project->Scenes.AddWithoutUndo(std::make_unique<Scene>(project.get())), WithoutUndo);
    project->Selectables.AddWithoutUndo(Truss::Create(project.get()));
    for (const auto type : {Model::Wizards::WizardTypes::Box, Model::Wizards::WizardTypes::Curtain})
        project->Selectables.AddWithoutUndo(Model::Wizards::Wizard::Create(type, project.get()));

    VideoPlayer& player = project->VideoPlayers.AddWithoutUndo(std::make_unique<VideoPlayer>(project.get()));
    player.Patch.Set({&first, 500}, WithoutUndo);
    project->FrameLists.AddWithoutUndo(std::make_unique<FrameList>(project.get()));

    auto snapshot = Snapshot::Create(project.get());
    snapshot->Duration = 1000;
    snapshot->AddFrame({400, {{Uuid::Create(), Matrix4f::Translation(1, 2, 3)}}, {}, {}});
    project->Snapshots.AddWithoutUndo(std::move(snapshot));
    return project;
}

/// The levels that lead each seed: closed, open, half and some in between, as a count and the levels.
constexpr std::uint8_t Levels[] = {8, 0, 255, 128, 17, 200, 3, 90, 255};

Bytes Written(const Buffer& buffer) {
    return {buffer.Bytes().begin(), buffer.Bytes().end()};
}

/// The levels, the version, then the stream's body without its compression, as the project stream target takes it.
Bytes StreamSeed(const Project& project, FileVersion version) {
    Buffer stream;
    Core::IO::MemoryStreamWriter writer(stream);
    ProjectSerializationContext context(version);
    Project::WriteStream(project, context, writer);

    Core::IO::MemoryStreamReader reader(stream.Bytes());
    reader.Skip(sizeof(bool));
    const auto storedVersion = reader.ReadUInt32();
    Bytes seed(std::begin(Levels), std::end(Levels));
    seed.resize(seed.size() + sizeof storedVersion);
    std::memcpy(seed.data() + sizeof Levels, &storedVersion, sizeof storedVersion);
    const auto append = [&](StreamReader& body) {
        std::uint8_t chunk[4096];
        for (std::size_t read; (read = body.ReadSome(chunk, sizeof chunk)) != 0;)
            seed.insert(seed.end(), chunk, chunk + read);
    };
    if (version >= ProjectSerializationContext::FirstWithText) {
        reader.ReadString();
        reader.Skip(sizeof(bool));
    }
    if (version >= ProjectSerializationContext::FirstCompressed) {
        Core::IO::InflateStreamReader body(reader);
        append(body);
    } else {
        append(reader);
    }
    return seed;
}

/// The levels, then the whole stream packed with zlib, as a built-in project lies in the program.
Bytes BuiltInSeed(const Project& project) {
    Buffer stream;
    Core::IO::MemoryStreamWriter writer(stream);
    ProjectSerializationContext context;
    Project::WriteStream(project, context, writer);

    Buffer seed;
    Core::IO::MemoryStreamWriter seedWriter(seed);
    seedWriter.Write(Levels, sizeof Levels);
    Core::IO::DeflateStreamWriter packer(seedWriter, BestCompression);
    packer.Write(stream.Bytes().data(), stream.Bytes().size());
    packer.Finish();
    return Written(seed);
}

/// The levels, the flag byte, then the tree of the old format.
Bytes TreeSeed(const Project& project, bool isObjectFile) {
    ProjectSerializationContext context;
    const Ref<BlockTree> root = Project::WriteBlockTree(project, context);
    Buffer tree;
    Core::IO::MemoryStreamWriter writer(tree);
    writer.Write(Levels, sizeof Levels);
    writer.Write(static_cast<std::uint8_t>(isObjectFile));
    if (root)
        root->Write(writer);
    return Written(tree);
}

} // namespace

// The demo show is left out: at megabytes a mutation takes seconds, and its parts are all here.
void WriteProjectSeeds(SeedFolder& folder) {
    std::vector<std::pair<std::string, std::unique_ptr<Project>>> projects;
    projects.emplace_back("Empty", Project::Create());
    projects.emplace_back("Scene", CreateScene());
    for (const Library::SuppliedFixtures item : Library::ListSuppliedFixtures())
        projects.emplace_back("Fixture" + std::to_string(static_cast<int>(item)), CreateRig(item));
    for (const auto& [name, project] : projects) {
        folder.Add("ProjectStream", name, StreamSeed(*project, ProjectSerializationContext::LatestVersion));
        folder.Add("ProjectTree", name, TreeSeed(*project, false));
    }
    const Project& scene = *projects[1].second;
    folder.Add("ProjectStream", "SceneUncompressed", StreamSeed(scene, LastUncompressed));
    folder.Add("ProjectStream", "SceneOldest", StreamSeed(scene, OldestStream));
    folder.Add("ProjectTree", "SceneObjects", TreeSeed(scene, true));
    folder.Add("BuiltInProject", "Empty", BuiltInSeed(*projects[0].second));
    folder.Add("BuiltInProject", "Scene", BuiltInSeed(scene));
}

} // namespace Fuzz
