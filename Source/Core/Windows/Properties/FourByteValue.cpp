/*
 * Moves one 32-bit pattern between a derived class and two stores, the registry and a block tree.
 * Saving asks `Encode` for the bits, and loading hands them to `Decode`, whose answer becomes the
 * result.
 */
#include "Core/Windows/Properties/FourByteValue.h"

#include "Core/RegistryStore.h"

#include <array>
#include <bit>

namespace Core::Types {

using FourBytes = std::array<std::uint8_t, 4>;

bool FourByteValue::SaveToRegistry(const RegistryStore& store, const String& name) const {
    return store.SetBinary(name, std::bit_cast<FourBytes>(Encode()));
}

bool FourByteValue::LoadFromRegistry(const RegistryStore& store, const String& name) {
    const std::optional<std::uint32_t> bits = store.GetDWORD(name);
    // A missing value ends here, before `Decode` could change anything.
    return bits && Decode(*bits);
}

bool FourByteValue::Save(StreamingContext&, BlockTree& node) const {
    node.SetData(std::bit_cast<FourBytes>(Encode()));
    return true;
}

bool FourByteValue::Load(StreamingContext&, const BlockTree& node) {
    // The size is tested first, because `front` on an empty block would be undefined.
    return node.Data().size() == sizeof(FourBytes) && Decode(node.DataAs<std::uint32_t>().front());
}

} // namespace Core::Types
