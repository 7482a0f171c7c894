/*
 * Checks what a scene keeps of a project's objects and gives back when it becomes the current one.
 * The first test stores, undoes and recalls through a project; the second builds a scene's bytes
 * by hand and takes them through the stream and the block tree.
 */
#include "Model/Base/Project/Scene.h"
#include "Model/Base/Scene/Markers/ReportItem.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"

namespace Model::Base {
namespace {

using namespace Tests;

using Scenes = ProjectTest;

TEST_F(Scenes, RecallOnlyTheObjectsThatStillTakePart) {
    std::array<Object*, 3> objects{};
    for (Object*& object : objects) {
        object = &project.Selectables.Add(std::make_unique<ReportItem>(&project));
        object->IncludeInScenes.Set(true, WithUndo);
    }
    const auto [kept, withdrawn, deleted] = objects;
    Scene& scene = project.Scenes.Add(std::make_unique<Scene>(&project));
    scene.Store(WithUndo);

    kept->Hidden.Set(true, WithUndo);
    withdrawn->Hidden.Set(true, WithUndo);
    withdrawn->IncludeInScenes.Set(false, WithUndo);
    project.Selectables.Remove(*deleted);
    scene.Store(WithUndo);
    EXPECT_EQ(scene.Records.GetCount(), 1u);
    // This undoes only the second store, so all three first records are back while the objects
    // keep their later state.
    Undo();
    EXPECT_EQ(scene.Records.GetCount(), 3u);

    // The recall shows `kept` again from its first record, leaves the withdrawn object hidden and
    // passes over the deleted one's record.
    project.SetCurrentScene(&scene, WithUndo);
    EXPECT_FALSE(kept->Hidden.Get());
    EXPECT_TRUE(withdrawn->Hidden.Get());
    Undo();
    EXPECT_TRUE(kept->Hidden.Get());
    EXPECT_FALSE(project.CurrentScene);
}

TEST_F(Scenes, SurviveBothStoredForms) {
    const auto bytes =
        ByteBuilder().Fill(16, 1).String("Act 2").I32(4).U32(1).Fill(16, 2).Value(Matrix4f::Translation(1, 2, 3)).U8(1);
    const auto scene = FromStream<Scene>(bytes, LatestVersion, &project);
    EXPECT_EQ(scene->DMXControlSlot.Get(), 4);
    EXPECT_TRUE(scene->Records.GetAt(0)->Hidden);
    ExpectEveryCutFails<Scene>(bytes, LatestVersion, &project);

    StreamingContext context;
    BlockTree root("Project");
    EXPECT_EQ(StreamOf(*FromTree<Scene>(*scene->WriteBlockTree(context, root), 0, &project)), bytes.Bytes());
}

} // namespace
} // namespace Model::Base
