#include "Model/Base/Project/UISettings.h"

#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Core/SystemInformation.h"
#include "Core/WindowPlacement.h"

#include <algorithm>

namespace Model::Base {

namespace {

constexpr std::uint32_t PlacementValueVersion = 1;
constexpr std::uint8_t PlacementRecordVersion = 1;

String PlacementName(const String& name, const Uuid& identifier) {
    return Format("{0}[{1}]", name, identifier.ToString());
}

} // namespace

std::optional<Core::IO::ByteSpan> UISettings::GetValue(const String& name) const {
    const auto value = std::ranges::find(m_values, name, &Value::Name);
    if (value == m_values.end())
        return std::nullopt;
    return value->Bytes;
}

void UISettings::SetValue(const String& name, Core::IO::ByteSpan bytes) {
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    if (const auto value = std::ranges::find(m_values, name, &Value::Name); value != m_values.end())
        value->Bytes = std::move(copy);
    else
        m_values.push_back({name, std::move(copy)});
}

std::optional<Core::Windows::WindowPlacement> UISettings::GetPlacement(const String& name,
                                                                       const Uuid& identifier) const {
    const auto bytes = GetValue(PlacementName(name, identifier));
    if (!bytes)
        return std::nullopt;
    Core::IO::MemoryStreamReader reader(*bytes);
    if (reader.ReadUInt32() > PlacementValueVersion || reader.ReadUInt32() != Core::GetSystemVolumeSerialNumber())
        return std::nullopt;
    StreamingContext context;
    const auto placement = Core::Windows::WindowPlacement::Read(context, reader);
    return context.Failed(reader) ? std::nullopt : std::optional(placement);
}

void UISettings::SetPlacement(const String& name, const Uuid& identifier,
                              const Core::Windows::WindowPlacement& placement) {
    Buffer bytes;
    Core::IO::MemoryStreamWriter writer(bytes);
    writer.WriteFields(PlacementValueVersion, Core::GetSystemVolumeSerialNumber(), PlacementRecordVersion,
                       placement.Valid);
    if (placement.Valid)
        writer.WriteFields(placement.Left, placement.Top, placement.Right, placement.Bottom);
    writer.Write(placement.Maximized);
    SetValue(PlacementName(name, identifier), bytes.Bytes());
}

bool UISettings::Save(StreamingContext& context, BlockTree& element) const {
    for (const auto& [name, bytes] : m_values)
        element.PutArray(context, name, bytes);
    return true;
}

bool UISettings::Load(StreamingContext& /*context*/, const BlockTree& element) {
    for (const BlockTree& child : element.Children()) {
        if (const BlockTree* first = element.FindChild(child.Name()))
            SetValue(first->Name(), first->Data());
    }
    return true;
}

void UISettings::WriteStream(StreamWriter& writer) const {
    writer.WriteCount(m_values.size());
    for (const auto& [name, bytes] : m_values) {
        writer.Write(name);
        writer.WriteBlock(bytes);
    }
}

void UISettings::ReadStream(StreamReader& reader) {
    for (std::uint32_t left = reader.ReadUInt32(); left > 0 && !reader.HasError(); --left) {
        const String name = reader.ReadString();
        SetValue(name, reader.ReadBlock());
    }
}

} // namespace Model::Base
