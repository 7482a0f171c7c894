/*
 * Keeps the lights of a project sorted into sets and redoes their GPU work only where something is
 * stale. Adding a light puts it in a set with room, and removing it drops a set that becomes
 * empty. In each frame the live state is copied first, then `Update` readies the sets, walks the
 * lights, records shadows and images in batches, and ends with the list of lit sets and the fill
 * light. Stale flags on each light carry unfinished work from frame to frame. Cached pointers to
 * sets and instances are cleared whenever either may go away.
 */
#include "Gx/Lights/LightSources.h"

#include "Core/Types/Angles.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Lights/Beams/LightBeamTextureRenderer.h"
#include "Gx/Lights/LightSourceInstance.h"
#include "Gx/Lights/Shadows/ChangedCasters.h"
#include "Gx/Lights/Shadows/ShadowMapRenderer.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Lighting/Shapes/LightingShape.h"
#include "Primitives/RenderingContext.h"

#include <utility>

namespace UI::Gx {
namespace {

constexpr int LightsPerCommandBuffer = 33;

/// The block of "ApertureEmissiveFS" and "ApertureEmissiveArrayFS".
struct EmissionConstants {
    // The field order is the layout that both shaders read, so it can change only together with
    // them.
    Vector3f Luminance;
    std::int32_t Layer;
    Vector3f Direction;
    float HalfAngle;
    float RimFraction;
};

/// Clears a flag, and tells whether it was set.
bool Take(bool& flag) {
    return std::exchange(flag, false);
}

} // namespace

// Lives for one `Update` call. The changed casters are taken from the scene once, so a light that
// cannot act on them now has to remember them in its own flags.
struct LightSources::Frame {
    CommandBuffer Commands;
    ChangedCasters Changes;
    bool IsForced;
    bool HasQualityChanged;
    const Model::Base::Object* Owner = nullptr; ///< Of the light that is being updated.
};

LightSources::LightSources(RenderResources& resources, TextureCache& textures, ShadowScene& scene)
    : m_resources(resources),
      m_scene(scene),
      m_beamTextures(std::make_unique<LightBeamTextureRenderer>(resources, textures)),
      m_shadowMaps(std::make_unique<ShadowMapRenderer>(resources, scene)),
      m_fillLighting(resources) {}

LightSources::~LightSources() = default;

void LightSources::AddLightingFixture(Model::Base::LightingFixture& fixture) {
    auto instance = std::make_unique<LightSourceInstance>(*this, fixture);
    for (const auto& beam : fixture.GetBeams())
        instance->Beams.emplace_back(*beam);
    AddInstance(std::move(instance));
}

void LightSources::AddLightingShape(Model::Base::LightingShape& shape) {
    auto instance = std::make_unique<LightSourceInstance>(*this, shape);
    instance->Spheres.emplace_back(shape.GetLightSphere());
    AddInstance(std::move(instance));
}

// Stores the list position in the instance, so that removal needs no search. The cleared fixture
// list is filled again by the next `Update`.
LightSourceInstance& LightSources::AddInstance(std::unique_ptr<LightSourceInstance> instance) {
    LightSourceInstance& added = *instance;
    added.Place = m_instances.insert(m_instances.end(), std::move(instance));
    PlaceInSets(added);
    m_fixtures.clear();
    m_fillLighting.MarkDirty();
    return added;
}

// The lights leave their sets first, because the sets refer to them. The erase comes last, because
// it destroys `instance`.
void LightSources::RemoveInstance(LightSourceInstance& instance) {
    const auto leave = [this](auto& light) {
        light.Set->Remove(light);
        DropIfEmpty(*light.Set);
    };
    std::ranges::for_each(instance.Beams, leave);
    std::ranges::for_each(instance.Spheres, leave);
    // A set in this list may just have been destroyed, so the list stays empty until the next
    // update.
    m_litSets.clear();
    m_fixtures.clear();
    m_fillLighting.MarkDirty();
    m_instances.erase(instance.Place);
}

void LightSources::PlaceInSets(LightSourceInstance& instance) {
    m_litSets.clear();
    for (LightBeamInstance& beam : instance.Beams)
        FindBeamSet(beam).Add(beam);
    for (LightSphereInstance& sphere : instance.Spheres)
        FindSphereSet().Add(sphere);
}

// Returns the first set of this sort with room, or appends a new one. With a capacity of 2, the
// third light of a sort opens a second set. Sets live in a list, so the references that lights
// hold survive the append.
LightSet& LightSources::FindSet(const LightSet::Sort& sort, int capacity) {
    auto group = std::ranges::find(m_groups, sort, &LightGroup::Sort);
    // The capacity is fixed when the group is made, and a later call with another value does not
    // alter it. `SetSetCapacity` therefore drops the groups.
    if (group == m_groups.end())
        group = m_groups.insert(group, {sort, capacity, {}});
    const auto set = std::ranges::find_if(
        group->Sets, [&](const LightSet& each) { return each.GetMemberCount() < group->Capacity; });
    return set != group->Sets.end() ? *set : group->Sets.emplace_back(sort);
}

LightSet& LightSources::FindBeamSet(const LightBeamInstance& beam) {
    // Beams share a set only if resolution, light kind and aperture class all agree.
    return FindSet({LightSetKinds::Beams, beam.Resolution, static_cast<int>(beam.Beam.LightKind),
                    LightSet::GetApertureClass(beam.Apertures.size())},
                   m_setCapacity);
}

LightSet& LightSources::FindSphereSet() {
    // A sphere set takes a sixth of the beam capacity, but at least one: 128 gives 21, and 4 gives
    // 1 rather than 0.
    return FindSet({LightSetKinds::Spheres}, std::max(m_setCapacity / 6, 1));
}

// The group stays even without sets, so a later light of the same sort finds it again. The set is
// matched by address, since several sets share one sort.
void LightSources::DropIfEmpty(const LightSet& set) {
    if (set.GetMemberCount() == 0)
        std::ranges::find(m_groups, set.GetSort(), &LightGroup::Sort)->Sets.remove_if([&](const LightSet& each) {
            return &each == &set;
        });
}

void LightSources::SetSetCapacity(int capacity) {
    if (std::exchange(m_setCapacity, capacity) == capacity)
        return;
    // Destroys every set, which leaves the lights with dangling set pointers until the loop below
    // has placed them all again.
    m_groups.clear();
    for (const auto& instance : m_instances)
        PlaceInSets(*instance);
}

// A forced frame stays pending if several copies run before the next update, because the flag is
// only added to here and cleared by `Update`.
void LightSources::CopyRealTimeState() {
    // Taken first, so that a request made during the copy waits for the next frame rather than being lost.
    m_isForcedFrame |= m_forceUpdate.exchange(false);
    LightBeam::State scratch;
    for (const auto& instance : m_instances) {
        for (LightBeamInstance& beam : instance->Beams)
            beam.SnapshotBeam(scratch);
        for (LightSphereInstance& sphere : instance->Spheres)
            sphere.SnapshotSphere();
    }
}

// Expects `CopyRealTimeState` to have run for this frame, since the lights are worked on from
// their copied state.
void LightSources::Update(const RenderingContext& context, const Model::Base::RenderingSettings& settings,
                          float fillLightingFactor) {
    m_statistics = {};
    // The first command buffer deletes what sets that were rebuilt or resized have left, before their new ones exist.
    Frame frame{m_resources.GetRenderer().AcquireCommandBuffer(), ChangedCasters(m_scene.TakeChangedBounds()),
                std::exchange(m_isForcedFrame, false),
                std::exchange(m_qualityFactor, context.QualityFactor) != context.QualityFactor};
    // Limits the resolution to 128 to 512, so a setting of 64 gives 128. The sets must be ready
    // before any light draws into their arrays.
    PrepareSets(std::clamp(settings.BeamShadowResolution.Get(), 128u, 512u));

    int worked = 0;
    // Counts the lights that recorded shadows or images and submits after every 33rd. The 1st and
    // the 34th such light each start a command buffer in the statistics, so 34 lights make 2. The
    // flushes come before the submit, so that work the two renderers still hold goes out with it.
    const auto count = [&](bool hasWorked) {
        if (!hasWorked)
            return;
        m_statistics.CommandBuffers += worked % LightsPerCommandBuffer == 0;
        if (++worked % LightsPerCommandBuffer == 0) {
            m_shadowMaps->Flush(frame.Commands);
            m_beamTextures->Flush(frame.Commands);
            frame.Commands.Submit();
        }
    };
    // Decided before the loop, because the loop itself fills the list. Instances with spheres are
    // left out, so the fill light gets only the others.
    const bool listsFixtures = m_fixtures.empty();
    for (const auto& instance : m_instances) {
        const bool hidden = instance->IsHiddenIn(context);
        frame.Owner = &instance->Fixture;
        for (LightBeamInstance& beam : instance->Beams)
            count(UpdateBeam(beam, frame, hidden));
        for (LightSphereInstance& sphere : instance->Spheres)
            count(UpdateSphere(sphere, frame, hidden));
        if (listsFixtures && instance->Spheres.empty())
            m_fixtures.push_back(instance.get());
    }
    m_shadowMaps->Flush(frame.Commands);
    m_beamTextures->Flush(frame.Commands);
    frame.Commands.Submit();

    // Gathered after the loop, when each light has its state for this frame.
    m_litSets = GetSets();
    std::erase_if(m_litSets, [](const LightSet* set) { return !set->IsLit(); });

    m_fillLighting.ApplyDetail(static_cast<int>(settings.FillLightingDetail.Get()), m_fixtures);
    m_fillLighting.UpdateMovingCentres();
    // The last argument tells whether this update renewed any record, shadow or image.
    m_fillLighting.RenderClusterColours(frame.Commands, fillLightingFactor, m_statistics != Statistics{});
    frame.Commands.Submit();
}

void LightSources::PrepareSets(int shadowResolution) {
    // The stored resolution starts at 0, so the first update always counts as resized.
    const bool isResized = std::exchange(m_shadowResolution, shadowResolution) != shadowResolution;
    for (LightGroup& group : m_groups) {
        for (LightSet& set : group.Sets) {
            if (isResized || !set.IsReady())
                set.CreateResources(m_resources.GetRenderer(), shadowResolution);
        }
    }
}

// Returns true only if a shadow or an image was recorded. A new record alone does not count,
// because the statistics are compared from a later point.
bool LightSources::UpdateBeam(LightBeamInstance& beam, Frame& frame, bool hidden) {
    const LightSet& set = *beam.Set;
    beam.UpdateBeamState(hidden);
    // `Take` stands first so that the flag is cleared even when the quality has changed. The other
    // way round, the record would be written again in the next frame.
    if (Take(beam.Stale.Record) || frame.HasQualityChanged) {
        set.GetCullingSet().SetLight(beam.Layer, beam.MakeRecord(m_qualityFactor));
        ++m_statistics.Records;
    }
    // Once set, the flag stays until the beam throws light. The caster changes are known for this
    // frame only, so a dark beam that forgot them would later shine with an old shadow.
    beam.Stale.BodyHash = beam.Stale.BodyHash || frame.IsForced || frame.Changes.Meet(beam.Geometry.Cone);

    // The work of a dark beam waits until it shines, so moves in the dark cost nothing.
    if (!beam.Glows())
        return false;
    const Statistics before = m_statistics;
    // The order of the test matters: a beam that glows but throws no light keeps its flag for
    // later.
    if (beam.ThrowsLight() && Take(beam.Stale.BodyHash)) {
        // A beam that moves redraws its shadow anyway, and most likely again in the next frame.
        const std::uint32_t hash = beam.Stale.Shadow ? 0 : m_scene.HashInstancesInCone(beam.Geometry.Cone, frame.Owner);
        // Redraws the shadow only if the casters in the cone really differ. A stored 0 makes the
        // next check with a nonzero hash redraw once more.
        beam.Stale.Shadow |= std::exchange(beam.BodyHash, hash) != hash;
    }
    if (beam.ThrowsLight() && Take(beam.Stale.Shadow) && set.GetShadowMapArray()) {
        // Lasers get no blur. For other beams the radius depends on aperture, frost, angle and map
        // size.
        const int blur = beam.IsLaser() ? 0
                                        : ShadowMapRenderer::GetBlurRadius(beam.Beam.ApertureType,
                                                                           GetBeamFrostAmount(beam.Snapshot.Parameters),
                                                                           beam.Geometry.Angle, m_shadowResolution);
        m_shadowMaps->RenderBeamShadow(frame.Commands, beam.Geometry, blur,
                                       {*set.GetShadowMapArray(), beam.Layer, frame.Owner});
        ++m_statistics.Shadows;
    }
    if (Take(beam.Stale.IntensityImage) && set.GetIntensityArray()) {
        m_beamTextures->RenderIntensityImage(frame.Commands, beam, *set.GetIntensityArray());
        ++m_statistics.IntensityImages;
    }
    if (Take(beam.Stale.ApertureImage) && set.GetImageArray()) {
        // A merged beam needs two images: its own, which `RenderApertureEmission` shows on the
        // lens, and the one in the set's array.
        if (beam.IsMerged && beam.SeparateImage) {
            m_beamTextures->RenderApertureImage(frame.Commands, beam, *beam.SeparateImage, 0);
            m_beamTextures->RenderMergedImage(frame.Commands, beam, *set.GetImageArray());
        } else {
            m_beamTextures->RenderApertureImage(frame.Commands, beam, *set.GetImageArray(), beam.Layer);
        }
        ++m_statistics.ApertureImages;
    }
    return m_statistics != before;
}

// Returns true only if a shadow was recorded, as a new record does not fill a command buffer.
bool LightSources::UpdateSphere(LightSphereInstance& sphere, Frame& frame, bool hidden) {
    // Must come before the record test, since a change of visibility marks the record stale.
    sphere.SetHidden(hidden);
    if (Take(sphere.Stale.Record)) {
        sphere.Set->GetCullingSet().SetSphereLight(sphere.Layer, sphere.MakeRecord());
        ++m_statistics.Records;
    }
    const ShadowScene::Bounds influence = sphere.GetInfluence();
    // Remembered while the sphere is invisible, as for beams.
    sphere.Stale.BodyHash = sphere.Stale.BodyHash || frame.IsForced || frame.Changes.Meet(influence);
    if (!sphere.IsVisible())
        return false;
    if (Take(sphere.Stale.BodyHash)) {
        const std::uint32_t hash = m_scene.HashInstancesInSphere(influence, frame.Owner);
        sphere.Stale.Shadow |= std::exchange(sphere.BodyHash, hash) != hash;
    }
    const Texture* shadows = sphere.Set->GetShadowMapArray();
    // Takes the flag even if the set has no shadow array.
    if (!Take(sphere.Stale.Shadow) || !shadows)
        return false;
    m_shadowMaps->RenderSphereShadow(frame.Commands, influence, {*shadows, sphere.Layer, frame.Owner});
    ++m_statistics.Shadows;
    return true;
}

bool LightSources::HasLitLasers() const {
    return std::ranges::any_of(m_litSets, &LightSet::HoldsLasers);
}

// The pointers hold until a set is dropped or the sets are rebuilt.
std::vector<const LightSet*> LightSources::GetSets() const {
    std::vector<const LightSet*> sets;
    for (const LightGroup& group : m_groups)
        for (const LightSet& set : group.Sets)
            sets.push_back(&set);
    return sets;
}

void LightSources::RenderApertureEmission(CommandRecorder& recorder, const RenderingContext& context) const {
    using BeamImage = BeamParameters::BeamImage;
    const Program* separate = m_resources.Shaders().Get("ApertureEmissiveVS", "ApertureEmissiveFS");
    const Program* layered = m_resources.Shaders().Get("ApertureEmissiveVS", "ApertureEmissiveArrayFS");

    CommandRecorder lenses = recorder.Branch();
    // There is no vertex buffer: the vertex shader has to make the four corners by itself.
    lenses.SetVertexBuffer(nullptr);
    lenses.SetDepthMode(DepthModes::LessOrEqual, false);
    lenses.SetBlendState(Blends::AlphaAdditive);
    for (const auto& instance : m_instances) {
        for (const LightBeamInstance& beam : instance->Beams) {
            // Written as a negated comparison, so that a NaN area is skipped too. It also guards
            // the division below.
            if (!beam.Glows() || !beam.Set->IsReady() || !(beam.Beam.TotalApertureArea > 0))
                continue;
            const BeamGeometry& geometry = beam.Geometry;
            const float radius = geometry.LensDiameter / 2;
            // Intensity over area gives luminance: 10000 cd from 0.01 m² is 1,000,000 cd/m², which
            // is then capped.
            const float luminance = std::min(beam.Intensity / beam.Beam.TotalApertureArea, context.MaximumLuminance);
            const float rim = AtZoom(beam.Snapshot.Parameters, beam.Snapshot.SpillLighting ? &BeamImage::SpillFraction
                                                                                           : &BeamImage::BeamFraction);
            // A merged beam samples its own texture. The others pick their layer from the set's
            // array.
            lenses.SetProgram(beam.IsMerged ? separate : layered);
            lenses.SetTexture(0, beam.IsMerged ? beam.SeparateImage.Get() : beam.Set->GetImageArray());
            lenses.SetObjectMatrix(Matrix4f::FromAxes(geometry.View.GetColumn(0).Xyz() * radius,
                                                      geometry.View.GetColumn(1).Xyz() * radius,
                                                      geometry.Cone.Direction, geometry.LensCenter));
            // The shader wants half the beam angle in radians: 30 degrees become about 0.262.
            lenses.SetConstants(ConstantSlots::Fragment,
                                EmissionConstants{beam.UniformColor * luminance, beam.Layer, geometry.Cone.Direction,
                                                  Core::Types::ToRadians(geometry.Angle) / 2, rim});
            lenses.Draw(Topologies::TriangleStrip, 4);
        }
    }
}

} // namespace UI::Gx
