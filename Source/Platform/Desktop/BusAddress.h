#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Desktop {

/// One entry of a D-Bus address such as "unix:path=/run/user/1000/bus,guid=...": a transport and its keys, with their
/// values unescaped. An address lists entries with ';' between them, and a client tries them in that order.
class BusAddress {
public:
    /// The entries of `address`, read as the bus library reads them: nothing when it would refuse the whole address (an
    /// entry without a transport, a pair without '=', an empty key or value, a byte that should have been escaped, or
    /// '%' without two hex digits).
    static std::optional<std::vector<BusAddress>> Parse(std::string_view address);

    /// `value` as an address holds it, with every byte that may not stand as it is written as %XX.
    static std::string Escape(std::string_view value);

    const std::string& Transport() const { return m_transport; }

    /// The first value given for `key`; nothing when it is absent.
    std::optional<std::string> Find(std::string_view key) const;

    /// The entry as it was written, for messages.
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
    std::string m_transport;
    std::vector<std::pair<std::string, std::string>> m_values;
};

} // namespace Platform::Desktop
