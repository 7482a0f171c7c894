#pragma once

#include "Core/Vocabulary.h"

#include <optional>
#include <span>
#include <vector>

namespace Core {

/// One section of the stored settings. It holds nothing open, so any thread may use it and several programs may share
/// the settings. A value is only its bytes, whichever setter wrote it. No failure is shown or logged.
class RegistryStore {
public:
    static constexpr const char* ProductName = "Lumaret 2019";

    /// With no section the values lie directly under the product.
    RegistryStore(const String& company, const String& product, bool perUser, const String& section);

    /// A section of this program's settings for this user.
    explicit RegistryStore(const String& section);

    std::optional<std::vector<std::uint8_t>> GetBinary(const String& name) const;

    /// Nothing unless the value is UTF-16 with a closing 0.
    std::optional<String> GetString(const String& name) const;

    /// Nothing unless the value has exactly four bytes.
    std::optional<std::uint32_t> GetDWORD(const String& name) const;

    bool SetBinary(const String& name, std::span<const std::uint8_t> data) const;
    bool SetString(const String& name, const String& text) const;

    void DeleteValue(const String& name) const;

private:
    std::string m_company;
    std::string m_keyPath;
    bool m_perUser;
};

} // namespace Core
