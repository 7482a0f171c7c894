#pragma once

#include "Core/Imaging/Image.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/OutsideTools.h"

namespace Core::Imaging {

using Tests::ByteBuilder;
using Tests::ByteVector;
using Tests::Hex;
using Tests::ToVector;

/// The blue, green, red and alpha bytes; none for a null image.
inline ByteVector PixelsOf(const Ref<Image>& image) {
    return image ? ToVector(image->Pixels()) : ByteVector();
}

/// Smooth, and different in every channel and direction.
inline Ref<Image> Gradient(int width, int height, bool alpha) {
    const Ref<Image> image = Image::Create(width, height, alpha);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array pixel{3 * x, 4 * y, 250 - x - y, alpha ? 100 + x : 255};
            std::ranges::copy(pixel, &image->Row(y)[x * Image::BytesPerPixel]);
        }
    }
    return image;
}

} // namespace Core::Imaging
