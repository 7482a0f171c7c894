/*
 * Opens a media file as a paused `SourceReader` in file mode, and passes on a failure to open as
 * null.
 */
#include "Core/Imaging/Video/VideoReader.h"

#include "Core/IO/Paths.h"

namespace Core::Imaging::Video {

std::unique_ptr<VideoReader> VideoReader::Create(const String& path) {
    auto reader =
        SourceReader::Create(Platform::Video::OpenFile(IO::ToSystemPath(path)), SourceReader::Modes::MediaFile);
    return reader ? std::make_unique<VideoReader>(std::move(reader)) : nullptr;
}

} // namespace Core::Imaging::Video
