/*
 * Unpacks a zlib stream straight into the buffered reader's destination, and refills its own input
 * block from the source whenever zlib has used it up. One flag stops the reading at the stream's
 * end, on an error or past a limit; the other records that zlib met a proper end.
 */
#include "Core/IO/InflateStreamReader.h"

#include "Core/Log.h"

#include <zlib.h>

namespace Core::IO {

InflateStreamReader::InflateStreamReader(StreamReader& source)
    : m_source(source),
      m_zlib(std::make_unique<z_stream>()),
      m_input(BufferSize),
      m_done(inflateInit(m_zlib.get()) != Z_OK) {}

InflateStreamReader::~InflateStreamReader() {
    inflateEnd(m_zlib.get());
}

bool InflateStreamReader::IsAtSoundEnd() {
    // Asking for one more byte makes zlib process the checksum, which it may not have reached when
    // it delivered the last content byte.
    std::uint8_t further = 0;
    return !HasError() && ReadSome(&further, 1) == 0 && m_isSound;
}

std::size_t InflateStreamReader::GetSourceRemaining() {
    return m_done ? 0 : UnknownSize;
}

std::size_t InflateStreamReader::ReadSource(std::span<std::uint8_t> destination) {
    z_stream& zlib = *m_zlib;
    zlib.next_out = destination.data();
    zlib.avail_out = static_cast<uInt>(destination.size());
    while (!m_done && zlib.avail_out != 0) {
        if (zlib.avail_in == 0) {
            zlib.next_in = m_input.data();
            zlib.avail_in = static_cast<uInt>(m_source.ReadSome(m_input.data(), m_input.size()));
        }
        // Z_BUF_ERROR says that the source has run dry. What came before is sound, unlike after any other error.
        const int result = inflate(&zlib, Z_NO_FLUSH);
        m_done = result != Z_OK;
        m_isSound = result == Z_STREAM_END;
        // Returning 0 also drops what this call had unpacked before the error.
        if (m_done && result != Z_STREAM_END && result != Z_BUF_ERROR)
            return 0;
        // As an example, 100,000,000 bytes from 249,999 packed ones are refused, because
        // 100,000,000 / 400 = 250,000 is more than were packed.
        if (PassesLimit(zlib.total_out, zlib.total_in)) {
            Log::Error(
                "A zlib stream is refused at {0} bytes of content from {1} packed ones: it may hold {2} bytes in "
                "all, and {3} times its packed bytes past the first {4}",
                zlib.total_out, zlib.total_in, MaximumContentSize, MaximumRatio, RatioGrace);
            m_done = true;
            m_isSound = false;
            return 0;
        }
    }
    return destination.size() - zlib.avail_out;
}

} // namespace Core::IO
