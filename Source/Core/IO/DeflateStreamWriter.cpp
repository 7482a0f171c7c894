#include "Core/IO/DeflateStreamWriter.h"

#include "Core/IO/InflateStreamReader.h"
#include "Core/Log.h"

#include <zlib.h>

namespace Core::IO {

DeflateStreamWriter::DeflateStreamWriter(StreamWriter& target, int level)
    : m_target(target), m_zlib(std::make_unique<z_stream>()), m_output(BufferSize) {
    if (deflateInit(m_zlib.get(), level) != Z_OK)
        SetError();
}

DeflateStreamWriter::~DeflateStreamWriter() {
    deflateEnd(m_zlib.get());
}

bool DeflateStreamWriter::HasError() const {
    return BufferedStreamWriter::HasError() || m_target.HasError();
}

void DeflateStreamWriter::Finish() {
    if (m_finished || !FlushBuffer())
        return;
    Compress(Z_FINISH);
    m_finished = true;
    m_target.Flush();
}

bool DeflateStreamWriter::WriteBytes(ByteSpan bytes) {
    return !m_finished && BufferedStreamWriter::WriteBytes(bytes);
}

bool DeflateStreamWriter::WriteSink(ByteSpan bytes) {
    z_stream& zlib = *m_zlib;
    zlib.next_in = const_cast<Bytef*>(bytes.data()); // zlib only reads it.
    zlib.avail_in = static_cast<uInt>(bytes.size());
    Compress(Z_NO_FLUSH);
    // A reader tests its limits at other points of the content than these. What zlib holds back has not yet counted
    // among the packed bytes here, so the ratio seen here is never below the one that a reader meets at this point,
    // and up to the next test it can rise only by the one block that comes in between, which past half the grace is a
    // small part of the content: three quarters of the reader's ratio and half of its grace leave room for both.
    constexpr std::uint64_t Ratio = InflateStreamReader::MaximumRatio * 3 / 4,
                            Grace = InflateStreamReader::RatioGrace / 2;
    if (InflateStreamReader::PassesLimit(zlib.total_in, zlib.total_out, Ratio, Grace)) {
        Log::Error("A zlib stream is refused at {0} bytes of content packed into {1}, which a reader might not take: "
                   "it may hold {2} bytes in all, and {3} times its packed bytes past the first {4}",
                   zlib.total_in, zlib.total_out, InflateStreamReader::MaximumContentSize, Ratio, Grace);
        return false;
    }
    return !HasError();
}

void DeflateStreamWriter::Compress(int flush) {
    z_stream& zlib = *m_zlib;
    do {
        zlib.next_out = m_output.data();
        zlib.avail_out = static_cast<uInt>(m_output.size());
        deflate(&zlib, flush);
    } while (m_target.Write(m_output.data(), m_output.size() - zlib.avail_out) && zlib.avail_out == 0);
}

} // namespace Core::IO
