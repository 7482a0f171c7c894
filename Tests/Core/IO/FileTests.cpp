/*
 * Checks path splitting, whole-file access and drafts on a real file system, in a temporary folder
 * for each test. Results are compared with what the standard library sees in that folder, so
 * leftover files show as well as wrong content. Full disks are imitated by lowering the process's
 * file size limit around a single write; the limit and the signal handler have to be restored
 * before the test goes on.
 */
#include "Core/IO/FileDraft.h"
#include "Core/IO/Paths.h"
#include "Tests/Core/IO/EveryReader.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace Core::IO {

TEST(Paths, SplitAtEitherSeparator) {
    // A trailing separator is dropped before the split, while a root keeps its own: `D:\dir\`
    // gives `D:\` and `dir`. The extension is cut at the last dot of the whole path, even one in a
    // folder's name, hence `d\file`. A dot at the start or the end of the name gives no extension.
    const std::array<String, 4> cases[] = {
        // path, parent, name, extension
        {"D:\\dir\\file.txt", "D:\\dir", "file.txt", "txt"},
        {"dir/archive.tar.gz", "dir", "archive.tar.gz", "gz"},
        {"D:\\dir\\", "D:\\", "dir", nullptr},
        {"dir.d\\file", "dir.d", "file", "d\\file"},
        {"/show.qvp", "/", "show.qvp", "qvp"},
        {"/home/show", "/home", "show", nullptr},
        {"\\file", nullptr, "\\file", nullptr},
        {"a..b", nullptr, "a..b", "b"},
        {".hidden", nullptr, ".hidden", nullptr},
        {"name.", nullptr, "name.", nullptr},
        {"/", nullptr, "/", nullptr},
        {"", nullptr, "", nullptr},
        {nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& [path, parent, name, extension] : cases) {
        EXPECT_EQ(GetParentPath(path), parent) << path;
        EXPECT_EQ(GetFileName(path), name) << path;
        EXPECT_EQ(GetFileExtension(path), extension) << path;
    }
    // Braces in a path are plain characters here, not a place to fill in.
    EXPECT_EQ(CombinePath("shows/{0}", "file"), "shows/{0}/file");
    EXPECT_EQ(CombinePath(nullptr, "file"), "file");
}

TEST(File, WritesMovesAndRemovesWithoutLosingData) {
    const Tests::TemporaryFolder folder;
    const String directory = Tests::PathString(folder.Path());
    // The backslash and the UTF-16 name must both reach the system in its own form, as the file is
    // looked up below through std::filesystem.
    const String first = directory + u"\\bühne";
    const String second = CombinePath(directory, "second");

    File file(first);
    // The second text is shorter, so a write that did not cut the file would leave `abcger`.
    EXPECT_TRUE(file.WriteAll("longer", 6) && file.WriteAll("abc", 3));
    // Writing nothing is refused and leaves `abc` in place.
    EXPECT_FALSE(file.WriteAll("", 0));
    EXPECT_EQ(Tests::ReadFile(folder.Path() / "bühne"), Hex("616263"));
    EXPECT_GT(file.LastWriteTime().time_since_epoch().count(), 0);

    // A file open in one direction refuses to be opened in the other.
    EXPECT_TRUE(file.OpenForRead());
    EXPECT_FALSE(file.OpenForWrite());
    File other(second);
    EXPECT_TRUE(other.OpenForWrite());
    EXPECT_FALSE(other.OpenForRead());

    // The target exists, so the move is refused rather than overwriting it; it works once the
    // target is removed.
    EXPECT_FALSE(MoveFile(second, first));
    EXPECT_TRUE(RemoveFile(second) && MoveFile(first, second));
    EXPECT_EQ(GetFileLength(second), 3u);
    // A missing file has length 0, so the length cannot tell it from an empty one.
    EXPECT_EQ(GetFileLength(first), 0u);
    EXPECT_EQ(File(second).ReadAll(), Hex("616263"));
}

TEST(File, AWriteThatFailsLeavesTheFileAsItWas) {
    const Tests::TemporaryFolder folder;
    File file(Tests::PathString(folder.Path() / "stage.png"));
    ASSERT_TRUE(file.WriteAll("old", 3));

    // The system refuses to let a file grow past a limit, as it would on a full disk.
    const std::vector<char> image(64 * 1024, 'x');
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. The hard one stays, since an ordinary process could not
    // raise it again.
    const rlimit smaller{4096, limit.rlim_max};
    // By default this signal ends the process; ignored, it lets the write fail with an error code
    // instead.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &smaller);
    // The result is kept and judged after the limit is restored, because the limit holds for the
    // whole process, including a test log written to a file.
    const bool written = file.WriteAll(image.data(), image.size());
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(written);
    EXPECT_EQ(Tests::ReadFile(folder.Path() / "stage.png"), Hex("6F6C64"));
    // One entry means that no half-written helper file stays beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(FileDraft, IsMadeAtOnceInPlaceOfALeftOneAndLeavesNothingUnlessCommitted) {
    const Tests::TemporaryFolder folder;
    const String path = Tests::PathString(folder.Path() / "stage.png");
    const std::filesystem::path draftPath = folder.Path() / "stage.png.part";
    Tests::WriteFile(draftPath, std::vector<std::uint8_t>(100000, 0xEE));
    const auto names = [&] {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            found.insert(entry.path().filename().string());
        return found;
    };
    {
        // Construction alone removes the leftover, and the scope ends without a commit.
        const FileDraft draft(path);
        EXPECT_TRUE(draft.IsWritable());
        // Nor does one stand while the content is made, which may take minutes, so that a run that is killed
        // meanwhile leaves none.
        EXPECT_FALSE(std::filesystem::exists(draftPath)) << "the draft of a killed run is gone";
    }
    EXPECT_TRUE(names().empty()) << "a draft that is given up leaves nothing";

    FileDraft draft(path);
    const std::uint8_t bytes[] = {1, 2, 3};
    EXPECT_TRUE(draft.Commit(bytes));
    EXPECT_EQ(names(), std::set<std::string>{"stage.png"});
    EXPECT_EQ(Tests::ReadFile(folder.Path() / "stage.png"), Hex("010203"));
    EXPECT_TRUE(draft.GetError().IsEmpty());
}

TEST(FileDraft, SaysWhyAFileCannotBeWrittenBeforeOrWhileItIsWritten) {
    const Tests::TemporaryFolder folder;
    Tests::WriteFile(folder.Path() / "file", Hex("00"));
    struct Case {
        std::filesystem::path Path;
        const char* Reason;
    };
    // The reasons are the system's own texts for a missing folder and for a file used as a folder.
    // They are known before any commit.
    for (const auto& [path, reason] : {Case{folder.Path() / "missing" / "stage.png", "No such file or directory"},
                                       Case{folder.Path() / "file" / "stage.png", "Not a directory"}}) {
        FileDraft draft(Tests::PathString(path));
        EXPECT_FALSE(draft.IsWritable()) << path;
        EXPECT_EQ(draft.GetError(), reason) << path;
        EXPECT_FALSE(draft.Commit(Hex("01"))) << path;
    }

    // As on a full disk, which takes the first bytes but not all of them.
    FileDraft draft(Tests::PathString(folder.Path() / "stage.png"));
    // The folder itself is fine, so this failure can show no earlier than in the commit.
    ASSERT_TRUE(draft.IsWritable());
    const std::vector<std::uint8_t> image(64 * 1024, 'x');
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit smaller{4096, limit.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &smaller);
    const bool written = draft.Commit(image);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(written);
    // The system's text for a write past the limit set above.
    EXPECT_EQ(draft.GetError(), "File too large");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "only the other file";
}

TEST(File, OnlyRegularFilesAreRead) {
    const Tests::TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path() / "folder");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
    // reader that simply opened it would hang the test.
    mkfifo((folder.Path() / "pipe").c_str(), S_IRWXU);
    for (const char* name : {"folder", "pipe", "missing"}) {
        File file(Tests::PathString(folder.Path() / name));
        FileStreamReader reader(file);
        // Asks for data first, so the check holds whether a reader fails when made or when first
        // used.
        reader.Skip(1);
        EXPECT_TRUE(reader.HasError()) << name;
        EXPECT_FALSE(FileExists(file.Path()) || RemoveFile(file.Path())) << name;
    }
}

} // namespace Core::IO
