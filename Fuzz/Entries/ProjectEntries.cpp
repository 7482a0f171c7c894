/*
 * Feeds the three ways in which a project can be read: the plain stream, the packed stream of a
 * built-in project, and the block tree. Each entry first takes the levels off the front of its
 * input, then reads a project from the rest, and passes what loads to UseLoadedProject. Input that
 * is too short or does not load ends the entry without a complaint.
 */
#include "Core/IO/Buffer.h"
#include "Core/IO/DeflateStreamWriter.h"
#include "Core/IO/InflateStreamReader.h"
#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Fuzz/Entries/Entries.h"
#include "Fuzz/Entries/Environment.h"
#include "Fuzz/Entries/LoadedProject.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"

#include <cstring>

namespace Fuzz {
namespace {

using Model::Base::Project;
using Model::Base::ProjectDeserializationContext;
using Model::Base::ProjectSerializationContext;

/// Stored bytes cost the least time, and the reader meets the same body.
constexpr int StoredLevel = 0;

/// The stream that a file of `version` holds around `body`.
Buffer WrapBody(std::uint32_t version, Input body) {
    Buffer stream;
    Core::IO::MemoryStreamWriter writer(stream);
    writer.WriteFields(false, version);
    // The header depends on the version: older streams have no text and flag here, and still older
    // ones have an uncompressed body. The order of the fields is the one in which the reader
    // expects them.
    if (version >= static_cast<std::uint32_t>(ProjectSerializationContext::FirstWithText))
        writer.WriteFields(String(u""), false);
    if (version >= static_cast<std::uint32_t>(ProjectSerializationContext::FirstCompressed)) {
        Core::IO::DeflateStreamWriter compressor(writer, StoredLevel);
        compressor.Write(body.data(), body.size());
        // The compressor has to finish before the stream is returned, or the end of the packed
        // body would be missing.
        compressor.Finish();
    } else {
        writer.Write(body.data(), body.size());
    }
    return stream;
}

} // namespace

void ReadProjectStream(Input input) {
    // The result is dropped; the call makes sure that the shared environment stands before a
    // project is read.
    Environment::Get();
    const auto levels = TakeLevels(input);
    std::uint32_t version = 0;
    if (!levels || input.size() < sizeof version)
        return;
    // Copied bytewise, as the input may lie at any address. The version stays outside the packed
    // body, where the fuzzer can change it directly.
    std::memcpy(&version, input.data(), sizeof version);
    const Buffer stream = WrapBody(version, input.subspan(sizeof version));

    ProjectDeserializationContext context;
    Core::IO::MemoryStreamReader reader(stream.Bytes());
    if (const auto project = Project::ReadStream(context, reader))
        UseLoadedProject(*project, *levels);
}

void ReadBuiltInProject(Input input) {
    Environment::Get();
    const auto levels = TakeLevels(input);
    if (!levels)
        return;
    ProjectDeserializationContext context;
    Core::IO::MemoryStreamReader packed(input);
    // Here the whole stream is packed, version included, so the header is read through the
    // inflating reader as well.
    Core::IO::InflateStreamReader reader(packed);
    if (const auto project = Project::ReadStream(context, reader))
        UseLoadedProject(*project, *levels);
}

void ReadProjectTree(Input input) {
    Environment::Get();
    const auto levels = TakeLevels(input);
    if (!levels || input.empty())
        return;
    // Only the lowest bit counts: 0 and 2 read a project, 1 and 3 an object file.
    const bool isObjectFile = (input[0] & 1) != 0;
    Core::IO::MemoryStreamReader reader(input.subspan(1));
    const Ref<BlockTree> root = BlockTree::Read(reader);
    if (!root)
        return;
    ProjectDeserializationContext context;
    if (const auto project = Project::ReadBlockTree(context, *root, isObjectFile))
        UseLoadedProject(*project, *levels);
}

} // namespace Fuzz
