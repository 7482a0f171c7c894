#pragma once

#include <array>
#include <cassert>
#include <compare>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace UI::Gx {

/// How the vertices of a buffer are laid out. A plain value: declare one `constexpr` beside its vertex record.
class VertexLayout {
public:
    /// Each is the `location` of the vertex shader's input. One that a layout lacks reads as (0, 0, 0, 1).
    enum class Semantics : std::uint8_t {
        Position = 0,
        Normal = 1,
        SecondPoint = Normal,
        TextureCoordinate = 2,
        Extra = 3,
        Color = 4,
        Identifier = 5,
    };

    enum class Formats : std::uint8_t {
        Float1 = 1,
        Float2,
        Float3,
        Float4,
        Color8,    ///< 0xAARRGGBB, read as red, green, blue and alpha in 0..1.
        Unsigned2, ///< Read as a `uvec2`.
    };

    struct Element {
        Semantics Semantic;
        Formats Format;
        std::uint16_t Offset;

        constexpr auto operator<=>(const Element&) const = default;
    };

    constexpr VertexLayout() = default;

    constexpr VertexLayout(std::uint32_t stride, std::initializer_list<Element> elements) : m_stride(stride) {
        assert(elements.size() <= m_elements.size());
        for (const Element& element : elements)
            m_elements[m_count++] = element;
    }

    constexpr std::uint32_t Stride() const { return m_stride; }
    constexpr std::span<const Element> Elements() const { return {m_elements.data(), m_count}; }

    constexpr auto operator<=>(const VertexLayout&) const = default;

private:
    std::uint32_t m_stride = 0;
    std::uint32_t m_count = 0;
    std::array<Element, 6> m_elements{};
};

/// Three floats a vertex.
inline constexpr VertexLayout PositionLayout{12,
                                             {{VertexLayout::Semantics::Position, VertexLayout::Formats::Float3, 0}}};

/// A point and the other end of its line. A line from A to B is {A, B}, {B, A}, {B, A}, {B, A}, {A, B}, {A, B}.
inline constexpr VertexLayout WideLineLayout{
    24,
    {{VertexLayout::Semantics::Position, VertexLayout::Formats::Float3, 0},
     {VertexLayout::Semantics::SecondPoint, VertexLayout::Formats::Float3, 12}}};

} // namespace UI::Gx
