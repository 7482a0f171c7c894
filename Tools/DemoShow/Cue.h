#pragma once

#include "Model/Base/Project/Media/Snapshot.h"
#include "Model/Base/Project/Universe.h"
#include "Tools/DemoShow/Rig.h"

#include <map>
#include <span>

namespace Tools::DemoShow {

/// Red, green and blue, from 0 to 1.
using Tint = Vector3f;

/// The channels of one device in a cue.
class Faders {
public:
    explicit Faders(std::span<std::uint8_t> levels) : m_levels(levels) {}

    Faders& Set(std::size_t channel, int level);

    /// `share` runs from 0 to 1.
    Faders& Fade(std::size_t channel, float share);

    // Both take three channels.
    Faders& Rgb(std::size_t red, const Tint& tint);
    Faders& Cmy(std::size_t cyan, const Tint& tint) { return Rgb(cyan, Tint(1, 1, 1) - tint); }

private:
    std::span<std::uint8_t> m_levels;
};

/// The levels of the whole rig at one moment. They start at 0.
class Cue {
public:
    explicit Cue(const Project& project) : m_project(project) {}

    Faders Of(Fixture& fixture) { return Of(*fixture.Controllers.GetAt(0)); }
    Faders Of(UniversePatchable& device);

    /// Sets the pan and the tilt, which are the first four channels of every moving light.
    Faders Aim(LightingFixture& fixture, const Vector3f& target);

    void Show(Snapshot::MediaStreamRecord media) { m_media.push_back(std::move(media)); }

    /// Has a record for every device, so that nothing lingers from another look.
    Snapshot::Frame Record(const Rig& rig, std::uint32_t time);

    /// Makes these the levels that the project's file holds.
    void Store() const;

private:
    std::span<std::uint8_t> GetLevels(UniversePatchable& device);

    const Project& m_project;
    std::map<Universe*, Universe::Levels> m_levels;
    std::vector<Snapshot::MediaStreamRecord> m_media;
};

} // namespace Tools::DemoShow
