/*
 * Draws flat plot symbols and their texts for the instances that were added, and for callers that
 * bring a symbol of their own. `Render` picks the instances that the view shows, sets the pick id
 * and branches by kind; each branch builds a matrix and a look and ends in `DrawSymbol`, or in a
 * lone text. Shapes are recorded at once from meshes that are cached by content, while texts
 * gather in a buffer that is drawn after the last symbol. Matrices apply from left to right, so a
 * symbol's own scale comes first and its place in the world last.
 */
#include "Gx/Overlays/PlotSymbolRenderer.h"

#include "Core/Types/Angles.h"
#include "Gx/Bodies/ObjectsInView.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/FlatDrawing.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Overlays/OverlayDrawing.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/Base/Scene/Markers/Symbol.h"
#include "Model/Services.h"
#include "Primitives/PrimitiveFont.h"

namespace UI::Gx {

using Model::Base::LightingFixture;
using Model::Plots::PlotStyle;
using Model::Plots::PlotSymbol;
using Model::Plots::SymbolInformation;

namespace {

/// From a symbol's points, whose y runs up the page, into the plane of a view. It lies flat in the free views.
Matrix4f GetSymbolPlane(ViewKinds viewKind) {
    // The point (1, 2, 0) becomes (0, 2, 1) from the side and (1, 0, -2) from the top.
    switch (viewKind) {
    case ViewKinds::Front: return {};
    case ViewKinds::Side: return Matrix4f::FromAxes({0, 0, 1}, {0, 1, 0}, {-1, 0, 0});
    default: return Matrix4f::FromAxes({1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    }
}

Matrix4f GetEvenScaling(float factor) {
    return Matrix4f::Scaling(factor, factor, factor);
}

/// Seen from the top, a fixture's symbol lies above the truss that it hangs from.
Vector3f GetSymbolRise(ViewKinds viewKind) {
    return {0, viewKind == ViewKinds::Top ? 1.5f : 0, 0};
}

// The factor that makes the symbol's opening as wide as `apertureWidth`: 0.2 against the symbol's
// own 0.1 gives 2. A 0 on either side leaves the size alone and avoids a division by zero.
float GetApertureScale(float apertureWidth, const PlotSymbol& symbol) {
    return apertureWidth != 0 && symbol.FixtureApertureWidth != 0 ? apertureWidth / symbol.FixtureApertureWidth : 1;
}

PlotSymbolRenderer::Look GetSymbolLook(const ObjectDrawColors& colors, const RenderingContext& context) {
    return {colors.GetEdgeColor(), colors.Faces, colors.Labels, colors.LineFactor * context.LineWidthScale};
}

/// For texts on the symbol plane that `matrix` places.
Support::PrimitiveBuffer::DrawState GetLabelState(const PlotSymbolRenderer::Target& target, const Matrix4f& matrix,
                                                  Color color) {
    auto state = target.LabelState;
    // Text runs down the page while symbol points run up, hence the mirrored y. The lift comes
    // last because it is a step in world space.
    state.Transform = Matrix4f::Scaling(1, -1, 1) * matrix * GetInkLift(target.Context);
    state.Color = color.WithAlpha(255);
    return state;
}

} // namespace

void PlotSymbolRenderer::Render(CommandRecorder& recorder, const RenderingContext& context) {
    if (!context.IsPicking() && context.ModelSpace != ModelSpaces::Plot && context.FaceStyle == FaceStyles::Solid)
        return;

    // A rectangle also takes in objects that lie behind others, so depth must not hide any in its
    // pass.
    const bool testsDepth = context.Mode != RenderModes::PickRectangle;
    CommandRecorder pass = recorder.Branch();
    pass.SetBlendState(Blends::Opaque);
    pass.SetDepthMode(testsDepth ? DepthModes::LessOrEqual : DepthModes::Always, true);
    Target target{pass, context, m_labels, {}};
    target.LabelState.DepthTest = testsDepth;

    using Kinds = PlotSymbolRenderInstance::Kinds;
    for (const PlotSymbolRenderInstance& instance : m_instances) {
        auto& [kind, node] = instance;
        // Fixtures are drawn only in plots along an axis, and `DrawFixtureUnitLabel` relies on
        // that for its table. Symbol objects may appear in other views too.
        if ((kind != Kinds::Symbol && !IsStandardPlot(context)) ||
            !IsObjectShownInView(node, context, IsShownSelected(node, context)))
            continue;
        // The id is taken after the visibility test, so that hidden objects use up none. Without
        // an id the object is skipped, since nothing could lead from its pixels back to it.
        const auto id = TakePickId(node, context);
        if (!id)
            continue;
        target.LabelState.ObjectId = *id;
        if (context.IsPicking())
            pass.SetObjectIdTexel(context.IdTextureWidth, *id);

        // The casts rest on the kind that `AddInstance` was given, which must match the node's
        // class.
        switch (kind) {
        case Kinds::LightingFixture: DrawLightingFixture(target, static_cast<const LightingFixture&>(node)); break;
        case Kinds::OtherFixture: DrawFixtureSymbol(target, static_cast<const Model::Base::Fixture&>(node)); break;
        case Kinds::Symbol: DrawSymbolObject(target, static_cast<const Model::Base::Symbol&>(node)); break;
        }
    }
    m_primitives.Render(pass, m_labels, PrimitiveRenderer::OptionsFor(context));
}

void PlotSymbolRenderer::DrawLightingFixture(const Target& target, const LightingFixture& fixture) {
    // With a symbol, the unit number comes from `DrawLabels`. The lone label is for fixtures that
    // use no symbol in this view, so the number is not drawn twice.
    if (fixture.UsesPlotSymbol(target.Context.ViewKind))
        DrawFixtureSymbol(target, fixture);
    else if (IsSwitchedOn(target.Context, &PlotStyle::LightingFixtureUnit))
        DrawFixtureUnitLabel(target, fixture);
    if (IsSwitchedOn(target.Context, &PlotStyle::LightingFixturePowerLocation))
        DrawFixturePowerLocation(target, fixture);
}

void PlotSymbolRenderer::DrawFixtureSymbol(const Target& target, const Model::Base::Fixture& fixture) {
    const PlotSymbol* symbol = fixture.PlotSymbol.Get().Get();
    if (!symbol)
        return;

    const RenderingContext& context = target.Context;
    const ViewKinds view = context.ViewKind;
    // Kept apart from size and position, because the test for upside-down texts needs the turn
    // alone.
    const Matrix4f turn = fixture.GetSymbolRotation(view) * GetPlotAdjustment(fixture, context);
    const Matrix4f matrix = GetEvenScaling(GetSymbolScale(context) * fixture.PlotSymbolScale.Get()) * turn *
                            Matrix4f::Translation(GetSymbolRise(view) + fixture.GetPosition()) *
                            ComputeViewDisplacement(fixture, context);
    Look look = GetSymbolLook(GetDrawColors(fixture, context), context);
    look.FlipLabels = IsUpsideDown(turn, view);

    const SymbolInformation information = fixture.GetSymbolInformation(view);
    if (information.AccessorySymbol) {
        constexpr float Gap = 0.01f;
        SymbolInformation inFront;
        // `Bounds` has its y down the page, against the shape points, so `-Min.y` is how far the
        // symbol reaches to the front. With a `Min.y` of -0.3 and no accessory height, the
        // accessory starts at 0.31.
        inFront.VerticalOffset = Gap - symbol->Bounds.Min.y + information.AccessoryHeight;
        // This fits the accessory to the symbol's opening. `inFront` carries no texts, so they are
        // drawn once, with the symbol itself.
        inFront.ApertureWidth = symbol->FixtureApertureWidth;
        DrawSymbol(target, matrix, *information.AccessorySymbol, look, inFront);
    }
    DrawSymbol(target, matrix, *symbol, look, information);
}

void PlotSymbolRenderer::DrawFixtureUnitLabel(const Target& target, const LightingFixture& fixture) {
    // Indexed by the kind of view, so the order must follow the enum: top, front, side. Each step
    // leads towards the viewer, away from the body.
    constexpr Vector3f ClearOfBody[] = {{0, 2.5f, 0}, {0, 0, 1}, {-1, 0, 0}};
    const RenderingContext& context = target.Context;
    const bool isMounted = fixture.Host && fixture.Parts.GetCount() > 0;
    const Vector3f mount = isMounted ? fixture.Parts.GetAt(0)->MountTransform.Get().GetTranslation() : Vector3f();
    const Vector3f position =
        mount * fixture.Transformation.Get() + ClearOfBody[static_cast<std::size_t>(context.ViewKind)];
    const Matrix4f matrix = GetSymbolPlane(context.ViewKind) * GetPlotAdjustment(fixture, context) *
                            Matrix4f::Translation(position) * ComputeViewDisplacement(fixture, context);

    // The text is placed by its top. With a host it starts at the anchor; otherwise it moves up by
    // half a line to be centred, so a size of 0.4 gives a top of -0.2.
    const float size = GetPlotSize(context, &PlotStyle::RegularTextSize);
    m_resources.Font()->DrawCenteredText(target.Labels,
                                         GetLabelState(target, matrix, GetDrawColors(fixture, context).Labels),
                                         fixture.Unit.Get(), {0, fixture.Host ? 0 : -size / 2}, GetFontScale(size));
}

void PlotSymbolRenderer::DrawFixturePowerLocation(const Target& target, const LightingFixture& fixture) {
    const auto side = static_cast<std::int64_t>(fixture.PowerConnectorLocation) - 1; // Front, right, back, left.
    const Model::Base::Resources* resources = Model::GetServices().Resources;
    if (side == -1 || !resources)
        return;

    const PlotSymbol& bolt = *resources->PowerBolt;
    const auto body = fixture.PlotSymbol.Get() ? fixture.PlotSymbol.Get()->Bounds : Model::Base::Box3f();
    const float reaches[] = {-body.Min.y, body.Max.x, body.Max.y, -body.Min.x};
    const Vector3f boltSize = bolt.Bounds.Max - bolt.Bounds.Min;
    const RenderingContext& context = target.Context;
    const float scale = GetSymbolScale(context);
    // A little over half the bolt keeps it clear of the edge: a bolt of 0.2 and a reach of 0.3
    // give 0.43 at a scale of 1.
    const float distance = side >= 0 && side < 4 ? (0.65f * boltSize.MaxComponent() + reaches[side]) * scale : 0;

    constexpr float OffMiddle = 0.34906587f;
    // The sides are a quarter turn apart, each about 20 degrees off the middle of its edge. Right
    // is 20 - 90 = -70 degrees, and the negated sine and cosine lead to (0.94, -0.34) in x and z.
    const float angle = OffMiddle - static_cast<float>(side) * Core::Types::HalfPi;
    // The offset turns with the fixture, but the bolt itself does not, as its matrix takes only
    // the resulting position.
    const Vector3f position = Vector3f(std::sin(angle), 0, std::cos(angle)) * -distance * fixture.Transformation.Get() +
                              GetPlotAdjustment(fixture, context).GetTranslation() + GetSymbolRise(context.ViewKind);

    const ObjectDrawColors colors = GetDrawColors(fixture, context);
    Look look = GetSymbolLook(colors, context);
    look.Edges = colors.Edges;
    look.Fill = colors.Override.value_or(colors.Faces);
    DrawSymbol(target,
               GetEvenScaling(scale) * Matrix4f::Translation(position) * ComputeViewDisplacement(fixture, context),
               bolt, look);
}

void PlotSymbolRenderer::DrawSymbolObject(const Target& target, const Model::Base::Symbol& object) {
    const PlotSymbol* symbol = object.PlotSymbol.Get().Get();
    if (!symbol)
        return;

    const RenderingContext& context = target.Context;
    Matrix4f matrix = GetEvenScaling(object.Scale.Get());
    // Plot scale and adjustment come before the translation, so they act about the object's own
    // origin. A model view uses neither.
    if (context.ModelSpace == ModelSpaces::Plot)
        matrix *= GetEvenScaling(GetSymbolScale(context)) * GetPlotAdjustment(object, context);
    matrix *= Matrix4f::Translation(object.GetPosition()) * ComputeViewDisplacement(object, context);

    SymbolInformation information;
    information.UnitNumberText = object.Unit.Get();
    DrawSymbol(target, matrix, *symbol, GetSymbolLook(GetDrawColors(object, context), context), information);
}

void PlotSymbolRenderer::DrawSymbol(const Target& target, const Matrix4f& matrix, const PlotSymbol& symbol,
                                    const Look& look, const SymbolInformation& information) {
    const float scale = GetApertureScale(information.ApertureWidth, symbol);
    // An offset tells where the symbol's near edge goes, not its origin, hence the added `Max.y`:
    // an offset of 0.31 and a `Max.y` of 0.1 give a shift of 0.41. An offset of 0 means no shift
    // at all.
    const float shift = information.VerticalOffset != 0 ? scale * symbol.Bounds.Max.y + information.VerticalOffset : 0;
    const Matrix4f placement = Matrix4f::Scaling(scale, scale, 1) * Matrix4f::Translation(0, shift, 0) *
                               GetSymbolPlane(target.Context.ViewKind) * matrix;
    target.Recorder.SetObjectMatrix(placement);
    DrawShapes(target, GetSymbolMesh(symbol), look);
    DrawLabels(target, placement, symbol, look, information);
}

void PlotSymbolRenderer::DrawShapes(const Target& target, const SymbolMesh& mesh, const Look& look) {
    if (!mesh.Vertices)
        return;
    const FlatPrograms& programs = m_resources.Shared<FlatPrograms>();
    const RenderingContext& context = target.Context;
    CommandRecorder& recorder = target.Recorder;
    recorder.SetVertexBuffer(mesh.Vertices.Get());
    if (context.IsPicking()) {
        recorder.SetProgram(context.Mode == RenderModes::PickPoint ? programs.Pick : programs.RectanglePick);
        recorder.Draw(Topologies::TriangleList, mesh.TriangleVertexCount);
        // The lines follow the triangles in the same buffer, so the triangle count is their first
        // vertex.
        recorder.Draw(Topologies::LineList, mesh.LineVertexCount, mesh.TriangleVertexCount);
        return;
    }

    recorder.SetProgram(programs.Plain);
    if (context.ModelSpace != ModelSpaces::Plot) {
        SetDrawColor(recorder, look.Edges);
        recorder.Draw(Topologies::LineList, mesh.LineVertexCount, mesh.TriangleVertexCount);
        return;
    }

    SetDrawColor(recorder, look.Fill);
    recorder.Draw(Topologies::TriangleList, mesh.TriangleVertexCount);
    if (!mesh.WideLines)
        return;
    recorder.SetProgram(programs.WideLine);
    recorder.SetVertexBuffer(mesh.WideLines.Get());
    SetLineWidth(recorder, look.LineWidth);
    SetDrawColor(recorder, look.Edges);
    // Fill and outline lie in one plane. The bias pulls the outline in front, and must be reset or
    // it would apply to the next symbol's fill as well.
    recorder.SetDepthBias(-1, 0);
    recorder.Draw(Topologies::TriangleList, mesh.WideLineVertexCount);
    recorder.SetDepthBias(0, 0);
}

void PlotSymbolRenderer::DrawLabels(const Target& target, const Matrix4f& matrix, const PlotSymbol& symbol,
                                    const Look& look, const SymbolInformation& information) {
    const RenderingContext& context = target.Context;
    const auto state = GetLabelState(target, matrix, look.Labels);
    const auto draw = [&](PlotSetting<bool> setting, const String& text, float top, float size) {
        if (!text.IsEmpty() && IsSwitchedOn(context, setting))
            m_resources.Font()->DrawCenteredText(target.Labels, state, text, {0, top}, GetFontScale(size),
                                                 Support::PrimitiveFont::NoLimit, look.FlipLabels);
    };

    float front = symbol.Bounds.Min.y - information.AccessoryHeight;
    if (const PlotSymbol* accessory = information.AccessorySymbol.Get()) {
        // One gap of 0.01 before the accessory, as in `DrawFixtureSymbol`, and another beyond it.
        constexpr float Gaps = 0.02f;
        front -= Gaps + (accessory->Bounds.Max.y - accessory->Bounds.Min.y) *
                            GetApertureScale(symbol.FixtureApertureWidth, *accessory);
    }
    const float regular = GetPlotSize(context, &PlotStyle::RegularTextSize);
    const float small = GetPlotSize(context, &PlotStyle::SmallTextSize);
    const float linePitch = regular * 1.047f;

    // Tops are in text space, where y runs down, so smaller values lie further to the front. With
    // a front of -0.3 and a size of 0.2 the two lines start at about -0.719 and -0.509. Each keeps
    // its place when the other is missing.
    draw(&PlotStyle::LightingFixtureFocus, information.FocusText, front - 2 * linePitch, regular);
    draw(&PlotStyle::LightingFixtureSlotFrames, information.SlotFramesText, front - linePitch, regular);
    if (symbol.FixtureShowOptics)
        draw(&PlotStyle::LightingFixtureOptics, information.OpticsText, symbol.Bounds.Min.y, small);
    // The symbol gives the middle of the text with y up, so 0.1 and a size of 0.2 make a top of
    // -0.2.
    if (symbol.FixtureShowInstrumentNumber)
        draw(&PlotStyle::LightingFixtureUnit, information.UnitNumberText,
             -(regular / 2 + symbol.FixtureInstrumentNumberY), regular);
    if (symbol.FixtureShowWattage)
        draw(&PlotStyle::LightingFixtureWattage, information.WattageText, -(small / 2 + symbol.FixtureWattageY), small);
}

const PlotSymbolRenderer::SymbolMesh& PlotSymbolRenderer::GetSymbolMesh(const PlotSymbol& symbol) {
    // Symbols with equal shapes share one entry, and changed shapes get a new one. An
    // unordered_map keeps references valid as it grows, so a returned mesh outlasts later
    // additions.
    const auto [entry, isNew] = m_meshes.try_emplace(symbol.ContentHash);
    SymbolMesh& mesh = entry->second;
    if (!isNew)
        return mesh;

    std::vector<Vector3f> vertices, lines, wideLines;
    for (const auto& [type, points] : symbol.Shapes) {
        for (std::size_t index = 1; index < points.size(); ++index) {
            const Vector3f from{points[index - 1].x, points[index - 1].y, 0};
            const Vector3f to{points[index].x, points[index].y, 0};
            if (type == PlotSymbol::Shape::Types::Line) {
                lines.insert(lines.end(), {from, to});
                // Two triangles for each segment: six vertices, each made of both end points.
                wideLines.insert(wideLines.end(), {from, to, to, from, to, from, to, from, from, to, from, to});
            } else if (type == PlotSymbol::Shape::Types::Polygon && index > 1) {
                // A fan around the first point: five points give the triangles 0-1-2, 0-2-3 and
                // 0-3-4.
                vertices.insert(vertices.end(), {{points[0].x, points[0].y, 0}, from, to});
            }
        }
    }
    // Counted before the lines are appended, because `DrawShapes` takes it as the place where they
    // start.
    mesh.TriangleVertexCount = static_cast<std::uint32_t>(vertices.size());
    mesh.LineVertexCount = static_cast<std::uint32_t>(lines.size());
    mesh.WideLineVertexCount = static_cast<std::uint32_t>(wideLines.size() / 2);
    vertices.insert(vertices.end(), lines.begin(), lines.end());

    Renderer& renderer = m_resources.GetRenderer();
    // A symbol without shapes keeps null buffers, and its entry still stops it from being built
    // again.
    if (!vertices.empty())
        mesh.Vertices = renderer.CreateVertexBuffer(PositionLayout, vertices, "Plot Symbol");
    if (!wideLines.empty())
        mesh.WideLines = renderer.CreateVertexBuffer(WideLineLayout, wideLines, "Plot Symbol");
    return mesh;
}

} // namespace UI::Gx
