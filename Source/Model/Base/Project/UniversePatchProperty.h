#pragma once

#include "Model/Base/Document/DocumentNodeReferenceProperty.h"
#include "Model/Base/Document/DocumentProperty.h"

#include <optional>
#include <span>

namespace Model::Base {

class Project;
class Universe;

/// A place in the project's DMX space.
struct PatchAddress {
    Base::Universe* Universe = nullptr; ///< Null when unpatched.
    std::uint16_t Channel = 0;          ///< From 0.

    bool operator==(const PatchAddress&) const = default;
};

/// Where a device listens to DMX. Both of its properties announce their changes under the one id, and the changes of
/// the universe reach the owner's `OnReferencedNodeChanged`.
class UniversePatchProperty final : public BlockTree::Streamable {
public:
    /// `project`, which may be null, is where the readers look for the universe.
    UniversePatchProperty(DocumentNode& owner, PropertyId id, const Project* project)
        : Universe(owner, id), Channel(owner, id), m_project(project) {}

    DocumentNodeReferenceProperty<Base::Universe> Universe;

    /// The first channel, from 0. A file may hold any value here, also one past the universe's end.
    DocumentProperty<std::uint16_t> Channel;

    bool IsPatched() const { return Universe.IsSet(); }

    PatchAddress Get() const;

    /// Sets the channel and then the universe, in one write.
    void Set(const PatchAddress& address, bool undoable);

    /// Fills `levels` from the universe's output, starting at the patch's channel. Without a universe, and past its
    /// end, they are 0. Needs the document lock, except within the owner's `OnReferencedNodeChanged` for that universe.
    void ReadLevels(std::span<std::uint8_t> levels) const;

    /// As in "Unpatched", "Stage.5" or "513".
    String GetAddressText() const;

    /// Reads "universe.channel", with any of `:.,/-` between them, or an absolute address. An empty text is unpatched.
    static std::optional<PatchAddress> ParseAddressText(const String& text, const Project& project);

    // In every stored form, a universe that the project does not hold is no error.

    bool Save(StreamingContext& context, BlockTree& element) const override;
    bool Load(StreamingContext& context, const BlockTree& element) override;

    /// The older tree form: two keys of the owner's own element.
    void WriteDMXPatchKeys(StreamingContext& context, BlockTree& ownerElement) const;
    void ReadDMXPatchKeys(StreamingContext& context, const BlockTree& ownerElement);

    void WriteBinary(StreamingContext& context, StreamWriter& writer) const;
    void ReadBinary(StreamingContext& context, StreamReader& reader);

private:
    const DocumentNodeList<Base::Universe>* GetCandidates() const;

    const Project* m_project;
};

} // namespace Model::Base
