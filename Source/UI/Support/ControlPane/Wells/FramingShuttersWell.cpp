/*
 * Shows four framing blades around a beam and lets the user drag them by their handles. A drag
 * changes the picture's own blade values and passes them all to ApplyBlades, which drives the
 * fixtures; Refresh fills the same values from the fixtures. A blade is held as an insertion and
 * an angle, and fixtures that position two edges for each blade are converted on the way in and
 * out. A blade without a common value is drawn dimmed and is not sent until it is grabbed.
 */
#include "UI/Support/ControlPane/Wells/FramingShuttersWell.h"

#include "Core/Types/Angles.h"
#include "Services/Translator.h"
#include "UI/Support/ControlPane/Wells/PictureWindow.h"

#include <cmath>

namespace UI::Support {

using Core::Types::ToRadians;

namespace {

constexpr float HandleReach = 9; ///< Pixels, at any DPI, as are the two rates.
constexpr float PixelsToCenter = 80;
constexpr float PixelsPerDegree = 5;
constexpr float MaximumBladeAngle = 45;

/// The way into the beam for each blade.
constexpr Vector2i BladeInwards[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// The cutting edge runs from (-1, 0) to (1, 0), and the body lies towards +y.
constexpr Vector2f BladeOutline[] = {{0.3f, 1}, {0.8f, 0.6f}, {1, 0}, {-1, 0}, {-0.8f, 0.6f}, {-0.3f, 1}, {0.3f, 1}};
constexpr Vector2f BladeHandle{0, 0.75f};

// The y axis of the window points down, so a positive angle turns clockwise on the screen: (0, 1)
// turned by 90 degrees becomes (-1, 0), from below the middle to its left.
Vector2f Turned(Vector2f point, float degrees) {
    const float cosine = std::cos(ToRadians(degrees));
    const float sine = std::sin(ToRadians(degrees));
    return {point.x * cosine - point.y * sine, point.x * sine + point.y * cosine};
}

} // namespace

class ControlPane::FramingShuttersWell::ShutterCutWindow final : public PictureWindow {
public:
    ShutterCutWindow(GxUiWindow* parent, FramingShuttersWell& well) : PictureWindow(parent), m_well(well) {}

    BladeValues Blades;

    bool OnMouse(MouseKind kind, Vector2i point, Vector2f, Modifiers) override {
        switch (kind) {
        case MouseKind::LeftDown: Grab(point); return true;
        case MouseKind::Move: DragTo(point); return true;
        case MouseKind::LeftUp: m_drag.reset(); return true;
        default: return false;
        }
    }

    void OnPaint(const GxUiDrawContext& context, DrawState state) override {
        DrawBeam(context, state);
        for (std::size_t blade = 0; blade < Blades.size(); ++blade)
            DrawBlade(context, state, blade);
    }

private:
    struct Drag {
        std::size_t Index;
        Vector2i LastPoint;
        Blade Working; ///< It keeps the angle that a blade which cannot tilt does not take.
    };

    // A blade that is fully out and not tilted reaches two radii from the middle, or 0.475 of the
    // side, and so just fits into the picture.
    float GetBladeRadius() const { return GetSide() * 0.25f * 0.95f; }

    /// From a point of a blade to pixels from the middle of the beam.
    Vector2f Place(std::size_t index, Vector2f point) const {
        const Blade blade = Blades[index].value_or(Blade());
        // Insertion 0 puts the cutting edge one radius from the middle, and insertion 1 puts it on
        // the middle.
        const Vector2f out(0, 1 - blade.Insertion);
        // With a center pivot the blade swings around the middle of the beam, otherwise around the
        // middle of its own edge.
        const Vector2f turned = m_well.m_features.Type.CenterPivotBlades ? Turned(point + out, blade.Angle)
                                                                         : Turned(point, blade.Angle) + out;
        // The blades come out at the top, left, bottom and right, in the order of BladeInwards;
        // the two must match, or a drag would move a blade the wrong way.
        return Turned(turned, 180 - 90.0f * index) * GetBladeRadius();
    }

