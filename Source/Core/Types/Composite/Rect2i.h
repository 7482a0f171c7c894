#pragma once

#include "Core/Types/Composite/Vector2i.h"

namespace Core::Types::Composite {

/// A rectangle of pixels that includes its right and bottom edges. It starts empty.
struct Rect2i {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool Valid = false; ///< False for an empty rectangle, whose edges mean nothing.

    constexpr Rect2i() = default;
    constexpr Rect2i(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, bool valid = true)
        : Left(left), Top(top), Right(right), Bottom(bottom), Valid(valid) {}

    static constexpr Rect2i FromSize(Vector2i position, Vector2i size) {
        return {position.x, position.y, position.x + size.x - 1, position.y + size.y - 1};
    }

    constexpr std::int32_t GetWidth() const { return Valid ? Right - Left + 1 : 0; }
    constexpr std::int32_t GetHeight() const { return Valid ? Bottom - Top + 1 : 0; }
    constexpr Vector2i GetPosition() const { return {Left, Top}; }
    constexpr Vector2i GetSize() const { return {GetWidth(), GetHeight()}; }

    constexpr bool Contains(Vector2i point) const {
        return Valid && point.x >= Left && point.x <= Right && point.y >= Top && point.y <= Bottom;
    }

    constexpr bool operator==(const Rect2i&) const = default;
};

} // namespace Core::Types::Composite
