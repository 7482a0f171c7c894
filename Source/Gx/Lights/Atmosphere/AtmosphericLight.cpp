/*
 * Turns a project's smoke objects into oriented boxes and hands them to the shaders as constants,
 * together with a repeating noise volume. Callbacks from the document only drop the project or
 * mark the list of smoke as stale; the walk through the project waits for the next `Update`. That
 * call also rebuilds the boxes from the present values of the smoke, and `Bind` and
 * `GetMarchLength` read what it left, so it has to come first in a frame.
 */
#include "Gx/Lights/Atmosphere/AtmosphericLight.h"

#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Lights/Atmosphere/VolumetricNoise.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Effects/Smoke.h"

namespace UI::Gx {
namespace {

using Model::Base::Smoke;

constexpr float LeastSmokeDensity = 1.0000001e-6f;
constexpr int NoiseTextureSlot = 13;

struct NoiseVolume {
    explicit NoiseVolume(RenderResources& resources)
        : Volume(resources.GetRenderer().CreateTexture({.Kind = TextureKinds::Volume,
                                                        .Format = TextureFormats::R8,
                                                        .Width = VolumetricNoiseSize,
                                                        .Height = VolumetricNoiseSize,
                                                        .Layers = VolumetricNoiseSize},
                                                       CreateVolumetricNoise(), "Volumetric noise")) {}

    Ref<Texture> Volume;
};

/// The block of "Lights/SmokeBoxes.glsl".
struct AtmosphereConstants {
    // The alignment pads each box to a multiple of 16 bytes, the stride that std140 gives an array
    // of structures.
    struct alignas(16) Box {
        Matrix4f WorldToBox;
        float Density = 0;
        float Uniformity = 0;
        float EdgeFade = 0;
    };

    std::array<Box, AtmosphericLight::MaximumBoxes> Boxes;
    std::int32_t BoxCount = 0;
    float MarchLength = 0;
    float AnimationClock = 0;
};

/// Nothing for smoke without haze or without a volume.
std::optional<AtmosphericLight::SmokeGrid> MakeSmokeGrid(const Smoke& smoke) {
    const float density = smoke.Density.Get();
    // A NaN compares false with everything and would pass the second test alone, as would
    // infinity.
    if (!std::isfinite(density) || density < LeastSmokeDensity)
        return std::nullopt;

    // The leftmost factor acts first: a side of 4 is halved to 2, which takes -1 to 1 into -2 to 2
    // before the object is placed.
    const Matrix4f boxToWorld =
        Matrix4f::Scaling(smoke.GetSize() / 2) * smoke.Transformation.Get() * smoke.MotionTransformation.Get();
    Matrix4f worldToBox = boxToWorld;
    // Smoke with a side of 0 has no inverse and is left out.
    if (!boxToWorld.IsValid() || !worldToBox.Invert())
        return std::nullopt;

    // Limits a value to 0 to 1; a NaN fails the comparison and becomes 0.
    const auto share = [](float value) { return value > 0 ? std::min(value, 1.0f) : 0; };
    return AtmosphericLight::SmokeGrid{
        smoke.GetIdentifier(),          boxToWorld, worldToBox, density, share(smoke.Variation.Get()),
        share(smoke.EdgeSoftness.Get())};
}

} // namespace

float AtmosphericLight::SmokeGrid::GetFarthestCornerDistance(const Vector3f& eye, const Vector3f& direction) const {
    float farthest = 0;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the number choose the signs: corner 5 is (1, -1, 1).
        const Vector3f offset =
            Vector3f(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1) * BoxToWorld - eye;
        // Only the sign counts, so the direction need not have unit length.
        if (Dot(offset, direction) > 0)
            farthest = std::max(farthest, offset.Length());
    }
    return farthest;
}

AtmosphericLight::~AtmosphericLight() {
    Watch(nullptr);
}

void AtmosphericLight::Update(Model::Base::Project& project) {
    Watch(&project);
    // The flag is cleared before the walk, so a change that arrives during it causes another walk
    // in the next frame.
    if (m_isListStale.exchange(false))
        ListSmoke();

    m_activeBoxes.clear();
    m_overflow = false;
    for (const KnownSmoke& smoke : m_smoke) {
        const std::optional<SmokeGrid> grid = MakeSmokeGrid(*smoke.Node);
        if (!grid)
            continue;
        // Only smoke with a valid grid gets here: four boxes leave this false, a fifth sets it.
        m_overflow = m_activeBoxes.size() == MaximumBoxes;
        if (m_overflow)
            break;
        m_activeBoxes.push_back(*grid);
    }
}

float AtmosphericLight::GetMarchLength(const Vector3f& eye, const Vector3f& direction) const {
    float length = 0;
    for (const SmokeGrid& box : m_activeBoxes)
        length = std::max(length, box.GetFarthestCornerDistance(eye, direction));
    return length;
}

void AtmosphericLight::Bind(CommandRecorder& recorder, RenderResources& resources, float animationClock) const {
    AtmosphereConstants constants;
    // `Update` stops at `MaximumBoxes`, which keeps the index within the array.
    for (const SmokeGrid& box : m_activeBoxes)
        constants.Boxes[constants.BoxCount++] = {box.WorldToBox, box.Density, 1 - box.Variation,
                                                 0.2f + 0.6f * box.EdgeSoftness};
    const Matrix4f camera = recorder.View().Inverted();
    // The inverse of the view holds the eye as its translation, and the camera looks along its
    // negative z axis.
    constants.MarchLength = GetMarchLength(camera.GetTranslation(), -camera.GetAxis(2));
    constants.AnimationClock = animationClock;

    recorder.SetConstants(ConstantSlots::Atmosphere, constants);
    recorder.SetTexture(NoiseTextureSlot, resources.Shared<NoiseVolume>().Volume.Get(), Samplers::LinearRepeat);
}

void AtmosphericLight::Released(Model::Base::DocumentNode&) {
    // With the pointer cleared, a later `Watch` does not call `RemoveExtension` on this project.
    m_project = nullptr;
}

void AtmosphericLight::DescendantChanged(Model::Base::DocumentNode&, Model::Base::PropertyId id, bool) {
    if (id == Model::Base::DocumentNode::AttachmentId)
        m_isListStale = true;
}

void AtmosphericLight::Watch(Model::Base::Project* project) {
    Model::Base::Project* previous = m_project.exchange(project);
    if (previous == project)
        return;
    if (previous)
        previous->RemoveExtension(*this);
    if (project)
        project->AddExtension(*this);
    m_isListStale = true;
}

void AtmosphericLight::ListSmoke() {
    using Model::Base::ProjectVisitor;

    for (KnownSmoke& known : m_smoke)
        known.Node = nullptr;
    Model::Base::FunctionVisitor<Smoke> visitor(
        [this](const Smoke& smoke) {
            // Known smoke keeps its place, which decides who gets a box when there are too many:
            // from A, B, C, losing B and gaining D gives A, C, D. Entries already matched are
            // skipped, so two objects with equal identifiers get an entry each.
            const auto known = std::ranges::find_if(m_smoke, [&](const KnownSmoke& candidate) {
                return !candidate.Node && candidate.Identifier == smoke.GetIdentifier();
            });
            if (known != m_smoke.end())
                known->Node = &smoke;
            else
                m_smoke.push_back({smoke.GetIdentifier(), &smoke});
        },
        ProjectVisitor::FilterModes::All, ProjectVisitor::Scopes::ObjectsAndViews);
    m_project.load()->Accept(visitor);
    std::erase_if(m_smoke, [](const KnownSmoke& known) { return !known.Node; });
}

} // namespace UI::Gx