    // Grabbing and drawing both use this point, so the handle is hit where it is seen.
    Vector2i GetHandle(std::size_t index) const {
        const Vector2f center = GetCenter();
        const Vector2f offset = Place(index, BladeHandle);
        return {static_cast<int>(center.x) + static_cast<int>(offset.x),
                static_cast<int>(center.y) + static_cast<int>(offset.y)};
    }

    void Grab(Vector2i point) {
        // Where handles overlap, the blade with the lowest index wins.
        for (std::size_t index = 0; Enabled && index < Blades.size(); ++index) {
            const Vector2i offset = point - GetHandle(index);
            if (std::hypot(offset.x, offset.y) < HandleReach) {
                // A blade whose fixtures differ starts from the default one. Nothing is sent until
                // the pointer moves, but from then on the blade counts as set for all of them.
                Blades[index] = Blades[index].value_or(Blade());
                m_drag = Drag{index, point, *Blades[index]};
                GetSpace().BeginUnboundedDrag();
                return;
            }
        }
    }

    void DragTo(Vector2i point) {
        if (!m_drag)
            return;
        // Only the step since the last event counts, so a blade does not jump to the pointer when
        // it is grabbed off its handle's center.
        const Vector2i move = point - std::exchange(m_drag->LastPoint, point);
        const Vector2i inwards = BladeInwards[m_drag->Index];
        // The step is split into a part along the blade's way in and a part across it. For the top
        // blade, 40 pixels down add 0.5 to the insertion and 10 pixels to the right add 2 degrees.
        const int along = move.x * inwards.x + move.y * inwards.y;
        const int across = move.x * inwards.y - move.y * inwards.x;

        Blade& working = m_drag->Working;
        // The clamped value is what is kept, so a pointer that has gone past the limit moves the
        // blade again as soon as it turns back.
        working.Insertion = std::clamp(working.Insertion + along / PixelsToCenter, 0.0f, 1.0f);
        working.Angle = std::clamp(working.Angle + across / PixelsPerDegree, -MaximumBladeAngle, MaximumBladeAngle);
        Blades[m_drag->Index] = Blade{working.Insertion, m_well.m_features.FramingBladeAngles ? working.Angle : 0};
        m_well.ApplyBlades(Blades);
    }

    Vector3f ToWindow(Vector2f offset) const { return {GetCenter().x + offset.x, GetCenter().y + offset.y, 0}; }

    void DrawBeam(const GxUiDrawContext& context, const DrawState& state) const {
        // A dash is drawn every 15 degrees and spans 4.5 of them. The circle is slightly smaller
        // than the blade radius, so an untilted blade that is fully out does not touch it.
        constexpr int DashCount = 24;
        constexpr float DashStep = 360.0f / DashCount;
        const Vector2f spoke(0, GetBladeRadius() * 0.95f);
        for (int dash = 0; dash < DashCount; ++dash)
            context.Buffer.AddLine(state, ToWindow(Turned(spoke, DashStep * dash)),
                                   ToWindow(Turned(spoke, DashStep * (dash + 0.3f))));
    }

    void DrawBlade(const GxUiDrawContext& context, DrawState& state, std::size_t index) const {
        std::array<Vector3f, std::size(BladeOutline)> outline;
        std::ranges::transform(BladeOutline, outline.begin(),
                               [&](Vector2f point) { return ToWindow(Place(index, point)); });
        // A blade without a value is still drawn, at its default place, so that it can be grabbed.
        state.Color = Color(255, 255, 255).Scale(Enabled && Blades[index] ? 1 : GxUiTheme::DisabledBrightness);
        context.Buffer.AddLineStrip(state, outline);

        const GxUiSpace& space = GetSpace();
        const Rect2i handle = Rect2i::FromSize(GetHandle(index) - Vector2i(space.ToPixels(3), space.ToPixels(3)),
                                               {space.ToPixels(6), space.ToPixels(6)});
        context.Fill(state, handle, Shade(GxUiTheme::SliderThumbBorder));
        context.Fill(state, Inset(handle, space.ToPixels(1)), Shade(GxUiTheme::SliderThumbFill));
    }

