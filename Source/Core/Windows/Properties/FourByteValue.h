#pragma once

#include "Core/IO/BlockTree.h"

namespace Core {
class RegistryStore;
}

namespace Core::Types {

/// A property's value that is the same four bytes in the settings and in a block tree. Loading tells no handler, and
/// changes nothing when the value is missing or has another size.
class FourByteValue : public BlockTree::Streamable {
public:
    bool SaveToRegistry(const RegistryStore& store, const String& name) const;
    bool LoadFromRegistry(const RegistryStore& store, const String& name);

    bool Save(StreamingContext& context, BlockTree& node) const override;
    bool Load(StreamingContext& context, const BlockTree& node) override;

private:
    /// Stored least significant byte first.
    virtual std::uint32_t Encode() const = 0;
    /// False when the bits are no value at all.
    virtual bool Decode(std::uint32_t bits) = 0;
};

} // namespace Core::Types
