#pragma once

#include "Gx/Device/PrimitiveRenderer.h"
#include "Gx/Overlays/RenderInstanceList.h"

namespace Model::Base {
class Object;
}

namespace UI::Gx {

struct BillboardRenderInstance {
    static constexpr std::uint32_t ExtensionKind = 8;

    enum class Kinds { Camera, LightingFixture, Measure, MotionFixture, ReportItem, Smoke, WaterJet };

    Kinds Kind;
    Model::Base::Object& Node;
};

/// Draws the icons, texts and guide lines of objects that have no body or need more than one. Needs the render lock and
/// the document read lock.
class BillboardRenderer {
public:
    explicit BillboardRenderer(RenderResources& resources) : m_resources(resources), m_primitives(resources) {}

    /// Does nothing when the node has its instance.
    void AddInstance(Model::Base::Object& node, BillboardRenderInstance::Kinds kind) { m_instances.Add({kind, node}); }

    /// For the billboard pass and the two picking modes. It draws against the scene's depth. The recorder has the
    /// context's view, and keeps it.
    void Render(CommandRecorder& recorder, const RenderingContext& context);

private:
    RenderResources& m_resources;
    RenderInstanceList<BillboardRenderInstance> m_instances;
    Support::PrimitiveBuffer m_world;
    Support::PrimitiveBuffer m_screen;
    PrimitiveRenderer m_primitives;
};

} // namespace UI::Gx
