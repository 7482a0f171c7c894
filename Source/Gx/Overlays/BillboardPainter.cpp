/*
 * Turns cameras, report items, smoke, fixtures and measures into primitives for one view. `Draw`
 * sorts out what the view leaves out, calls `Enter` and then draws by kind. `Enter` decides
 * whether an object is shown and loads its pick id, color and selection into members that the
 * drawing methods read, so it must come before them for each object. Shapes of the scene, such as
 * a camera's frustum, go to the world buffer, while icons, measures and markers are projected to
 * pixels first and go to the screen buffer.
 */
#include "Gx/Overlays/BillboardPainter.h"

#include "Core/Imaging/Image.h"
#include "Core/Types/Angles.h"
#include "Gx/Bodies/ObjectsInView.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Overlays/OverlayDrawing.h"
#include "Model/Base/Fixtures/WaterJetFixture.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Effects/Smoke.h"
#include "Model/Base/Scene/Markers/Measure.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"
#include "Primitives/Projections.h"

namespace UI::Gx {

using Model::Base::Measure;
using Model::Plots::PlotStyle;

namespace {

// In radians. Pixel rows count downwards, so a growing angle turns clockwise on the screen: from
// (10, 10) to (10, 20) it is a quarter turn and points down.
float GetScreenHeading(const Vector3f& from, const Vector3f& to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

float GetAspectRatio(const Model::Base::Camera& camera) {
    switch (camera.AspectRatio.Get()) {
    case Model::Base::Camera::AspectRatios::FourToThree: return 4.0f / 3;
    case Model::Base::Camera::AspectRatios::SixteenToNine: return 16.0f / 9;
    default: return camera.GetViewAspect();
    }
}

} // namespace

BillboardPainter::BillboardPainter(RenderResources& resources, const RenderingContext& context,
                                   Support::PrimitiveBuffer& world, Support::PrimitiveBuffer& screen)
    : m_resources(resources),
      m_context(context),
      m_world(world),
      m_screen(screen),
      m_eye(context.View.Inverted().GetTranslation()) {
    // Matches the results of `Project`, which are in pixels with a depth. Shapes in world space
    // drop this projection again in `InWorld`.
    m_state.Projection = PixelProjection(context.Viewport.Width, context.Viewport.Height);
    m_state.DepthTest = true;
    for (const Support::PixelRectangle& covered : context.CoveredAreas) {
        // Empty areas are skipped; the others are kept by their edges and not by their size.
        if (!covered.IsEmpty())
            m_informationAreas.push_back(Area{static_cast<float>(covered.Left), static_cast<float>(covered.Top),
                                              static_cast<float>(covered.Right()),
                                              static_cast<float>(covered.Bottom())});
    }
}

void BillboardPainter::Draw(const BillboardRenderInstance& instance) {
    using Kinds = BillboardRenderInstance::Kinds;
    auto& [kind, node] = instance;
    // Tested before `Enter`, so that an object left out doesn't take a pick id. The camera one
    // looks through would otherwise be drawn at the eye.
    const bool isLeftOut =
        &node == m_context.Camera || (kind == Kinds::Measure && m_context.IsLit()) ||
        (kind == Kinds::LightingFixture && !m_context.FixtureInformation && m_context.FixtureImages == 0);
    if (isLeftOut || !Enter(node))
        return;

    switch (kind) {
    case Kinds::Camera:
        if (m_isSelected)
            DrawCameraFrustum(static_cast<const Model::Base::Camera&>(node));
        return DrawIcon(node, "Images/CameraWidget.png");
    case Kinds::ReportItem: return DrawIcon(node, "Images/ReportItemWidget.png");
    case Kinds::Smoke:
        if (m_isSelected)
            DrawSmokeGrid(static_cast<const Model::Base::Smoke&>(node));
        return DrawIcon(node, "Images/SmokeWidget.png");
    case Kinds::LightingFixture:
        if (m_context.FixtureInformation)
            DrawFixtureInformation(static_cast<const Model::Base::Fixture&>(node));
        return DrawFixtureImages(static_cast<const Model::Base::LightingFixture&>(node));
    case Kinds::MotionFixture: return DrawMotionFixture(static_cast<const Model::Base::MotionFixture&>(node));
    case Kinds::WaterJet: return DrawWaterJet(static_cast<const Model::Base::WaterJetFixture&>(node));
    case Kinds::Measure:
        const auto& measure = static_cast<const Measure&>(node);
        // Must come before the handles: each `Enter` below replaces the pick id, color and
        // selection of the measure with those of the handle.
        DrawMeasure(measure);
        // A handle can be hidden, selected or picked apart from its measure. Both must exist, as
        // they are used without a check.
        for (Model::Base::MeasureHandle* handle : {measure.StartHandle.Get(), measure.EndHandle.Get()}) {
            if (Enter(*handle))
                DrawMeasureHandle(*handle);
        }
    }
}

bool BillboardPainter::Enter(Model::Base::Object& object) {
    m_isSelected = IsShownSelected(object, m_context);
    if (!IsObjectShownInView(object, m_context, m_isSelected))
        return false;
    const auto id = TakePickId(object, m_context);
    const ObjectDrawColors colors = GetDrawColors(object, m_context);
    // The state is filled even when there is no pick id; the result then tells the caller not to
    // draw.
    m_state.ObjectId = id.value_or(0);
    m_state.Color = colors.GetEdgeColor();
    m_state.DepthWrite = true;
    // Set anew for each object, because `DrawMeasure` widens the line in the shared state.
    m_state.LineWidth = 1;
    m_plotLineWidth = colors.LineFactor * m_context.LineWidthScale;
    return id.has_value();
}

void BillboardPainter::DrawIcon(const Model::Base::Object& object, std::string_view image) {
    // A selected object keeps its icon when the icons are switched off.
    if (!m_context.Cameras && !m_isSelected)
        return;
    const auto pixel = Project(object.GetPosition());
    DrawState state = m_state;
    state.Texture = m_resources.GetImage(image);
    if (!pixel || !state.Texture)
        return;

    // On whole pixels it stays sharp.
    const auto width = static_cast<float>(state.Texture->Width());
    const auto height = static_cast<float>(state.Texture->Height());
    // The depth of the object's position lets the flat icon be hidden by what stands before it.
    state.Transform = Matrix4f::Translation(0, 0, pixel->z);
    // Centers the image and then rounds its corner: 32 pixels wide at x = 100.3 starts at 84.3,
    // and so at 84.
    m_screen.AddRectangle(state, std::round(pixel->x - width / 2), std::round(pixel->y - height / 2), width, height);
}

void BillboardPainter::DrawCameraFrustum(const Model::Base::Camera& camera) {
    const float distance = camera.GetFocalDistance();
    // Half the height of the picture at the focal distance: 90 degrees at a distance of 10 gives
    // 10.
    const float halfHeight = std::tan(Core::Types::ToRadians(camera.VerticalFieldOfView.Get()) / 2) * distance;
    DrawState state = InWorld(m_context.LabelColor);
    // The corners below belong to a pyramid of depth 1 with its tip at the origin. The scale gives
    // it the true size, and its minus sign points it along the camera's negative z axis.
    state.Transform =
        Matrix4f::Scaling(halfHeight * GetAspectRatio(camera), halfHeight, -distance) * camera.Transformation.Get();

    constexpr Vector3f Corners[] = {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}};
    for (std::size_t index = 0; index < 4; ++index) {
        // One edge from the tip to the corner, then one side of the far rectangle; the remainder
        // leads the fourth corner back to the first.
        m_world.AddLine(state, {}, Corners[index]);
        m_world.AddLine(state, Corners[index], Corners[(index + 1) % 4]);
    }
}

std::array<int, 3> BillboardPainter::GetSmokeDivisions(const Vector3f& size) {
    constexpr float CellSize = 4;
    static constexpr float MostCells = 10000; // A size from a file must not ask for lines without end.
    const auto count = [](float length) {
        // A length of 10 gives 2 cells of 5 each, as the count is rounded down. A NaN fails the
        // comparison and gives 1. The limit is applied before the cast, so that an infinite length
        // stays within an int.
        return length > CellSize ? static_cast<int>(std::min(length / CellSize, MostCells)) : 1;
    };
    std::array divisions{count(size.x), count(size.y), count(size.z)};
    // One long side thins out all three by ten, so the cells keep roughly their proportions: 200,
    // 10 and 3 become 20, 1 and 1.
    if (std::ranges::max(divisions) > 100) {
        for (int& cells : divisions)
            cells = std::max(1, cells / 10);
    }
    return divisions;
}

void BillboardPainter::DrawSmokeGrid(const Model::Base::Smoke& smoke) {
    DrawState state = InWorld(m_context.LabelColor);
    // The grid is drawn on a cube from 0 to 1, which is centered on the origin first, so that it
    // scales and turns about the middle of the smoke.
    state.Transform =
        Matrix4f::Translation(-0.5f, -0.5f, -0.5f) * Matrix4f::Scaling(smoke.GetSize()) * smoke.Transformation.Get();
    const std::array divisions = GetSmokeDivisions(smoke.GetSize());
    constexpr Matrix4f Axes;
    for (std::size_t normal = 0; normal < 3; ++normal) {
        // The two axes that lie in the face: for the normal x they are y and z.
        const std::size_t along = (normal + 1) % 3;
        const std::size_t across = (normal + 2) % 3;
        // Two opposite faces, one through the origin and one at the end of the normal.
        for (const Vector3f& corner : {Vector3f(), Axes.GetAxis(normal)})
            DrawFaceGrid(state, corner, Axes.GetAxis(along), Axes.GetAxis(across), divisions[along], divisions[across]);
    }
}

void BillboardPainter::DrawFaceGrid(const DrawState& state, const Vector3f& corner, const Vector3f& along,
                                    const Vector3f& across, int cellsAlong, int cellsAcross) {
    const auto rule = [&](const Vector3f& side, int cells, const Vector3f& line) {
        // Runs to `cells` inclusive to draw both borders, so a single cell gives two lines. The
        // count must be at least 1, as it is also the divisor; `GetSmokeDivisions` sees to that.
        for (int index = 0; index <= cells; ++index) {
            const Vector3f start = corner + side * (static_cast<float>(index) / static_cast<float>(cells));
            m_world.AddLine(state, start, start + line);
        }
    };
    rule(along, cellsAlong, across);
    rule(across, cellsAcross, along);
}

void BillboardPainter::DrawMeasure(const Measure& measure) {
    const Vector3f vertex = GetPreviewedPosition(measure);
    const Vector3f start = GetPreviewedPosition(*measure.StartHandle);
    const Vector3f end = GetPreviewedPosition(*measure.EndHandle);
    // Ensures that `Project` has a value for each point, which the code below relies on when it
    // takes the results without a check.
    if (!IsInFront({vertex, start, end}))
        return;
    // The measure's own position is the vertex, so the strip runs along both legs of the angle.
    if (measure.GetType() == Measure::Types::Angle)
        return DrawLineStrip({start, vertex, end});
    if (measure.GetType() != Measure::Types::Distance)
        return;
    if (m_context.ModelSpace != ModelSpaces::Plot)
        return DrawLineStrip({start, end});

    // A wide line would blunt the arrowheads, so it ends where they begin.
    const auto arrow =
        m_context.GetScreenScale((start + end) / 2, GetPlotSize(m_context, &PlotStyle::MeasurementArrowSize));
    const Vector3f from = *Project(start);
    const Vector3f to = *Project(end);
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    // Both arrowheads must fit with some line left between them. Written as a negation so that a
    // NaN length gives up as well.
    if (!arrow || !(length > 2 * *arrow))
        return;
    // As long as one arrowhead, along the line: with heads of 8 pixels, a line of 100 is drawn
    // from 8 to 92. The depth is moved in the same proportion.
    const Vector3f inset = (to - from) * (*arrow / length);
    m_state.LineWidth = m_plotLineWidth;
    m_screen.AddLine(m_state, from + inset, to - inset);
}

void BillboardPainter::DrawMeasureHandle(const Model::Base::MeasureHandle& handle) {
    constexpr float AboveLine = 0.001f;
    const Measure& measure = handle.GetMeasure();
    // Moved slightly against the view direction, and so towards the viewer, to win the depth test
    // over the line.
    const Vector3f position = GetPreviewedPosition(handle) - m_context.ViewDirection * AboveLine;
    const auto size = m_context.GetScreenScale(position, GetPlotSize(m_context, &PlotStyle::MeasurementArrowSize));
    const auto pixel = Project(position);
    const auto start = Project(GetPreviewedPosition(*measure.StartHandle));
    const auto end = Project(GetPreviewedPosition(*measure.EndHandle));
    const auto vertex = Project(GetPreviewedPosition(measure));
    // The vertex may be missing here, because an arrowhead of a distance doesn't need it; the
    // angle below asks for it.
    if (!size || !pixel || !start || !end)
        return;

    const auto draw = [&](const std::array<Vector3f, 3>& triangle, float heading, bool isMirrored) {
        DrawState state = m_state;
        // The triangle is scaled from units of the arrow size to pixels and mirrored across its
        // own x axis before it is turned, so mirroring swaps the side of the leg on which it lies.
        state.Transform = Matrix4f::Scaling(*size, isMirrored ? -*size : *size, 1) * Matrix4f::RotationZ(heading) *
                          Matrix4f::Translation(*pixel);
        m_screen.AddTriangles(state, triangle);
    };
    const bool isStart = &handle == measure.StartHandle.Get();
    if (measure.GetType() == Measure::Types::Distance) {
        // The tip sits on the handle and the base one arrow size further into the line. The end's
        // head is turned by half a turn, so that it too opens towards the middle.
        draw({{{0, 0, 0}, {1, 0.5f, 0}, {1, -0.5f, 0}}},
             GetScreenHeading(*start, *end) + (isStart ? 0 : Core::Types::Pi), false);
    } else if (measure.GetType() == Measure::Types::Angle && vertex) {
        // With the vertex at (0, 0), the start at (10, 0) and the end at (0, 10) the product is
        // 100, so the way from start to end is clockwise on the screen.
        const bool opensClockwise = Cross(*start - *vertex, *end - *vertex).z > 0;
        // The tip touches the leg half an arrow size before its end, and the base lies inside the
        // angle. In the example above the start stays unmirrored and opens down towards the end,
        // and the end is mirrored and opens right towards the start.
        draw({{{-0.5f, 0, 0}, {-1, 1, 0}, {0, 1, 0}}}, GetScreenHeading(*vertex, *pixel), isStart != opensClockwise);
    }
}

Vector3f BillboardPainter::GetPreviewedPosition(const Model::Base::Object& object) const {
    // Objects in the preview are drawn where the preview matrix would take them, so lines and
    // arrowheads follow it together.
    return IsPreviewed(object, m_context) ? object.GetPosition() * m_context.PreviewMatrix : object.GetPosition();
}

std::optional<Vector3f> BillboardPainter::Project(const Vector3f& point) const {
    const Vector4f clip = Vector4f(point, 1) * m_context.ViewProjection;
    // Points at or behind the eye have no place on the screen; dividing by their w would mirror
    // them into view. A NaN is turned away too.
    if (!(clip.w > 0))
        return std::nullopt;
    // Pixels from the upper left corner, with the depth in z: clip coordinates x = 1, y = 1 and w
    // = 2 land at 0.75 of the width and 0.25 of the height.
    return Vector3f((0.5f + clip.x / clip.w / 2) * static_cast<float>(m_context.Viewport.Width),
                    (0.5f - clip.y / clip.w / 2) * static_cast<float>(m_context.Viewport.Height), clip.z / clip.w);
}

bool BillboardPainter::IsInFront(std::initializer_list<Vector3f> points) const {
    return std::ranges::all_of(points, [&](const Vector3f& point) { return Project(point).has_value(); });
}

BillboardPainter::DrawState BillboardPainter::InWorld(Color color) const {
    DrawState state = m_state;
    state.Projection = {};
    // Makes the color opaque, whatever alpha the setting has.
    state.Color = color.WithAlpha(255);
    return state;
}

// Takes the points by value, as it replaces them by their pixels. If one of them can't be
// projected, the whole strip is left out and not cut.
void BillboardPainter::DrawLineStrip(std::vector<Vector3f> points) {
    for (Vector3f& point : points) {
        const auto pixel = Project(point);
        if (!pixel)
            return;
        point = *pixel;
    }
    m_screen.AddLineStrip(m_state, points);
}

// The size is in pixels, so the marker looks equally large at any distance.
void BillboardPainter::DrawMarker(const Vector3f& point, float size) {
    if (const auto pixel = Project(point))
        m_screen.AddCenteredSquare(m_state, *pixel, size);
}

} // namespace UI::Gx
