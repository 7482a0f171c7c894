#pragma once

#include "Model/Base/Bodies/BodyModelBuilder.h"

// What the wizards' shapes are drawn with. Texture coordinates are lengths, in metres.

namespace Model::Wizards {

/// The edge bits of a triangle that is half of a quad: all but the diagonal, which is its third edge.
inline constexpr std::uint8_t HalfQuadEdges = 0b011;
inline constexpr std::uint8_t FirstEdge = 0b001;
inline constexpr std::uint8_t AllTriangleEdges = 0b111;
inline constexpr std::uint8_t NoEdges = 0;

/// Gives a face the texture coordinates of its corners as seen along one axis.
using FaceView = Vector2f (*)(const Vector3f&);

// clang-format off
inline Vector2f FromAbove(const Vector3f& point) { return {point.x, -point.z}; }
inline Vector2f FromBelow(const Vector3f& point) { return {point.x, point.z}; }
inline Vector2f FromFront(const Vector3f& point) { return {point.x, point.y}; }
inline Vector2f FromBack(const Vector3f& point) { return {-point.x, point.y}; }
inline Vector2f FromLeft(const Vector3f& point) { return {point.z, point.y}; }
inline Vector2f FromRight(const Vector3f& point) { return {-point.z, point.y}; }
// clang-format on

void AddViewedQuad(Base::BodyModelBuilder& builder, const std::array<Vector3f, 4>& corners, FaceView view,
                   std::uint8_t edgeBits = Base::BodyModelBuilder::AllQuadEdges);

/// A corner of a curved surface.
struct SmoothCorner {
    Vector3f Position;
    Vector3f Normal;
    Vector2f TextureCoordinate;
};

/// The triangles 0-1-2 and 2-3-0, each with its own edge bits.
void AddSmoothQuad(Base::BodyModelBuilder& builder, const std::array<SmoothCorner, 4>& corners,
                   std::uint8_t firstEdgeBits = HalfQuadEdges, std::uint8_t secondEdgeBits = HalfQuadEdges);

/// Leaves the builder's transformation as the identity.
void AddBoxAt(Base::BodyModelBuilder& builder, const Vector3f& center, const Vector3f& size);

} // namespace Model::Wizards
