/*
 * Ties a fixture's lights to the life of that fixture. The instance hooks itself onto the fixture
 * as an extension, and its callbacks pass the fixture's release and changes of look or motion on
 * to the owning `LightSources`, which holds the instance.
 */
#include "Gx/Lights/LightSourceInstance.h"

#include "Gx/Lights/LightSources.h"
#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Primitives/RenderingContext.h"

namespace UI::Gx {

LightSourceInstance::LightSourceInstance(LightSources& owner, Model::Base::Fixture& fixture)
    : DocumentNodeExtension(LightSources::ExtensionKind), Fixture(fixture), m_owner(owner) {
    Fixture.AddExtension(*this);
}

LightSourceInstance::~LightSourceInstance() {
    Fixture.RemoveExtension(*this);
}

bool LightSourceInstance::IsHiddenIn(const RenderingContext& context) const {
    const Model::Base::Layer* layer = Fixture.Layer.Get();
    if ((Fixture.Hidden.Get() && !context.HiddenObjects) || (layer && !context.ShowsLayer(layer->Index)))
        return true;
    // An empty mask means no filter by universe.
    if (context.UniverseMask.empty())
        return false;
    for (const Model::Base::FixtureController& controller : Fixture.Controllers) {
        const Model::Base::Universe* universe = controller.Patch.Universe.Get();
        if (!universe || context.ShowsUniverse(universe->ListIndex))
            return false;
    }
    // Reached when each controller is patched to a universe that is not shown. Without controllers
    // the fixture stays visible.
    return Fixture.Controllers.GetCount() > 0;
}

void LightSourceInstance::Released(Model::Base::DocumentNode&) {
    // Destroys this object, so nothing may touch a member afterwards.
    m_owner.RemoveInstance(*this);
}

void LightSourceInstance::NodeChanged(Model::Base::DocumentNode&, Model::Base::PropertyId id, bool) {
    if (id == Model::Base::Object::AppearanceChangedId || id == Model::Base::Object::MotionFixtureId)
        m_owner.m_fillLighting.MarkDirty();
}

} // namespace UI::Gx
