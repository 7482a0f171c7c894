#pragma once

#include "Core/Vocabulary.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Model::Base {
class Selectable;
}

namespace Model::Plots {
class PlotSymbol;
}

namespace Library {

/// What the table knows of an item without opening its file.
struct EntryDescription {
    enum class Kinds : std::int32_t { Selectable = 2, PlotSymbol = 7 };

    Kinds Kind = Kinds::Selectable;
    String Folder;
    String FileName;

    // Of a selectable. A console names a fixture type by the two texts.
    Uuid LibraryIdentifier;
    std::uint32_t Revision = 0;
    String Make;
    String Name;

    std::int32_t SymbolType = 0;
};

/// One item of the library. It is read from its file when it is first asked for, and then kept; a read that fails is
/// tried again. Any thread may use it.
///
/// The file is its own length and the stream version, each a u32, and then the item's stream form.
class TableEntry : public EntryDescription {
public:
    explicit TableEntry(const EntryDescription& description);
    ~TableEntry();

    /// A template without a project, to read or to clone, which lives as long as the entry. Null for another kind of
    /// entry and for a file that is missing or damaged, as is the symbol.
    const Model::Base::Selectable* LoadSelectable() const;
    Ref<Model::Plots::PlotSymbol> LoadPlotSymbol() const;

    /// The contents of an entry's file. Empty when the item cannot be written.
    static std::vector<std::uint8_t> Encode(const Model::Base::Selectable& selectable);
    static std::vector<std::uint8_t> Encode(const Model::Plots::PlotSymbol& symbol);

private:
    mutable std::mutex m_mutex; ///< Held while the file is read.
    mutable std::unique_ptr<Model::Base::Selectable> m_selectable;
    mutable Ref<Model::Plots::PlotSymbol> m_symbol;
};

} // namespace Library
