/*
 * Small models shared by the body tests: single triangles, rows of triangles split into blocks,
 * and boxes. Their positions are simple enough to work out bounds, hashes and corner indices by
 * hand.
 */
#pragma once

#include "Core/Imaging/Image.h"
#include "Model/Base/Bodies/BodyModelBuilder.h"

namespace Model::Base {

/// The triangle (x, 0, 0), (x + 1, 0, 0), (x, 1, 0), which faces +z.
inline BodyModel::Triangle TriangleAt(float x, std::uint8_t edgeBits = BodyModel::AllEdges) {
    const Vector3f normal(0, 0, 1);
    return {{{Vector3f(x, 0, 0), {x + 1, 0, 0}, {x, 1, 0}}, {normal, normal, normal}}, {}, edgeBits};
}

/// An unfinished model of the blocks, in which triangle k starts at x = k.
inline Ref<BodyModel> ModelOfBlocks(const std::vector<BodyModel::PolygonBlock>& blocks) {
    const Ref<BodyModel> model = MakeRef<BodyModel>();
    for (const BodyModel::PolygonBlock& block : blocks)
        for (std::uint32_t count = 0; count < block.TriangleCount; ++count)
            model->AddTriangle(TriangleAt(static_cast<float>(model->GetTriangleCount())));
    // Set last, so that the given blocks replace whatever adding the triangles has set up.
    model->PolygonBlocks = blocks;
    return model;
}

inline BodyModel::PolygonBlock BlockOf(const Color& color, std::uint32_t triangles,
                                       const Ref<ImageStoredImage>& texture = nullptr) {
    return {.Color = color, .Texture = texture, .TriangleCount = triangles};
}

// Centred on the origin. The default size gives a radius of exactly 3 and a volume of 32.
inline Ref<BodyModel> BoxModel(const Vector3f& size = {2, 4, 4}) {
    BodyModelBuilder builder;
    builder.AddBox(size);
    return builder.Finish();
}

// Counts sides triangle by triangle, so a line drawn by two triangles counts twice.
inline std::size_t DrawnEdges(const BodyModel& model) {
    return static_cast<std::size_t>(std::ranges::count(model.EdgeFlags, 1));
}

} // namespace Model::Base
