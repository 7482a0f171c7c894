/*
 * Looks up the shader programs for bodies by the names of their vertex and fragment shaders, and
 * creates the two small vertex buffers of the mapping box, all in the constructor.
 */
#include "Gx/Bodies/BodyPrograms.h"

#include "Core/Types/Composite/Vector3f.h"
#include "Gx/Device/RenderResources.h"

namespace UI::Gx {

// Glass and water share these five fragment shaders and differ in the vertex shader alone.
BodyPrograms::Transparent::Transparent(RenderResources& resources, std::string_view vertexShader)
    : Obscuring(resources.Shaders().Get(vertexShader, "TransparentObscuringFS")),
      Ambient(resources.Shaders().Get(vertexShader, "TransparentShadingBasePassFS")),
      Beams(resources.Shaders().Get(vertexShader, "TransparentBeamShadingFS")),
      Lasers(resources.Shaders().Get(vertexShader, "TransparentLaserShadingFS")),
      Spheres(resources.Shaders().Get(vertexShader, "TransparentOmniShadingFS")) {}

BodyPrograms::BodyPrograms(RenderResources& resources)
    : Geometry(resources.Shaders().Get("DeferredGBufferVS", "DeferredGBufferFS")),
      Shadow(resources.Shaders().Get("VarianceShadowMapVS", "VarianceShadowMapFS")),
      Luminous(resources.Shaders().Get("DeferredGBufferVS", "EmissiveMaterialFS")),
      LightShape(resources.Shaders().Get("ViewportCADVS", "EmissiveColorFS")),
      PanelScreen(resources.Shaders().Get("PanelVS", "EmissivePanelFS")),
      PanelObscuring(resources.Shaders().Get("PanelVS", "TransparentPanelObscuringFS")),
      Solid(resources.Shaders().Get("ViewportColorVS", "ViewportColorFS")),
      MappingPicture(resources.Shaders().Get("MappingBoxVS", "MappingBoxFS")),
      Glass(resources, "DeferredGBufferVS"),
      Water(resources, "WaterVS") {
    const Vector3f a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0}, d{0, 1, 0};
    Renderer& renderer = resources.GetRenderer();
    // As a strip, a, b, d, c gives the triangles a-b-d and b-d-c, which fill the square. In the
    // order a, b, c, d they would overlap and leave a gap.
    MappingQuad = renderer.CreateVertexBuffer(PositionLayout, std::array{a, b, d, c}, "Mapping Quad");
    // Twelve points taken in pairs make six lines: the four sides, then a-c and b-d.
    MappingLines =
        renderer.CreateVertexBuffer(PositionLayout, std::array{a, b, b, c, c, d, d, a, a, c, b, d}, "Mapping Box");
}

} // namespace UI::Gx
