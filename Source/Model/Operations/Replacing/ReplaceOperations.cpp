/*
 * Swaps objects for clones of template items, or mounts a cloned accessory on a host. Each Visit
 * asks m_templateFor for the item that suits the object it meets, and null leaves that object as
 * it is. Statics are given a position from their body bounds before Replace, while shapes,
 * fixtures and trusses are exchanged through ReplaceInstance.
 */
#include "Model/Operations/Replacing/ReplaceOperations.h"

#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Lighting/Shapes/LightingShape.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Model/Base/Trusses/Truss.h"

namespace Model::Operations {
namespace {

using Base::LightingFixture;

// The kind is tested first because static_cast checks nothing. Null passes through, so callers can
// hand over a template lookup directly.
const LightingFixture* AsLightingFixture(const Base::Fixture* item) {
    return item && item->GetFixtureKind() == Base::FixtureKinds::LightingFixture
               ? static_cast<const LightingFixture*>(item)
               : nullptr;
}

bool IsLightingShape(const Base::Fixture* item) {
    return item && item->GetFixtureKind() == Base::FixtureKinds::LightingShape;
}

/// Where `accessory` would sit on `host`, or null when it does not fit.
Base::DocumentNodeProperty<LightingFixture>* FindMount(LightingFixture& host, const LightingFixture& accessory) {
    using enum LightingFixture::Types;
    // Fixed fixtures and moving heads can carry a front mount, but only fixed ones a yoke. The
    // host's own flag must agree as well.
    if (accessory.Type == FrontMount && (host.Type == Fixed || host.Type == MovingHead) && host.AcceptsFrontMount)
        return &host.FrontMount;
    if (accessory.Type == Yoke && host.Type == Fixed && host.AcceptsYoke)
        return &host.Yoke;
    return nullptr;
}

// The new item must accept each accessory the old fixture carries, so one with both a front mount
// and a yoke needs an item that accepts both. An accessory itself is refused here; it is replaced
// through its host's mount.
bool CanTakeOver(const LightingFixture& item, const LightingFixture& old) {
    return !old.IsAccessory() && (!old.FrontMount || item.AcceptsFrontMount) && (!old.Yoke || item.AcceptsYoke);
}

} // namespace

void ReplaceWithLightingFixtureOperation::Visit(Base::Static& old) {
    const Base::Fixture* item = m_templateFor(old);
    const LightingFixture* lightingItem = AsLightingFixture(item);
    // An accessory needs a host, which a static is not. An item that is no lighting fixture goes
    // on, with its top taken as 0.
    if (!item || (lightingItem && lightingItem->IsAccessory()))
        return;

    auto fixture = CloneTemplate(*item);
    fixture->CopyPropertiesFrom(old);
    fixture->ExternalIdentifier.Set(old.DrawingName.Get(), Base::WithoutUndo);

    // It hangs from the top of the static.
    const float top = lightingItem ? fixture->GetBodyBounds(Matrix4f::Identity()).Max.y : 0;
    const Base::Box3f bounds = GetBodyBounds(old);
    // With the top of the static at y = 8 and a body that reaches 0.5 above the fixture's origin,
    // the origin goes to 7.5.
    PlaceAt(*fixture, old, {bounds.GetCenter().x, bounds.Max.y - top, bounds.GetCenter().z});
    Replace(old, std::move(fixture));
}

void ReplaceWithLightingFixtureOperation::Visit(Base::LightingShape& old) {
    if (const LightingFixture* item = AsLightingFixture(m_templateFor(old)); item && !item->IsAccessory())
        ReplaceInstance(old, *item);
}

void ReplaceWithLightingFixtureOperation::Visit(LightingFixture& old) {
    const LightingFixture* item = AsLightingFixture(m_templateFor(old));
    if (!item)
        return;
    if (!item->IsAccessory()) {
        if (CanTakeOver(*item, old))
            ReplaceInstance(old, *item);
    } else if (auto* mount = FindMount(old, *item); mount && mount->IsSet()) {
        // An accessory item replaces what already sits in the matching mount, not the host. An
        // empty mount stays empty here.
        auto accessory = CloneTemplate(*item);
        // The old accessory must be read before Mount puts the new one in its place.
        accessory->CopyInstanceFrom(**mount, false);
        Mount(old, *mount, std::move(accessory));
    }
}

void ReplaceWithLightingShapeOperation::Visit(Base::Static& old) {
    const Base::Fixture* item = m_templateFor(old);
    if (!item)
        return;
    auto shape = CloneTemplate(*item);
    shape->CopyPropertiesFrom(old);
    // Unlike a lighting fixture, a shape goes to the centre of the static's bounds, not to its
    // top.
    PlaceAt(*shape, old, GetBodyBounds(old).GetCenter());
    Replace(old, std::move(shape));
}

void ReplaceWithLightingShapeOperation::Visit(Base::LightingShape& old) {
    if (const Base::Fixture* item = m_templateFor(old); IsLightingShape(item))
        ReplaceInstance(old, *item);
}

void ReplaceWithLightingShapeOperation::Visit(LightingFixture& old) {
    const Base::Fixture* item = m_templateFor(old);
    // A fixture that carries a front mount or a yoke is left alone, and so is an accessory. The
    // kind test also screens out a missing template.
    if (IsLightingShape(item) && !old.IsAccessory() && !old.FrontMount && !old.Yoke)
        ReplaceInstance(old, *item);
}

void ReplaceWithTrussOperation::Visit(Base::Static& old) {
    const Base::Truss* item = m_templateFor(old);
    if (!item)
        return;
    auto truss = CloneTemplate(*item);
    truss->CopyInstanceFrom(old, false);
    PlaceAt(*truss, old, GetBodyBounds(old).GetCenter());
    Replace(old, std::move(truss));
}

void ReplaceWithTrussOperation::Visit(Base::Truss& old) {
    if (const Base::Truss* item = m_templateFor(old))
        ReplaceInstance(old, *item);
}

void AttachLightingFixtureOperation::Visit(LightingFixture& host) {
    const LightingFixture* item = AsLightingFixture(m_templateFor(host));
    auto* mount = item ? FindMount(host, *item) : nullptr;
    // Only an empty mount is filled, so a second run over the same hosts leaves the accessories of
    // the first in place.
    if (!mount || mount->IsSet())
        return;
    auto accessory = CloneTemplate(*item);
    // The accessory goes to the current drawing layer, which may differ from the host's, whereas
    // its symbol snap follows the host.
    accessory->Layer.Set(m_project.CurrentDrawingLayer.Get(), Base::WithoutUndo);
    accessory->PlotSymbolSnap.Set(host.PlotSymbolSnap.Get(), Base::WithoutUndo);
    Mount(host, *mount, std::move(accessory));
}

} // namespace Model::Operations
