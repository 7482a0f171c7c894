/*
 * Draws the text labels of trusses, fixtures, symbols, measures and other objects in standard plot
 * views. `Render` walks the instances, drops those that are not shown or get no pick id, and makes
 * a short-lived `Label` for each of the rest. The label's constructor works out the transforms and
 * draw states, and `Draw` picks the layout by kind. The layouts only add shapes to the renderer's
 * one primitive buffer, which `Render` hands to the primitive renderer at the end.
 */
#include "Gx/Overlays/AnnotationRenderer.h"

#include "Core/Types/Angles.h"
#include "Gx/Bodies/ObjectsInView.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Overlays/OverlayDrawing.h"
#include "Model/Base/Lighting/FixtureAnnotation.h"
#include "Model/Base/Scene/Markers/Measure.h"
#include "Model/Base/Scene/Markers/SymbolAnnotation.h"
#include "Model/Base/Scene/Objects/PrimitiveFontTextMetrics.h"
#include "Model/Base/Trusses/TrussAnnotation.h"

namespace UI::Gx {

using Model::Base::Annotation;
using Model::Base::FixtureAnnotation;
using Model::Plots::PlotStyle;

namespace {

/// The direction from which a standard view is seen.
Vector3f GetTowardsViewer(ViewKinds viewKind) {
    switch (viewKind) {
    case ViewKinds::Top: return {0, 1, 0};
    case ViewKinds::Front: return {0, 0, 1};
    default: return {-1, 0, 0};
    }
}

} // namespace

/// The drawing of one annotation. Its shapes are given in label space, where y runs down the page.
class AnnotationRenderer::Label {
public:
    // The label keeps references to the renderer's buffer, the context and the annotation, so it
    // must not outlive the pass that made it.
    Label(AnnotationRenderer& renderer, const RenderingContext& context, const Annotation& annotation,
          std::uint32_t objectId);

    // The kind must match the annotation's real type, because it alone decides the unchecked
    // casts.
    void Draw(AnnotationRenderInstance::Kinds kind);

private:
    void DrawTrussLabel(const Model::Base::TrussAnnotation& annotation);
    void DrawFixtureLabels(const FixtureAnnotation& annotation);
    void DrawSymbolLabel(const Model::Base::SymbolAnnotation& annotation);
    void DrawMeasureLabel(const Model::Base::Measure& measure);
    void DrawObjectLabel();
    void DrawCenteredLabel(const String& text);

    // `foot` is the middle of the side with the least y.
    void DrawRectangularLabel(const String& text, const Vector3f& foot, const Vector2f& size);
    void DrawHexagonalLabel(const String& text, const Vector3f& foot, const Vector2f& size);
    void DrawCircularLabel(const String& text, const Vector3f& foot, const Vector2f& size);
    void DrawBox(const String& text, const Vector3f& foot, float height, std::span<Vector3f> closedOutline);
    void DrawText(const String& text, const Vector2f& position, float height);

    /// From a point of the host's symbol to one of the label, `height` towards the viewer.
    void DrawLeaderLine(const Vector3f& start, const Vector3f& end, float height);

