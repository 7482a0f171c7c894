/*
 * Stores an item's identifier and custom properties in binary and block tree form, and routes its
 * live updates. The binary reader and writer must keep the same field order, as nothing in the
 * stream names a field. A live update is applied at once or marked with the project's update
 * thread, and `Detach` takes the mark back.
 */
#include "Model/Base/Project/ProjectItem.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectUpdateThread.h"

namespace Model::Base {

ProjectItem::ProjectItem(Project* project, NodeKind kind) : DocumentNode(project, kind), m_project(project) {}

void ProjectItem::AddCustomProperty(const Uuid& key, std::vector<std::uint8_t> data) {
    m_customProperties.push_back({key, std::move(data)});
}

void ProjectItem::Detach(bool fromUndo) {
    DocumentNode::Detach(fromUndo);
    if (m_project)
        m_project->GetUpdateThread().Unmark(*this);
}

void ProjectItem::RequestLiveUpdate() {
    // An item without a project has no update thread to turn to, so its input is applied on the
    // calling thread.
    if (!m_project || m_project->IsWritingThread())
        ApplyLiveInput();
    else
        m_project->GetUpdateThread().Mark(*this);
}

void ProjectItem::ReadBinary(StreamingContext& context, StreamReader& reader) {
    SetIdentifier(reader.ReadUuid());
    const auto count = reader.Read<std::uint16_t>();
    // A damaged count can promise up to 65535 entries, so the loop ends at the first error of
    // either the context or the stream.
    for (unsigned index = 0; index < count && !context.HasError() && !reader.HasError(); ++index) {
        const Uuid key = reader.ReadUuid();
        AddCustomProperty(key, reader.ReadBlock());
    }
}

void ProjectItem::WriteBinary(StreamingContext& /*context*/, StreamWriter& writer) const {
    // Any more than the count can tell would be read as the fields that follow.
    const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(m_customProperties.size(), UINT16_MAX));
    writer.WriteFields(GetIdentifier(), count);
    // Writes exactly as many entries as the count states. For 70000 entries a bare cast would have
    // given 4464, while the clamp gives 65535.
    for (const auto& [key, data] : std::span(m_customProperties).first(count)) {
        writer.Write(key);
        writer.WriteBlock(data);
    }
}

void ProjectItem::ReadBlockTree(StreamingContext& context, const BlockTree& element) {
    if (const auto identifier = element.Find<Uuid>(context, "Identifier"))
        SetIdentifier(*identifier);
    for (const BlockTree& child : element.Children()) {
        if (child.Name().View() != u"CustomProperty")
            continue;
        const Uuid key = child.Find<Uuid>(context, "Key").value_or(Uuid());
        // An entry with missing or empty data is dropped, whereas one without a key is kept under
        // the nil identifier.
        if (std::vector<std::uint8_t> data; child.GetArray("Data", data) && !data.empty())
            AddCustomProperty(key, std::move(data));
    }
}

void ProjectItem::WriteBlockTree(StreamingContext& context, BlockTree& element) const {
    element.Put(context, "Identifier", GetIdentifier());
    for (const auto& [key, data] : m_customProperties) {
        BlockTree& child = element.AddChild("CustomProperty");
        child.Put(context, "Key", key);
        child.PutArray(context, "Data", data);
    }
}

BlockTree* UnlessFailed(BlockTree& element, const StreamingContext& context) {
    if (!context.HasError())
        return &element;
    // The caller must go on with the returned pointer, as its own reference is no longer usable
    // after this.
    element.Delete();
    return nullptr;
}

} // namespace Model::Base
