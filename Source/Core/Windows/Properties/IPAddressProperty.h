#pragma once

#include "Core/Windows/Properties/FourByteValue.h"
#include "Core/Windows/Properties/StringProperty.h"

namespace Core::Types {

/// An IPv4 address, with its first field in the most significant byte. `SetValue` leaves the address alone.
class IPAddressProperty : public StringProperty, private FourByteValue {
public:
    IPAddressProperty(const String& name, std::uint32_t address) : StringProperty(name, ""), m_address(address) {}

    std::uint32_t GetAddress() const { return m_address; }
    String GetText() const override { return String::FromIPv4(m_address); }

    bool SaveToRegistry(const RegistryStore& store, const String& name) const override;
    bool LoadFromRegistry(const RegistryStore& store, const String& name) override;

    int Compare(const Property& other) const override;

private:
    bool Commit(const String& text) override;
    std::uint32_t Encode() const override { return m_address; }
    bool Decode(std::uint32_t bits) override;

    std::uint32_t m_address;
};

} // namespace Core::Types
