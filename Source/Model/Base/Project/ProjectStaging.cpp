/*
 * Switches the current scene and gives a project its default smoke and simulator views. Each
 * method holds the write guard throughout, and the default objects are added without undo.
 */
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Scene.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Effects/Smoke.h"

namespace Model::Base {

void Project::SetCurrentScene(Scene* scene, bool undoable) {
    const WriteGuard guard(*this);
    // The outgoing scene is stored before the recall of the next one. A null `scene` just stores
    // and clears.
    if (CurrentScene)
        CurrentScene->Store(undoable);
    if (scene)
        scene->Recall(undoable);
    CurrentScene.Set(scene, undoable);
}

void Project::AddDefaultSmoke() {
    const WriteGuard guard(*this);
    auto smoke = std::make_unique<Smoke>(this);
    smoke->AutoSize.Store(true);
    smoke->Width.Store(40);
    smoke->Height.Store(20);
    smoke->Depth.Store(30);
    smoke->Transformation.Store(Matrix4f::Translation(0, 10, 0));
    smoke->BuildBody();
    Selectables.AddWithoutUndo(std::move(smoke));
}

void Project::AddStandardViews() {
    const WriteGuard guard(*this);
    std::uint32_t number = 0;
    // The views get the numbers 1 to 3, with eyes 20 units from the origin along y, z and negative
    // x.
    for (const Vector3f& eye : {Vector3f(0, 20, 0), Vector3f(0, 0, 20), Vector3f(-20, 0, 0)})
        SimulatorViews.AddWithoutUndo(SimulatorView::CreateDefault(this, ++number, eye, {}));
}

} // namespace Model::Base
