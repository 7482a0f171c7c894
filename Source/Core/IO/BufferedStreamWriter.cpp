/*
 * Collects bytes in one block and hands it to the sink as soon as it is exactly full, or earlier
 * on a flush.
 */
#include "Core/IO/BufferedStreamWriter.h"

#include <algorithm>

namespace Core::IO {

BufferedStreamWriter::BufferedStreamWriter() {
    m_held.reserve(BufferSize);
}

bool BufferedStreamWriter::WriteBytes(ByteSpan bytes) {
    while (!bytes.empty()) {
        const ByteSpan piece = bytes.first(std::min(bytes.size(), BufferSize - m_held.size()));
        m_held.insert(m_held.end(), piece.begin(), piece.end());
        bytes = bytes.subspan(piece.size());
        // A failed flush must end the loop, because the full block stays held and each further
        // piece would be empty.
        if (m_held.size() == BufferSize && !FlushBuffer())
            return false;
    }
    return true;
}

bool BufferedStreamWriter::FlushBuffer() {
    if (HasError() || (!m_held.empty() && !WriteSink(m_held))) {
        SetError();
        return false;
    }
    m_held.clear();
    return true;
}

} // namespace Core::IO
