/*
 * Compares reading about four million u32 values one by one through the inflate reader with a
 * single zlib call that unpacks the same data. Both work on one buffer packed in advance, and the
 * best of seven runs counts for each.
 */
#include "Benchmarks/Support/Figures.h"
#include "Core/IO/DeflateStreamWriter.h"
#include "Core/IO/InflateStreamReader.h"
#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"

#include <zlib.h>

#include <random>

namespace Core::IO {
namespace {

constexpr std::size_t ValueCount = 4 << 20;
constexpr int Runs = 7;

/// Indices that lie near their neighbours, as those of a project's meshes do.
Buffer CompressedIndices() {
    constexpr int ProjectCompressionLevel = 2;

    Buffer packed;
    MemoryStreamWriter target(packed);
    DeflateStreamWriter writer(target, ProjectCompressionLevel);
    std::minstd_rand random;
    // The generator has its default seed, so every run packs the same values. Index 600, for
    // example, gives a value from 100 to 163.
    for (std::size_t index = 0; index < ValueCount; ++index)
        writer.WriteCount(index / 6 + random() % 64);
    writer.Finish();
    return packed;
}

void ReadValues(ByteSpan packed) {
    MemoryStreamReader source(packed);
    InflateStreamReader reader(source);
    std::uint32_t sum = 0;
    for (std::size_t index = 0; index < ValueCount; ++index)
        sum += reader.ReadUInt32();
    // Keeps the sum in use, so that the compiler cannot drop the reads.
    benchmark::DoNotOptimize(sum);
}

} // namespace

LUMARET_BENCHMARK(core, InflateReader) {
    using Benchmarks::BestOf;
    using Benchmarks::Milliseconds;

    const Buffer packed = CompressedIndices();
    std::vector<Bytef> content(ValueCount * sizeof(std::uint32_t));
    const auto inflateAlone = [&] {
        // Set anew for each run, because uncompress overwrites it with the unpacked size.
        uLongf size = content.size();
        uncompress(content.data(), &size, packed.Data(), packed.Length());
    };

    const double zlib = BestOf(Runs, [&] { return Milliseconds(inflateAlone); });
    const double reader = BestOf(Runs, [&] { return Milliseconds([&] { ReadValues(packed.Bytes()); }); });
    Benchmarks::AtMost("u32 values through the inflate reader, against zlib alone", reader / zlib, 1.5);
}

} // namespace Core::IO
