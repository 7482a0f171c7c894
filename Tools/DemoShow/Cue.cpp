/*
 * Collects the channel levels of a lighting look and turns them into a snapshot frame or live
 * levels. A Cue keeps one block of levels for each universe, and Faders are views into it, so
 * setting a fader changes the cue directly. Faders must not outlive their cue.
 */
#include "Tools/DemoShow/Cue.h"

#include "Core/Types/Angles.h"
#include "Model/Operations/Playback/PlaySnapshotOperation.h"
#include "Tools/Fixtures/Channels.h"

#include <algorithm>
#include <cmath>

namespace Tools::DemoShow {

// Channels count from the device's own first channel. Levels outside 0 to 255 are clamped, so
// callers need not check their sums.
Faders& Faders::Set(std::size_t channel, int level) {
    assert(channel < m_levels.size());
    m_levels[channel] = static_cast<std::uint8_t>(std::clamp(level, 0, 255));
    return *this;
}

Faders& Faders::Fade(std::size_t channel, float share) {
    // A share of 0.5 gives 127.5, which rounds to 128.
    return Set(channel, static_cast<int>(std::lround(share * 255)));
}

Faders& Faders::Rgb(std::size_t red, const Tint& tint) {
    return Fade(red, tint.x).Fade(red + 1, tint.y).Fade(red + 2, tint.z);
}

std::span<std::uint8_t> Cue::GetLevels(UniversePatchable& device) {
    const auto [universe, channel] = device.GetPatch().Get();
    // Creates the universe's levels on first use. Earlier views stay valid, since a std::map does
    // not move its elements.
    return std::span(m_levels[universe]).subspan(channel, device.GetChannelCount());
}

Faders Cue::Of(UniversePatchable& device) {
    return Faders(GetLevels(device));
}

Faders Cue::Aim(LightingFixture& fixture, const Vector3f& target) {
    const Matrix4f& placement = fixture.Transformation.Get();
    const Vector3f way = target - placement.GetTranslation();
    // The dot products express the direction in the fixture's own axes, so its mounting is taken
    // into account.
    const Heading heading(
        {Dot(way, placement.GetAxis(0)), Dot(way, placement.GetAxis(1)), Dot(way, placement.GetAxis(2))});

    Faders faders = Of(fixture);
    const auto setAxis = [&](std::size_t channel, float angle, float lastAngle) {
        // The middle of the range is 0.5, and a target out of reach stops at the nearest end.
        const float share = std::clamp(0.5f + 0.5f * Core::Types::ToDegrees(angle) / lastAngle, 0.0f, 1.0f);
        const auto level = static_cast<int>(std::lround(share * 65535));
        // Splits 16 bits over two channels, coarse first: a centred axis gives 32768, stored as
        // 128 and 0.
        faders.Set(channel, level / 256).Set(channel + 1, level % 256);
    };
    setAxis(Fixtures::MovingSpot::Pan, heading.Turn, fixture.GetPanAngle(1, fixture.PanRange));
    setAxis(Fixtures::MovingSpot::Tilt, heading.Tip, fixture.GetTiltAngle(1, fixture.TiltRange));
    return faders;
}

Snapshot::Frame Cue::Record(const Rig& rig, std::uint32_t time) {
    Snapshot::Frame frame;
    frame.TimeOffset = time;
    frame.MediaStreamRecords = m_media;
    // A device that was not set in this cue gets its levels created here and is recorded all the
    // same.
    const auto record = [&](UniversePatchable& device, const Uuid& mode) {
        const auto levels = GetLevels(device);
        frame.AddDmxLevelsRecord({device.GetPatchedIdentifier(), mode, {levels.begin(), levels.end()}});
    };
    for (Selectable& selectable : m_project.Selectables) {
        if (Fixture* fixture = Fixture::From(selectable)) {
            for (FixtureController& controller : fixture->Controllers)
                record(controller, controller.GetActiveMode()->LibraryIdentifier);
        }
    }
    record(*rig.Wall, Model::Operations::PlaySnapshotOperation::GetModeIdentifier(rig.Wall->PatchMode.Get()));
    return frame;
}

// Writes whole universes, but only those that a device of this cue has used so far; Record adds
// the ones it visits.
void Cue::Store() const {
    for (const auto& [universe, levels] : m_levels)
        universe->SetLiveLevels(0, levels);
}

} // namespace Tools::DemoShow
