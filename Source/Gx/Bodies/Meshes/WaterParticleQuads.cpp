/*
 * Turns the droplets of a jet into camera-facing squares of two triangles each. `SetParticles`
 * copies the droplets and marks the vertices stale; `UpdateMesh` rebuilds them when they are stale
 * or the camera has turned, then uploads them. That check does not look at the mesh, so each call
 * needs the same one.
 */
#include "Gx/Bodies/Meshes/WaterParticleQuads.h"

#include "Gx/Bodies/Meshes/BodyMesh.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/Renderer.h"

#include <bit>

namespace UI::Gx {

bool WaterParticleQuads::SetParticles(std::span<const Particle> particles, std::uint32_t revision) {
    // The revision starts at 0, so a first call with 0 copies nothing.
    if (revision == m_revision)
        return false;
    m_particles.assign(particles.begin(), particles.end());
    m_revision = revision;
    m_isCurrent = false;
    return true;
}

void WaterParticleQuads::UpdateMesh(Renderer& renderer, CommandRecorder& recorder, BodyMesh& mesh) {
    static constexpr VertexLayout Layout{sizeof(Vertex),
                                         {{VertexLayout::Semantics::Position, VertexLayout::Formats::Float3, 0},
                                          {VertexLayout::Semantics::Normal, VertexLayout::Formats::Float3, 12},
                                          {VertexLayout::Semantics::Extra, VertexLayout::Formats::Float1, 24}}};

    const Matrix4f camera = recorder.View().Transposed().RemoveScale();
    if (m_isCurrent && camera.GetAxis(1) == m_up && camera.GetAxis(0) == m_right)
        return;
    Build(camera.GetAxis(1), camera.GetAxis(0));

    // Set before the early return, so that a jet without droplets draws nothing while its buffer
    // stays for later.
    mesh.VertexCount = static_cast<std::uint32_t>(m_vertices.size());
    if (m_vertices.empty())
        return;
    if (mesh.Triangles && mesh.Triangles->VertexCount() >= mesh.VertexCount) {
        recorder.SetVertexBufferData(*mesh.Triangles, m_vertices);
    } else {
        // Room is rounded up to a power of two: 5 droplets need 30 vertices and get 32, 6 need 36
        // and get 64.
        mesh.Triangles = renderer.CreateVertexBuffer(std::bit_ceil(m_vertices.size()) * sizeof(Vertex), Layout,
                                                     BufferUsages::Dynamic, m_vertices, "Dynamic Body");
    }
}

void WaterParticleQuads::Build(const Vector3f& up, const Vector3f& right) {
    // "WaterVS" knows the corners by this order.
    const std::array corners{up - right, up + right, right - up, right - up, -up - right, up - right};
    const Vector3f normal = Cross(up, right);

    m_vertices.clear();
    // Corners lie one unit along each axis, so half the size as the factor gives squares with
    // sides of `Size`.
    for (const Particle& particle : m_particles) {
        for (const Vector3f& corner : corners)
            m_vertices.push_back({particle.Position + corner * (particle.Size / 2), normal, particle.Alpha});
    }
    m_up = up;
    m_right = right;
    m_isCurrent = true;
}

} // namespace UI::Gx
