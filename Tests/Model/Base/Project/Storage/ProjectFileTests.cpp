/*
 * Checks that projects survive being written and read, as streams, as files and as old trees, and
 * that bad input ends with the right status. The fixture fills a project, writes it in a chosen
 * version and reads it back, mostly comparing the bytes of a second write with those of the first.
 * Other tests patch, cut or rebuild the bytes between writing and loading. Each read leaves its
 * result in the shared `status`, so a test must look at it before the next read.
 */
#include "Core/IO/DeflateStreamWriter.h"
#include "Core/IO/File.h"
#include "Core/IO/InflateStreamReader.h"
#include "Core/IO/Paths.h"
#include "Core/Imaging/Image.h"
#include "Model/Base/Fixtures/WaterJetFixture.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Project/Storage/StoredClasses.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Effects/Smoke.h"
#include "Model/Base/Scene/Markers/Measure.h"
#include "Model/Base/Scene/Markers/ReportItem.h"
#include "Model/Base/Scene/Markers/Symbol.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"
#include "Model/Base/Scene/Objects/Group.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Plots/Items/PlotItem.h"
#include "Model/Wizards/Scenery/Actor.h"
#include "Model/Wizards/Scenery/BlackBox.h"
#include "Model/Wizards/Scenery/Curtain.h"
#include "Model/Wizards/Scenery/FlatScreen.h"
#include "Model/Wizards/Scenery/Panel.h"
#include "Model/Wizards/Scenery/Proscenium.h"
#include "Model/Wizards/Scenery/Speaker.h"
#include "Model/Wizards/Scenery/StageDeck.h"
#include "Model/Wizards/Scenery/Staircase.h"
#include "Model/Wizards/Shapes/Arch.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Model/Wizards/Shapes/Cylinder.h"
#include "Model/Wizards/Shapes/CylinderHull.h"
#include "Model/Wizards/Shapes/SphereHull.h"
#include "Model/Wizards/Shapes/Triangle.h"
#include "Model/Wizards/Wizard.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/RigTest.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tests/Support/OutsideTools.h"
#include "Tests/Support/ZlibBombs.h"
#include "Tools/Fixtures/GenericFixtures.h"
#include "Tools/Fixtures/Symbols.h"

#include <gmock/gmock.h>

namespace Model::Base {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Status = Project::Status;

// Tests that patch a field or count bytes from the end write this version, in which the content
// lies in the stream unpacked.
constexpr FileVersion LastUncompressed = 2019000002;
// The project's stream starts this many bytes into a file. It begins with one byte and the
// version, so the version stands at offset 49.
constexpr std::size_t StreamOffset = 48;

// Holds the project to be written, a folder of its own for the files, and the status of the latest
// read. The helpers work on the bytes in memory or on files in that folder, so that a test can
// change the bytes in between.
class ProjectFiles : public Tests::ProjectTest {
protected:
    // Gives no bytes at all for a version that cannot be written, which one of the tests relies
    // on.
    static Bytes StreamOf(const Project& written, FileVersion version = Tests::LatestVersion) {
        ProjectSerializationContext context(version);
        Buffer buffer;
        Core::IO::MemoryStreamWriter writer(buffer);
        Project::WriteStream(written, context, writer);
        return {buffer.Bytes().begin(), buffer.Bytes().end()};
    }

    std::unique_ptr<Project> Read(Core::IO::ByteSpan stream) {
        ProjectDeserializationContext context;
        Core::IO::MemoryStreamReader reader(stream);
        return Project::ReadStream(context, reader, &status);
    }

    String PathOf(const char* name) const { return Tests::PathString(folder.Path() / name); }

    Bytes SaveAs(const char* name, FileVersion version = Tests::LatestVersion) const {
        ProjectSerializationContext context(version);
        EXPECT_TRUE(Project::WriteFile(project, context, PathOf(name)));
        // Reads the file back from the disk, so the tests work with what was really stored.
        return *Core::IO::File(PathOf(name)).ReadAll();
    }

    /// Writes the bytes, whose first four are made their length plus `lengthError`.
    void Store(const char* name, Bytes file, int lengthError = 0) const {
        // The length replaces the first four bytes rather than going in front of them, so the
        // caller must leave room for it. With an error of -1, a file of 100 bytes claims to have
        // 99.
        const auto length = static_cast<std::uint32_t>(file.size() + lengthError);
        std::memcpy(file.data(), &length, sizeof length);
        Core::IO::File(PathOf(name)).WriteAll(file.data(), file.size());
    }

    void StoreTree(const char* name, const BlockTree& root) const {
        Buffer buffer;
        Core::IO::MemoryStreamWriter writer(buffer);
        // Four bytes that hold the place of the length, which `Store` fills in.
        writer.Write(0);
        root.Write(writer);
        Store(name, {buffer.Bytes().begin(), buffer.Bytes().end()});
    }

    std::unique_ptr<Project> Load(const char* name, bool recover = false) {
        ProjectDeserializationContext context;
        // The function answers whether a recovery file may stand in for a file that is missing or
        // damaged. By default it says no.
        return Project::Load(
            context, PathOf(name), [=] { return recover; }, &status);
    }

    template <typename Node>
    Node& AddNew(DocumentNodeList<Node>& list) {
        return list.AddWithoutUndo(std::make_unique<Node>(&project));
    }

