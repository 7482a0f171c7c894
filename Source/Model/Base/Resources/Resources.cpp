/*
 * Loads the built-in images, symbols and models into one `Resources` object at start-up. `Create`
 * works through them in order and gives up with null at the first required group or body resource
 * that fails, which also frees what was built until then. The pump symbol and the two spheres are
 * optional: their failure leaves a null member and the rest goes on. The small loaders turn a
 * failed lookup or import into null, so that `Create` can test every kind alike.
 */
#include "Model/Base/Resources/Resources.h"

#include "Core/Imaging/Image.h"
#include "Core/Process.h"
#include "Core/Types/Color.h"
#include "Interoperability/LightWave/LaserImageImporter.h"
#include "Interoperability/LightWave/MeshImporter.h"
#include "Interoperability/LightWave/PlotSymbolImporter.h"
#include "Model/Wizards/BodyResource.h"

namespace Model::Base {
namespace {

namespace LightWave = Interoperability::LightWave;

// Pairs each body resource member with its file, so that one loop can load and check them all. A
// new member needs a row here: without one it stays null and `Create` still succeeds.
constexpr std::pair<Ref<Wizards::BodyResource> Resources::*, const char*> ActorResourceFiles[] = {
    {&Resources::ActorHeadBase, "Models/ActorHeadBase.qvr"},
    {&Resources::ActorHeadEyes, "Models/ActorHeadEyes.qvr"},
    {&Resources::ActorHeadLips, "Models/ActorHeadLips.qvr"},
    {&Resources::ActorHeadHairShort, "Models/ActorHeadHairShort.qvr"},
    {&Resources::ActorHeadHairLong, "Models/ActorHeadHairLong.qvr"},
    {&Resources::ActorHeadMoustache, "Models/ActorHeadMoustache.qvr"},
    {&Resources::ActorHeadBeard, "Models/ActorHeadBeard.qvr"},
    {&Resources::ActorHandOpenRight, "Models/ActorHandOpenRight.qvr"},
    {&Resources::ActorHandClosedLeft, "Models/ActorHandClosedLeft.qvr"},
    {&Resources::ActorShoePlainRight, "Models/ActorShoePlainRight.qvr"},
    {&Resources::ActorShoePlainRightFoot, "Models/ActorShoePlainRightFoot.qvr"},
    {&Resources::ActorShoePlainRightHeel, "Models/ActorShoePlainRightHeel.qvr"},
    {&Resources::ActorShoeHighHeelRight, "Models/ActorShoeHighHeelRight.qvr"},
    {&Resources::ActorShoeHighHeelRightFoot, "Models/ActorShoeHighHeelRightFoot.qvr"},
};

// Gives null when no embedded file has this name.
Ref<Image> LoadBuiltInImage(std::string_view name) {
    const Core::EmbeddedFile* file = Core::Process::FindEmbeddedFile(name);
    return file ? Image::FromMemory(file->Data, /*alpha=*/false) : nullptr;
}

// The imported shapes are moved into the symbol, and a failed import gives null instead of an
// empty symbol.
Ref<Plots::PlotSymbol> LoadPlotSymbol(const String& resourceName, const String& displayName) {
    auto shapes = LightWave::PlotSymbolImporter::ImportResource(resourceName);
    return shapes ? Plots::PlotSymbol::FromImport(displayName, std::move(*shapes)) : nullptr;
}

} // namespace

std::unique_ptr<Resources> Resources::Create() {
    auto resources = std::make_unique<Resources>();
    resources->VideoTestCard = LoadBuiltInImage("Images/VideoTestCard.png");
    resources->LaserTestCard =
        LightWave::LaserImageImporter::ImportResource("Models/LaserTestCard.obj", Color(255, 255, 255));
    resources->PowerBolt = LoadPlotSymbol("Models/PowerBolt.obj", String::Empty);
    // One test covers the three required resources above, so all of them are attempted before any
    // failure counts.
    if (!resources->VideoTestCard || !resources->LaserTestCard || !resources->PowerBolt)
        return nullptr;

    resources->CentrifugalPump = LoadPlotSymbol("Models/CentrifugalPump.obj", "Centrifugal Pump");
    // The symbol may be missing, so it is tested before the flag is set.
    if (resources->CentrifugalPump)
        resources->CentrifugalPump->FixtureShowInstrumentNumber = true;

    for (const auto& [member, name] : ActorResourceFiles) {
        // A reference to the member itself, so the assignment below fills the `Resources` object
        // directly.
        Ref<Wizards::BodyResource>& resource = (*resources).*member;
        resource = Wizards::BodyResource::Load(name);
        if (!resource)
            return nullptr;
    }

    // Neither sphere is checked, so code that uses them has to test for null.
    resources->Sphere = LightWave::MeshImporter::ImportResource("Models/Sphere.obj");
    resources->SimpleSphereIco = LightWave::MeshImporter::ImportResource("Models/SimpleSphereIco.obj");
    return resources;
}

} // namespace Model::Base
