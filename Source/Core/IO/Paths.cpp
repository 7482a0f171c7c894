/*
 * Splits and joins paths as plain text, and turns them into UTF-8 with forward slashes before the
 * file system sees them. Parent, file name and extension all rest on one search for the last part,
 * given different separators.
 */
#include "Core/IO/Paths.h"

#include "Platform/System/FileHandle.h"

#include <algorithm>
#include <filesystem>

namespace Core::IO {
namespace {

constexpr std::u16string_view PathSeparators = u"/\\";

/// The last of the parts between runs of separators. Empty when there are none.
struct LastPart {
    std::u16string_view Text;
    bool HasOthers = false;
};

LastPart FindLastPart(std::u16string_view text, std::u16string_view separators) {
    // Where nothing is found, npos + 1 is the start.
    text = text.substr(0, text.find_last_not_of(separators) + 1);
    const std::size_t start = text.find_last_of(separators) + 1;
    // There are others when something besides separators lies before the last part: "a/b" gives
    // "b" with others, "/b" gives "b" without.
    return {text.substr(start), text.find_first_not_of(separators) < start};
}

bool LiesInRoot(const String& path, const LastPart& last) {
    // An empty path has an empty last part, so the first unit is looked at only when there is one.
    return !last.HasOthers && !last.Text.empty() && path[0] == u'/';
}

} // namespace

String CombinePath(const String& directory, const String& name) {
    return directory.IsNull() ? name : directory + "/" + name;
}

String GetParentPath(const String& path) {
    const LastPart last = FindLastPart(path.View(), PathSeparators);
    if (LiesInRoot(path, last))
        return "/";
    // The 1 stands for the separator: "a/bc" keeps 4 - 2 - 1 = 1 unit, "a".
    return last.HasOthers ? String(path.View().substr(0, path.Length() - last.Text.size() - 1)) : String();
}

String GetFileName(const String& path) {
    const LastPart last = FindLastPart(path.View(), PathSeparators);
    // A bare name comes back as it is, while "/b" gives "b".
    return last.HasOthers || LiesInRoot(path, last) ? String(last.Text) : path;
}

String GetFileExtension(const String& name) {
    // With the dot as separator, "a.tar.gz" gives "gz", but ".profile" has no other part and so no
    // extension.
    const LastPart last = FindLastPart(name.View(), u".");
    return last.HasOthers ? String(last.Text) : String();
}

std::string ToSystemPath(const String& path) {
    std::string bytes = path.ToUtf8();
    std::ranges::replace(bytes, '\\', '/');
    return bytes;
}

bool FileExists(const String& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(ToSystemPath(path), error);
}

bool MoveFile(const String& from, const String& to) {
    return Platform::MoveWithoutReplacing(ToSystemPath(from), ToSystemPath(to));
}

bool RemoveFile(const String& path) {
    std::error_code error;
    // The check keeps folders in place, because std::filesystem::remove would also delete an empty
    // one.
    return FileExists(path) && std::filesystem::remove(ToSystemPath(path), error);
}

std::uint32_t GetFileLength(const String& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(ToSystemPath(path), error);
    return error ? 0 : static_cast<std::uint32_t>(size);
}

} // namespace Core::IO