    // The order matters here: a layer, scene or universe is added to the project before something
    // refers to it, since the reference needs the object.
    void AddSomethingToEveryList() {
        project.ProjectName.Set("Tour", WithoutUndo);
        project.CloneCount.Set(5, WithoutUndo);
        project.UISettings.SetValue("Pane", Bytes{1, 2, 3});
        project.CurrentDrawingLayer.Set(&AddNew(project.Layers), WithoutUndo);
        Scene& scene = AddNew(project.Scenes);
        auto record = std::make_unique<Scene::ObjectRecord>(&project);
        // A place and a flag that differ from the defaults show that the record's own fields are
        // stored, not just its presence.
        record->Transformation = Matrix4f::Translation(4, 5, 6);
        record->Hidden = true;
        scene.Records.AddWithoutUndo(std::move(record));
        project.CurrentScene.Set(&scene, WithoutUndo);
        Universe& universe = Tests::AddUniverse(project, 1);
        project.PatchStartAddress.Set({&universe, 7}, WithoutUndo);
        AddNew(project.FilterSets).AddLayers({&universe.GetIdentifier(), 1}, WithoutUndo);
        project.AddStandardViews();
        AddNew(project.PlotStyles);
        AddNew(project.CameraPositions);
        AddNew(project.VideoInputs).DeviceLabel.Set("Front camera", WithoutUndo);
        VideoPlayer& player = AddNew(project.VideoPlayers);
        // A universe has 512 channels, so 511 is the last one when counting from 0.
        player.Patch.Set({&universe, 511}, WithoutUndo);
        player.Playlist.AddWithoutUndo(std::make_unique<VideoPlayer::PlaylistEntry>(&project, "C:\\Films\\a.mov"));
        AddNew(project.TextureGenerators);
        AddNew(project.Materials);
        AddNew(project.Filters);
        AddNew(project.Gobos);
        FrameList& frames = AddNew(project.FrameLists);
        frames.Name.Set("Colours", WithoutUndo);
        // One frame holds a filter and the other a gobo, which covers both kinds of content.
        frames.Frames.AddWithoutUndo(std::make_unique<FrameList::Frame>(&project, std::make_unique<Filter>(&project)));
        frames.Frames.AddWithoutUndo(
            std::make_unique<FrameList::Frame>(&project, nullptr, std::make_unique<Gobo>(&project)));
        project.Selectables.AddWithoutUndo(Truss::Create(&project));
        project.Selectables.AddWithoutUndo(Wizards::Wizard::Create(Wizards::WizardTypes::Box, &project));

        Plots::Plot& plot = AddNew(project.Plots);
        // Goes through the six kinds of plot item by number, and below through the four kinds of
        // report; a kind added to either enumeration needs a higher bound here.
        for (std::uint32_t kind = 0; kind < 6; ++kind)
            plot.Items.AddWithoutUndo(Plots::PlotItem::Create(Plots::PlotItemKinds(kind), plot));
        for (std::uint32_t kind = 0; kind < 4; ++kind)
            project.Reports.AddWithoutUndo(Reports::Report::Create(Reports::ReportKinds(kind), &project));

        auto snapshot = Snapshot::Create(&project);
        snapshot->Duration = 1000;
        // One record of each sort that a frame can hold, each with its own values, so that none of
        // the three lists is empty.
        snapshot->AddFrame({400,
                            {{Uuid::Create(), Matrix4f::Translation(1, 2, 3)}},
                            {{Uuid::Create(), Uuid::Create(), {9, 8}}},
                            {{"Feed", {1}, {2, 3}}}});
        project.Snapshots.AddWithoutUndo(std::move(snapshot));
    }

    /// One object of every class that the root list can hold, each with its own place and note, and a group of
    /// groups. Returns the objects in list order.
    std::vector<const Selectable*> AddEveryClassOfObject() {
        // The objects are collected before any is added to the project, so that one loop can give
        // them all a number.
        std::vector<std::unique_ptr<Object>> objects;
        for (const Library::SuppliedFixtures item : Library::ListSuppliedFixtures())
            objects.push_back(Tools::Fixtures::CreateFixture(&project, item));
        for (std::uint32_t type = 0; type <= static_cast<std::uint32_t>(Wizards::WizardTypes::Triangle); ++type)
            objects.push_back(Wizards::Wizard::Create(Wizards::WizardTypes(type), &project));
        for (const auto type :
             {MotionFixture::Types::Linear, MotionFixture::Types::Rotation, MotionFixture::Types::Construct})
            objects.push_back(std::make_unique<MotionFixture>(&project, type));
        for (const auto type : {Measure::Types::Distance, Measure::Types::Angle})
            objects.push_back(std::make_unique<Measure>(&project, type));
        objects.push_back(std::make_unique<WaterJetFixture>(&project));
        objects.push_back(Camera::Create(&project));
        objects.push_back(Smoke::Create(&project));
        objects.push_back(Tests::CreateBox(project));
        objects.push_back(Truss::Create(&project));
        auto symbol = std::make_unique<Symbol>(&project);
        symbol->PlotSymbol.Set(Tools::Fixtures::GetPlotSymbol(Library::SuppliedSymbols::Strobe), WithoutUndo);
        objects.push_back(std::move(symbol));
        objects.push_back(std::make_unique<ReportItem>(&project));

        std::vector<const Selectable*> added;
        for (auto& object : objects) {
            // The position in the list becomes both the x coordinate and the note. The third
            // object, for example, stands at x = 2 with the note "2", so two objects that changed
            // places would be noticed.
            const auto number = static_cast<float>(added.size());
            object->Transformation.Set(Matrix4f::Translation(number, 1, 2), WithoutUndo);
            object->Note.Set(Format("{0}", added.size()), WithoutUndo);
            added.push_back(&project.Selectables.AddWithoutUndo(std::move(object)));
        }
        // The groups are added last, outside the numbering, and must stay last: the checks of the
        // groups take the final object of the list for the outer one.
        auto outer = Group::Create(&project);
        auto inner = Group::Create(&project);
        inner->Members.AddWithoutUndo(Tests::CreateBox(project));
        outer->Members.AddWithoutUndo(std::move(inner));
        added.push_back(&project.Selectables.AddWithoutUndo(std::move(outer)));
        return added;
    }

