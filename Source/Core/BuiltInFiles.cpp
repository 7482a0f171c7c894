/*
 * Gathers the files of all tables in one vector sorted by name, which Find searches by halves.
 * Each Table adds to it through Replace, which puts a new vector in place and so ends the spans
 * and pointers given out before.
 */
#include "Core/BuiltInFiles.h"

#include <algorithm>
#include <vector>

namespace Core {
namespace {

std::vector<EmbeddedFile>& SortedFiles() {
    // Created at first use, so it is ready for whichever static Table is constructed first.
    static std::vector<EmbeddedFile> files;
    return files;
}

} // namespace

BuiltInFiles::Table::Table(std::initializer_list<EmbeddedFile> files) {
    std::vector<EmbeddedFile> all = SortedFiles();
    all.insert(all.end(), files);
    Replace(all);
}

const EmbeddedFile* BuiltInFiles::Find(std::string_view name) {
    const auto files = All();
    const auto found = std::ranges::lower_bound(files, name, {}, &EmbeddedFile::Name);
    return found != files.end() && found->Name == name ? &*found : nullptr;
}

std::span<const EmbeddedFile> BuiltInFiles::All() {
    return SortedFiles();
}

void BuiltInFiles::Replace(std::span<const EmbeddedFile> files) {
    std::vector<EmbeddedFile> sorted(files.begin(), files.end());
    // The sort is stable, so of two files with the same name Find gives the one added first.
    std::ranges::stable_sort(sorted, {}, &EmbeddedFile::Name);
    SortedFiles() = std::move(sorted);
}

} // namespace Core
