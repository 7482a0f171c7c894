#pragma once

#include "Tests/Support/ByteBuilder.h"

#include <functional>

// Small inputs that unpack to gigabytes, and a child process with little memory in which to read them.

namespace Tests {

/// A zlib stream laid down piece by piece, in which a run of one byte takes about a thousandth of what it holds.
class ZlibStream {
public:
    ZlibStream& Put(Core::IO::ByteSpan bytes);
    ZlibStream& Fill(std::uint8_t filler, std::uint64_t count);
    /// The stream, ended by `tail` and the checksum of all that was laid down.
    ByteVector Finish(Core::IO::ByteSpan tail = {});

private:
    ByteVector m_stream{0x78, 0xDA};
    std::uint32_t m_checksum = 1;
};

/// A zlib stream of `head`, then `count` bytes of `filler`, then `tail`. It takes about a thousandth of what it holds
/// and is made in a moment: one run of the filler is compressed, and laid down as often as the count asks.
ByteVector PackWithFiller(Core::IO::ByteSpan head, std::uint8_t filler, std::uint64_t count,
                          Core::IO::ByteSpan tail = {});

/// `bytes` packed with zlib's best compression. A stream of a filler packs again to a thousandth.
ByteVector Pack(Core::IO::ByteSpan bytes);

/// A PNG of `width` x `height` black pixels of 8-bit RGBA, with its rows packed as by `PackWithFiller`.
ByteVector BlankPng(std::uint32_t width, std::uint32_t height);

/// What `RunWithinMemory` gives when the child's peak of resident memory grew by more than it was allowed to.
inline constexpr int GrewTooLarge = 99;

/// Runs `work` in a child process whose address space may grow by 8 GiB, and gives its exit code, `GrewTooLarge`, or
/// 128 plus the number of the signal that ended it. Under the address sanitizer, which reserves terabytes of address
/// space for itself, the child runs without that limit. The thread sanitizer takes a fork of a program with threads for
/// a fault, and its shadow multiplies what memory costs, so under it `work` runs in this process and is not measured.
int RunWithinMemory(std::size_t peakGrowth, const std::function<int()>& work);

} // namespace Tests
