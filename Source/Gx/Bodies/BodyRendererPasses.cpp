/*
 * Issues the draw calls for solid bodies, one walk over the instances per render mode. A pass
 * branches the caller's recorder, tests whether an instance is to be seen, sets its matrix and
 * then hands it to the drawing method that the mode chose. The mapping box reuses that matrix
 * later, so an instance must be entered before it is drawn. Shadow casters go another way: they
 * come from the caster tree and are placed by their world matrix. Transparent bodies are sorted
 * for the context before they are walked, since their blending depends on the order.
 */
#include "Gx/Bodies/BodyPrograms.h"
#include "Gx/Bodies/BodyRenderer.h"
#include "Gx/Bodies/CameraParameters.h"
#include "Gx/Bodies/Meshes/MeshDrawing.h"
#include "Gx/Bodies/ObjectDrawColors.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/FlatDrawing.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Device/TextureCache.h"
#include "Gx/Lights/LightSet.h"
#include "Model/Base/Lighting/Shapes/LightingShape.h"
#include "Model/Base/Scene/Objects/PrimitiveFontTextMetrics.h"
#include "Model/Wizards/Scenery/Panel.h"
#include "Primitives/PickList.h"
#include "Primitives/RenderingContext.h"

#include <algorithm>
#include <numbers>

namespace UI::Gx {

namespace {

using Core::Types::Composite::Frustum;
using Core::Types::Composite::PointLocations;

/// It leaves the target's alpha alone.
constexpr BlendState AddLight{BlendFactors::One, BlendFactors::Zero, BlendFactors::One, BlendFactors::One};

/// As in "Bodies/Panel.glsl".
struct PanelConstants {
    Matrix4f ObjectToCells;
    // Only x carries a value; the rest is zero.
    Vector4f PixelLuminance;
};

// The matrix moves the panel's corner to the origin and then scales metres to pixel cells. A panel
// 2 m wide with 100 pixels has 50 cells per metre, so x = -1 lands on 0 and x = 1 on 100; y is
// flipped and runs from 0 down to minus the row count. A size of zero gives a scale of zero
// instead of a division by zero. Dividing by the fill fraction makes up for the dark gaps: a
// fraction of 0.25 makes the pixels four times as bright.
PanelConstants GetPanelConstants(const Model::Wizards::Panel& panel) {
    const Vector2f counts = panel.GetPixelCounts();
    const auto cellsPerMeter = [](float count, float size) { return size > 0 ? std::max(count, 1.0f) / size : 0; };
    const float width = panel.Width.Get();
    const float height = panel.Height.Get();
    return {Matrix4f::Translation(width / 2, height / 2, 0) *
                Matrix4f::Scaling(cellsPerMeter(counts.x, width), -cellsPerMeter(counts.y, height), 1),
            {panel.Luminance.Get() * panel.Intensity.Get() / panel.GetFillFraction(), 0, 0, 0}};
}

// A sphere that merely crosses a plane still counts as in, so nothing is dropped that could be
// partly seen.
bool IsInFrustum(const Frustum& frustum, const ShadowScene::Bounds& sphere) {
    return ClassifyPointAgainstPlanes(frustum, sphere.Center, sphere.Radius) != PointLocations::Outside;
}

/// Whether a mesh's box, placed by the matrix, may reach into the frustum. An empty box may.
bool MayMeetFrustum(const Frustum& frustum, const Model::Base::Box3f& box, const Matrix4f& matrix) {
    if (!box.Valid)
        return true;
    std::array<Vector3f, 8> corners = box.GetCorners();
    for (Vector3f& corner : corners)
        corner = corner * matrix;
    // The box is ruled out when a single plane has all eight corners behind it. A box near a
    // corner of the frustum may pass although it misses, which costs a draw but loses no shadow.
    return std::ranges::none_of(frustum, [&](const auto& plane) {
        return std::ranges::all_of(corners, [&](const Vector3f& corner) { return plane.DistanceTo(corner) < 0; });
    });
}

// Inside means that no corner is behind any plane. Boundary is the cautious answer, and may also
// be given for a box that passes just outside a corner of the frustum.
PointLocations ClassifyBox(const Frustum& frustum, const Model::Base::Box3f& box) {
    const std::array<Vector3f, 8> corners = box.GetCorners();
    PointLocations location = PointLocations::Inside;
    for (const auto& plane : frustum) {
        const auto isBehind = [&](const Vector3f& corner) { return plane.DistanceTo(corner) < 0; };
        if (std::ranges::all_of(corners, isBehind))
            return PointLocations::Outside;
        // The loop goes on after this, because a later plane may still put the whole box outside.
        if (std::ranges::any_of(corners, isBehind))
            location = PointLocations::Boundary;
    }
    return location;
}

} // namespace

/// One walk over instances, with a recorder of its own.
class BodyRenderer::Pass {
public:
    using Instance = BodyRenderInstance;
    using Drawing = void (Pass::*)(const Instance&);

