/*
 * Holds a device's patch as a universe reference and a channel, and converts it to and from text,
 * tree and binary forms. Channels count from 0 in storage and from 1 in text. `ParseAddressText`
 * splits its input and picks one of two parsers: exactly two parts mean universe and channel, and
 * everything else is read as an absolute address. `Set` and the readers handle the channel before
 * the universe, so the new channel is in place once the universe is.
 */
#include "Model/Base/Project/UniversePatchProperty.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Services/Translator.h"

#include <algorithm>

namespace Model::Base {

namespace {

// Runs of separators count as one, and those at either end yield no empty token: "2..5" and "2.5/"
// both give "2" and "5". For the last token `end` may be `npos`; `substr` then clips to the text's
// end and the next search ends the loop.
std::vector<String> SplitPatchAddress(std::u16string_view text) {
    constexpr std::u16string_view Separators = u":.,/-";
    std::vector<String> tokens;
    for (std::size_t start = text.find_first_not_of(Separators); start != text.npos;) {
        const std::size_t end = text.find_first_of(Separators, start);
        tokens.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(Separators, end);
    }
    return tokens;
}

std::optional<PatchAddress> ParseUniverseAndChannel(const String& universeText, const String& channelText,
                                                    const Project& project) {
    // Text that is not a number becomes 0, which the range check below rejects.
    const std::int32_t channel = channelText.ToInt().value_or(0);
    Universe* universe = Universe::FindByText(universeText, project);
    if (!universe || channel < 1 || channel > Universe::ChannelCount)
        return std::nullopt;
    return PatchAddress{universe, static_cast<std::uint16_t>(channel - 1)};
}

std::optional<PatchAddress> ParseAbsoluteAddress(const String& text, const Project& project) {
    const std::uint32_t address = text.ToUInt().value_or(0);
    if (address == 0)
        return std::nullopt;
    // The address counts from 1, so 1 is subtracted before dividing. With 512 channels to a
    // universe, 512 gives universe 1 and channel index 511, while 513 gives universe 2 and index
    // 0.
    const auto number = static_cast<std::uint16_t>((address - 1) / Universe::ChannelCount + 1);
    Universe* universe = Universe::FindByNumber(number, project);
    if (!universe)
        return std::nullopt;
    return PatchAddress{universe, static_cast<std::uint16_t>((address - 1) % Universe::ChannelCount)};
}

} // namespace

PatchAddress UniversePatchProperty::Get() const {
    return {Universe.Get(), Channel.Get()};
}

// The guard spans both setters, so that no reader holding the document lock sees the new channel
// with the old universe.
void UniversePatchProperty::Set(const PatchAddress& address, bool undoable) {
    const WriteGuard guard(Channel.GetOwner().GetDocument());
    Channel.Set(address.Channel, undoable);
    Universe.Set(address.Universe, undoable);
}

void UniversePatchProperty::ReadLevels(std::span<std::uint8_t> levels) const {
    if (const Base::Universe* universe = Universe.Get())
        universe->ReadOutputLevels(Channel.Get(), levels);
    else
        std::ranges::fill(levels, 0);
}

String UniversePatchProperty::GetAddressText() const {
    if (!IsPatched())
        return Translate("Fixture", "Unpatched");
    // Only a contiguous universe has a number to compute an absolute address from. Others show
    // their name and the channel plus 1, so index 4 of "Stage" reads "Stage.5".
    if (Universe->PatchStyle.Get() == Base::Universe::PatchStyles::Contiguous)
        return Format("{0}", Base::Universe::GetAbsoluteAddress(Universe->PatchBase.Get(), Channel.Get()));
    return Universe->Name.Get() + Format(".{0}", Channel.Get() + 1);
}

std::optional<PatchAddress> UniversePatchProperty::ParseAddressText(const String& text, const Project& project) {
    // An engaged result with a null universe means unpatched, whereas `nullopt` means that the
    // text could not be resolved.
    if (text.IsEmpty())
        return PatchAddress();
    if (const auto tokens = SplitPatchAddress(text.View()); tokens.size() == 2)
        return ParseUniverseAndChannel(tokens[0], tokens[1], project);
    return ParseAbsoluteAddress(text, project);
}

bool UniversePatchProperty::Save(StreamingContext& context, BlockTree& element) const {
    Universe.Save(context, element, "Universe");
    Channel.Save(context, element, "Channel");
    return true;
}

bool UniversePatchProperty::Load(StreamingContext& context, const BlockTree& element) {
    Channel.Load(context, element, "Channel");
    Universe.Load(context, element, "Universe", GetCandidates());
    return true;
}

void UniversePatchProperty::WriteDMXPatchKeys(StreamingContext& context, BlockTree& ownerElement) const {
    Universe.Save(context, ownerElement, "DMXPatchUniverse");
    Channel.Save(context, ownerElement, "DMXPatchChannel");
}

void UniversePatchProperty::ReadDMXPatchKeys(StreamingContext& context, const BlockTree& ownerElement) {
    const auto channel = ownerElement.Find<std::uint16_t>(context, "DMXPatchChannel");
    const Uuid identifier = ownerElement.Find<Uuid>(context, "DMXPatchUniverse").value_or(Uuid());
    // Without a project or an identifier, or with one that the project lacks, the present patch
    // stays as it is. A missing channel alone counts as 0.
    if (!m_project || identifier.IsNil())
        return;
    if (Base::Universe* universe = m_project->Universes.FindByIdentifier(identifier))
        Set({universe, channel.value_or(0)}, WithoutUndo);
}

// The order is part of the format: `ReadBinary` has to take the channel first as well.
void UniversePatchProperty::WriteBinary(StreamingContext& /*context*/, StreamWriter& writer) const {
    SaveAll(writer, Channel, Universe);
}

void UniversePatchProperty::ReadBinary(StreamingContext& /*context*/, StreamReader& reader) {
    Channel.Load(reader);
    Universe.Load(reader, GetCandidates());
}

const DocumentNodeList<Universe>* UniversePatchProperty::GetCandidates() const {
    return m_project ? &m_project->Universes : nullptr;
}

} // namespace Model::Base
