/*
 * Builds, finishes and copies triangle geometry held in parallel arrays, three entries for each
 * triangle, which the blocks divide into consecutive runs. Triangles are appended corner by corner
 * while the last block counts them. `Finish` then hashes the result, merges blocks of equal
 * material, and derives bounds and edge indices. A block does not store where it begins: that is
 * the sum of the counts before it, so block order and triangle order must change together.
 */
#include "Model/Base/Bodies/BodyModel.h"

#include "Core/Imaging/Image.h"
#include "Core/Types/Composite/Box3f.h"
#include "Core/Types/Hash.h"
#include "Model/Base/Bodies/ImageStore.h"

#include <algorithm>
#include <compare>
#include <tuple>

namespace Model::Base {
namespace {

constexpr std::uint32_t EmptyModelHash = 0xDDE5BD23;

/// A block and where its triangles start.
struct PolygonBlockInfo {
    const BodyModel::PolygonBlock* Block;
    std::size_t FirstTriangle;
};

/// The colour as the number that is hashed and sorted by, with blue in the highest byte and alpha in the lowest.
std::uint32_t BlockColorKey(const Color& color) {
    // Blue 1, green 2, red 3 and alpha 4 give 0x01020304.
    return std::uint32_t{color.Blue} << 24 | std::uint32_t{color.Green} << 16 | std::uint32_t{color.Red} << 8 |
           color.Alpha;
}

// Orders by texture, then colour, then finish, with untextured blocks first. The triangle count
// takes no part, so blocks of different length can still be equal and merge.
std::weak_ordering CompareBlockMaterials(const PolygonBlockInfo& first, const PolygonBlockInfo& second) {
    const BodyModel::PolygonBlock& a = *first.Block;
    const BodyModel::PolygonBlock& b = *second.Block;
    const auto look = [](const BodyModel::PolygonBlock& block) {
        return std::tuple(block.Texture.IsSet(), block.GetTextureId(), BlockColorKey(block.Color));
    };
    if (const auto order = look(a) <=> look(b); order != 0)
        return order;
    // A file can hold NaN, which the built-in comparison would leave unordered.
    if (const auto order = std::weak_order(a.Smoothness, b.Smoothness); order != 0)
        return order;
    return std::weak_order(a.Metallic, b.Metallic);
}

bool HaveEqualMaterials(const PolygonBlockInfo& first, const PolygonBlockInfo& second) {
    return CompareBlockMaterials(first, second) == 0;
}

} // namespace

Uuid BodyModel::PolygonBlock::GetTextureId() const {
    return Texture ? Texture->GetId() : Uuid();
}

BodyModel::Triangle BodyModel::GetTriangle(std::size_t index) const {
    assert(index < GetTriangleCount());
    Triangle triangle;
    for (std::size_t corner = 0; corner < 3; ++corner) {
        const std::size_t at = 3 * index + corner;
        triangle.Polygon.Vertices[corner] = Positions[at];
        triangle.Polygon.Normals[corner] = Normals[at];
        triangle.TextureCoordinates[corner] = TextureCoordinates[at];
        // Each flag must be 0 or 1, as a larger one would spill into a neighbour's bit. Flags 1,
        // 0, 1 give 0b101.
        triangle.EdgeBits |= static_cast<std::uint8_t>(EdgeFlags[at] << corner);
    }
    return triangle;
}

void BodyModel::AddTriangle(const Triangle& triangle, Ref<ImageStoredImage> texture) {
    const auto hasThisTexture = [&](const PolygonBlock& block) {
        return texture ? block.Texture && block.GetTextureId() == texture->GetId() : !block.Texture;
    };
    // Only the last block can grow, since its run ends where the arrays end. Its colour is not
    // compared.
    if (PolygonBlocks.empty() || !hasThisTexture(PolygonBlocks.back()))
        PolygonBlocks.emplace_back().Texture = std::move(texture);
    ++PolygonBlocks.back().TriangleCount;
    AppendCorners(triangle);
}

void BodyModel::AppendCorners(const Triangle& triangle) {
    for (std::size_t corner = 0; corner < 3; ++corner) {
        Positions.push_back(triangle.Polygon.Vertices[corner]);
        Normals.push_back(triangle.Polygon.Normals[corner]);
        TextureCoordinates.push_back(triangle.TextureCoordinates[corner]);
        EdgeFlags.push_back(triangle.EdgeBits >> corner & 1);
    }
}

void BodyModel::AppendTriangles(const BodyModel& source, std::size_t first, std::size_t count) {
    for (std::size_t index = first; index < first + count; ++index)
        AppendCorners(source.GetTriangle(index));
}

void BodyModel::Finish() {
    // The hash comes first because it names the content as built, before merging reorders it.
    // `CurrentHash` starts out equal and changes only if blocks merge. The edge indices must
    // follow the merge, which moves corners.
    Hash = CurrentHash = ComputeHash();
    ConsolidateBlocks();
    ComputeBounds();
    BuildEdgeIndices();
}

std::uint32_t BodyModel::ComputeHash() const {
    using Core::Types::SuperFastHashAccumulate;

    std::uint32_t hash = EmptyModelHash;
    for (const PolygonBlock& block : PolygonBlocks) {
        SuperFastHashAccumulate(hash, BlockColorKey(block.Color));
        SuperFastHashAccumulate(hash, block.GetTextureId().ToBytes());
        SuperFastHashAccumulate(hash, block.TriangleCount);
    }
    const auto accumulate = [&](const auto& array) {
        // The raw bytes are hashed, so the memory layout of the vectors and of `Line` is part of
        // the value, as is the order of the calls below.
        SuperFastHashAccumulate(hash, array.data(), std::span(array).size_bytes());
    };
    accumulate(Positions);
    accumulate(Normals);
    accumulate(TextureCoordinates);
    accumulate(EdgeFlags);
    accumulate(Lines);
    return hash;
}

void BodyModel::ConsolidateBlocks() {
    std::vector<PolygonBlockInfo> sorted;
    std::size_t firstTriangle = 0;
    for (const PolygonBlock& block : PolygonBlocks) {
        sorted.push_back({&block, firstTriangle});
        firstTriangle += block.TriangleCount;
    }
    // Stable, so that runs of one material keep their order and the merged hash is repeatable.
    // Blocks A, B, A of 4, 2 and 3 triangles start at 0, 4 and 6; if A sorts before B, they become
    // A with 7 and B with 2.
    std::ranges::stable_sort(sorted, [](const auto& a, const auto& b) { return CompareBlockMaterials(a, b) < 0; });
    // Without equal neighbours the sorted order is dropped, and the model keeps its blocks as
    // built.
    if (std::ranges::adjacent_find(sorted, HaveEqualMaterials) == sorted.end())
        return;

    // Built aside, because `sorted` points into the old blocks and the old arrays are still being
    // read.
    BodyModel merged;
    const PolygonBlockInfo* previous = nullptr;
    for (const PolygonBlockInfo& info : sorted) {
        if (previous && HaveEqualMaterials(*previous, info))
            merged.PolygonBlocks.back().TriangleCount += info.Block->TriangleCount;
        else
            merged.PolygonBlocks.push_back(*info.Block);
        merged.AppendTriangles(*this, info.FirstTriangle, info.Block->TriangleCount);
        previous = &info;
    }
    PolygonBlocks = std::move(merged.PolygonBlocks);
    Positions = std::move(merged.Positions);
    Normals = std::move(merged.Normals);
    TextureCoordinates = std::move(merged.TextureCoordinates);
    EdgeFlags = std::move(merged.EdgeFlags);
    CurrentHash = ComputeHash();
}

void BodyModel::ComputeBounds() {
    Core::Types::Composite::Box3f bounds;
    for (const Vector3f& position : Positions)
        bounds.Add(position);
    for (const Line& line : Lines) {
        bounds.Add(line.Start);
        bounds.Add(line.End);
    }
    Center = bounds.GetCenter();
    // A sphere of this radius about the centre holds every point. A box of 2 by 2 by 1 has a
    // diagonal of 3 and so a radius of 1.5.
    Radius = 0.5f * bounds.GetSize().Length();
}

void BodyModel::BuildEdgeIndices() {
    assert(EdgeFlags.size() == Positions.size());
    EdgeIndices.clear();
    for (std::uint32_t corner = 0; corner < EdgeFlags.size(); ++corner) {
        if (EdgeFlags[corner]) {
            EdgeIndices.push_back(corner);
            // The last corner of a triangle joins back to its first: corner 4 pairs with 5, and
            // corner 5 with 3.
            EdgeIndices.push_back(corner % 3 == 2 ? corner - 2 : corner + 1);
        }
    }
}

Ref<BodyModel> BodyModel::Clone(Project* project) const {
    const Ref<BodyModel> copy = MakeRef<BodyModel>(*this);
    // Smoothness and metallic are not named here and so fall back to their defaults. The hashes,
    // copied with the model, do not cover them.
    for (PolygonBlock& block : copy->PolygonBlocks)
        block = {.Color = block.Color,
                 .Texture = ImageStoredImage::Rebind(block.Texture, ImageStore::Of(project)),
                 .TriangleCount = block.TriangleCount};
    return copy;
}

Ref<BodyModel> BodyModel::ExtractBlock(std::size_t blockIndex) const {
    assert(blockIndex < PolygonBlocks.size());
    // Counts of 5, 1 and 4 put block 2 at triangle 6.
    std::size_t first = 0;
    for (const PolygonBlock& earlier : std::span(PolygonBlocks).first(blockIndex))
        first += earlier.TriangleCount;
    const std::uint32_t count = PolygonBlocks[blockIndex].TriangleCount;

    const Ref<BodyModel> part = MakeRef<BodyModel>();
    part->PolygonBlocks.emplace_back().TriangleCount = count;
    part->AppendTriangles(*this, first, count);
    part->Finish();
    return part;
}

} // namespace Model::Base
