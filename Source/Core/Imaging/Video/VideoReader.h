#pragma once

#include "Core/Imaging/Video/SourceReader.h"

namespace Core::Imaging::Video {

/// An open media file. Nothing is decoded until its reader is started.
class VideoReader {
public:
    /// Null when there is no such file, or it holds no video that can be decoded.
    static std::unique_ptr<VideoReader> Create(const String& path);

    explicit VideoReader(std::unique_ptr<SourceReader> reader) : m_reader(std::move(reader)) {}

    SourceReader& Reader() { return *m_reader; }

private:
    std::unique_ptr<SourceReader> m_reader;
};

} // namespace Core::Imaging::Video
