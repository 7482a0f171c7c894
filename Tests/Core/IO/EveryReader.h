/*
 * Runs one check against the same bytes from three sources, so that the readers are held to one
 * behaviour. A check that must allow for a difference asks for the reader's type, as IsBuffered
 * does.
 */
#pragma once

#include "Core/IO/DeflateStreamWriter.h"
#include "Core/IO/File.h"
#include "Core/IO/FileStreamReader.h"
#include "Core/IO/InflateStreamReader.h"
#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/OutsideTools.h"

#include <gtest/gtest.h>

namespace Core::IO {

using Tests::ByteBuilder;
using Tests::ByteVector;
using Tests::Hex;
using Tests::ToVector;

inline bool IsBuffered(const StreamReader& reader) {
    return dynamic_cast<const BufferedStreamReader*>(&reader) != nullptr;
}

/// Lets `check` read the bytes from memory, from a file and through an inflater.
inline void WithEveryReader(ByteSpan bytes, const std::function<void(StreamReader&)>& check) {
    // The reader is a temporary that lives until the call ends, so `check` must not keep a
    // reference to it.
    const auto run = [&](const char* name, StreamReader&& reader) {
        SCOPED_TRACE(name);
        check(reader);
    };
    run("memory", MemoryStreamReader(bytes));

    // Declared before `file`, so the folder is destroyed after it.
    const Tests::TemporaryFolder folder;
    Tests::WriteFile(folder.Path() / "data", bytes);
    File file(Tests::PathString(folder.Path() / "data"));
    run("file", FileStreamReader(file));

    Buffer packed;
    MemoryStreamWriter target(packed);
    DeflateStreamWriter deflater(target, 6);
    deflater.WriteArray(bytes);
    // Must come before `packed` is read, as it writes out the rest of the stream.
    deflater.Finish();
    MemoryStreamReader source(packed.Bytes());
    run("inflater", InflateStreamReader(source));
}

/// The bytes 0 to 255, over and over.
inline ByteVector CountingBytes(std::size_t size) {
    ByteVector bytes(size);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

} // namespace Core::IO
