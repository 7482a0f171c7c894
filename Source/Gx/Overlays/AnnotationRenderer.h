#pragma once

#include "Gx/Device/PrimitiveRenderer.h"
#include "Gx/Overlays/RenderInstanceList.h"

namespace Model::Base {
class Annotation;
class Object;
} // namespace Model::Base

namespace UI::Gx {

struct AnnotationRenderInstance {
    static constexpr std::uint32_t ExtensionKind = 7;

    enum class Kinds { Truss = 0, Fixture = 1, Symbol = 2, Measure = 3, Wizard = 4 };

    Kinds Kind;
    Model::Base::Object& Node; ///< The host.
    Model::Base::Annotation& Annotation;
};

/// Draws the labels of objects in the standard views of plot space. Needs the render lock and the document read lock.
class AnnotationRenderer {
public:
    explicit AnnotationRenderer(RenderResources& resources) : m_resources(resources), m_primitives(resources) {}

    /// Does nothing when the annotation's host has its instance.
    void CreateInstance(Model::Base::Annotation& annotation, AnnotationRenderInstance::Kinds kind);

    /// A picking pass lists the annotations, and not their hosts.
    void Render(CommandRecorder& recorder, const RenderingContext& context);

private:
    class Label;

    RenderResources& m_resources;
    RenderInstanceList<AnnotationRenderInstance> m_instances;
    Support::PrimitiveBuffer m_buffer;
    PrimitiveRenderer m_primitives;
};

} // namespace UI::Gx
