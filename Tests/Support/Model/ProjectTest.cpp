#include "Tests/Support/Model/ProjectTest.h"

namespace Tests {

Model::Base::Universe& AddUniverse(Model::Base::Project& project, std::int32_t number, const String& name) {
    auto universe = std::make_unique<Model::Base::Universe>(&project);
    universe->Name.Store(name.IsNull() ? String::FromInt(number) : name);
    universe->PatchBase.Store(number);
    return project.Universes.AddWithoutUndo(std::move(universe));
}

void ReceiveLevels(Model::Base::Universe& universe, std::size_t start, const std::vector<std::uint8_t>& levels) {
    universe.SetLiveLevels(start, levels);
    universe.UpdateLevels(true);
}

} // namespace Tests
