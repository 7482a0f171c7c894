/*
 * Keeps the identifiers of a set in two forms: a list of records, which is edited and saved, and a
 * hash set, which answers whether an item belongs. `AddLayers` fills both, and another change of
 * the list makes `NotifyChanged` rebuild the hash set from it. The masks walk a list of the
 * project and look up each item. Both readers gather the identifiers first and add them in one
 * call.
 */
#include "Model/Base/Scene/Layers/FilterSet.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Layers/Layer.h"

namespace Model::Base {

bool FilterSet::ContainsLayer(const ProjectItem& layer) const {
    return m_layers.contains(layer.GetIdentifier());
}

template <typename Item>
std::vector<std::uint8_t> FilterSet::GetMask(DocumentNodeList<Item> Project::*list) const {
    // With layers A, B and C in the project and A and C in the set, the mask is 1, 0, 1. Without a
    // project it is empty.
    std::vector<std::uint8_t> mask;
    if (const Project* project = GetProject()) {
        for (const Item& item : project->*list)
            mask.push_back(m_layers.contains(item.GetIdentifier()));
    }
    return mask;
}

std::vector<std::uint8_t> FilterSet::GetLayerMask() const {
    return GetMask(&Project::Layers);
}

std::vector<std::uint8_t> FilterSet::GetUniverseMask() const {
    return GetMask(&Project::Universes);
}

void FilterSet::AddLayers(std::span<const Uuid> layers, bool undoable) {
    const WriteGuard guard(GetDocument());
    // Keeps `NotifyChanged` from rebuilding `m_layers` for each record. For 1000 layers that would
    // take 1 + 2 + ... + 1000 = 500500 insertions instead of 1000.
    m_isAddingLayers = true;
    for (const Uuid& layer : layers) {
        // An identifier given twice is held once here but gets two records. If one record goes,
        // the rebuild still finds the other.
        m_layers.insert(layer);
        Items.Add(std::make_unique<ItemRecord>(GetProject(), layer), undoable);
    }
    m_isAddingLayers = false;
}

void FilterSet::NotifyChanged(PropertyId id, ChangeFlags flags) {
    if (id == ItemsId && !m_isAddingLayers) {
        // Rebuilt in full, as a removed record may have a duplicate that still counts. This comes
        // before the base class handles the change, so lookups made from there already match the
        // list.
        m_layers.clear();
        for (const ItemRecord& record : Items)
            m_layers.insert(record.LayerIdentifier);
    }
    ProjectItem::NotifyChanged(id, flags);
}

std::unique_ptr<FilterSet> FilterSet::ReadStream(StreamingContext& context, StreamReader& reader, Project* project) {
    auto set = std::make_unique<FilterSet>(project);
    set->SetIdentifier(reader.ReadUuid());
    LoadAll(reader, set->Name, set->DMXControlSlot);

    std::vector<Uuid> layers;
    // The failure test ends the loop early when a damaged stream claims far more layers than it
    // holds.
    for (std::uint32_t left = reader.ReadUInt32(); left > 0 && !context.Failed(reader); --left)
        layers.push_back(reader.ReadUuid());
    set->AddLayers(layers, WithoutUndo);
    return UnlessFailed(std::move(set), context, reader);
}

void FilterSet::WriteStream(StreamingContext&, StreamWriter& writer) const {
    writer.Write(GetIdentifier());
    SaveAll(writer, Name, DMXControlSlot);
    writer.WriteCount(Items.GetCount());
    for (const ItemRecord& record : Items)
        writer.Write(record.LayerIdentifier);
}

std::unique_ptr<FilterSet> FilterSet::ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                    Project* project) {
    if (element.Name() != "LayerSet")
        return nullptr;

    auto set = std::make_unique<FilterSet>(project);
    if (const auto identifier = element.Find<Uuid>(context, "Identifier"))
        set->SetIdentifier(*identifier);
    set->Name.Load(context, element, "Name");
    set->DMXControlSlot.Load(context, element, "DMXControlSlot");

    std::vector<Uuid> layers;
    for (const BlockTree& child : element.Children()) {
        // A record without an identifier is kept with a default `Uuid` rather than dropped.
        // Children of another name are skipped.
        if (child.Name() == "LayerRecord")
            layers.push_back(child.Find<Uuid>(context, "Identifier").value_or(Uuid()));
    }
    set->AddLayers(layers, WithoutUndo);
    return UnlessFailed(std::move(set), context);
}

BlockTree* FilterSet::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("LayerSet");
    element.Put(context, "Identifier", GetIdentifier());
    Name.Save(context, element, "Name");
    DMXControlSlot.Save(context, element, "DMXControlSlot");
    for (const ItemRecord& record : Items)
        element.AddChild("LayerRecord").Put(context, "Identifier", record.LayerIdentifier);
    return UnlessFailed(element, context);
}

} // namespace Model::Base