    /// Reads the stream as the built-in project is read: inflated from a second zlib layer.
    std::unique_ptr<Project> ReadBuiltIn(Core::IO::ByteSpan stream) {
        Buffer packed;
        Core::IO::MemoryStreamWriter memory(packed);
        Core::IO::DeflateStreamWriter deflate(memory, 9);
        deflate.Write(stream.data(), stream.size());
        // Without this the deflater could still hold back the end of the data when the bytes are
        // read below.
        deflate.Finish();
        Core::IO::MemoryStreamReader unpacked(packed.Bytes());
        Core::IO::InflateStreamReader reader(unpacked);
        ProjectDeserializationContext context;
        return Project::ReadStream(context, reader, &status);
    }

    Tests::TemporaryFolder folder;
    // Set by `Read`, `ReadBuiltIn` and `Load`; it tells only of the latest of them.
    Status status{};
};

TEST_F(ProjectFiles, AnEmptyProjectHasItsKnownBytes) {
    const Bytes file = SaveAs("Empty.qvp");
    const Bytes stream(file.begin() + StreamOffset, file.end());
    EXPECT_EQ(Bytes(stream.begin(), stream.begin() + 10), Tests::Hex("00 90865778 00000000 00"));

    // The packed content starts at byte 58, which is the 48 bytes ahead of the stream plus its ten
    // unpacked ones. An outside tool unpacks it, so an error that the program's own packing and
    // unpacking share cannot hide.
    const Bytes body = Tests::RunTool(
        folder.Path(), "python3 -c \"import sys, zlib; "
                       "sys.stdout.buffer.write(zlib.decompress(open('Empty.qvp', 'rb').read()[58:]))\"");
    ASSERT_EQ(body.size(), 324u);
    // These 37 bytes are the rendering settings with their default values. A change of offset here
    // means that a field before them has grown or gone.
    EXPECT_EQ(Bytes(body.begin() + 25, body.begin() + 62),
              Tests::Hex("01000000 00 0000803F 84030000 01000000 03000000 80000000 01 01 01 01 02000000 0000803E"));
}

TEST_F(ProjectFiles, EveryListSurvivesEveryVersionGate) {
    AddSomethingToEveryList();
    // The versions include neighbours on either side of a change. For example, 230000013 has no
    // texture generators yet and 230000014 has them.
    for (const FileVersion version : {220000004, 230000001, 230000013, 230000014, 240000000, 240000003, 240000004,
                                      LastUncompressed, 2019000003, 2019000008, Tests::LatestVersion}) {
        SCOPED_TRACE(version);
        const Bytes stream = StreamOf(project, version);
        const auto read = Read(stream);
        ASSERT_TRUE(read);
        // What a version cannot hold is missing from the first write, so it must be missing from
        // the second too, and all the rest must come back byte for byte.
        EXPECT_EQ(StreamOf(*read, version), stream);
        EXPECT_EQ(read->TextureGenerators.GetCount(), version >= 230000014 ? 1u : 0u);
        EXPECT_EQ(read->FrameLists.GetAt(0)->Frames.GetCount(), 2u);
        EXPECT_TRUE(read->Scenes.GetAt(0)->Records.GetAt(0)->Hidden);
        // The current layer must be the layer that was read, not a second object with the same
        // content.
        EXPECT_EQ(read->CurrentDrawingLayer.Get(), read->Layers.GetAt(0));
        // Reading fills the project without leaving steps that a user could undo.
        EXPECT_EQ(read->GetUndo().GetUndoCount(), 0u);
    }
    // Versions just below the oldest and just above the latest that can be written give an empty
    // stream.
    EXPECT_TRUE(StreamOf(project, 220000003).empty());
    EXPECT_TRUE(StreamOf(project, Tests::LatestVersion + 1).empty());
}

/// The fixtures of a project need a real-time manager, which must outlive them.
class EveryClassFiles : private Tests::SteppedMechanics, public ProjectFiles {
protected:
    /// Expects the last root selectables of `read` to be those written that the version can hold, of the same classes,
    /// places and notes.
    static void ExpectObjects(const Project& read, std::vector<const Selectable*> written,
                              FileVersion version = Tests::LatestVersion) {
        const ProjectSerializationContext context(version);
        // Objects that the version cannot hold are taken out of the expectation, so that the rest
        // still match by position.
        std::erase_if(written, [&](const Selectable* object) { return !object->IsAvailable(context); });
        ASSERT_GE(read.Selectables.GetCount(), written.size());
        // Other selectables may stand ahead of the written ones. If 2 stood before 40 written
        // ones, the count would be 42 and the comparison would start at index 2.
        const std::size_t first = read.Selectables.GetCount() - written.size();
        for (std::size_t index = 0; index < written.size(); ++index) {
            const Selectable& selectable = *read.Selectables.GetAt(first + index);
            // This ends the comparison at the first wrong class, since the casts below rely on
            // both objects being of the same one.
            ASSERT_EQ(typeid(selectable), typeid(*written[index])) << index;
            if (const auto* object = dynamic_cast<const Object*>(&selectable)) {
                const auto& original = static_cast<const Object&>(*written[index]);
                EXPECT_EQ(object->GetIdentifier(), original.GetIdentifier());
                EXPECT_EQ(object->GetPosition(), original.GetPosition()) << index;
                EXPECT_EQ(object->Note.Get(), original.Note.Get());
            }
        }
        // The last selectable is the outer group, and its first member is the inner one, which
        // holds a single box.
        const auto& groups = static_cast<const Group&>(*read.Selectables.GetAt(read.Selectables.GetCount() - 1));
        EXPECT_EQ(static_cast<const Group&>(*groups.Members.GetAt(0)).Members.GetCount(), 1u);
    }
};

TEST_F(EveryClassFiles, EveryClassOfObjectSurvivesAFileAndTheBuiltInForm) {
    AddSomethingToEveryList();
    const std::vector<const Selectable*> written = AddEveryClassOfObject();
    const Bytes stream = StreamOf(project);
    SaveAs("Every.qvp");

    const std::pair<const char*, std::unique_ptr<Project>> reads[] = {{"file", Load("Every.qvp")},
                                                                      {"built-in", ReadBuiltIn(stream)}};
    for (const auto& [form, read] : reads) {
        SCOPED_TRACE(form);
        ASSERT_TRUE(read) << static_cast<int>(status);
        // Equal bytes cover everything that is stored; the comparison by object then tells which
        // one differs if they are not equal.
        EXPECT_EQ(StreamOf(*read), stream);
        ExpectObjects(*read, written);
    }
}

TEST_F(EveryClassFiles, EveryClassOfObjectSurvivesEveryVersionGate) {
    AddSomethingToEveryList();
    const std::vector<const Selectable*> written = AddEveryClassOfObject();
    for (const FileVersion version : {220000004, 230000001, 230000014, 240000004, LastUncompressed}) {
        SCOPED_TRACE(version);
        const auto read = Read(StreamOf(project, version));
        ASSERT_TRUE(read) << static_cast<int>(status);
        // The version goes along so that objects it cannot hold are not expected in the result.
        ExpectObjects(*read, written, version);
    }
}

/// Walks the objects with a visitor of `Node` alone, and expects it to meet the written objects of that class, or of a
/// class derived from it, once each and the others never.
template <typename Node>
void ExpectVisitedAs(Project& project, const std::vector<const Selectable*>& written) {
    // The keys are pointers to the common base, so that a node met as any class compares equal to
    // the pointer in `written`. An object that the walk did not meet gets a count of 0 when it is
    // looked up.
    std::map<const Selectable*, int> visits;
    FunctionVisitor<Node> visitor([&](Node& node) { ++visits[&node]; }, ProjectVisitor::FilterModes::All,
                                  ProjectVisitor::Scopes::Objects);
    project.Accept(visitor);
    for (const Selectable* object : written)
        EXPECT_EQ(visits[object], dynamic_cast<const Node*>(object) ? 1 : 0)
            << typeid(Node).name() << " meets " << typeid(*object).name();
}

TEST_F(EveryClassFiles, AWalkMeetsEachObjectInTheOperationOfItsClassOrOfAMoreGeneralOne) {
    const std::vector<const Selectable*> written = AddEveryClassOfObject();
    using namespace Wizards;
    // The lambda gets the classes as a pack from empty tags, so no object of a class is made to
    // name it. The fold then runs one walk for each class, the general ones such as Object and
    // Wizard included.
    [&]<typename... Classes>(std::type_identity<Classes>...) {
        (ExpectVisitedAs<Classes>(project, written), ...);
    }(std::type_identity<Object>(), std::type_identity<Fixture>(), std::type_identity<Wizard>(),
      std::type_identity<LightingFixture>(), std::type_identity<LightingShape>(), std::type_identity<MotionFixture>(),
      std::type_identity<WaterJetFixture>(), std::type_identity<Camera>(), std::type_identity<Smoke>(),
      std::type_identity<Static>(), std::type_identity<Truss>(), std::type_identity<Symbol>(),
      std::type_identity<Measure>(), std::type_identity<ReportItem>(), std::type_identity<Actor>(),
      std::type_identity<Arch>(), std::type_identity<BlackBox>(), std::type_identity<Box>(),
      std::type_identity<Curtain>(), std::type_identity<Cylinder>(), std::type_identity<CylinderHull>(),
      std::type_identity<Panel>(), std::type_identity<FlatScreen>(), std::type_identity<Proscenium>(),
      std::type_identity<Speaker>(), std::type_identity<Staircase>(), std::type_identity<StageDeck>(),
      std::type_identity<SphereHull>(), std::type_identity<Triangle>());
}

TEST_F(EveryClassFiles, EveryClassWithAKeyedFormSurvivesTheOldTree) {
    AddSomethingToEveryList();
    std::vector<const Selectable*> written = AddEveryClassOfObject();
    ProjectSerializationContext context;
    StoreTree("Old.qvp", *Project::WriteBlockTree(project, context));
    const auto read = Load("Old.qvp");
    ASSERT_TRUE(read) << static_cast<int>(status);

    // These have no keyed form, or one that is only read.
    const auto isLeftOut = [](const Selectable* object) {
        return dynamic_cast<const LightingShape*>(object) || dynamic_cast<const Wizards::Panel*>(object) ||
               dynamic_cast<const Camera*>(object) || dynamic_cast<const Smoke*>(object) ||
               dynamic_cast<const ReportItem*>(object);
    };
    // The group is compared on its own by its bytes, which also cover the groups and the box
    // inside it. It is then taken off the list, as the loop below treats the others as objects.
    const auto& groups = static_cast<const Group&>(*written.back());
    written.pop_back();
    const auto readGroups = std::ranges::find_if(
        read->Selectables, [](const Selectable& selectable) { return typeid(selectable) == typeid(Group); });
    ASSERT_NE(readGroups, read->Selectables.end());
    EXPECT_EQ(Tests::StreamOf(*readGroups), Tests::StreamOf(groups));

    for (const Selectable* object : written) {
        // The lookup goes by identifier, so the order in which the tree gives the objects back
        // does not matter.
        const Selectable* found = read->Selectables.FindByIdentifier(object->GetIdentifier());
        if (isLeftOut(object)) {
            // A class without a keyed form must be absent altogether, not come back as something
            // else.
            EXPECT_FALSE(found) << typeid(*object).name();
            continue;
        }
        ASSERT_TRUE(found) << typeid(*object).name();
        ASSERT_EQ(typeid(*found), typeid(*object));
        const auto& original = static_cast<const Object&>(*object);
        EXPECT_EQ(static_cast<const Object&>(*found).GetPosition(), original.GetPosition()) << typeid(*object).name();
        EXPECT_EQ(static_cast<const Object&>(*found).Note.Get(), original.Note.Get()) << typeid(*object).name();
    }
}

TEST_F(EveryClassFiles, AStreamOfEveryClassThatIsCutAnywhereIsDamaged) {
    AddSomethingToEveryList();
    AddEveryClassOfObject();
    const Bytes stream = StreamOf(project, LastUncompressed);
    constexpr std::size_t Cuts = 64;
    // The step spreads about 64 cuts over the whole stream. With 64,000 bytes it is 1,000, so the
    // cuts fall at 7, 1,007 and so on up to 63,007, each shorter than the whole.
    for (std::size_t length = 7; length < stream.size(); length += stream.size() / Cuts)
        ASSERT_TRUE(!Read(std::span(stream).first(length)) && status == Status::Damaged) << length;
}

TEST_F(ProjectFiles, TheOldestStreamReadsWithTheDefaultsOfWhatItLacks) {
    // Appends a universe in the layout of the oldest version. It carries no place for a patch
    // base, which the test expects to be worked out on reading.
    const auto universe = [](Tests::ByteBuilder& bytes, const char* identifier, const char* name) {
        bytes.Uuid(identifier).U16(0).String(name).U32(0).U8(0).U8(0).String("").Fill(512);
    };
    Tests::ByteBuilder stream;
    // This version can be read but not written, so its stream has to be put together by hand.
    // Every later field depends on the exact length of those before it.
    stream.U8(0).U32(220000003);
    stream.String("Tour").String("").String("").String("").U8(0).String("").String("");
    // Rendering settings: aperture detail, atmospheric resolution, beam detail, shadow size, spill, frost, speed.
    stream.I32(2).I32(0).I32(2).U32(256).U8(0).U8(1).F32(0.5f);
    stream.Floats({0, 0, 0}).I32(1).Floats({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).I32(3);
    stream.String("").String("").I32(1).I32(1).I32(0).String("").String("").I32(1).I32(1).I32(0);
    stream.I32(1).I32(1).I32(0).U32(0);
    // The last of these counts announces the two universes that follow.
    stream.U32(0).U32(0).U32(2);
    universe(stream, "00000000-0000-0000-0000-00000000000a", "Universe 10");
    universe(stream, "00000000-0000-0000-0000-00000000000b", "Universe 2");
    // The lists from plot styles to reports, without camera positions, video inputs and texture generators.
    for (int list = 0; list < 12; ++list)
        stream.U32(0);
    // The second number, 7, stands where newer versions keep the channel gap, just ahead of the
    // two identifiers that close the stream.
    stream.U16(0).Fill(16).I32(1).I32(7).Fill(32);

    const auto read = Read(stream);
    ASSERT_TRUE(read) << static_cast<int>(status);
    EXPECT_EQ(read->ProjectName.Get(), "Tour");
    EXPECT_EQ(read->CloneCount.Get(), 3);
    // The 7 in the stream is not taken as a gap, because a version this old gives that field no
    // such meaning.
    EXPECT_EQ(read->PatchChannelGap.Get(), 0);
    EXPECT_EQ(read->PreviewWidth.Get(), 1920);
    const RenderingSettings& settings = *read->RenderingSettings;
    EXPECT_EQ(settings.BeamAtmosphericDetail.Get(), RenderingSettings::BeamAtmosphericDetails::Medium);
    EXPECT_EQ(settings.BeamShadowResolution.Get(), 256u);
    EXPECT_EQ(settings.AnimationSpeed.Get(), 0.5f);
    // This stream has no field for the resolution limit or for anti-aliasing, so both must have
    // their defaults.
    EXPECT_EQ(settings.ResolutionLimit.Get(), 900u);
    EXPECT_TRUE(settings.AntiAliasing.Get());
    // The bases follow the numbers in the names: "Universe 2" comes before "Universe 10" and gets
    // 1. Plain text order would put "Universe 10" first.
    EXPECT_EQ(read->Universes.GetAt(0)->PatchBase.Get(), 2);
    EXPECT_EQ(read->Universes.GetAt(1)->PatchBase.Get(), 1);
}

TEST_F(ProjectFiles, OnlyNewerStreamsCarryTheChannelGap) {
    project.PatchChannelGap.Set(5, WithoutUndo);
    // Before the two identifiers of the current scene and drawing layer.
    constexpr std::size_t GapFromEnd = 4 + 16 + 16;
    const Bytes older = StreamOf(project, LastUncompressed);
    // The older stream keeps the four bytes but writes zero in them, although the project has a
    // gap of 5.
    EXPECT_EQ(Bytes(older.end() - GapFromEnd, older.end() - GapFromEnd + 4), Tests::Hex("00000000"));
    EXPECT_EQ(Read(older)->PatchChannelGap.Get(), 0);
    // These two versions are neighbours, and the gap survives only from the second one on.
    EXPECT_EQ(Read(StreamOf(project, 2019000007))->PatchChannelGap.Get(), 0);
    EXPECT_EQ(Read(StreamOf(project, 2019000008))->PatchChannelGap.Get(), 5);
}

TEST_F(ProjectFiles, EveryCutStreamIsDamaged) {
    AddSomethingToEveryList();
    // In the unpacked version a cut falls within a field; in the latest one it also falls within
    // the packed content, where the unpacking has to notice it.
    for (const FileVersion version : {LastUncompressed, Tests::LatestVersion}) {
        const Bytes stream = StreamOf(project, version);
        // The cuts are 13 bytes apart until 40 or fewer bytes remain, and then one byte apart. For
        // 100 bytes they go 0, 13 and so on to 65, then 66, 67 up to 99, so each possible cut near
        // the end is tried.
        for (std::size_t length = 0; length < stream.size(); length += length + 40 < stream.size() ? 13 : 1)
            ASSERT_TRUE(!Read(std::span(stream).first(length)) && status == Status::Damaged) << length;
    }
}

TEST_F(ProjectFiles, EachKindOfFailureHasItsStatus) {
    // The unpacked version lets the changes below hit single fields.
    const Bytes sound = SaveAs("Sound.qvp", LastUncompressed);
    const auto changed = [&](std::size_t offset, const char* hex) {
        Bytes file = sound;
        const Bytes patch = Tests::Hex(hex);
        // The file grows when a patch reaches past its end, which is how a stray byte is appended.
        file.resize(std::max(file.size(), offset + patch.size()));
        std::ranges::copy(patch, file.begin() + offset);
        return file;
    };
    // Counted back from the end: the report count itself, the patch start address of 18 bytes, two
    // numbers, and the two closing identifiers.
    constexpr std::size_t ReportCountFromEnd = 4 + 18 + 8 + 32;
    Store("Short.qvp", sound, -1);
    Store("Root.qvp", changed(4, "58"));
    // The version stands behind the first byte of the stream. This raises its lowest byte by one,
    // to a version just above the latest.
    Store("New.qvp", changed(StreamOffset + 1, "91865778"));
    Store("Stray.qvp", changed(sound.size(), "00"));
    // Announces one report of kind 4, while the kinds that exist go from 0 to 3.
    Store("Report.qvp", changed(sound.size() - ReportCountFromEnd, "01000000 04000000"));
    // The 20 bytes end well before the stream begins. `Store` corrects the length, so the load
    // gets past that check and fails on the content.
    Store("Tree.qvp", Bytes(sound.begin(), sound.begin() + 20));
    Store("Cut.qvp", Bytes(sound.begin(), sound.end() - 10));

    const std::pair<const char*, Status> cases[] = {
        {"Missing.qvp", Status::FileNotFound}, {"Short.qvp", Status::UnreadableFile}, {"Root.qvp", Status::NotAProject},
        {"New.qvp", Status::TooNew},           {"Stray.qvp", Status::Damaged},        {"Report.qvp", Status::Damaged},
        {"Tree.qvp", Status::Damaged},         {"Cut.qvp", Status::Damaged}};
    for (const auto& [name, expected] : cases) {
        EXPECT_FALSE(Load(name)) << name;
        EXPECT_EQ(status, expected) << name;
    }
    // Shows that the failures above come from the changes and not from the file that they started
    // from.
    EXPECT_TRUE(Load("Sound.qvp"));
}

// Files of a few megabytes whose project name or logo unpacks to hundreds of megabytes or gigabytes. Each is damaged,
// and found to be so without taking more than a small part of the memory that it asks for.
TEST_F(ProjectFiles, ATextOrPictureThatUnpacksToGigabytesIsDamagedAndTakesLittleMemory) {
    constexpr std::uint32_t Megabytes = 1 << 20;
    constexpr std::size_t StreamHeadSize = 10;
    const Bytes sound = SaveAs("Sound.qvp");
    const std::pair<const char*, std::uint32_t> texts[] = {
        {"Text.qvp", 2048 * Megabytes}, {"Text1024.qvp", 1024 * Megabytes}, {"Text256.qvp", 256 * Megabytes}};
    for (const auto& [file, size] : texts) {
        // Keeps the sound file up to the end of the unpacked head; only the packed content behind
        // it is replaced.
        Bytes text(sound.begin(), sound.begin() + StreamOffset + StreamHeadSize);
        // A stored text gives its length as one more than its letters, so the length agrees with
        // the filler and only the size is wrong.
        const Bytes name = Tests::PackWithFiller(Tests::ByteBuilder().U32(size + 1), 'A', size);
        text.insert(text.end(), name.begin(), name.end());
        Store(file, text);
    }

    // The old tree keeps the picture's file as it is, a PNG whose rows unpack to 1 GiB.
    StreamingContext context;
    BlockTree root("Project");
    BlockTree& logo = root.AddChild("DrawingLogo");
    logo.Put(context, "I", Uuid::Create());
    // At four bytes a pixel, 16384 by 16384 pixels make 1 GiB.
    logo.PutInt32(context, "W", 16384);
    logo.PutInt32(context, "H", 16384);
    logo.PutArray(context, "SD", Tests::BlankPng(16384, 16384));
    StoreTree("Picture.qvp", root);

    constexpr std::size_t PeakGrowth = std::size_t{512} << 20;
    for (const char* bomb : {"Text.qvp", "Text1024.qvp", "Text256.qvp", "Picture.qvp"}) {
        // The result is 0 only if the load gives no project and calls it damaged, so any other
        // status fails the test just as a project would.
        const int exit =
            Tests::RunWithinMemory(PeakGrowth, [&] { return !Load(bomb) && status == Status::Damaged ? 0 : 1; });
        EXPECT_EQ(exit, 0) << bomb;
    }
}

// A file of a few megabytes whose view settings are forty blocks of 200 MiB, 8 GiB in all. The file is damaged once
// its content passes the grace of a stream, since it unpacks a thousand times. Each block replaces the one before, so
// that what the settings keep stays small even where the memory is not measured.
TEST_F(ProjectFiles, FieldsThatTogetherUnpackToGigabytesAreDamaged) {
    constexpr std::size_t StreamHeadSize = 10;
    constexpr std::uint32_t Settings = 40, SettingSize = 200 << 20;
    // The count of one setting, then the length of its name, which is one more than the six
    // letters of "Marker".
    const Bytes marker = Tests::ByteBuilder().U32(1).U32(7).Bytes();
    project.UISettings.SetValue("Marker", Bytes{1, 2, 3});
    const Bytes sound = SaveAs("Sound.qvp");

    // The content as written, and where the count of the view settings stands in it.
    Core::IO::MemoryStreamReader packed(Core::IO::ByteSpan(sound).subspan(StreamOffset + StreamHeadSize));
    Core::IO::InflateStreamReader content(packed);
    // The room for the unpacked content is 64 times the size of the whole file, and is then cut
    // down to what was really read.
    Bytes body(sound.size() * 64);
    body.resize(content.ReadSome(body.data(), body.size()));
    const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
    // The search finds the letters of the name; the count and the length take the eight bytes
    // before them.
    const std::size_t count = text.find("Marker") - marker.size();
    // Makes sure that the marker is the only setting and lies as expected, since the splice below
    // relies on it.
    ASSERT_TRUE(std::equal(marker.begin(), marker.end(), body.begin() + static_cast<std::ptrdiff_t>(count)));
    // Steps over the count and the name's length, the six letters, the length of the value and its
    // three bytes, to the first byte behind the settings.
    const std::size_t behind = count + marker.size() + 6 + 4 + 3;

    Tests::ZlibStream stream;
    stream.Put(Core::IO::ByteSpan(body).first(count)).Put(Tests::ByteBuilder().U32(Settings).Bytes());
    for (std::uint32_t index = 0; index < Settings; ++index) {
        // The blocks share one name, with the length 8 for its seven letters, so each takes the
        // place of the one before.
        stream.Put(Tests::ByteBuilder().U32(8).Bytes())
            .Put({reinterpret_cast<const std::uint8_t*>("Setting"), 7})
            .Put(Tests::ByteBuilder().U32(SettingSize).Bytes())
            .Fill('A', SettingSize);
    }
    Bytes file(sound.begin(), sound.begin() + StreamOffset + StreamHeadSize);
    // The rest of the real content follows the settings, so the stream stays complete and only its
    // amount can be at fault.
    const Bytes bomb = stream.Finish(Core::IO::ByteSpan(body).subspan(behind));
    file.insert(file.end(), bomb.begin(), bomb.end());
    Store("Settings.qvp", file);

    constexpr std::size_t PeakGrowth = std::size_t{512} << 20;
    const int exit =
        Tests::RunWithinMemory(PeakGrowth, [&] { return !Load("Settings.qvp") && status == Status::Damaged ? 0 : 1; });
    EXPECT_EQ(exit, 0);
}

// A project that a reader would refuse, by the length of a text or by how far its content packs, is not written: the
// writer says why, and leaves no file.
TEST_F(ProjectFiles, AProjectThatAReaderWouldRefuseIsNotWritten) {
    Tests::CapturedLog log;
    // Expects three things of a refused write: that it returns false, that no file of that name
    // exists, and that the log has both the reason and the general message.
    const auto refuses = [&](const char* name, const char* reason) {
        ProjectSerializationContext context(Tests::LatestVersion);
        EXPECT_FALSE(Project::WriteFile(project, context, PathOf(name))) << name;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / name)) << name;
        EXPECT_THAT(log.Take(), testing::AllOf(testing::Contains(testing::HasSubstr(reason)),
                                               testing::Contains(testing::HasSubstr("The project was not written"))))
            << name;
    };
    // One letter more than the longest text that a reader takes.
    project.ProjectName.Set(String(std::u16string(StreamReader::MaximumTextLength + 1, u'n')), WithoutUndo);
    refuses("Name.qvp", "longer than the");

