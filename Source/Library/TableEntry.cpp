/*
 * Loads library items from their files on first use, and encodes items into the same format: a
 * 32-bit length, the version, then the item. The two load methods keep what they have read under
 * the entry's mutex, so later calls do not open the file again. The reading and writing templates
 * must agree on the order of the fields.
 */
#include "Library/TableEntry.h"

#include "Core/IO/File.h"
#include "Core/IO/FileStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Core/IO/Paths.h"
#include "Core/Log.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Scene/Objects/Selectable.h"
#include "Model/Plots/PlotSymbol.h"

namespace Library {

namespace {

/// What `read(context, reader)` makes of the payload of the entry's file, or null.
template <typename Pointer, typename Read>
Pointer ReadEntryFile(const EntryDescription& entry, Read read) {
    const String path = Core::IO::CombinePath(entry.Folder, entry.FileName);
    const auto file = MakeRef<Core::IO::File>(path);
    Core::IO::FileStreamReader reader(*file);

    const std::uint32_t statedLength = reader.ReadUInt32();
    // The stated length counts the whole file, its own four bytes included. Comparing it first
    // turns away a file that was cut short before any of its content is parsed.
    if (reader.HasError() || statedLength != Core::IO::GetFileLength(path)) {
        Log::Error("The library file {0} is missing or has the wrong length", path);
        return nullptr;
    }

    // The version precedes the item because the context that reads the item is built from it.
    Model::Base::ProjectDeserializationContext context(reader.Read<FileVersion>());
    Pointer item = read(context, reader);
    if (!item)
        Log::Error("The library file {0} is damaged", path);
    return item;
}

template <typename Item>
std::vector<std::uint8_t> EncodeEntryFile(const Item& item) {
    Model::Base::ProjectSerializationContext context;
    Buffer file;
    Core::IO::MemoryStreamWriter writer(file);
    // The length is not known yet, so a zero holds its place and is overwritten once the item has
    // been written.
    writer.WriteFields(std::uint32_t{0}, context.Version());
    item.WriteStream(context, writer);
    // An empty result means failure; a successful one holds at least the length field.
    if (context.Failed(writer))
        return {};

    const auto length = static_cast<std::uint32_t>(file.Length());
    std::memcpy(file.Data(), &length, sizeof length);
    return {file.Bytes().begin(), file.Bytes().end()};
}

} // namespace

TableEntry::TableEntry(const EntryDescription& description) : EntryDescription(description) {}

TableEntry::~TableEntry() = default;

const Model::Base::Selectable* TableEntry::LoadSelectable() const {
    // Held during the read, so a second thread waits and then gets the same item. A failed read
    // leaves the pointer null, and the next call tries the file again.
    const std::scoped_lock lock(m_mutex);
    if (Kind == Kinds::Selectable && !m_selectable) {
        m_selectable = ReadEntryFile<decltype(m_selectable)>(*this, [](auto& context, StreamReader& reader) {
            return Model::Base::Selectable::ReadStream(context, reader, nullptr);
        });
    }
    // The entry keeps the item, so the pointer must not be used after the entry is gone. For an
    // entry of another kind it is null, and no file is opened.
    return m_selectable.get();
}

Ref<Model::Plots::PlotSymbol> TableEntry::LoadPlotSymbol() const {
    const std::scoped_lock lock(m_mutex);
    if (Kind == Kinds::PlotSymbol && !m_symbol)
        m_symbol = ReadEntryFile<decltype(m_symbol)>(*this, Model::Plots::PlotSymbol::ReadStream);
    // Callers share one symbol with the entry, and their references keep it alive.
    return m_symbol;
}

std::vector<std::uint8_t> TableEntry::Encode(const Model::Base::Selectable& selectable) {
    return EncodeEntryFile(selectable);
}

std::vector<std::uint8_t> TableEntry::Encode(const Model::Plots::PlotSymbol& symbol) {
    return EncodeEntryFile(symbol);
}

} // namespace Library