    // The branch keeps all state changes of the pass away from the caller's recorder. The depth
    // mode set here is the usual one; modes that need another replace it after construction and
    // before the walk.
    Pass(BodyRenderer& owner, const CommandRecorder& recorder, const RenderingContext& context)
        : Recorder(recorder.Branch()),
          m_owner(owner),
          m_context(context),
          m_programs(owner.m_resources.Shared<BodyPrograms>()),
          m_flat(owner.m_resources.Shared<FlatPrograms>()) {
        Recorder.SetDepthMode(DepthModes::Less, true);
    }

    CommandRecorder Recorder;

    void DrawAll(Drawing drawing) {
        for (Instance& instance : m_owner.m_instances) {
            if (Enter(instance))
                (this->*drawing)(instance);
        }
    }

    void DrawEach(std::span<Instance* const> instances, Drawing drawing) {
        for (Instance* instance : instances) {
            if (Enter(*instance))
                (this->*drawing)(*instance);
        }
    }

    /// Makes ready to draw the instance. False when it is not to be seen.
    bool Enter(Instance& instance) {
        // The tests run before any work on the mesh, so an unseen instance costs no upload and
        // leaves the recorder's matrix as it was.
        if (!instance.IsShownIn(m_context))
            return false;
        const Instance::Placement placement = instance.ComputeViewTransform(m_context);
        if (!IsInFrustum(m_context.FrustumPlanes, placement.Sphere))
            return false;
        // The quads depend on the pass, so the mesh is updated through this pass's recorder, ahead
        // of the draws that read it.
        if (instance.Quads)
            instance.Quads->UpdateMesh(m_owner.m_resources.GetRenderer(), Recorder, *instance.Mesh);
        // Kept for DrawMappingBox, which places its box relative to the instance.
        m_matrix = placement.Matrix;
        Recorder.SetObjectMatrix(m_matrix);
        return true;
    }

    // Sets the world matrix itself, because casters do not go through Enter. The caller has
    // already tested them against the light's frustum.
    void DrawShadow(const Instance& instance) {
        Recorder.SetObjectMatrix(instance.World.Matrix);
        DrawMesh(Recorder, *instance.Mesh, m_programs.Shadow);
    }

    // Leaves out what other modes draw: transparent bodies, and glowing screens, which DrawGlow
    // covers. A screen that does not glow is drawn here like any other surface.
    void DrawGeometry(const Instance& instance) {
        const bool isGlowingScreen = instance.Kind == Instance::Kinds::PanelScreen && instance.Material->IsEmissive;
        if (!instance.IsTransparent && !isGlowingScreen)
            DrawWithMaterial(instance, m_programs.Geometry);
    }

    // The kind decides before the material does: screens and light shapes are drawn here even if
    // their material is not emissive, other bodies only if it is.
    void DrawGlow(const Instance& instance) {
        if (instance.Kind == Instance::Kinds::PanelScreen)
            DrawPanel(instance, m_programs.PanelScreen, GetPanel(instance).GetPixelMaskStore().Mask);
        else if (instance.Kind == Instance::Kinds::LightingShape)
            DrawLightShape(instance);
        else if (instance.Material->IsEmissive)
            DrawWithMaterial(instance, m_programs.Luminous);
    }

    void DrawTransmissionUnlessEmissive(const Instance& instance) {
        if (!instance.Material->IsEmissive)
            DrawTransmission(instance);
    }

    // The order matters. The body first dims what is behind it, and only then adds its own light;
    // the other way round it would dim its own glow. A glass body that does not glow, under three
    // light sets, is drawn five times: once to obscure, once for the ambient light and once per
    // set.
    void DrawLitTransparent(const Instance& instance, const CameraParameters& camera,
                            std::span<const LightSet* const> litSets) {
        DrawTransmission(instance);
        Recorder.SetBlendState(AddLight);
        DrawGlow(instance);
        // A screen takes no ambient light and no light from the sets.
        if (instance.Kind == Instance::Kinds::PanelScreen)
            return;

        const BodyPrograms::Transparent& programs = GetTransparentPrograms(instance);
        Recorder.SetConstants(ConstantSlots::Fragment, Vector4f{camera.GetAmbientIlluminance(), 0});
        DrawWithMaterial(instance, programs.Ambient);
        // Each set adds its light in a draw of its own. Spheres take precedence; otherwise the
        // set's lasers or beams choose the program.
        for (const LightSet* set : litSets) {
            const Program* beams = set->HoldsLasers() ? programs.Lasers : programs.Beams;
            set->Bind(Recorder);
            DrawWithMaterial(instance, set->HoldsSpheres() ? programs.Spheres : beams);
        }
    }

