#pragma once

#include "Model/Base/Document/DocumentNodeList.h"
#include "Model/Base/Document/DocumentNodeProperty.h"
#include "Model/Base/Document/DocumentNodeReferenceProperty.h"
#include "Model/Base/Document/DocumentProperty.h"

#include <vector>

namespace Model::Base {

class Project;
class ProjectDeserializationContext;
class ProjectSerializationContext;

/// A node that belongs to a project, and the base of every stored class.
class ProjectItem : public DocumentNode {
public:
    /// Bytes that files carry for an item. They are kept and never interpreted. A key may occur more than once.
    struct CustomProperty {
        Uuid Key;
        std::vector<std::uint8_t> Data;
    };

    /// Null in an item that was made for no project, such as one read from the library.
    Project* GetProject() const { return m_project; }

    const std::vector<CustomProperty>& GetCustomProperties() const { return m_customProperties; }
    void AddCustomProperty(const Uuid& key, std::vector<std::uint8_t> data);

    /// Also drops a request for a live update.
    void Detach(bool fromUndo) override;

    // The identifier and the custom properties, with which the stored forms of a subclass begin.

    void ReadBinary(StreamingContext& context, StreamReader& reader);
    void WriteBinary(StreamingContext& context, StreamWriter& writer) const;
    void ReadBlockTree(StreamingContext& context, const BlockTree& element);
    void WriteBlockTree(StreamingContext& context, BlockTree& element) const;

protected:
    ProjectItem(Project* project, NodeKind kind);

    /// Has `ApplyLiveInput` called: at once when this thread holds the write lock, and otherwise by the project's
    /// update thread, once for all the requests made until then and only while the item stays attached. It never waits
    /// for the document lock.
    void RequestLiveUpdate();

    /// Writes the latest live input into the item's properties. Runs under the write lock.
    virtual void ApplyLiveInput() {}

private:
    friend class ProjectUpdateThread;

    Project* const m_project;
    std::vector<CustomProperty> m_customProperties;
    bool m_awaitsLiveUpdate = false; ///< Guarded by the update thread's lock.
};

/// The end of an element reader: the item, or null when the context has an error.
template <typename Item>
std::unique_ptr<Item> UnlessFailed(std::unique_ptr<Item> item, const StreamingContext& context) {
    return context.HasError() ? nullptr : std::move(item);
}

/// The end of a stream reader. An error of the stream becomes the context's.
template <typename Item>
std::unique_ptr<Item> UnlessFailed(std::unique_ptr<Item> item, StreamingContext& context, const StreamReader& reader) {
    return context.Failed(reader) ? nullptr : std::move(item);
}

/// The end of an element writer: the element, or null when the context has an error, which also deletes the element.
BlockTree* UnlessFailed(BlockTree& element, const StreamingContext& context);

} // namespace Model::Base