    // With a short name the same project is written and opens, so the refusal has left nothing
    // behind that stands in the way.
    project.ProjectName.Set("Tour", WithoutUndo);
    SaveAs("Sound.qvp");
    EXPECT_TRUE(Load("Sound.qvp"));
}

// The content that packs the most in a real show, a recording of a look held for 20 minutes by 48 fixtures of 16
// channels (30,000 frames at 40 ms, 75 MB, past the grace of a stream), and a blank of 96 MiB, which packs as far as
// the writer's level can, are written and open whole.
TEST_F(ProjectFiles, AProjectThatPacksAsFarAsItsWriterCanIsWrittenAndOpens) {
    constexpr std::uint32_t Fixtures = 48, Channels = 16, Frames = 30000, Period = 40;
    std::vector<Snapshot::DmxLevelsRecord> look;
    for (std::uint32_t fixture = 0; fixture < Fixtures; ++fixture) {
        Bytes levels(Channels);
        // The levels go up by 37 from the fixture's number and wrap at 256. Fixture 0 has 37, 74,
        // 111 and so on, and its seventh level is 259 - 256 = 3.
        std::ranges::generate(levels, [level = fixture]() mutable { return static_cast<std::uint8_t>(level += 37); });
        look.push_back({Uuid::Create(), Uuid::Create(), levels});
    }
    auto snapshot = Snapshot::Create(&project);
    // Each frame repeats the same look and only the time moves on, which is why the recording
    // packs so far.
    for (std::uint32_t frame = 0; frame < Frames; ++frame)
        snapshot->AddFrame({frame * Period, {}, look, {}});
    snapshot->Duration = Frames * Period;
    project.Snapshots.AddWithoutUndo(std::move(snapshot));
    SaveAs("Recording.qvp");
    {
        // The block around this frees the large project before the next one is made.
        const auto read = Load("Recording.qvp");
        ASSERT_TRUE(read) << static_cast<int>(status);
        const std::span<const Snapshot::Frame> frames = read->Snapshots.GetAt(0)->GetFrames();
        ASSERT_EQ(frames.size(), Frames);
        // The first frame is at 0, so the last is at 29,999 times 40, or 1,199,960 ms, one period
        // short of the duration.
        EXPECT_EQ(frames.back().TimeOffset, (Frames - 1) * Period);
        const auto& records = frames.back().DmxLevelsRecords;
        ASSERT_EQ(records.size(), Fixtures);
        for (std::size_t fixture = 0; fixture < Fixtures; ++fixture) {
            EXPECT_EQ(records[fixture].ObjectIdentifier, look[fixture].ObjectIdentifier);
            EXPECT_EQ(records[fixture].Levels, look[fixture].Levels);
        }
    }

    // Takes the recording out, so that the blank alone decides how far the next file packs.
    project.Snapshots.Clear();
    project.UISettings.SetValue("Blank", Bytes(96 << 20));
    SaveAs("Blank.qvp");
    const auto read = Load("Blank.qvp");
    ASSERT_TRUE(read) << static_cast<int>(status);
    EXPECT_EQ(read->UISettings.GetValue("Blank")->size(), 96u << 20);
}

