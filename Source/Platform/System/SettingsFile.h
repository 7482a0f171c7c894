#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform {

/// A company's settings: named byte values in named sections, kept as text.
///
///     [Software\Halvorik\Lumaret 2019\Configuration]
///     Language=65006e000000
///
/// A change is made under a file lock and replaces the file atomically, so threads and programs can share it.
class SettingsFile {
public:
    /// "Settings.ini" in the company's folder: under $XDG_CONFIG_HOME for one user, under /etc/xdg for the machine.
    SettingsFile(const std::string& company, bool perUser);

    std::optional<std::vector<std::uint8_t>> Get(const std::string& section, const std::string& name) const;
    bool Set(const std::string& section, const std::string& name, std::span<const std::uint8_t> value) const;
    bool Remove(const std::string& section, const std::string& name) const;

private:
    /// Names and values as they are written in the file.
    using Sections = std::map<std::string, std::map<std::string, std::string>>;

    /// Nothing when the file is there but cannot be read.
    std::optional<Sections> Read() const;
    bool Write(const Sections& sections) const;
    bool Change(const std::function<void(Sections&)>& change) const;

    std::string m_folder;
    std::string m_path;
};

} // namespace Platform
