#pragma once

#include "Core/Vocabulary.h"

#include <span>
#include <vector>

namespace Model::Base {
class Project;
class Universe;
} // namespace Model::Base

namespace UI::Windows {

/// One patch of a device into a universe, which the universe view shows as a band.
struct PatchableRecord {
    std::uint16_t StartChannel = 0;
    String Name;
    std::vector<String> ChannelNames; ///< One for each channel that it occupies.
    Uuid Owner;                       ///< A fixture has a record for each of its controllers.
    std::uint8_t StackingDepth = 0;   ///< The most earlier records that share one of its channels.
    bool IsSelected = false;

    int GetChannelCount() const { return static_cast<int>(ChannelNames.size()); }
    bool Covers(int channel) const { return channel >= StartChannel && channel < StartChannel + GetChannelCount(); }
};

/// A copy of what is patched into one universe, so that painting needs no document lock. Its operations take that lock
/// themselves.
class PatchableRecords {
public:
    /// By ascending start channel.
    std::span<const PatchableRecord> GetAll() const { return m_records; }

    /// With null there are no records. None is selected afterwards.
    void Rebuild(const Model::Base::Universe* universe);
    void RefreshSelection(const Model::Base::Project& project);

    bool IsCovered(int channel) const;
    bool IsSelectedAt(int channel) const;

    /// Selects the objects that cover the channel, or toggles each, with undo.
    void SelectAt(Model::Base::Project& project, int channel, bool toggle) const;

private:
    void Stack();

    std::vector<PatchableRecord> m_records;
};

} // namespace UI::Windows
