/*
 * Turns sACN datagrams into input for the source table, and keeps the multicast memberships in
 * step with the adapters. Receive decodes a datagram, and TakeData holds it against the range of
 * universes before it goes on to Take. The range guides both the joining and this check, so it
 * changes in one place, SetRange. OnOpened begins with no memberships, and each later
 * FollowAdapters makes up only the difference.
 */
#include "Communication/Providers/SacnProvider.h"

#include "Core/IO/StoredValue.h"
#include "Core/RegistryStore.h"
#include "Platform/System/NetworkAdapter.h"
#include "Services/Translator.h"

#include <algorithm>

namespace Communication::Providers {
namespace {

constexpr const char* FirstUniverseSetting = "FirstUniverse";
constexpr const char* UniverseCountSetting = "UniverseCount";

// The position counts from 0, so universe 1 has position 0.
Base::Universe::Description DescribeSacnUniverse(std::uint16_t universe) {
    return {.DisplayText = Format("sACN Universe {0}", universe),
            .SortKey = Format("sACN{0}", String::FromUInt(universe, 5)),
            .Name = Format("sACN/{0}", universe),
            .Position = static_cast<std::uint32_t>(universe - SacnCodec::FirstUniverse)};
}

// The same packet can arrive through more than one adapter; a repeated sequence number gives the
// copy away.
constexpr SourceTable::Rules SacnRules{.Timeout = std::chrono::milliseconds(2500),
                                       .MaximumSources = 16,
                                       .DropsRepeatedSequence = true,
                                       .Describe = DescribeSacnUniverse};

} // namespace

// The properties start from m_firstUniverse and m_universeCount, which are declared before them
// and so already hold their defaults.
SacnProvider::SacnProvider(Base::Manager& manager)
    : NetworkProvider(manager, "sACN", "sACN", SacnCodec::Port, SacnRules),
      m_firstUniverseProperty(Translate("Provider", "FirstUniverse"), m_firstUniverse, SacnCodec::FirstUniverse,
                              SacnCodec::LastUniverse, this),
      m_universeCountProperty(Translate("Provider", "UniverseCount"), m_universeCount, 1, SourceTable::MaximumUniverses,
                              this) {}

SacnProvider::~SacnProvider() {
    // This runs while the members and overrides of this class still exist; from the base
    // destructor a virtual call would no longer reach them.
    Stop();
}

void SacnProvider::LoadSettings(const Core::RegistryStore& store) {
    NetworkProvider::LoadSettings(store);
    // A missing setting leaves the present value, and SetRange limits whatever was stored.
    SetRange(store.GetDWORD(FirstUniverseSetting).value_or(m_firstUniverse),
             store.GetDWORD(UniverseCountSetting).value_or(m_universeCount));
}

void SacnProvider::SaveSettings(const Core::RegistryStore& store) const {
    NetworkProvider::SaveSettings(store);
    store.SetBinary(FirstUniverseSetting, Core::IO::BytesOf(std::array<std::uint32_t, 1>{m_firstUniverse}));
    store.SetBinary(UniverseCountSetting, Core::IO::BytesOf(std::array<std::uint32_t, 1>{m_universeCount}));
}

std::vector<Core::Types::Property*> SacnProvider::GetSettingsProperties() {
    // The range may have changed through LoadSettings or SetRange, so the properties are brought
    // up to date before they are handed out.
    m_firstUniverseProperty.SetValue(m_firstUniverse, true);
    m_universeCountProperty.SetValue(m_universeCount, true);
    std::vector<Core::Types::Property*> properties = NetworkProvider::GetSettingsProperties();
    properties.insert(properties.end(), {&m_firstUniverseProperty, &m_universeCountProperty});
    return properties;
}

void SacnProvider::OnValueChanged(Core::Types::Property& property) {
    // A change of either property passes both values on, as the two make one range.
    if (&property == &m_firstUniverseProperty || &property == &m_universeCountProperty)
        SetRange(m_firstUniverseProperty.GetValue(), m_universeCountProperty.GetValue());
    else
        NetworkProvider::OnValueChanged(property);
}

void SacnProvider::SetRange(std::uint32_t firstUniverse, std::uint32_t universeCount) {
    const auto first = std::clamp<std::uint32_t>(firstUniverse, SacnCodec::FirstUniverse, SacnCodec::LastUniverse);
    const auto count = std::clamp<std::uint32_t>(universeCount, 1, SourceTable::MaximumUniverses);
    // An unchanged range must not reopen anything, as that would disturb the reception for
    // nothing.
    if (first == m_firstUniverse && count == m_universeCount)
        return;
    // m_joinedAdapters holds addresses and not universes, so FollowAdapters alone would not notice
    // a new range.
    Reopen([&] {
        m_firstUniverse = static_cast<std::uint16_t>(first);
        m_universeCount = static_cast<std::uint16_t>(count);
        // Both fields must be set by now, as LastUniverse works from them.
        Sources().KeepOnly(m_firstUniverse, LastUniverse());
    });
}

std::uint16_t SacnProvider::LastUniverse() const {
    // A range near the top is cut short: 63,900 with a count of 256 would end at 64,155 and ends
    // at 63,999.
    return static_cast<std::uint16_t>(std::min<int>(m_firstUniverse + m_universeCount - 1, SacnCodec::LastUniverse));
}

void SacnProvider::OnOpened() {
    // Memberships belong to a socket. With the old entries left in, FollowAdapters would take the
    // adapters for joined and skip them.
    m_joinedAdapters.clear();
    FollowAdapters();
}

void SacnProvider::FollowAdapters() {
    // A membership belongs to an interface, so one with several addresses joins once, with its first.
    const std::uint32_t address = GetAdapter();
    std::map<unsigned, Platform::NetworkAdapter> wanted;
    for (const auto& adapter : Platform::NetworkAdapter::All()) {
        if (address == Core::Networking::Network::AnyAddress || address == adapter.Address)
            wanted.try_emplace(adapter.Interface, adapter);
    }

    // An interface that has gone, or has another address now, leaves before any joins, as an address may have moved
    // from one to another.
    std::erase_if(m_joinedAdapters, [&](const auto& joined) {
        const auto found = wanted.find(joined.first);
        if (found != wanted.end() && found->second.Address == joined.second)
            return false;
        Socket().LeaveMulticastGroups(joined.second);
        return true;
    });
    for (const auto& [interface, adapter] : wanted) {
        // The interface is entered before it joins and stays entered if that fails, so a failure
        // is reported once and not tried again at each call. One that was there already is not
        // joined twice.
        if (m_joinedAdapters.try_emplace(interface, adapter.Address).second && !JoinGroups(adapter.Address))
            Report(Format("not all multicast groups can be joined on {0}", String::FromUtf8(adapter.Name)));
    }
}

bool SacnProvider::JoinGroups(std::uint32_t address) {
    // The last universe is at most 63,999, so the counter passes it without wrapping round.
    // Universe 258, for example, has the group 239.255.1.2.
    for (std::uint16_t universe = m_firstUniverse; universe <= LastUniverse(); ++universe) {
        // The first failure ends the attempt, and the groups joined before it stay joined.
        if (!Socket().JoinMulticastGroup(address, SacnCodec::MulticastGroup(universe)))
            return false;
    }
    return true;
}

void SacnProvider::Receive(Platform::Endpoint sender, std::span<const std::uint8_t> datagram) {
    const SacnCodec::Packet packet = SacnCodec::Decode(datagram);
    // An Unused packet matches neither branch and goes without a word.
    if (const auto* data = std::get_if<SacnCodec::Data>(&packet))
        TakeData(sender, *data);
    else if (const auto* malformed = std::get_if<SacnCodec::Malformed>(&packet))
        LogDropped(sender, malformed->Reason);
}

void SacnProvider::TakeData(Platform::Endpoint sender, const SacnCodec::Data& data) {
    // Unicast can bring any universe, whatever groups were joined.
    if (data.Universe < m_firstUniverse || data.Universe > LastUniverse())
        return LogDropped(sender, "its universe is outside the range of the settings");
    // Another start code means that the slots are not levels. A termination counts all the same,
    // since its slots are not used.
    if (data.StartCode != SacnCodec::Data::LevelsStartCode && !data.IsTerminated)
        return;

    using enum SourceTable::Input::Kinds;
    // A termination ends the live and the preview levels of its source alike, so it goes before
    // the preview option.
    const auto levelsKind = data.IsPreview ? PreviewLevels : Levels;
    Take(sender, {.Kind = data.IsTerminated ? Termination : levelsKind,
                  .Universe = data.Universe,
                  .Source = data.Source,
                  .Sequence = data.Sequence,
                  .Priority = data.Priority,
                  .Levels = data.Slots});
}

} // namespace Communication::Providers
