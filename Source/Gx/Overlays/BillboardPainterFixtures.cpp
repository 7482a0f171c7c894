/*
 * Draws what belongs to fixtures: channel, level, status icons and pictures, the guides of motion
 * fixtures, and the path of a water jet. Points are worked out in the world from the fixture's
 * frame, and Project turns them into pixels with a depth for the screen buffer. The methods share
 * m_state, whose colour and depth writing they set before they draw, so the order of those steps
 * matters. They also share the list of taken areas, in which the first claim wins. Motion texts
 * are therefore queued with their state, and DrawMotionTexts must run after the last fixture.
 */
#include "Core/Imaging/Image.h"
#include "Core/Types/Angles.h"
#include "Core/Types/UnitKind.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Overlays/BillboardPainter.h"
#include "Gx/Overlays/OverlayDrawing.h"
#include "Model/Base/Fixtures/WaterJetFixture.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"
#include "Primitives/PrimitiveFont.h"

namespace UI::Gx {

using Model::Base::FixtureFeature;
using Model::Base::MotionFixture;
using Model::Plots::PlotStyle;

namespace {

// Measuring and drawing both derive their font scale from this height; if they differed, the
// claimed areas would no longer match the texts.
constexpr float BillboardTextHeight = 12;
// Serves as the size on the icon sheet and on the screen alike, so the icons are copied pixel for
// pixel.
constexpr float StatusIconSize = 8;
constexpr Vector2f BesideMarker{4, -5};
constexpr Color StatusColor{255, 255, 255};
constexpr Color WarningColor{255, 0, 0};

float ReadFeature(const Model::Base::Fixture& fixture, FixtureFeature feature, std::size_t index = 0) {
    return fixture.GetMechanicalValue(feature, index).value_or(0);
}

// A fixture without a shutter value reads as 0 and counts as open, so its level does not turn red.
bool IsShutOrStrobing(const Model::Base::Fixture& fixture) {
    const float shutter = ReadFeature(fixture, FixtureFeature::Shutter);
    return shutter != 0 && shutter != Model::RealTime::MechanicalState::CellState::ShutterOpen;
}

bool HasBladeIn(const Model::Base::Fixture& fixture) {
    using enum FixtureFeature;
    for (std::size_t blade = 0; blade < 4; ++blade) {
        for (const FixtureFeature feature : {BladeInsertion, BladeEdgeA, BladeEdgeB}) {
            if (ReadFeature(fixture, feature, blade) > 0)
                return true;
        }
    }
    return false;
}

bool HasColorFlagIn(const Model::Base::Fixture& fixture) {
    using enum FixtureFeature;
    return std::ranges::any_of(std::array{CyanFlag, MagentaFlag, YellowFlag, WarmFlag, ColdFlag},
                               [&](FixtureFeature flag) { return ReadFeature(fixture, flag) != 0; });
}

/// The distances along the axes that have a range.
String GetTravelText(const MotionFixture& fixture) {
    const float ranges[] = {fixture.XRange.Get(), fixture.YRange.Get(), fixture.ZRange.Get()};
    String text = String::Empty;
    for (int axis = 0; axis < 3; ++axis) {
        if (ranges[axis] == 0)
            continue;
        if (!text.IsEmpty())
            text += ", ";
        // Adding the axis to MotionX relies on the three motion features following one another in
        // the order X, Y, Z. The sign is dropped. With ranges of 2, 0 and 1 the text has two
        // distances, for X and Z; without a range it stays empty, and DrawMotionTexts then skips
        // it.
        text += String::FromQuantity(std::abs(ReadFeature(fixture, FixtureFeature::MotionX + axis)),
                                     Core::Types::UnitKind::Length);
    }
    return text;
}

// Text and icons start on whole pixels, while z stays unrounded because it is the depth.
Matrix4f AtWholePixel(const Vector3f& pixel) {
    return Matrix4f::Translation(std::round(pixel.x), std::round(pixel.y), pixel.z);
}

} // namespace

String BillboardPainter::GetIntensityText(float intensity) {
    // The negated comparison also sends NaN here, which must not reach the conversion to int
    // below.
    if (!(intensity > 0))
        return "-";
    // The cast cuts off the fraction, so adding 0.499 rounds to the nearest per cent with halves
    // going down: 0.125 gives 12.999 and shows 12, 0.126 gives 13.099 and shows 13.
    return intensity >= 1 ? String("F") : String::FromInt(static_cast<int>(intensity * 100 + 0.499f));
}

Vector3f BillboardPainter::GetFixtureAnchor(const Model::Base::Fixture& fixture) const {
    constexpr float ClearOfBody = 0.5f;
    const Vector3f position = GetLiveFrame(fixture).GetTranslation();
    // In perspective the way to the viewer differs for each fixture and starts from the eye; in a
    // parallel view it is the same for all, against the view direction.
    const bool isPerspective = m_context.ViewKind == ViewKinds::Perspective;
    return position + (isPerspective ? (m_eye - position).Normalized() : -m_context.ViewDirection) * ClearOfBody;
}

void BillboardPainter::DrawFixtureInformation(const Model::Base::Fixture& fixture) {
    const Vector3f anchor = GetFixtureAnchor(fixture);
    const auto pixel = Project(anchor);
    if (!pixel)
        return;

    const String channel = fixture.Channel.Get() != 0 ? String::FromInt(fixture.Channel.Get()) : String::Empty;
    const String intensity = GetIntensityText(ReadFeature(fixture, FixtureFeature::Intensity));
    const float scale = GetFontScale(BillboardTextHeight);
    const float channelWidth = m_resources.Font()->MeasureText(channel, scale).x;

    // Where fixtures stand close together, the first one's information is shown and the others' would only cover it.
    const float halfWidth = std::max({channelWidth / 2 + StatusIconSize + 2,
                                      m_resources.Font()->MeasureText(intensity, scale).x / 2, 2 * StatusIconSize});
    // The area must enclose all that is drawn below: the channel with an icon on either side, the
    // level, and a row of four icons that reaches 16 pixels each way. A channel 20 pixels wide
    // gives a half width of 10 + 8 + 2 = 20, and the height runs from 6 above the anchor to 22
    // below it.
    if (!TakeInformationArea(
            {pixel->x - halfWidth, pixel->y - 6, pixel->x + halfWidth, pixel->y + 14 + StatusIconSize}))
        return;

    // Set before DrawStatusIcons, which copies m_state and so leaves the depth unwritten as well.
    m_state.DepthWrite = false;
    m_state.Color = m_context.LabelColor.WithAlpha(255);
    DrawText(channel, anchor, {0, -6}, Alignments::Center);
    m_state.Color = IsShutOrStrobing(fixture) ? WarningColor : StatusColor;
    DrawText(intensity, anchor, {0, 3}, Alignments::Center);
    DrawStatusIcons(fixture, *pixel, channelWidth);
}

void BillboardPainter::DrawFixtureImages(const Model::Base::LightingFixture& fixture) {
    const auto pixel = fixture.IsAccessory() ? std::nullopt : Project(GetFixtureAnchor(fixture));
    if (!pixel)
        return;

    DrawState state = m_state;
    state.DepthWrite = false;
    state.Color = StatusColor;
    state.Transform = Matrix4f::Translation(0, 0, pixel->z);
    for (std::size_t index = 0; index < fixture.ImageOverlays.size(); ++index) {
        const auto& [picture, offset] = fixture.ImageOverlays[index];
        state.Texture = picture.Get();
        // Each bit of the mask switches the overlay with the same index: a mask of 5 shows
        // overlays 0 and 2.
        if (!(m_context.FixtureImages & (1u << index)) || !state.Texture)
            continue;
        const auto width = static_cast<float>(state.Texture->Width());
        const auto height = static_cast<float>(state.Texture->Height());
        const Vector2f centre = Vector2f(pixel->x, pixel->y) + offset.Get().ToFloat();
        // The corner is rounded after half the size is taken off, so pictures of odd size also
        // start on a whole pixel: a centre of 100 and a width of 15 give 92.5, drawn from 93.
        m_screen.AddRectangle(state, std::round(centre.x - width / 2), std::round(centre.y - height / 2), width,
                              height);
    }
}

void BillboardPainter::DrawStatusIcons(const Model::Base::Fixture& fixture, const Vector3f& pixel, float channelWidth) {
    struct Icon {
        bool IsShown;
        Vector2f OnSheet;
        Vector2f Offset;
        Color Tint;
    };
    const Color labelColor = m_context.LabelColor.WithAlpha(255);
    // The two console icons move outwards with the channel's text. For a width of 20 they cover
    // -20 to -12 and 11 to 19, inside the area claimed by DrawFixtureInformation.
    const float side = std::round(channelWidth / 2);
    const float iris = ReadFeature(fixture, FixtureFeature::Iris);
    const Icon icons[] = {
        {fixture.ConsoleStatus2.Get(), {88, 8}, {-side - 10, -4}, labelColor},
        {fixture.ConsoleStatus1.Get(), {96, 8}, {side + 1, -3}, labelColor},
        {HasBladeIn(fixture), {0, 0}, {-16, 14}, StatusColor},
        {iris != 0, {8, 0}, {-8, 14}, iris > 0.95f ? WarningColor : StatusColor},
        {HasColorFlagIn(fixture), {16, 0}, {0, 14}, StatusColor},
        {ReadFeature(fixture, FixtureFeature::Frost) != 0, {24, 0}, {8, 14}, StatusColor},
    };

    DrawState state = m_state;
    state.Texture = m_resources.GetImage("Images/LiveInformationIcons.png");
    state.Transform = AtWholePixel(pixel);
    state.Layer = 1; // After all texts, so that the icons of all fixtures share a draw call.
    for (const auto& [isShown, onSheet, offset, tint] : icons) {
        state.Color = tint;
        if (isShown && state.Texture)
            m_screen.AddImageRegion(state, offset.x, offset.y, StatusIconSize, StatusIconSize, onSheet.x, onSheet.y,
                                    StatusIconSize, StatusIconSize);
    }
}

void BillboardPainter::DrawMotionFixture(const MotionFixture& fixture) {
    const Matrix4f frame = GetLiveFrame(fixture);
    const Vector3f origin = frame.GetTranslation();
    const auto markerSize = m_context.GetScreenScale(origin, GetPlotSize(m_context, &PlotStyle::MeasurementTextSize));
    if (!markerSize || !ShowsGuides(fixture, m_context.FixtureInformation))
        return;
    // Outside lit views the colour that is already in m_state stays.
    if (m_context.IsLit())
        m_state.Color = m_context.LabelColor.WithAlpha(255);

    switch (fixture.GetType()) {
    case MotionFixture::Types::Rotation: return DrawRotation(fixture, frame, *markerSize);
    case MotionFixture::Types::Linear: return DrawTravel(fixture, frame, *markerSize);
    case MotionFixture::Types::Construct:
        DrawMarker(origin, *markerSize);
        for (std::size_t axis = 0; axis < 3; ++axis)
            DrawLineStrip({origin - frame.GetAxis(axis) / 2, origin + frame.GetAxis(axis) / 2});
    }
}

void BillboardPainter::DrawRotation(const MotionFixture& fixture, const Matrix4f& frame, float markerSize) {
    // Zero degrees points along the frame's negative Z axis and 90 degrees along its positive X
    // axis, so the dial lies in the plane across the Y axis.
    const auto onDial = [&](float degrees, float radius = 1) {
        const float angle = Core::Types::ToRadians(degrees);
        return Vector3f(std::sin(angle), 0, -std::cos(angle)) * radius * frame;
    };
    const Vector3f origin = frame.GetTranslation();
    const Vector3f reference = onDial(fixture.AlphaOrigin.Get());
    const Vector3f up = origin + frame.GetAxis(1) / 2;
    if (!IsInFront({origin, reference, up}))
        return;

    DrawMarker(origin, markerSize);
    DrawLineStrip({reference, origin, up});
    std::vector<Vector3f> circle;
    // The step at 360 degrees repeats the first point and closes the circle.
    for (int degrees = 0; degrees <= 360; degrees += 10)
        circle.push_back(onDial(static_cast<float>(degrees)));
    DrawLineStrip(std::move(circle));
    if (!m_context.FixtureInformation)
        return;

    const float turn = ReadFeature(fixture, FixtureFeature::MotionRotation);
    AddMotionText(fixture.Unit.Get(), origin, BesideMarker, Alignments::Left);
    // The angle counts from the reference line, so its origin is added: with an origin of 90 and a
    // turn of 30 the text stands at 120 degrees, at 1.15 times the radius to stay outside the
    // circle.
    AddMotionText(String::FromQuantity(turn, Core::Types::UnitKind::Angle),
                  onDial(turn + fixture.AlphaOrigin.Get(), 1.15f), BesideMarker, Alignments::Center);
}

void BillboardPainter::DrawTravel(const MotionFixture& fixture, const Matrix4f& frame, float markerSize) {
    const Vector3f origin = frame.GetTranslation();
    // Scaling comes first, so that each axis of the frame gets the length of its own range. An
    // axis without a range shrinks to nothing, and its end falls on the origin.
    const Matrix4f travel = Matrix4f::Scaling(fixture.GetRange()) * frame;
    const Vector3f ends[] = {origin + travel.GetAxis(0), origin + travel.GetAxis(1), origin + travel.GetAxis(2)};
    // These lines go to the world buffer and need no projected points, so they are drawn even when
    // an end lies behind the camera and the markers are left out.
    for (const Vector3f& end : ends)
        m_world.AddLine(InWorld(m_state.Color), origin, end);
    if (IsInFront({origin, ends[0], ends[1], ends[2]})) {
        DrawMarker(origin, markerSize);
        for (const Vector3f& end : ends)
            DrawMarker(end, 0.7f * markerSize);
    }
    if (!m_context.FixtureInformation)
        return;

    // The motion is along the world's axes, as they are before any carrier turns them.
    const Vector3f moved = fixture.GetPosition() + fixture.MotionMatrix.Get().GetTranslation();
    const bool isCarried = m_context.ModelSpace == ModelSpaces::Live;
    AddMotionText(fixture.Unit.Get(), origin, {-BesideMarker.x, BesideMarker.y}, Alignments::Right);
    AddMotionText(GetTravelText(fixture), isCarried ? moved * fixture.MotionTransformation.Get() : moved, BesideMarker,
                  Alignments::Left);
}

// A lighting fixture's channel and level tell a designer more than where a motion fixture stands, so the motion
// fixtures' texts wait until every lighting fixture has shown its information, and give way to it.
void BillboardPainter::AddMotionText(const String& text, const Vector3f& point, const Vector2f& offset,
                                     Alignments alignment) {
    // The state is copied because later objects change m_state before this text is drawn.
    m_motionTexts.push_back({m_state, text, point, offset, alignment});
}

void BillboardPainter::DrawMotionTexts() {
    for (const auto& [state, text, point, offset, alignment] : m_motionTexts) {
        const auto area = GetTextArea(text, point, offset, alignment);
        // The motion texts compete with one another too, in the order they were added. An empty
        // text or one behind the camera has no area and so blocks nothing.
        if (!area || !TakeInformationArea(*area))
            continue;
        m_state = state;
        DrawText(text, point, offset, alignment);
    }
    m_motionTexts.clear();
}

std::vector<Vector3f> BillboardPainter::GetTrajectory(const Matrix4f& nozzle, float verticalHeight, float floorOffset) {
    constexpr float Gravity = 9.80665f;
    constexpr int PointCount = 20;
    // A jet that leaves at the square root of 2gh climbs to the height h when it points straight
    // up: 5 metres need about 9.9 metres per second. This takes the nozzle's Y axis to have unit
    // length.
    const Vector3f velocity = nozzle.GetAxis(1) * std::sqrt(2 * Gravity * verticalHeight);
    const float rise = velocity.y / Gravity;
    // The time to the top plus the time to fall to the floor, which lies floorOffset below the
    // nozzle. For 5 metres straight up and an offset of 2, that is about 1.01 + 1.19 = 2.20
    // seconds.
    const float flight = rise + std::sqrt(rise * rise + 2 * floorOffset / Gravity);
    std::vector<Vector3f> points;
    // A floor above the top of the path makes the root negative and the flight NaN; for 5 metres
    // straight up, an offset of -6 does so.
    if (!(velocity.y > 0) || !std::isfinite(flight))
        return points;
    for (int index = 0; index < PointCount; ++index) {
        // Dividing by one less than the count puts the first point at the nozzle and the last one
        // on the floor.
        const float time = static_cast<float>(index) * flight / (PointCount - 1);
        points.push_back(nozzle.GetTranslation() + velocity * time - Vector3f(0, Gravity * time * time / 2, 0));
    }
    return points;
}

void BillboardPainter::DrawWaterJet(const Model::Base::WaterJetFixture& jet) {
    const Matrix4f frame = GetLiveFrame(jet);
    const Vector3f nozzle = frame.GetTranslation();
    const auto markerSize = m_context.GetScreenScale(nozzle, GetPlotSize(m_context, &PlotStyle::MeasurementTextSize));
    if (!markerSize || !ShowsGuides(jet, false))
        return;
    if (m_context.IsLit())
        m_state.Color = m_context.LabelColor.WithAlpha(255);

    if (const Vector3f side = nozzle + frame.GetAxis(0) / 2; IsInFront({side})) {
        DrawMarker(nozzle, *markerSize);
        DrawLineStrip({nozzle, side});
    }
    DrawLineStrip(GetTrajectory(frame, jet.VerticalHeight.Get(), jet.FloorOffset.Get()));
}

bool BillboardPainter::ShowsGuides(const Model::Base::Fixture& fixture, bool isWantedWhenLit) const {
    // In lit views a selected fixture shows its guides even when they are not wanted; elsewhere
    // only a standard plot hides them, and only for a fixture with a plot symbol.
    if (m_context.IsLit())
        return isWantedWhenLit || m_isSelected;
    return !IsStandardPlot(m_context) || !fixture.PlotSymbol.Get();
}

Matrix4f BillboardPainter::GetLiveFrame(const Model::Base::Object& object) const {
    const bool isLive = m_context.ModelSpace == ModelSpaces::Live;
    // The fixture's own placement applies first and the motion of its carrier after it; swapping
    // the factors would give another position.
    return isLive ? object.Transformation.Get() * object.MotionTransformation.Get() : object.Transformation.Get();
}

std::optional<BillboardPainter::Area> BillboardPainter::GetTextArea(const String& text, const Vector3f& point,
                                                                    const Vector2f& offset,
                                                                    Alignments alignment) const {
    const auto pixel = Project(point);
    if (!pixel || text.IsEmpty())
        return std::nullopt;
    const Vector2f size = m_resources.Font()->MeasureText(text, GetFontScale(BillboardTextHeight));
    const float shift = alignment == Alignments::Left ? 0 : alignment == Alignments::Center ? size.x / 2 : size.x;
    // Rounded just as in AtWholePixel, so that the area lies where DrawText puts the text. For a
    // pixel at 100.4, an offset of 4 and a width of 30, left is 104, 89 or 74 for left, centred
    // and right alignment.
    const float left = std::round(pixel->x) + offset.x - shift;
    const float top = std::round(pixel->y) + offset.y;
    return Area{left, top, left + size.x, top + size.y};
}

bool BillboardPainter::TakeInformationArea(const Area& area) {
    const auto overlaps = [&](const Area& other) {
        // The comparisons are strict, so areas that merely share an edge do not overlap and both
        // are kept.
        return area[0] < other[2] && other[0] < area[2] && area[1] < other[3] && other[1] < area[3];
    };
    if (std::ranges::any_of(m_informationAreas, overlaps))
        return false;
    m_informationAreas.push_back(area);
    return true;
}

void BillboardPainter::DrawText(const String& text, const Vector3f& point, const Vector2f& offset,
                                Alignments alignment) {
    const auto pixel = Project(point);
    if (!pixel)
        return;
    DrawState state = m_state;
    state.Transform = AtWholePixel(*pixel);
    const Support::PrimitiveFont& font = *m_resources.Font();
    const float scale = GetFontScale(BillboardTextHeight);
    switch (alignment) {
    case Alignments::Left: return font.DrawText(m_screen, state, text, offset, scale);
    case Alignments::Center: return font.DrawCenteredText(m_screen, state, text, offset, scale);
    case Alignments::Right: return font.DrawRightAlignedText(m_screen, state, text, offset, scale);
    }
}

} // namespace UI::Gx
