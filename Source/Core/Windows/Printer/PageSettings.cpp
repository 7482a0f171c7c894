/*
 * Turns a printer set-up of two byte blocks into one flat buffer and back, and stores it in a
 * block tree beside a second buffer that passes through unread. `Load` fills `Win32Data` and then
 * parses it, while `Save` writes the parsed set-up and not `Win32Data` itself.
 */
#include "Core/Windows/Printer/PageSettings.h"

#include "Core/IO/MemoryStreamReader.h"

namespace Core::Windows::Printer {

void PageSettings::ApplyWin32Data() {
    IO::MemoryStreamReader reader(Win32Data.Bytes());
    // Braces evaluate from left to right, so the mode block is sure to be read before the names
    // block.
    Setup setup{reader.ReadBlock(), reader.ReadBlock()};
    if (!reader.HasError())
        m_setup = std::move(setup);
}

Buffer PageSettings::SerializeSetup() const {
    Buffer data;
    if (!m_setup)
        return data;
    for (const auto* block : {&m_setup->DeviceMode, &m_setup->DeviceNames}) {
        const auto size = static_cast<std::uint32_t>(block->size());
        // Blocks of 3 and 0 bytes give 4 + 3 + 4 + 0 = 11 bytes.
        data.Append(&size, sizeof size);
        data.Append(*block);
    }
    return data;
}

bool PageSettings::Save(IO::StreamingContext& context, BlockTree& node) const {
    if (const Buffer data = SerializeSetup(); !data.IsEmpty())
        node.PutArray(context, "Win32Data", data.Bytes());
    if (!MacData.IsEmpty())
        node.PutArray(context, "MacOSXData", MacData.Bytes());
    return true;
}

bool PageSettings::Load(IO::StreamingContext&, const BlockTree& node) {
    if (const BlockTree* child = node.FindChild("Win32Data"))
        Win32Data.Append(child->Data());
    if (const BlockTree* child = node.FindChild("MacOSXData"))
        MacData.Append(child->Data());
    ApplyWin32Data();
    return true;
}

} // namespace Core::Windows::Printer
