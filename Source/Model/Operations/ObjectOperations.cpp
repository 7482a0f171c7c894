/*
 * Changes the layer, the motion fixture or the body of objects. The methods that take a project
 * edit the objects its filter matches; those that take a single selectable lock its document
 * themselves and reach all objects within it, selected or not.
 */
#include "Model/Operations/ObjectOperations.h"

#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Bodies/BodyModelStore.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Objects/Static.h"

namespace Model::Operations {

void SetLayerOperation::Run(Base::Project& project, FilterModes filter, Base::Layer* layer, bool undoable) {
    EditEach<Base::Object>(project, filter, [&](Base::Object& object) { object.Layer.Set(layer, undoable); });
}

void SetLayerOperation::SetLayer(Base::Selectable& selectable, Base::Layer* layer) {
    const Base::WriteGuard guard(selectable.GetDocument());
    ForEach<Base::Object>(selectable, FilterModes::All,
                          [&](Base::Object& object) { object.Layer.Set(layer, Base::WithoutUndo); });
}

void SetMotionFixtureOperation::Run(Base::Selectable& load, Base::Object& motionFixture) {
    const Base::WriteGuard guard(load.GetDocument());
    ForEach<Base::Object>(load, FilterModes::All, [&](Base::Object& object) {
        // The motion fixture may lie within the load, and must not be set to carry itself.
        if (&object != &motionFixture && !IsAnnotation(object))
            object.MotionFixture.Set(&motionFixture, Base::WithUndo);
    });
}

void EdgeRefineOperation::Run(Base::Project& project) {
    EditEach<Base::Static>(project, FilterModes::Selected, [&](Base::Static& object) {
        const Base::BodyModel* model = object.Body->GetModel();
        if (!model)
            return;
        // Refines a clone, because the model in use may be shared with other objects through the
        // store.
        Base::BodyModelBuilder builder(model->Clone(&project));
        builder.EdgeRefine();
        const Ref<Base::BodyModel> refined = builder.Finish();
        // Looks up the store by the hash of the refined model, so statics that end up with the
        // same hash can share one stored model.
        object.Body->StoredModel.Set(
            Base::StoredBodyModel::FindOrCreate(refined->Hash, refined, &project.GetBodyModelStore()), Base::WithUndo);
    });
}

} // namespace Model::Operations
