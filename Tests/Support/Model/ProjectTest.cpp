/*
 * Makes the universes and boxes that model tests put into a project, and feeds levels to a
 * universe on the calling thread, without a network.
 */
#include "Tests/Support/Model/ProjectTest.h"

#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Bodies/BodyModelStore.h"
#include "Model/Base/Scene/Materials/Material.h"

namespace Tests {

Model::Base::Universe& AddUniverse(Model::Base::Project& project, std::int32_t number, const String& name) {
    auto universe = std::make_unique<Model::Base::Universe>(&project);
    // Only a null name is replaced, so number 7 without a name is called "7".
    universe->Name.Store(name.IsNull() ? String::FromInt(number) : name);
    universe->PatchBase.Store(number);
    return project.Universes.AddWithoutUndo(std::move(universe));
}

std::unique_ptr<Model::Base::Static> CreateBox(Model::Base::Project& project) {
    using namespace Model::Base;
    BodyModelBuilder builder;
    builder.AddBox({2, 2, 2});
    const Ref<BodyModel> model = builder.Finish();
    auto box = Static::Create(&project);
    // Boxes of one project share the stored model, which is found by its hash, but each gets a new
    // material, so a test can change one box's material alone.
    box->Body->StoredModel.Set(StoredBodyModel::FindOrCreate(model->Hash, model, &project.GetBodyModelStore()),
                               WithoutUndo);
    box->Material.Material.Set(std::make_unique<Material>(&project), WithoutUndo);
    return box;
}

void ReceiveLevels(Model::Base::Universe& universe, std::size_t start, const std::vector<std::uint8_t>& levels) {
    universe.SetLiveLevels(start, levels);
    universe.UpdateLevels(true);
}

} // namespace Tests
