#pragma once

#include "Model/RealTime/WaterSource.h"

namespace UI::Gx {

class CommandRecorder;
class Renderer;
struct BodyMesh;

/// The droplets of one water jet as squares that face the viewer, in world space. Needs the render lock.
class WaterParticleQuads {
public:
    using Particle = Model::RealTime::WaterSource::ParticleState;

    /// False, with nothing copied, when it has this revision already.
    bool SetParticles(std::span<const Particle> particles, std::uint32_t revision);

    /// Fills the mesh for the recorder's view, unless neither that nor the droplets have changed. Its buffer only
    /// grows.
    void UpdateMesh(Renderer& renderer, CommandRecorder& recorder, BodyMesh& mesh);

private:
    struct Vertex {
        Vector3f Position;
        Vector3f Normal;
        float Alpha;
    };

    void Build(const Vector3f& up, const Vector3f& right);

    std::vector<Particle> m_particles;
    std::uint32_t m_revision = 0;
    std::vector<Vertex> m_vertices;
    Vector3f m_up;
    Vector3f m_right;
    bool m_isCurrent = true;
};

} // namespace UI::Gx
