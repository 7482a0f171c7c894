#include "Core/IO/DeflateStreamWriter.h"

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
    m_zlib->next_in = const_cast<Bytef*>(bytes.data()); // zlib only reads it.
    m_zlib->avail_in = static_cast<uInt>(bytes.size());
    Compress(Z_NO_FLUSH);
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
