/*
 * Checks behaviour that spans the whole project: undoing a deletion, walking the objects with
 * visitors, and the notices and selection state kept by the project itself. Objects are set up
 * without undo, so the undo history holds just the edits under test. Visitors choose what they
 * meet by filter mode, by scope and by the flag passed to Accept.
 */
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Effects/Smoke.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Objects/Group.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Tests/Support/Model/ChangeLog.h"
#include "Tests/Support/Model/ProjectTest.h"

namespace Model::Base {
namespace {

using FilterModes = ProjectVisitor::FilterModes;
using Scopes = ProjectVisitor::Scopes;

class WholeProjectTest : public Tests::ProjectTest {
protected:
    // The list owns the new item, and the returned reference lasts as long as the item does.
    template <typename Item, typename List>
    Item& AddTo(List& list) {
        return list.AddWithoutUndo(std::make_unique<Item>(&project));
    }

    // The unit serves as a one-letter tag by which a test can tell which objects it met.
    Static& AddStatic(const String& unit) {
        Static& object = AddTo<Static>(project.Selectables);
        object.Unit.Store(unit);
        return object;
    }
};

TEST_F(WholeProjectTest, OneUndoRestoresADeletedLayerInItsPlaceWithItsObjects) {
    AddTo<Layer>(project.Layers);
    Layer& deleted = AddTo<Layer>(project.Layers);
    const Layer& last = AddTo<Layer>(project.Layers);
    Static& object = AddStatic("a");
    object.Layer.Set(&deleted, WithoutUndo);
    project.CurrentDrawingLayer.Set(&deleted, WithoutUndo);

    // One undoable step that also clears both references to the layer and moves the last layer
    // from index 2 to 1. The single Undo below has to reverse all of it.
    project.Layers.Remove(deleted);
    EXPECT_FALSE(object.Layer || project.CurrentDrawingLayer);
    EXPECT_EQ(last.Index, 1);
    Undo();
    // The same address is expected, so undo puts back the original layer and not a copy.
    EXPECT_EQ(object.Layer.Get(), &deleted);
    EXPECT_EQ(project.CurrentDrawingLayer.Get(), &deleted);
    EXPECT_EQ(deleted.Index, 1);
    EXPECT_EQ(last.Index, 2);
}

TEST_F(WholeProjectTest, TheFilterModeChoosesTheObjects) {
    AddStatic("s").SetSelected(true);
    AddStatic("h").Highlighted.Set(true, WithoutUndo);
    // Lies inside a group, which shows that a walk goes down into groups and tests the members
    // themselves.
    Static& grouped = AddTo<Static>(AddTo<Group>(project.Selectables).Members);
    grouped.Unit.Store("m");
    grouped.Marked.Set(true, WithoutUndo);

    // The expected letters are in the order of the walk. The value 9 names no filter mode and lets
    // everything through, like All.
    const std::pair<FilterModes, String> cases[] = {{FilterModes::All, "shm"},        {FilterModes::Selected, "s"},
                                                    {FilterModes::NotSelected, "hm"}, {FilterModes::Highlighted, "h"},
                                                    {FilterModes::Marked, "m"},       {FilterModes::NotMarked, "sh"},
                                                    {FilterModes{9}, "shm"}};
    for (const auto& [mode, expected] : cases) {
        String units;
        FunctionVisitor<Object> visitor([&](Object& object) { units += object.Unit.Get(); }, mode);
        project.Accept(visitor);
        EXPECT_EQ(units, expected);
    }
}

TEST_F(WholeProjectTest, OnlyAWalkOfTheWholeProjectReachesItsMaterials) {
    AddTo<Material>(project.Materials);
    for (const Scopes scope : {Scopes::Project, Scopes::ObjectsAndViews, Scopes::Objects}) {
        for (const bool objectsOnly : {false, true}) {
            int visits = 0;
            FunctionVisitor<Material> visitor([&](Material&) { ++visits; }, FilterModes::All, scope);
            project.Accept(visitor, objectsOnly);
            // The condition becomes 1 or 0, so of the six combinations one expects a visit.
            EXPECT_EQ(visits, scope == Scopes::Project && !objectsOnly);
        }
    }
}

TEST_F(WholeProjectTest, AVisitorMayRemoveWhatItVisitsAndTheSceneChangeIsAnnouncedOnce) {
    for (const char* unit : {"a", "b", "c"})
        AddStatic(unit);
    // Starts after the objects were added, so their arrival is not in the log.
    Tests::ChangeLog log(project);
    {
        // Joins the three removals in one transaction. The scene change is therefore announced
        // once at its end and not for each object.
        const WriteGuard guard(project);
        FunctionVisitor<Object> remover([&](Object& object) { project.Selectables.Remove(object); });
        project.Accept(remover);
    }
    project.ProjectName.Set("Tour", WithUndo);
    EXPECT_TRUE(project.Selectables.IsEmpty());
    project.Selectables.Add(Camera::Create(&project));
    project.Selectables.Add(Smoke::Create(&project));
    // The count also shows that renaming the project and adding a camera or smoke do not announce
    // a scene change.
    EXPECT_EQ(std::ranges::count(log.Take(), Project::SceneChangedId), 1);
}

TEST_F(WholeProjectTest, AChangeOfTheSelectionMakesItTheUsersAgain) {
    Static& object = AddStatic("a");
    // Set by hand as if the selection had come from outside; selecting an object has to clear it.
    project.HasExternalSelection = true;
    object.SetSelected(true);
    EXPECT_FALSE(project.HasExternalSelection);
}

} // namespace
} // namespace Model::Base
