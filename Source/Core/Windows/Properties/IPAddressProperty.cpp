/*
 * Keeps an IPv4 address as a number beside the text of its string base, and stores the number.
 * Typed text is parsed into the number, from which the shown text is then formatted.
 */
#include "Core/Windows/Properties/IPAddressProperty.h"

namespace Core::Types {

// Both bases have this function; the override picks the four-byte form over the string.
bool IPAddressProperty::SaveToRegistry(const RegistryStore& store, const String& name) const {
    return FourByteValue::SaveToRegistry(store, name);
}

bool IPAddressProperty::LoadFromRegistry(const RegistryStore& store, const String& name) {
    return FourByteValue::LoadFromRegistry(store, name);
}

int IPAddressProperty::Compare(const Property& other) const {
    return CompareValues(m_address, static_cast<const IPAddressProperty&>(other).m_address);
}

bool IPAddressProperty::Commit(const String& text) {
    const std::optional<std::uint32_t> address = String::ParseIPv4(text);
    if (!address)
        return false;
    m_address = *address;
    SetValue(GetText());
    return true;
}

bool IPAddressProperty::Decode(std::uint32_t bits) {
    m_address = bits;
    return true;
}

} // namespace Core::Types