TEST_F(ProjectFiles, ARecoveryFileStandsInOnlyWhenAskedFor) {
    project.ProjectName.Set("Recovered", WithoutUndo);
    // The recovery file lies beside the project, with a tilde in front of its name and another
    // extension.
    EXPECT_EQ(Project::GetRecoveryFileName("/shows/a.qvp"), "/shows/~a.tmp");
    // The first pass has no project file at all; the second has one that lacks its last byte.
    for (const bool isDamaged : {false, true}) {
        // Written anew in each pass, as the recovery in the first one may have used the file up.
        const Bytes sound = SaveAs("~Show.tmp");
        if (isDamaged)
            Store("Show.qvp", Bytes(sound.begin(), sound.end() - 1));
        EXPECT_FALSE(Load("Show.qvp"));

        const auto recovered = Load("Show.qvp", true);
        ASSERT_TRUE(recovered);
        // The recovered project belongs to the project's own path, and the bytes of the recovery
        // file now stand there.
        EXPECT_EQ(recovered->SourceFile->Path(), PathOf("Show.qvp"));
        EXPECT_EQ(Core::IO::File(PathOf("Show.qvp")).ReadAll(), sound);
    }
    // The project file is sound by now, from the last pass. It opens without the question being
    // answered yes, and the recovery file that is no longer needed goes away.
    SaveAs("~Show.tmp");
    EXPECT_EQ(Load("Show.qvp")->ProjectName.Get(), "Recovered");
    EXPECT_FALSE(Core::IO::FileExists(PathOf("~Show.tmp")));
}