    FramingShuttersWell& m_well;
    std::optional<Drag> m_drag;
};

ControlPane::FramingShuttersWell::FramingShuttersWell(FixtureWindow& window)
    : Well(window), m_features(window.GetFeatures()), m_cut(AddChild<ShutterCutWindow>(*this)) {
    AddTitle(m_features.FramingBladeAngles ? "FramingShutters" : "Barndoors", Translate("Control", "FramingShutters"));
    GetLayout()->AddWindow(m_cut);
    if (!m_features.FramingRotation)
        return;

    // The feature takes degrees directly, so the values and the shown range are the same. The
    // label drops the fraction before formatting: 12.7 shows as 12.
    const SliderRange degrees{m_features.FramingRotationMinimum, m_features.FramingRotationMaximum};
    AddSlider(Translate("Control", "Rotation"),
              {.Drives = Feature::FramingRotation,
               .Values = degrees,
               .Shown = degrees,
               .FollowsFixtureWindow = m_features.FramingBlades,
               .Format = [](float angle) { return FormatWholeDegrees(std::trunc(angle)); }});
}

void ControlPane::FramingShuttersWell::Refresh() {
    const bool hasTwoEdges = m_features.Type.TwoEdgeBlades;
    for (std::size_t index = 0; index < m_cut.Blades.size(); ++index) {
        FeatureReader readFirst(hasTwoEdges ? Feature::BladeEdgeA : Feature::BladeInsertion);
        FeatureReader readSecond(hasTwoEdges ? Feature::BladeEdgeB : Feature::BladeAngle);
        // Each blade is agreed on by itself, so a difference in one leaves the others their
        // values.
        m_cut.Blades[index] = Agree<Blade>(WholeFixture, [&](const Fixture& fixture, std::size_t) {
            const float first = readFirst(fixture, index);
            const float second = readSecond(fixture, index);
            // The insertion is the mean of the two edges, and the angle is the slope between them
            // over a blade of width 1. Edges at 0.4 and 0.6 give an insertion of 0.5 and about
            // 11.3 degrees.
            return hasTwoEdges ? Blade{(first + second) / 2, Core::Types::ToDegrees(std::atan(second - first))}
                               : Blade{first, second};
        });
    }
    Well::Refresh();
}

void ControlPane::FramingShuttersWell::SetEnabled(bool enabled) {
    // Without controllable blades in the window's features, the picture stays usable whatever the
    // window's state, as does the rotation slider.
    m_cut.Enabled = enabled || !m_features.FramingBlades;
    Well::SetEnabled(enabled);
}

void ControlPane::FramingShuttersWell::ApplyBlades(const BladeValues& blades) {
    Drive(WholeFixture, [&](ManualChange& change, Fixture& fixture, std::size_t) {
        for (std::size_t index = 0; index < blades.size(); ++index) {
            // Skipping these keeps the fixtures' differing positions while another blade is
            // dragged.
            if (!blades[index])
                continue;
            const auto [insertion, angle] = *blades[index];
            if (m_features.Type.TwoEdgeBlades) {
                // This undoes the conversion in Refresh: 0.5 at 11.3 degrees has a slant of 0.1
                // and gives back edges at 0.4 and 0.6.
                const float slant = std::tan(ToRadians(angle)) / 2;
                change.Set(fixture, Feature::BladeEdgeA, index, insertion - slant);
                change.Set(fixture, Feature::BladeEdgeB, index, insertion + slant);
            } else {
                change.Set(fixture, Feature::BladeInsertion, index, insertion);
                if (m_features.FramingBladeAngles)
                    change.Set(fixture, Feature::BladeAngle, index, angle);
            }
        }
    });
}

} // namespace UI::Support
