#pragma once

#include "Core/BuiltInFiles.h"
#include "Core/IO/StoredValue.h"

#include <optional>
#include <vector>

namespace Tests {

/// Gives a built-in file other content, or takes it away, for as long as the object lives. The caller keeps the name
/// and the content alive.
class ChangedBuiltInFile {
public:
    ChangedBuiltInFile(std::string_view name, std::optional<std::string_view> content) {
        std::vector<Core::EmbeddedFile> files = m_original;
        std::erase_if(files, [&](const Core::EmbeddedFile& file) { return file.Name == name; });
        if (content)
            files.push_back({name, Core::IO::BytesOf(*content)});
        Core::BuiltInFiles::Replace(files);
    }
    ~ChangedBuiltInFile() { Core::BuiltInFiles::Replace(m_original); }

    ChangedBuiltInFile(const ChangedBuiltInFile&) = delete;
    ChangedBuiltInFile& operator=(const ChangedBuiltInFile&) = delete;

private:
    std::vector<Core::EmbeddedFile> m_original{Core::BuiltInFiles::All().begin(), Core::BuiltInFiles::All().end()};
};

} // namespace Tests
