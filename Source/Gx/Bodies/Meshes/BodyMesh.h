#pragma once

#include "Core/Types/Composite/Box3f.h"
#include "Core/Types/Composite/Vector3f.h"
#include "Gx/Device/DeviceBuffer.h"

#include <vector>

namespace Model::Base {
class BodyModel;
}

namespace UI::Gx {

class Renderer;

/// A body model on the device. A buffer is null when the model has nothing for it, or when it could not be made.
///
/// The wide edges and lines are as many buffers as the device's limit of a buffer asks for, each of whole lines, in
/// the order of the model's; none when there is nothing for them, or when one could not be made.
struct BodyMesh {
    Ref<VertexBuffer> Triangles;
    std::uint32_t VertexCount = 0; ///< Of `Triangles`, which may have room for more.
    Ref<IndexBuffer> Edges;        ///< Pairs of the vertices of `Triangles`.
    std::vector<Ref<VertexBuffer>> WideEdges;
    Ref<VertexBuffer> Lines;
    std::vector<Ref<VertexBuffer>> WideLines;

    // A sphere around it, and the box around its triangles, which is empty when not known.
    Vector3f Center;
    float Radius = 0;
    Core::Types::Composite::Box3f Bounds;
};

BodyMesh BuildMesh(Renderer& renderer, const Model::Base::BodyModel& model);

} // namespace UI::Gx
