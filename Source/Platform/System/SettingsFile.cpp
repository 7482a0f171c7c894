/*
 * Keeps settings in a text file that is read whole for each lookup and rewritten whole for each
 * change. Names are escaped and values turned into hex digits on the way in, so the parser can
 * split lines on brackets and the first equals sign alone. Set and Remove go through Change, which
 * locks, reads, edits a copy and writes. Get takes no lock, since the rename in Write shows it
 * either the old file or the new one.
 */
#include "Platform/System/SettingsFile.h"

#include "Platform/System/Descriptor.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Platform {

namespace {

std::string UserSettingsFolder() {
    // A relative path in this variable is passed over, as the XDG rules ask.
    if (const char* folder = std::getenv("XDG_CONFIG_HOME"); folder && *folder == '/')
        return folder;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config";

    passwd entry = {};
    passwd* user = nullptr;
    char texts[4096];
    // The entry's strings lie in the local buffer, so the folder is copied into the result before
    // returning. The user pointer stays null when the lookup fails.
    getpwuid_r(getuid(), &entry, texts, sizeof(texts), &user);
    return std::string(user ? user->pw_dir : "") + "/.config";
}

std::string HexDigitsOf(std::uint8_t byte) {
    constexpr std::string_view Digits = "0123456789abcdef";
    return {Digits[byte >> 4], Digits[byte & 0xF]};
}

std::optional<std::vector<std::uint8_t>> BytesOfHexDigits(std::string_view digits) {
    if (digits.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(digits.size() / 2);
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const char* pair = digits.data() + 2 * index;
        // The end pointer shows that both characters were digits: "6e" gives 0x6e, while "6x"
        // stops after one and fails. Two digits cannot overflow a byte.
        if (std::from_chars(pair, pair + 2, bytes[index], 16).ptr != pair + 2)
            return std::nullopt;
    }
    return bytes;
}

/// Names can come from the network, so whatever means something in the file is written as "%" and two digits.
std::string EscapedSettingName(std::string_view name) {
    std::string escaped;
    for (const char character : name) {
        // For example, "a=b" becomes "a%3db". The percent sign is escaped too, so that two
        // different names never become the same text.
        if (std::string_view("%=[]\r\n").find(character) == std::string_view::npos)
            escaped += character;
        else
            escaped += '%' + HexDigitsOf(character);
    }
    return escaped;
}

} // namespace

SettingsFile::SettingsFile(const std::string& company, bool perUser)
    : m_folder((perUser ? UserSettingsFolder() : "/etc/xdg") + '/' + company), m_path(m_folder + "/Settings.ini") {}

// A missing name, an unreadable file and malformed digits all give nothing, while a stored empty
// value gives an empty vector. Looking up an unknown section adds it to the local copy only.
std::optional<std::vector<std::uint8_t>> SettingsFile::Get(const std::string& section, const std::string& name) const {
    Sections sections = Read().value_or(Sections());
    const auto& values = sections[EscapedSettingName(section)];
    const auto found = values.find(EscapedSettingName(name));
    return found == values.end() ? std::nullopt : BytesOfHexDigits(found->second);
}

bool SettingsFile::Set(const std::string& section, const std::string& name, std::span<const std::uint8_t> value) const {
    std::string digits;
    for (const std::uint8_t byte : value)
        digits += HexDigitsOf(byte);
    return Change(
        [&](Sections& sections) { sections[EscapedSettingName(section)][EscapedSettingName(name)] = digits; });
}

bool SettingsFile::Remove(const std::string& section, const std::string& name) const {
    return Change([&](Sections& sections) { sections[EscapedSettingName(section)].erase(EscapedSettingName(name)); });
}

std::optional<SettingsFile::Sections> SettingsFile::Read() const {
    std::ifstream file(m_path);
    // A file that does not exist yet counts as empty, so the first Set can create it. Any other
    // failure must stay distinct, or Change would replace settings that it could not read.
    if (!file)
        return errno == ENOENT ? std::optional(Sections()) : std::nullopt;

    Sections sections;
    std::string section;
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with('[') && line.ends_with(']'))
            section = line.substr(1, line.size() - 2);
        else if (const std::size_t equals = line.find('='); equals != std::string::npos)
            sections[section][line.substr(0, equals)] = line.substr(equals + 1);
    }
    return file.bad() ? std::nullopt : std::optional(std::move(sections));
}

bool SettingsFile::Write(const Sections& sections) const {
    std::string text;
    for (const auto& [section, values] : sections) {
        if (!values.empty())
            text += (text.empty() ? "[" : "\n[") + section + "]\n";
        for (const auto& [name, digits] : values)
            text += name + '=' + digits + '\n';
    }

    // The fixed draft name relies on the lock held by Change. The data is synced before the
    // rename, so a crash does not leave the real name on a half-written file, and a failure before
    // the rename leaves the old file in place.
    const std::string draft = m_path + ".new";
    const Descriptor file(open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    return file.IsOpen() && write(file.Number(), text.data(), text.size()) == std::ssize(text) &&
           fsync(file.Number()) == 0 && rename(draft.c_str(), m_path.c_str()) == 0;
}

bool SettingsFile::Change(const std::function<void(Sections&)>& change) const {
    std::error_code ignored;
    // The error can be ignored because opening the folder fails next if it is not there.
    std::filesystem::create_directories(m_folder, ignored);

    // The folder carries the lock, because each change replaces the file.
    const Descriptor folder(open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The lock belongs to this opening of the folder, so it also keeps apart threads of one
    // process.
    if (!folder.IsOpen() || TEMP_FAILURE_RETRY(flock(folder.Number(), LOCK_EX)) != 0)
        return false;

    const std::optional<Sections> before = Read();
    if (!before)
        return false;
    Sections after = *before;
    change(after);
    // Setting a value that is already there succeeds without touching the file.
    return after == *before || Write(after);
}

} // namespace Platform
