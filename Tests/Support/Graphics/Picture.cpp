/*
 * Converts 8-bit images to float pixels, measures pictures by sum, count and bounds, and writes
 * them out as PNG files. The measurements work on the stored values as they are; only `Save`
 * consults `IsSrgb`, to decide whether the values must be encoded first.
 */
#include "Tests/Support/Graphics/Picture.h"

#include "Core/Imaging/Image.h"
#include "Core/Types/ColorSpaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace Tests {

using UI::Support::PixelRectangle;

Picture::Picture(const Image& image) : Picture(image.Width(), image.Height()) {
    IsSrgb = true;
    for (std::size_t index = 0; index < Pixels.size(); ++index) {
        const auto pixel = image.Pixels().subspan(index * Image::BytesPerPixel);
        // Scales bytes to the range from 0 to 1: 255 becomes 1 and 51 becomes 0.2.
        Pixels[index] = Vector4f(pixel[Image::Red], pixel[Image::Green], pixel[Image::Blue], pixel[Image::Alpha]) / 255;
    }
}

std::uint32_t Picture::ArgbAt(int x, int y) const {
    const Vector4f& pixel = At(x, y);
    return Color::FromUnit(pixel.x, pixel.y, pixel.z, pixel.w).ToArgb();
}

Vector4f Picture::Sum(const PixelRectangle& area) const {
    Vector4f sum;
    for (int y = area.Top; y < area.Bottom(); ++y) {
        // Adding up each row by itself keeps the partial sums smaller, so less is lost to float
        // rounding in a large area.
        Vector4f row;
        for (int x = area.Left; x < area.Right(); ++x)
            row += At(x, y);
        sum += row;
    }
    return sum;
}

int Picture::Count(const PixelTest& test) const {
    return static_cast<int>(std::ranges::count_if(Pixels, test));
}

PixelRectangle Picture::Bounds(const PixelTest& test) const {
    // The edges start inside out, so that the first hit sets them all and no hit leaves `right` at
    // 0. Right and bottom are exclusive: a single hit at (3, 5) gives left 3, top 5 and a size of
    // 1 by 1.
    int left = Width, top = Height, right = 0, bottom = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (!test(At(x, y)))
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    }
    return right > left ? PixelRectangle{left, top, right - left, bottom - top} : PixelRectangle{};
}

bool Picture::IsFinite() const {
    // One infinity or NaN spoils the sum of the four, and opposite infinities add up to NaN, so a
    // single check covers the pixel.
    return Count([](const Vector4f& pixel) { return !std::isfinite(pixel.x + pixel.y + pixel.z + pixel.w); }) == 0;
}

void Picture::Save(const std::string& name, float white) const {
    const char* folder = std::getenv("LUMARET_PICTURES");
    if (!folder)
        return;

    const Ref<Image> image = Image::Create(Width, Height, false);
    for (std::size_t index = 0; index < Pixels.size(); ++index) {
        // With a `white` of 4, a linear value of 4 becomes 1 before encoding and shows as full
        // white. Alpha is left out.
        const Vector3f shown = IsSrgb ? Pixels[index].Xyz() : Core::Types::LinearToSrgb(Pixels[index].Xyz() / white);
        const Color color = Color::FromUnit(shown.x, shown.y, shown.z);
        // Copies the bytes of the colour as they lie, so the layout of `Color` has to match a
        // pixel of the image.
        std::memcpy(&image->Pixels()[index * Image::BytesPerPixel], &color, sizeof(color));
    }
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(image->SaveFile(String::FromUtf8(std::string(folder) + "/" + name + ".png")));
}

} // namespace Tests
