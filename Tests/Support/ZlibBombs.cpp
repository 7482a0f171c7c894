/*
 * Builds small deflate streams and PNGs that unpack to huge sizes, and runs work in a forked child
 * whose memory peak is measured. A stream starts with its two header bytes, then takes raw deflate
 * blocks that do not depend on one another, while a running Adler-32 covers the unpacked bytes.
 * Finish adds the closing block and writes that checksum after it. Since the blocks are
 * independent, one compressed run can be copied again and again without being compressed anew, and
 * BlankPng wraps such a stream in an image.
 */
#include "Tests/Support/ZlibBombs.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace Tests {
namespace {

using Core::IO::ByteSpan;

// GCC says which sanitizer it builds with by a macro, clang by __has_feature.
#if defined(__has_feature)
#define LUMARET_HAS_FEATURE(feature) __has_feature(feature)
#else
// Without `__has_feature` the checks below become 0 and still parse.
#define LUMARET_HAS_FEATURE(feature) 0
#endif

#if defined(__SANITIZE_ADDRESS__) || LUMARET_HAS_FEATURE(address_sanitizer)
constexpr bool AddressSanitized = true;
#else
constexpr bool AddressSanitized = false;
#endif

#if defined(__SANITIZE_THREAD__) || LUMARET_HAS_FEATURE(thread_sanitizer)
constexpr bool ThreadSanitized = true;
#else
constexpr bool ThreadSanitized = false;
#endif

#undef LUMARET_HAS_FEATURE

// Fill compresses one run of this length, 1 MiB, and copies the result; what is left over is
// shorter than a run.
constexpr std::size_t FillerRun = std::size_t{1} << 20;
constexpr int BestCompression = 9;
// Negative window bits tell zlib to write neither header nor checksum, since ZlibStream supplies
// both itself.
constexpr int RawDeflate = -15;

/// Raw deflate blocks of `bytes` that end on a byte, refer to nothing before them and leave the stream open unless
/// `last`, so that they may follow any such blocks.
ByteVector DeflateBlocks(ByteSpan bytes, bool last) {
    z_stream zlib{};
    deflateInit2(&zlib, BestCompression, Z_DEFLATED, RawDeflate, 9, Z_DEFAULT_STRATEGY);
    // The spare bytes leave room for the empty stored block that a full flush appends.
    ByteVector blocks(deflateBound(&zlib, bytes.size()) + 16);
    zlib.next_in = const_cast<Bytef*>(bytes.data());
    zlib.avail_in = static_cast<uInt>(bytes.size());
    zlib.next_out = blocks.data();
    zlib.avail_out = static_cast<uInt>(blocks.size());
    // A full flush pads to a whole byte and forgets the window, so a copy of these blocks decodes
    // the same wherever it lands. Z_FINISH instead marks the last block as final.
    deflate(&zlib, last ? Z_FINISH : Z_FULL_FLUSH);
    blocks.resize(blocks.size() - zlib.avail_out);
    deflateEnd(&zlib);
    return blocks;
}

void Append(ByteVector& to, ByteSpan bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

void AppendU32BE(ByteVector& to, std::uint32_t value) {
    // The highest byte goes first: 258 becomes 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8)
        to.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendPngChunk(ByteVector& png, const char* type, ByteSpan data) {
    AppendU32BE(png, static_cast<std::uint32_t>(data.size()));
    // Taken after the length, because a PNG chunk's CRC covers its type and data but not its
    // length.
    const std::size_t start = png.size();
    Append(png, {reinterpret_cast<const std::uint8_t*>(type), 4});
    Append(png, data);
    AppendU32BE(png, static_cast<std::uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

/// A line of /proc/self/status in bytes, such as the peak of resident memory "VmHWM".
std::size_t MemoryFigure(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        std::size_t kilobytes = 0;
        // Words that are not the wanted key, values and units included, are read past as keys. A
        // name that is not found gives 0.
        if (key == name + ":" && status >> kilobytes)
            return kilobytes * 1024;
    }
    return 0;
}

} // namespace

ZlibStream& ZlibStream::Put(ByteSpan bytes) {
    // An empty piece is skipped, since its checksum could restart at 1 and lose the sum so far.
    if (!bytes.empty()) {
        Append(m_stream, DeflateBlocks(bytes, false));
        m_checksum = static_cast<std::uint32_t>(adler32(m_checksum, bytes.data(), static_cast<uInt>(bytes.size())));
    }
    return *this;
}

ZlibStream& ZlibStream::Fill(std::uint8_t filler, std::uint64_t count) {
    const ByteVector run(FillerRun, filler);
    const ByteVector packedRun = DeflateBlocks(run, false);
    // The run's checksum starts from the initial value, not from the stream's, as adler32_combine
    // joins two sums that were each made alone.
    const uLong runChecksum = adler32(adler32(0, nullptr, 0), run.data(), static_cast<uInt>(run.size()));
    // For a count of 2.5 MiB this copies the packed run twice and leaves 524288 bytes to Put.
    for (; count >= FillerRun; count -= FillerRun) {
        Append(m_stream, packedRun);
        m_checksum = static_cast<std::uint32_t>(adler32_combine(m_checksum, runChecksum, FillerRun));
    }
    return Put(ByteSpan(run).first(static_cast<std::size_t>(count)));
}

ByteVector ZlibStream::Finish(ByteSpan tail) {
    // Works on a copy, so the stream can still be extended or finished again with another tail.
    ByteVector stream = m_stream;
    Append(stream, DeflateBlocks(tail, true));
    // zlib takes a checksum of no bytes at all as a request for the initial one.
    const uLong checksum = tail.empty() ? m_checksum : adler32(m_checksum, tail.data(), static_cast<uInt>(tail.size()));
    AppendU32BE(stream, static_cast<std::uint32_t>(checksum));
    return stream;
}

ByteVector PackWithFiller(ByteSpan head, std::uint8_t filler, std::uint64_t count, ByteSpan tail) {
    return ZlibStream().Put(head).Fill(filler, count).Finish(tail);
}

ByteVector Pack(ByteSpan bytes) {
    // On the way in `size` is the room in the buffer, on the way out the length that was written.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    ByteVector packed(size);
    compress2(packed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), BestCompression);
    packed.resize(size);
    return packed;
}

ByteVector BlankPng(std::uint32_t width, std::uint32_t height) {
    constexpr std::uint8_t BitDepth = 8, Rgba = 6;
    ByteVector png = Hex("89 50 4E 47 0D 0A 1A 0A");
    ByteVector header;
    AppendU32BE(header, width);
    AppendU32BE(header, height);
    // The three zeros are the compression, filter and interlace methods.
    Append(header, std::array<std::uint8_t, 5>{BitDepth, Rgba, 0, 0, 0});
    AppendPngChunk(png, "IHDR", header);
    // Each row is a filter byte of 0 and four zero bytes a pixel.
    AppendPngChunk(png, "IDAT", PackWithFiller({}, 0, std::uint64_t{height} * (std::uint64_t{width} * 4 + 1)));
    AppendPngChunk(png, "IEND", {});
    return png;
}

int RunWithinMemory(std::size_t peakGrowth, const std::function<int()>& work) {
    constexpr std::size_t AddressSpaceGrowth = std::size_t{8} << 30;
    if (ThreadSanitized)
        return work();
    // Text still buffered would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (!AddressSanitized) {
            // The limit counts the whole address space, so what the child already maps is added to
            // the growth.
            const rlimit limit{MemoryFigure("VmSize") + AddressSpaceGrowth, RLIM_INFINITY};
            setrlimit(RLIMIT_AS, &limit);
        }
        // The peak never falls, so memory that `work` has freed again still counts.
        const std::size_t peak = MemoryFigure("VmHWM");
        const int result = work();
        // Leaves without running the exit handlers and static destructors that the child inherited
        // from the parent.
        _exit(MemoryFigure("VmHWM") > peak + peakGrowth ? GrewTooLarge : result);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace Tests