    const RenderingContext& m_context;
    const Annotation& m_annotation;
    const Support::PrimitiveFont& m_font;
    const Model::Base::PrimitiveFontTextMetrics m_metrics;
    Support::PrimitiveBuffer& m_buffer;
    // In plot size; also the unit in which margins and box spacings are expressed.
    const float m_textHeight;
    // Moves to the host's position, shifted along the view direction by its paper offset. It holds
    // no rotation, so leader lines can use it after turning their two ends separately.
    const Matrix4f m_atHost;
    // Whether the label's turn leaves text head down in this view. It affects the text alone; the
    // boxes keep their place.
    bool m_isUpsideDown = false;
    // The three states share transform and pick id, so a hit on the box, its outline or its text
    // leads to the same object.
    Support::PrimitiveBuffer::DrawState m_fill;
    Support::PrimitiveBuffer::DrawState m_outline;
    Support::PrimitiveBuffer::DrawState m_text;
};

AnnotationRenderer::Label::Label(AnnotationRenderer& renderer, const RenderingContext& context,
                                 const Annotation& annotation, std::uint32_t objectId)
    : m_context(context),
      m_annotation(annotation),
      m_font(*renderer.m_resources.Font()),
      m_metrics(renderer.m_resources.Font()),
      m_buffer(renderer.m_buffer),
      m_textHeight(GetPlotSize(context, &PlotStyle::TextSize)),
      m_atHost(Matrix4f::Translation(annotation.GetHost().GetPosition() +
                                     context.ViewDirection * GetPaperOffset(annotation.GetHost(), context))) {
    const ViewKinds view = context.ViewKind;
    // Factors apply from left to right: the plot adjustment, then the shift towards the viewer,
    // then the label's orientation, which therefore turns the shifted label about the host.
    const Matrix4f turn = GetPlotAdjustment(annotation, context) *
                          Matrix4f::Translation(GetTowardsViewer(view) * annotation.GetLabelDistance()) *
                          annotation.GetLabelOrientation(view);
    m_isUpsideDown = IsUpsideDown(turn, view);

    const ObjectDrawColors colors = GetDrawColors(annotation, context);
    // Extends that chain at both ends: a point in label space is first moved by the label offset
    // and turned from the page into the view, and is placed at the host last.
    m_fill.Transform = Matrix4f::Translation(annotation.GetLabelOffset(context.PlotStyle)) *
                       Annotation::GetTurnIntoView(view) * turn * m_atHost;
    // A rectangle pick must also reach labels that lie behind something else.
    m_fill.DepthTest = context.Mode != RenderModes::PickRectangle;
    m_fill.DepthWrite = true;
    m_fill.ObjectId = objectId;
    m_fill.Color = colors.Faces;

    // Copied only once the fill is complete, as the outline takes over its transform, depth test
    // and pick id. The text is copied from the outline in turn, and so gets the lift and the
    // missing depth write too.
    m_outline = m_fill;
    // Multiplied on last, so the lift acts in world space, after the label has been placed.
    m_outline.Transform *= GetInkLift(context);
    m_outline.DepthWrite = false;
    m_outline.LineWidth = colors.LineFactor * context.LineWidthScale;
    m_outline.Color = colors.GetEdgeColor();

    m_text = m_outline;
    m_text.Color = colors.Labels;
}

void AnnotationRenderer::Label::Draw(AnnotationRenderInstance::Kinds kind) {
    using enum AnnotationRenderInstance::Kinds;
    switch (kind) {
    case Truss: return DrawTrussLabel(static_cast<const Model::Base::TrussAnnotation&>(m_annotation));
    case Fixture: return DrawFixtureLabels(static_cast<const FixtureAnnotation&>(m_annotation));
    case Symbol: return DrawSymbolLabel(static_cast<const Model::Base::SymbolAnnotation&>(m_annotation));
    // A measure's text comes from the host itself, so here the host is cast and not the
    // annotation.
    case Measure: return DrawMeasureLabel(static_cast<const Model::Base::Measure&>(m_annotation.GetHost()));
    case Wizard: return DrawObjectLabel();
    }
}

void AnnotationRenderer::Label::DrawTrussLabel(const Model::Base::TrussAnnotation& annotation) {
    if (IsSwitchedOn(m_context, &PlotStyle::TrussAnnotations))
        DrawCenteredLabel(annotation.GetText());
}

void AnnotationRenderer::Label::DrawObjectLabel() {
    // The text is the host's unit; an empty one draws no box.
    if (IsSwitchedOn(m_context, &PlotStyle::ObjectAnnotations))
        DrawCenteredLabel(m_annotation.GetHost().Unit.Get());
}

void AnnotationRenderer::Label::DrawCenteredLabel(const String& text) {
    if (text.IsEmpty())
        return;
    const Vector2f size = Annotation::MeasureRectangularLabel(m_metrics, text, m_textHeight);
    // The foot is the side with the least y, so half the height is taken off to center the box on
    // the origin: a height of 0.4 runs from -0.2 to 0.2.
    DrawRectangularLabel(text, {0, -size.y / 2, 0}, size);
}

void AnnotationRenderer::Label::DrawFixtureLabels(const FixtureAnnotation& annotation) {
    const auto [boxes, symbolShift] = annotation.LayoutBoxes(m_context.ViewKind, m_context.PlotStyle, m_metrics);
    if (boxes.empty())
        return;

    // The leader passes just below the symbol, which the top view raises.
    const float intoFirstBox = m_textHeight * (0.5f + Annotation::VerticalMargin);
    // The line ends inside the first box, half a text height past its upper margin, and not at its
    // edge.
    DrawLeaderLine({0, symbolShift, 0}, boxes.front().Foot + Vector3f(0, intoFirstBox, 0),
                   m_context.ViewKind == ViewKinds::Top ? 1.495f : -0.005f);

    for (const auto& box : boxes) {
        // Bridges the gap between this box and the one before it. The first box has the leader
        // line instead. The addresses can be compared because the loop takes the boxes by
        // reference.
        if (&box != &boxes.front())
            m_buffer.AddLine(m_outline, box.Foot - Vector3f(0, FixtureAnnotation::BoxSpacing * m_textHeight, 0),
                             box.Foot);
        switch (box.Shape) {
        case FixtureAnnotation::Shapes::Hexagon: DrawHexagonalLabel(box.Text, box.Foot, box.Size); break;
        case FixtureAnnotation::Shapes::Rectangle: DrawRectangularLabel(box.Text, box.Foot, box.Size); break;
        case FixtureAnnotation::Shapes::Circle: DrawCircularLabel(box.Text, box.Foot, box.Size); break;
        }
    }
}

void AnnotationRenderer::Label::DrawSymbolLabel(const Model::Base::SymbolAnnotation& annotation) {
    const String text = annotation.GetText();
    if (text.IsEmpty() || !IsSwitchedOn(m_context, &PlotStyle::SymbolAnnotations))
        return;
    // The leader is not drawn with the label's transform, so the label offset has to be added by
    // hand to reach the box. The box below gets the same offset through its transform.
    DrawLeaderLine({}, {0, m_textHeight + annotation.GetLabelOffset(m_context.PlotStyle).y, 0}, -0.0005f);
    DrawRectangularLabel(text, {0, m_textHeight, 0},
                         Annotation::MeasureRectangularLabel(m_metrics, text, m_textHeight));
}

void AnnotationRenderer::Label::DrawMeasureLabel(const Model::Base::Measure& measure) {
    if (!IsSwitchedOn(m_context, &PlotStyle::MeasurementAnnotations))
        return;
    const String text = measure.GetText();
    const float height = GetPlotSize(m_context, &PlotStyle::MeasurementTextSize);
    const bool startsAtOrigin = measure.GetType() == Model::Base::Measure::Types::Angle;
    // Text is centered on its position, so half its width is added to make it start at the origin:
    // a width of 3 per unit of height at height 0.2 gives a shift of 0.3.
    DrawText(text, {startsAtOrigin ? m_metrics.GetTextWidth(text) * height / 2 : 0, 0}, height);
}

void AnnotationRenderer::Label::DrawRectangularLabel(const String& text, const Vector3f& foot, const Vector2f& size) {
    const float side = size.x / 2;
    // The outline repeats its first point at the end, as `DrawBox` expects of each shape.
    Vector3f outline[] = {{-side, 0, 0}, {side, 0, 0}, {side, size.y, 0}, {-side, size.y, 0}, {-side, 0, 0}};
    DrawBox(text, foot, size.y, outline);
}

void AnnotationRenderer::Label::DrawHexagonalLabel(const String& text, const Vector3f& foot, const Vector2f& size) {
    const float tip = size.x / 2;
    // The slanted ends grow with the height of the box and not with its width, so long texts keep
    // the same tips.
    const float corner = tip - Annotation::RoundedEndLength * size.y;
    const float middle = size.y / 2;
    Vector3f outline[] = {{-tip, middle, 0},   {-corner, 0, 0},      {corner, 0, 0},   {tip, middle, 0},
                          {corner, size.y, 0}, {-corner, size.y, 0}, {-tip, middle, 0}};
    DrawBox(text, foot, size.y, outline);
}

void AnnotationRenderer::Label::DrawCircularLabel(const String& text, const Vector3f& foot, const Vector2f& size) {
    constexpr std::size_t Sides = 20;
    std::array<Vector3f, Sides + 1> outline;
    // Runs to `Sides` inclusive, because the last point closes the circle. The radius comes from
    // the width on both axes, while the height only sets the center.
    for (std::size_t index = 0; index <= Sides; ++index) {
        const float angle = static_cast<float>(index) * Core::Types::TwoPi / Sides;
        outline[index] = {std::cos(angle) * size.x / 2, size.y / 2 + std::sin(angle) * size.x / 2, 0};
    }
    DrawBox(text, foot, size.y, outline);
}

void AnnotationRenderer::Label::DrawBox(const String& text, const Vector3f& foot, float height,
                                        std::span<Vector3f> closedOutline) {
    // Moves the caller's points in place, so an outline serves for one box.
    for (Vector3f& point : closedOutline)
        point += foot;
    // The fan leaves out the repeated last point. It fills the shape from its first point, which
    // works because the outlines are convex.
    m_buffer.AddTriangleFan(m_fill, closedOutline.first(closedOutline.size() - 1));
    m_buffer.AddLineStrip(m_outline, closedOutline);
    // The text position is its side with the least y: a box 0.5 high with text 0.3 high starts the
    // text 0.1 from the foot.
    DrawText(text, {foot.x, foot.y + (height - m_textHeight) / 2}, m_textHeight);
}

void AnnotationRenderer::Label::DrawText(const String& text, const Vector2f& position, float height) {
    m_font.DrawCenteredText(m_buffer, m_text, text, position, GetFontScale(height), Support::PrimitiveFont::NoLimit,
                            m_isUpsideDown);
}

void AnnotationRenderer::Label::DrawLeaderLine(const Vector3f& start, const Vector3f& end, float height) {
    if (!m_annotation.HasLeaderLine())
        return;
    const ViewKinds view = m_context.ViewKind;
    const auto intoView = [&](const Vector3f& point) {
        // Turns a point of the page into the view and raises it, so that the line can pass above
        // or below the symbol.
        return point * Annotation::GetTurnIntoView(view) + GetTowardsViewer(view) * height;
    };
    // Keeps the color, width and pick id of the outline but not its transform. The start follows
    // the host's orientation and the end the label's, so each is turned by itself and only the
    // move to the host is shared.
    auto state = m_outline;
    state.Transform = m_atHost;
    m_buffer.AddLine(
        state,
        intoView(start) * m_annotation.GetOrientation(view) * GetPlotAdjustment(m_annotation.GetHost(), m_context),
        intoView(end) * GetPlotAdjustment(m_annotation, m_context) * m_annotation.GetLabelOrientation(view));
}

void AnnotationRenderer::CreateInstance(Annotation& annotation, AnnotationRenderInstance::Kinds kind) {
    m_instances.Add({kind, annotation.GetHost(), annotation});
}

void AnnotationRenderer::Render(CommandRecorder& recorder, const RenderingContext& context) {
    if (!IsStandardPlot(context))
        return;
    for (const AnnotationRenderInstance& instance : m_instances) {
        // Visibility is judged by the host, but with the selection of the annotation.
        if (!IsObjectShownInView(instance.Node, context, IsShownSelected(instance.Annotation, context)))
            continue;
        if (const auto id = TakePickId(instance.Annotation, context))
            Label(*this, context, instance.Annotation, *id).Draw(instance.Kind);
    }
    m_primitives.Render(recorder, m_buffer, PrimitiveRenderer::OptionsFor(context));
}

} // namespace UI::Gx