    // Picks against the unlit mesh, the same one that DrawUnlit shows. An id of zero means that
    // the list gave none, and the instance is then not drawn.
    void DrawPointId(const Instance& instance) {
        const std::uint32_t id = m_context.Picks->Add(&instance.Node);
        if (id == 0)
            return;
        Recorder.SetObjectId(id);
        DrawPickable(instance.GetUnlitMesh(), m_flat.Pick);
        DrawMeshLines(Recorder, instance.GetUnlitMesh(), {.ThinLines = m_flat.Pick}, 0);
    }

    // Settles what it can without drawing. An object wholly inside the rectangle is listed as
    // enclosed at once, one outside is dropped, and only one on the boundary is drawn, so that its
    // pixels decide. An object without a valid extent counts as outside.
    void DrawRectangleId(const Instance& instance) {
        const Model::Base::PrimitiveFontTextMetrics metrics(m_owner.m_resources.Font());
        const Model::Base::Box3f extent = instance.Node.GetExtent(
            {.Direction = m_context.ViewKind, .Space = m_context.ModelSpace, .Metrics = &metrics});
        const PointLocations location =
            extent.Valid ? ClassifyBox(m_context.FrustumPlanes, extent) : PointLocations::Outside;

        if (location == PointLocations::Inside)
            m_context.Picks->Enclosed.push_back(&instance.Node);
        if (location != PointLocations::Boundary)
            return;
        if (const std::uint32_t id = m_context.Picks->Add(&instance.Node)) {
            Recorder.SetObjectIdTexel(m_context.IdTextureWidth, id);
            DrawPickable(instance.GetUnlitMesh(), m_flat.RectanglePick);
        }
    }

    void DrawDepth(const Instance& instance) { DrawMesh(Recorder, *instance.Mesh, m_flat.Pick); }

    void DrawUnlitOpaque(const Instance& instance) {
        if (!instance.Material->IsTransparent)
            DrawUnlit(instance, 255);
    }

    void DrawUnlitTransparent(const Instance& instance) {
        // Clamped so that the cast to a byte stays in range: a transparency of 0.25 gives 191, and
        // one above 1 gives 0. Should the value be NaN, fmax picks the zero.
        const float opacity = std::fmin(std::fmax(1 - instance.Material->Transparency, 0.0f), 1.0f);
        if (instance.Kind != Instance::Kinds::WaterSpray)
            DrawUnlit(instance, static_cast<std::uint8_t>(opacity * 255));
    }

    void DrawSelectionOutline(const Instance& instance) {
        const ObjectDrawColors colors = GetColors(instance);
        DrawWireframe(Recorder, *instance.Mesh, {.WideLines = m_flat.WideLine}, colors.GetEdgeColor(),
                      colors.LineFactor * m_context.LineWidthScale);
        DrawMappingBox(instance);
    }

private:
    static const Model::Wizards::Panel& GetPanel(const Instance& instance) {
        return static_cast<const Model::Wizards::Panel&>(instance.Node);
    }

    const BodyPrograms::Transparent& GetTransparentPrograms(const Instance& instance) const {
        return instance.Kind == Instance::Kinds::WaterSpray ? m_programs.Water : m_programs.Glass;
    }

    ObjectDrawColors GetColors(const Instance& instance) const {
        return {instance.Node, m_context, instance.IsSelectedIn(m_context),
                !m_context.HideSelection && instance.Node.Highlighted.Get()};
    }

    bool IsSolid() const { return m_context.FaceStyle == FaceStyles::Solid; }

    // A material without a surface draws nothing.
    void DrawWithMaterial(const Instance& instance, const Program* program) {
        if (!instance.Material->Surface)
            return;
        Recorder.SetMaterial(instance.Material->Surface.Get());
        DrawMesh(Recorder, *instance.Mesh, program);
    }

    void DrawPanel(const Instance& instance, const Program* program, const Ref<Image>& mask) {
        const Ref<Texture> texture = mask ? m_owner.m_textures.GetImageTexture(*mask) : nullptr;
        // The slot is set even without a mask, or the mask of the screen drawn before would stay
        // bound.
        Recorder.SetTexture(0, texture.Get(), Samplers::Anisotropic);
        Recorder.SetConstants(ConstantSlots::Vertex, GetPanelConstants(GetPanel(instance)));
        DrawWithMaterial(instance, program);
    }

