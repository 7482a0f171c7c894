#pragma once

#include "Core/Imaging/Image.h"
#include "Platform/Video/Source.h"

/// Each converter fills `target` from a picture of the same size, which may be odd. The alpha bytes mean nothing
/// afterwards. YUV is read as BT.601 in studio range.
namespace Core::Imaging::Video {

void ConvertRgb32(Image& target, const Platform::Video::Picture& source);
void ConvertRgb24(Image& target, const Platform::Video::Picture& source);
void ConvertYuy2(Image& target, const Platform::Video::Picture& source);
void ConvertNv12(Image& target, const Platform::Video::Picture& source);

/// Calls the converter for the picture's format.
void Convert(Image& target, const Platform::Video::Picture& source);

} // namespace Core::Imaging::Video