TEST_F(ProjectFiles, AnOldTreeGainsViewsOrSmoke) {
    StreamingContext context;
    BlockTree root("Project");
    // Both keys give an author, and the value of `DrawingAuthor` is the one that must win.
    root.Put(context, "DrawingAuthor", String("Later"));
    root.Put(context, "AuthorName", String("Earlier"));
    root.Put(context, "CloneOffsetY", 2.5f);
    root.AddChild("LayerSet");
    // The universe stands between the two layer sets; after the load the first set has one item
    // and the second none.
    root.AddChild("DMXUniverse");
    root.AddChild("LayerSet");
    root.AddChild("FrameList");
    StoreTree("a.qvo", root);
    // The same tree goes into two files, so only the extension can make the difference: the first
    // gains the standard views and no objects, the second a smoke.
    StoreTree("a.qvp", root);

    const auto objects = Load("a.qvo");
    EXPECT_EQ(objects->SimulatorViews.GetCount(), 3u);
    EXPECT_EQ(objects->Selectables.GetCount(), 0u);

    const auto show = Load("a.qvp");
    EXPECT_EQ(show->AuthorName.Get(), "Later");
    EXPECT_EQ(show->CloneOffsetY.Get(), 2.5f);
    EXPECT_EQ(show->FilterSets.GetAt(0)->Items.GetCount(), 1u);
    EXPECT_EQ(show->FilterSets.GetAt(1)->Items.GetCount(), 0u);
    // A frame list without content is dropped rather than kept empty.
    EXPECT_EQ(show->FrameLists.GetCount(), 0u);
    const auto& smoke = static_cast<const Smoke&>(*show->Selectables.GetAt(0));
    EXPECT_EQ(Vector3f(smoke.Width.Get(), smoke.Height.Get(), smoke.Depth.Get()), Vector3f(40, 20, 30));
    // The height of 10 is half of the smoke's own height of 20.
    EXPECT_EQ(smoke.GetPosition(), Vector3f(0, 10, 0));
}

TEST_F(ProjectFiles, TheTreeFormKeepsWhatItCan) {
    AddSomethingToEveryList();
    ProjectSerializationContext context;
    StoreTree("Old.qvp", *Project::WriteBlockTree(project, context));

    const auto read = Load("Old.qvp");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->CloneCount.Get(), 5);
    EXPECT_EQ(read->Plots.GetAt(0)->Items.GetCount(), 6u);
    // Four reports were added, one of each kind, and the tree brings back three.
    EXPECT_EQ(read->Reports.GetCount(), 3u);
    // The truss and the box, and the smoke that an old tree of this extension gains when it is
    // read.
    EXPECT_EQ(read->Selectables.GetCount(), 3u);
    EXPECT_EQ(read->CurrentScene.Get(), read->Scenes.GetAt(0));
    // The address must point to the universe of the project just read, not to that of the one
    // written.
    EXPECT_EQ(read->VideoPlayers.GetAt(0)->Patch.Get(), (PatchAddress{read->Universes.GetAt(0), 511}));
    EXPECT_EQ(Tests::StreamOf(*read->Snapshots.GetAt(0)), Tests::StreamOf(*project.Snapshots.GetAt(0)));
}

} // namespace
} // namespace Model::Base