    // Spreads the lumens over the surface of a sphere of the light's radius. A radius of 0.1 has
    // an area of about 0.126, so 1000 lumens are multiplied into the colour as about 7958.
    void DrawLightShape(const Instance& instance) {
        const auto& shape = static_cast<const Model::Base::LightingShape&>(instance.Node);
        const Model::Base::LightSphereRealTimeParameters light = shape.GetLightSphere()->GetParameters().Parameters;
        const float area = 4 * std::numbers::pi_v<float> * light.Radius * light.Radius;
        const Vector3f luminance = light.Color * (light.Lumen / area);
        // A radius of zero divides by zero. One component that is infinite or NaN spoils the sum,
        // so a single test covers all three.
        if (!std::isfinite(luminance.x + luminance.y + luminance.z))
            return;

        // A branch of its own, because DrawLitTransparent goes on with its additive blend after
        // the glow.
        CommandRecorder glow = Recorder.Branch();
        glow.SetBlendState(Blends::AlphaAdditive);
        glow.SetConstants(ConstantSlots::Fragment, Vector4f{luminance, 1});
        DrawMesh(glow, *instance.Mesh, m_programs.LightShape);
    }

    // Leaves the multiplying blend set on the pass's recorder, so a caller that goes on to add
    // light must set its own blend afterwards.
    void DrawTransmission(const Instance& instance) {
        Recorder.SetBlendState(Blends::Multiply);
        if (instance.Kind == Instance::Kinds::PanelScreen)
            DrawPanel(instance, m_programs.PanelObscuring, GetPanel(instance).GetStripMaskStore().Mask);
        else
            DrawWithMaterial(instance, GetTransparentPrograms(instance).Obscuring);
    }

    // Unless faces are solid, just the edges can be hit, and a click through an open face reaches
    // what lies behind.
    void DrawPickable(const BodyMesh& mesh, const Program* program) {
        if (IsSolid())
            DrawMesh(Recorder, mesh, program);
        else
            DrawMeshEdges(Recorder, mesh, {.ThinLines = program}, 1);
    }

    // Paper uses the plain program with wide lines, the model view the solid program with thin
    // ones. The branches below are tried in order, so an outlined instance on paper keeps its fill
    // even when faces are not solid.
    void DrawUnlit(const Instance& instance, std::uint8_t alpha) {
        const BodyMesh& mesh = instance.GetUnlitMesh();
        const ObjectDrawColors colors = GetColors(instance);
        const Color faces = colors.Faces.WithAlpha(alpha);
        const Color edges = colors.GetEdgeColor().WithAlpha(alpha);
        const float width = colors.LineFactor * m_context.LineWidthScale;
        const bool isPaper = m_context.ModelSpace == ModelSpaces::Plot;
        const MeshPrograms programs = isPaper ? MeshPrograms{m_flat.Plain, nullptr, m_flat.WideLine}
                                              : MeshPrograms{m_programs.Solid, m_flat.Plain, nullptr};

        if (isPaper && instance.IsOutlined) {
            DrawOutlinedFill(Recorder, mesh, programs, faces, edges, width);
        } else if (!IsSolid()) {
            DrawWireframe(Recorder, mesh, programs, edges, width);
        } else if (isPaper || colors.Override) {
            DrawFilledWithEdges(Recorder, mesh, programs, faces, edges, width);
        } else {
            // The mesh's own lines follow in the same colour, as no other is set between the two
            // draws.
            SetDrawColor(Recorder, faces, alpha);
            DrawMesh(Recorder, mesh, programs.Triangles);
            DrawMeshLines(Recorder, mesh, programs, width);
        }
        DrawMappingBox(instance);
    }

    // Shown for a selected instance whose surface really has a picture, and only if the context
    // asks for it. It relies on the matrix that Enter stored.
    void DrawMappingBox(const Instance& instance) {
        const Ref<RenderMaterial>& surface = instance.Material->Surface;
        if (!m_context.MaterialMapping || !instance.AllowsMappingBox || !surface || !surface->Picture() ||
            !instance.IsSelectedIn(m_context) || !m_programs.MappingQuad || !m_programs.MappingLines)
            return;

        constexpr Color White{255, 255, 255};
        CommandRecorder box = Recorder.Branch();
        // The mapping applies first, then the instance's placement, so the box moves along with
        // the body.
        box.SetObjectMatrix(instance.MaterialSource->MappingTransformation.Get() * m_matrix);
        box.SetDepthMode(DepthModes::LessOrEqual, false);
        // Without solid faces the body does not show its picture, so the box shows it at about
        // half opacity. With solid faces the outline is enough.
        if (!IsSolid()) {
            box.SetBlendState(Blends::Alpha);
            SetDrawColor(box, White, 128);
            box.SetMaterial(surface.Get());
            box.SetProgram(m_programs.MappingPicture);
            box.SetVertexBuffer(m_programs.MappingQuad.Get());
            box.Draw(Topologies::TriangleStrip, m_programs.MappingQuad->VertexCount());
        }
        box.SetBlendState(Blends::Opaque);
        SetDrawColor(box, White);
        box.SetProgram(m_flat.Plain);
        box.SetVertexBuffer(m_programs.MappingLines.Get());
        box.Draw(Topologies::LineList, m_programs.MappingLines->VertexCount());
    }

