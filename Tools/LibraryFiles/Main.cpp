// Writes the files of the supplied library for a program that lies in FOLDER.

#include "Core/IO/File.h"
#include "Core/IO/Paths.h"
#include "Tools/Fixtures/GenericFixtures.h"
#include "Tools/Fixtures/Symbols.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace Tools {
namespace {

using namespace Vocabulary;

// Names the path on the error stream when the write fails, so callers need only pass the result
// on.
bool WriteEntryFile(const String& folder, const Library::EntryDescription& entry,
                    const std::vector<std::uint8_t>& bytes) {
    const String path = Core::IO::CombinePath(folder, entry.FileName);
    if (Core::IO::File(path).WriteAll(bytes.data(), bytes.size()))
        return true;
    std::cerr << "Cannot write " << path << '\n';
    return false;
}

bool WriteLibrary(const String& programFolder) {
    const String folder = Core::IO::CombinePath(programFolder, Library::SuppliedFolderName);
    // Taking an error code keeps `create_directories` from throwing for a file system error. The
    // code isn't examined: without the folder, the first file can't be written, and
    // `WriteEntryFile` reports that.
    std::error_code reportedByTheFirstWrite;
    std::filesystem::create_directories(Core::IO::ToSystemPath(folder), reportedByTheFirstWrite);

    const auto writeFixture = [&](Library::SuppliedFixtures item) {
        return WriteEntryFile(folder, Describe(item),
                              Library::TableEntry::Encode(*Fixtures::CreateFixture(nullptr, item)));
    };
    const auto writeSymbol = [&](Library::SuppliedSymbols item) {
        return WriteEntryFile(folder, Describe(item), Library::TableEntry::Encode(*Fixtures::GetPlotSymbol(item)));
    };
    // `all_of` stops at the first file that fails, and the symbols are begun only once all
    // fixtures are written. Files written before a failure stay in the folder.
    return std::ranges::all_of(Library::ListSuppliedFixtures(), writeFixture) &&
           std::ranges::all_of(Library::ListSuppliedSymbols(), writeSymbol);
}

} // namespace
} // namespace Tools

int main(int argumentCount, char** arguments) {
    // The count includes the program's own name, so 2 means exactly one folder.
    if (argumentCount != 2) {
        std::cerr << "usage: LibraryFileGenerator FOLDER\n";
        return EXIT_FAILURE;
    }
    return Tools::WriteLibrary(Core::Types::String::FromUtf8(arguments[1])) ? EXIT_SUCCESS : EXIT_FAILURE;
}
