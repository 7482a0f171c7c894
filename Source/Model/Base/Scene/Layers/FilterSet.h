#pragma once

#include "Model/Base/Project/ProjectItem.h"

#include <span>
#include <unordered_set>

namespace Model::Base {

class Layer;

/// A named set of layers, to which a view, a report or a layer key restricts itself.
class FilterSet final : public ProjectItem {
public:
    /// Names a layer without referring to it, so it outlasts the layer and matches it again when it comes back.
    class ItemRecord final : public ProjectItem {
    public:
        static constexpr NodeKind Kind = 0x370000;

        ItemRecord(Project* project, const Uuid& layer) : ProjectItem(project, Kind), LayerIdentifier(layer) {}

        const Uuid LayerIdentifier;
    };

    static constexpr NodeKind Kind = 0x140000;
    static constexpr PropertyId NameId = 0x140001;
    static constexpr PropertyId DMXControlSlotId = 0x140002;
    static constexpr PropertyId ItemsId = 0x140003;

    explicit FilterSet(Project* project) : ProjectItem(project, Kind) {}

    DocumentProperty<String> Name{*this, NameId};

    /// The number by which a camera's layer-set channel picks the set. 0 is never picked.
    DocumentProperty<std::int32_t> DMXControlSlot{*this, DMXControlSlotId};
    DocumentNodeList<ItemRecord> Items{*this, ItemsId};

    /// Takes constant time. A set names universes in the same way as layers.
    bool ContainsLayer(const ProjectItem& layer) const;

    /// A byte for each of the project's layers or universes, in their order: 1 when the set contains it, else 0.
    std::vector<std::uint8_t> GetLayerMask() const;
    std::vector<std::uint8_t> GetUniverseMask() const;

    /// Appends a record for each identifier.
    void AddLayers(std::span<const Uuid> layers, bool undoable);

    static std::unique_ptr<FilterSet> ReadStream(StreamingContext& context, StreamReader& reader, Project* project);
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;
    static std::unique_ptr<FilterSet> ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                    Project* project);
    BlockTree* WriteBlockTree(StreamingContext& context, BlockTree& parent) const;

    void NotifyChanged(PropertyId id, ChangeFlags flags) override;

private:
    template <typename Item>
    std::vector<std::uint8_t> GetMask(DocumentNodeList<Item> Project::*list) const;

    std::unordered_set<Uuid> m_layers; ///< The identifiers in `Items`.
    bool m_isAddingLayers = false;     ///< `AddLayers` keeps `m_layers` up to date itself.
};

} // namespace Model::Base
