#include "Model/Base/Project/Universe.h"

#include "Model/Base/Project/Project.h"
#include "Platform/System/Clock.h"

#include <algorithm>

namespace Model::Base {

namespace {

constexpr std::uint32_t BlindHoldMilliseconds = 1500;

/// The output that this thread's innermost merge is announcing, if any.
struct Announcement {
    const Universe* Source = nullptr;
    std::uint64_t Revision = 0;
    const Universe::Levels* Output = nullptr;
};

thread_local const Announcement* announcing = nullptr;

/// Shows an announcement to the devices that hear it, and the one that it is nested in again when it ends.
class Announcing {
public:
    explicit Announcing(const Announcement& announcement) : m_outer(announcing) { announcing = &announcement; }
    ~Announcing() { announcing = m_outer; }
    Announcing(const Announcing&) = delete;
    Announcing& operator=(const Announcing&) = delete;

private:
    const Announcement* m_outer;
};

/// How many of `count` channels from `start` on the universe has.
std::size_t ChannelsWithin(std::size_t start, std::size_t count) {
    return start < Universe::ChannelCount ? std::min(count, Universe::ChannelCount - start) : 0;
}

} // namespace

Universe::~Universe() {
    Unlink();
}

Universe* Universe::FindByText(const String& text, const Project& project) {
    if (auto* named = project.Universes.Find([&](const Universe& universe) { return universe.Name.Get() == text; }))
        return named;
    const auto number = text.ToInt();
    return number ? FindByNumber(*number, project) : nullptr;
}

Universe* Universe::FindByNumber(std::int32_t number, const Project& project) {
    return project.Universes.Find([&](const Universe& universe) { return universe.PatchBase.Get() == number; });
}

std::int64_t Universe::GetAbsoluteAddress(std::int32_t number, std::uint16_t channel) {
    return (std::int64_t{number} - 1) * ChannelCount + channel + 1;
}

String Universe::GetRangeText(std::int32_t number, PatchStyles style) {
    if (style == PatchStyles::Contiguous)
        return Format("{0}-{1}", GetAbsoluteAddress(number, 0), GetAbsoluteAddress(number, ChannelCount - 1));
    return Format("{0}.1-512", number);
}

Universe::Levels Universe::GetOutputLevels() const {
    const std::scoped_lock lock(m_mutex);
    return m_outputLevels;
}

std::uint8_t Universe::GetOutputLevel(std::size_t channel) const {
    const std::scoped_lock lock(m_mutex);
    return channel < ChannelCount ? m_outputLevels[channel] : 0;
}

std::uint64_t Universe::ReadOutputLevels(std::size_t start, std::span<std::uint8_t> levels) const {
    const std::size_t count = ChannelsWithin(start, levels.size());
    std::ranges::fill(levels.subspan(count), 0);
    if (count == 0)
        return m_outputRevision;
    const std::scoped_lock lock(m_mutex);
    std::copy_n(&m_outputLevels[start], count, levels.begin());
    return m_outputRevision;
}

Universe::Levels Universe::GetLiveLevels() const {
    const std::scoped_lock lock(m_mutex);
    return m_liveLevels;
}

void Universe::SetLiveLevels(std::size_t start, std::span<const std::uint8_t> levels) {
    const std::scoped_lock lock(m_mutex);
    if (const std::size_t count = ChannelsWithin(start, levels.size()); count > 0)
        std::copy_n(levels.begin(), count, &m_liveLevels[start]);
}

void Universe::SetOverrideLevels(std::uint16_t start, std::span<const std::uint8_t> levels, bool merge) {
    if (start >= ChannelCount)
        return;
    {
        const std::scoped_lock lock(m_mutex);
        for (std::size_t index = 0; index < ChannelsWithin(start, levels.size()); ++index) {
            m_overrideLevels[start + index] = levels[index];
            m_overridden[start + index] = true;
        }
    }
    if (merge)
        UpdateLevels();
}

void Universe::ClearOverrideLevels(std::uint16_t start, std::uint16_t count, bool merge) {
    if (start >= ChannelCount)
        return;
    {
        const std::scoped_lock lock(m_mutex);
        for (std::size_t index = 0; index < ChannelsWithin(start, count); ++index)
            m_overridden[start + index] = false;
    }
    if (merge)
        UpdateLevels();
}

const Universe::Levels* Universe::GetAnnouncedOutput(std::uint64_t& revision) const {
    // A revision stands for one output of one universe, so while it is current the merged levels are the output.
    const Announcement* announcement = announcing;
    if (!announcement || announcement->Source != this || announcement->Revision != m_outputRevision)
        return nullptr;
    revision = announcement->Revision;
    return announcement->Output;
}

void Universe::UpdateLevels(bool fromLive) {
    Levels output;
    Announcement announcement{.Source = this, .Output = &output};
    {
        const std::scoped_lock lock(m_mutex);
        Merge(WantsBlindLevels());
        output = m_outputLevels;
        announcement.Revision = m_outputRevision;
    }
    const Announcing shown(announcement);
    NotifyChanged(fromLive ? LiveLevelsChangedId : LevelsChangedId, {});
}

bool Universe::IsBlindInUse() const {
    const std::scoped_lock lock(m_mutex);
    return m_isBlindInUse;
}

bool Universe::WantsBlindLevels() const {
    switch (BlindMode.Get()) {
    case BlindModes::Never: return false;
    case BlindModes::Only: return true;
    default: return m_blindInputTime != 0 && Platform::Clock::TickCount() - m_blindInputTime < BlindHoldMilliseconds;
    }
}

void Universe::Merge(bool useBlind) {
    m_isBlindInUse = useBlind;
    Levels merged = useBlind ? m_blindLevels : m_liveLevels;
    if (m_overridden.any()) {
        for (std::size_t channel = 0; channel < ChannelCount; ++channel) {
            if (m_overridden[channel])
                merged[channel] = m_overrideLevels[channel];
        }
    }
    if (merged == m_outputLevels)
        return;
    m_outputLevels = merged;
    m_outputRevision = NextOutputRevision();
}

std::uint64_t Universe::NextOutputRevision() {
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

void Universe::NotifyChanged(PropertyId id, ChangeFlags flags) {
    if (id == BlindModeId && IsAttached())
        UpdateLevels();
    ProjectItem::NotifyChanged(id, flags);
}

} // namespace Model::Base
