/*
 * Opens, recovers and writes project files on disk. A file holds a 32-bit length, a block tree
 * and, from a certain version on, a binary stream behind the tree. Open goes through
 * ReadProjectFile, which tries the tree first and moves on to the stream when the tree calls
 * itself too new. Load wraps Open and can fall back on a recovery file beside the project.
 * WriteFile puts out the stream form, behind a tree that holds just the version.
 */
#include "Core/IO/Buffer.h"
#include "Core/IO/File.h"
#include "Core/IO/FileStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Core/IO/Paths.h"
#include "Core/Log.h"
#include "Model/Base/Project/Storage/ProjectReading.h"

#include <new>

namespace Model::Base {
namespace {

using Core::IO::File;

std::unique_ptr<Project> ReadProjectFile(ProjectDeserializationContext& context, const Ref<File>& file,
                                         Project::Status* status) {
    Core::IO::FileStreamReader reader(*file);
    // The stored length covers the whole file, its own four bytes included, so a file that was cut
    // short is refused before its tree is parsed.
    if (!reader.EnsureOpen() || reader.ReadUInt32() != static_cast<std::uint32_t>(file->GetSize()))
        return RefuseProject(Project::Status::UnreadableFile, status);
    const Ref<BlockTree> root = BlockTree::Read(reader);
    if (!root)
        return RefuseProject(Project::Status::Damaged, status);

    Project::Status treeStatus{};
    if (auto project = Project::ReadBlockTree(context, *root, file->Path().EndsWith("qvo"), &treeStatus, file))
        return project;
    // Not a failure yet: the project itself follows as a stream, and the reader now stands just
    // behind the tree.
    if (treeStatus == Project::Status::TooNew)
        return Project::ReadStream(context, reader, status, file);
    return RefuseProject(treeStatus, status);
}

bool MayRecoverFrom(Project::Status status) {
    return status != Project::Status::NotAProject && status != Project::Status::TooNew;
}

} // namespace

std::unique_ptr<Project> Project::Open(ProjectDeserializationContext& context, const String& path, Status* status) {
    try {
        if (!Core::IO::FileExists(path))
            return RefuseProject(Status::FileNotFound, status);
        const auto file = MakeRef<File>(path);
        auto project = ReadProjectFile(context, file, status);
        file->Close();
        return project;
    } catch (const std::bad_alloc&) {
        // As for the data in the file: what needs more memory than there is counts as damaged.
        Core::Log::Error("There is not memory enough to read {0}", path);
        context.SetError();
        return RefuseProject(Status::Damaged, status);
    }
}

std::unique_ptr<Project> Project::Load(ProjectDeserializationContext& context, const String& path,
                                       const std::function<bool()>& askRecovery, Status* status) {
    const String recoveryPath = GetRecoveryFileName(path);
    Status failure{};
    if (auto project = Open(context, path, &failure)) {
        if (Core::IO::FileExists(recoveryPath))
            Core::IO::RemoveFile(recoveryPath);
        return project;
    }
    // The question comes last, so it is put only when the failure allows recovery and there is a
    // file to recover from.
    if (!MayRecoverFrom(failure) || !Core::IO::FileExists(recoveryPath) || !askRecovery())
        return RefuseProject(failure, status);

    // The caller's context keeps the error and the leftovers of the read that failed.
    ProjectDeserializationContext recovery;
    auto project = Open(recovery, recoveryPath, status);
    if (!project)
        return nullptr;
    context.SetVersion(recovery.Version());
    // The recovery file moves only once the path is free; if the removal fails, it stays where it
    // is.
    if (failure == Status::FileNotFound || Core::IO::RemoveFile(path))
        Core::IO::MoveFile(recoveryPath, path);

    const WriteGuard guard(*project);
    // Until here this names the recovery file, which Open was given.
    project->SourceFile = MakeRef<File>(path);
    return project;
}

String Project::GetRecoveryFileName(const String& path) {
    constexpr std::size_t ExtensionLength = 4;
    const String name = Core::IO::GetFileName(path);
    // The name plan.qvo has 8 characters and keeps 4, which gives ~plan.tmp; a name of 4 or fewer
    // keeps its first, so abc gives ~a.tmp.
    const std::size_t stemLength = name.Length() > ExtensionLength ? name.Length() - ExtensionLength : 1;
    return Core::IO::CombinePath(Core::IO::GetParentPath(path), Format("~{0}.tmp", name.View().substr(0, stemLength)));
}

bool Project::WriteFile(const Project& project, ProjectSerializationContext& context, const String& path) {
    BlockTree root(RootElementName);
    // WriteStream refuses versions older than the stream format, so a tree that reaches the disk
    // always sends ReadProjectFile on to the stream.
    root.Put(context, VersionKey, context.Version());

    Buffer content;
    // Built in memory, since the length goes in front and a refused project must leave the file at
    // the path untouched.
    Core::IO::MemoryStreamWriter writer(content);
    root.Write(writer);
    WriteStream(project, context, writer, false);

    const std::size_t length = sizeof(std::uint32_t) + content.Bytes().size();
    if (context.Failed(writer)) {
        Log::Error("The project was not written to {0}, since it holds what the readers would refuse", path);
        return false;
    }
    if (length > UINT32_MAX) {
        Log::Error("The project was not written to {0}, since its file of {1} bytes would be longer than its stored "
                   "length can say",
                   path, length);
        return false;
    }
    const auto storedLength = static_cast<std::uint32_t>(length);
    File file(path);
    return file.OpenForWrite() && file.Write(&storedLength, sizeof storedLength) &&
           file.Write(content.Bytes().data(), content.Bytes().size());
}

} // namespace Model::Base
