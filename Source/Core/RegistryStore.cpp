/*
 * Reads and writes one section of settings as raw bytes, with string and number forms layered on
 * the binary calls. The constructor fixes the company, key path and user scope once; each
 * operation then builds a fresh SettingsFile from them, so no state is carried between calls.
 */
#include "Core/RegistryStore.h"

#include "Platform/System/SettingsFile.h"

#include <cstring>

namespace Core {

RegistryStore::RegistryStore(const String& company, const String& product, bool perUser, const String& section)
    : m_company(company.ToUtf8()),
      m_keyPath(Format(section.IsEmpty() ? "Software\\{0}\\{1}" : "Software\\{0}\\{1}\\{2}", company, product, section)
                    .ToUtf8()),
      m_perUser(perUser) {}

RegistryStore::RegistryStore(const String& section) : RegistryStore("Halvorik", ProductName, true, section) {}

std::optional<std::vector<std::uint8_t>> RegistryStore::GetBinary(const String& name) const {
    return Platform::SettingsFile(m_company, m_perUser).Get(m_keyPath, name.ToUtf8());
}

std::optional<String> RegistryStore::GetString(const String& name) const {
    const auto bytes = GetBinary(name);
    // The empty check must come before units.back(), which needs at least one unit. An odd size,
    // such as 5 bytes, cannot be whole UTF-16 units.
    if (!bytes || bytes->empty() || bytes->size() % sizeof(char16_t) != 0)
        return std::nullopt;
    std::u16string units(bytes->size() / sizeof(char16_t), 0);
    std::memcpy(units.data(), bytes->data(), bytes->size());
    return units.back() == 0 ? std::optional<String>(units) : std::nullopt;
}

std::optional<std::uint32_t> RegistryStore::GetDWORD(const String& name) const {
    const auto bytes = GetBinary(name);
    std::uint32_t value = 0;
    if (!bytes || bytes->size() != sizeof(value))
        return std::nullopt;
    // Copied rather than cast, because the byte buffer promises no alignment for a wider type.
    std::memcpy(&value, bytes->data(), sizeof(value));
    return value;
}

bool RegistryStore::SetBinary(const String& name, std::span<const std::uint8_t> data) const {
    return Platform::SettingsFile(m_company, m_perUser).Set(m_keyPath, name.ToUtf8(), data);
}

bool RegistryStore::SetString(const String& name, const String& text) const {
    // The extra unit stores the closing 0 that GetString demands: "ab" takes (2 + 1) * 2 = 6
    // bytes.
    return SetBinary(name,
                     {reinterpret_cast<const std::uint8_t*>(text.Text()), (text.Length() + 1) * sizeof(char16_t)});
}

void RegistryStore::DeleteValue(const String& name) const {
    Platform::SettingsFile(m_company, m_perUser).Remove(m_keyPath, name.ToUtf8());
}

} // namespace Core
