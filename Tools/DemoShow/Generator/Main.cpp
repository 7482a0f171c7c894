// DemoShowGenerator THUMBNAILS FOLDER
// Writes the demo show into FOLDER, as a project file and as the stream that is built into a program.

#include "Core/IO/DeflateStreamWriter.h"
#include "Core/IO/File.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Core/IO/Paths.h"
#include "Core/Imaging/Image.h"
#include "Model/Base/Project/Media/Snapshot.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/Services.h"
#include "Tools/DemoShow/DemoShow.h"

#include <cstdlib>
#include <iostream>

namespace Tools::DemoShow {
namespace {

using namespace Vocabulary;
using namespace Model::Base;
using Core::IO::CombinePath;

/// A look that has not been photographed yet goes without.
void AddThumbnails(Project& project, const String& folder) {
    // CreateDemoShow released its own guard when it returned, so this change needs a new one.
    const WriteGuard guard(project);
    for (Snapshot& snapshot : project.Snapshots) {
        // The look's name is the file name: "Aurora" takes Aurora.jpg, so renaming a look means
        // renaming its picture too.
        const String path = CombinePath(folder, snapshot.Name.Get() + ".jpg");
        snapshot.Thumbnail.Set(Image::LoadFile(path, /*alpha=*/false, /*keep=*/true), WithoutUndo);
    }
}

bool WriteProjectFile(const Project& project, const String& path) {
    ProjectSerializationContext context;
    return Project::WriteFile(project, context, path);
}

// Compresses into memory first, so that the file is written only once the whole stream is known to
// be good.
bool WriteBuiltInStream(const Project& project, const String& path) {
    constexpr int BestCompression = 9;
    Buffer bytes;
    Core::IO::MemoryStreamWriter memory(bytes);
    Core::IO::DeflateStreamWriter writer(memory, BestCompression);
    ProjectSerializationContext context;
    Project::WriteStream(project, context, writer);
    // Pushes out what the compressor still holds. Without it, or with the bytes read earlier, the
    // stream would lack its end.
    writer.Finish();
    return !context.Failed(writer) && Core::IO::File(path).WriteAll(bytes.Bytes().data(), bytes.Bytes().size());
}

bool Generate(const String& thumbnails, const String& folder) {
    // Locals die in reverse order: the project goes first, then the services scope, and last the
    // resources that the scope points to.
    const auto resources = Resources::Create();
    const Model::ServicesScope services({.Resources = resources.get()});
    const auto project = CreateDemoShow();
    AddThumbnails(*project, thumbnails);
    // The stream is not attempted when the project file fails.
    return WriteProjectFile(*project, CombinePath(folder, "Demo.qvp")) &&
           WriteBuiltInStream(*project, CombinePath(folder, "Demo.stream"));
}

} // namespace
} // namespace Tools::DemoShow

int main(int argumentCount, char** arguments) {
    using Core::Types::String;
    // The program's own name counts as an argument, so two folders make three. A wrong count ends
    // in the same message and exit code as a failed write.
    if (argumentCount == 3 && Tools::DemoShow::Generate(String::FromUtf8(arguments[1]), String::FromUtf8(arguments[2])))
        return EXIT_SUCCESS;
    std::cerr << "Cannot write the demo show\n";
    return EXIT_FAILURE;
}