    BodyRenderer& m_owner;
    const RenderingContext& m_context;
    const BodyPrograms& m_programs;
    const FlatPrograms& m_flat;
    Matrix4f m_matrix; ///< Of the instance that is being drawn.
};

void BodyRenderer::Render(CommandRecorder& recorder, const RenderingContext& context) {
    Pass pass(*this, recorder, context);
    switch (context.Mode) {
    case RenderModes::Geometry:
        // Sorting by state is possible here because the depth test, not the draw order, decides
        // what is seen. The transparent modes must keep their order.
        pass.Recorder.NewDrawList({.SortByState = true, .MergeInstances = true});
        return pass.DrawAll(&Pass::DrawGeometry);
    case RenderModes::Shadow: return RenderShadowCasters(recorder, context);
    case RenderModes::PickPoint: return pass.DrawAll(&Pass::DrawPointId);
    case RenderModes::PickRectangle:
        // Without a depth test, objects hidden behind others are found as well.
        pass.Recorder.SetDepthMode(DepthModes::Always, true);
        return pass.DrawAll(&Pass::DrawRectangleId);
    case RenderModes::PickDepth: pass.Recorder.SetObjectId(0); return pass.DrawAll(&Pass::DrawDepth);
    case RenderModes::PlotGhost:
    case RenderModes::Forward: return pass.DrawAll(&Pass::DrawUnlitOpaque);
    case RenderModes::ForwardTransparent:
        SortVisibleInstances(context);
        return pass.DrawEach(m_transparent, &Pass::DrawUnlitTransparent);
    case RenderModes::SelectionOutline: return pass.DrawAll(&Pass::DrawSelectionOutline);
    case RenderModes::Luminous:
        // A glowing body may lie at the very depth that the geometry mode drew for it. Equal
        // depths must pass, and the bias pulls the glow slightly forward.
        pass.Recorder.SetDepthMode(DepthModes::LessOrEqual, true);
        pass.Recorder.SetDepthBias(-1, -1);
        return pass.DrawEach(m_luminous, &Pass::DrawGlow);
    case RenderModes::Transmission:
        SortVisibleInstances(context);
        return pass.DrawEach(m_transparent, &Pass::DrawTransmissionUnlessEmissive);
    case RenderModes::Billboards: return;
    }
}

void BodyRenderer::RenderShadowCasters(CommandRecorder& recorder, const RenderingContext& context) {
    Pass pass(*this, recorder, context);
    pass.Recorder.NewDrawList({.SortByState = true, .MergeInstances = true});
    // Serves twice: it guides the walk through the tree, and then tests each caster's own sphere
    // before the dearer test of its box.
    const auto meets = [&](const Bounds& sphere) { return IsInFrustum(context.FrustumPlanes, sphere); };
    GetCasters().ForEachNear(meets, [&](const BodyRenderInstance& caster) {
        // A long truss or a wide drape meets many more frusta with its sphere than with its box.
        if (&caster.Node != context.ExcludedObject && meets(caster.World.Sphere) &&
            (!caster.Mesh || MayMeetFrustum(context.FrustumPlanes, caster.Mesh->Bounds, caster.World.Matrix)))
            pass.DrawShadow(caster);
    });
}

void BodyRenderer::RenderLitTransparent(CommandRecorder& recorder, const RenderingContext& context,
                                        const CameraParameters& camera, std::span<const LightSet* const> litSets) {
    SortVisibleInstances(context);
    Pass pass(*this, recorder, context);
    // Depth is tested but not written. Each body is drawn several times at the same depth, and if
    // the first draw wrote it, the Less test would reject all that follow.
    pass.Recorder.SetDepthMode(DepthModes::Less, false);
    for (BodyRenderInstance* instance : m_transparent) {
        if (pass.Enter(*instance))
            pass.DrawLitTransparent(*instance, camera, litSets);
    }
}

} // namespace UI::Gx
