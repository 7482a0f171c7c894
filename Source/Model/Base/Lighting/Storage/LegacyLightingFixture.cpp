/*
 * Builds the parts, the light source and the aperture layout of a fixture whose element describes
 * them with loose keys. AddLightSource reads the lamp and the cell grid and lays out one aperture
 * per cell; AddParts creates a single body, or a chain of base, yoke and head, and shifts the
 * fixture to suit. AddParts copies the fixture's motion ranges and times into the joints, so these
 * must be loaded before it runs. The order in which it adds parts fixes the index that
 * GetDefaultHostPartIndex returns.
 */
#include "Model/Base/Lighting/Storage/LegacyLightingFixture.h"

#include "Core/Log.h"

namespace Model::Base {

// Four columns and two rows on a body of 0.4 by 0.2 with an aperture width of 0.4 give a grid of
// 0.4 by 0.2 and a pitch of 0.1. Cell 1 is then centred at (-0.15, -0.05) and cell 8 at (0.15,
// 0.05).
std::vector<LightingFixtureLightSource::Aperture>
LightingFixture::BuildApertureGrid(ApertureTypes type, bool squareCells, std::uint32_t columns, std::uint32_t rows,
                                   float bodyWidth, float bodyHeight, float apertureWidth) {
    // With no rows or no columns the count is 0. The pitch below is then no finite number, but the
    // loop never runs and the result is empty.
    const std::uint32_t count = columns * rows;
    const ApertureFamilies family = GetApertureFamily(type);

    // The grid takes the proportions of the body, with the aperture's width along the longer side.
    Vector2f grid(apertureWidth, apertureWidth);
    // A single aperture that is not rectangular keeps the square grid. So does a body whose width
    // and height are both 0, which has no proportions to take.
    if (family == ApertureFamilies::Rectangular || count > 1) {
        if (bodyWidth > bodyHeight && bodyWidth != 0)
            grid.y = apertureWidth * bodyHeight / bodyWidth;
        else if (bodyHeight != 0)
            grid.x = apertureWidth * bodyWidth / bodyHeight;
    }

    const Vector2f pitch(grid.x / static_cast<float>(columns), grid.y / static_cast<float>(rows));
    Vector2f size = pitch;
    // Only the size shrinks to the shorter side; the pitch stays. A pitch of 0.1 by 0.05 gives
    // cells of 0.05 by 0.05 with gaps between the columns.
    if (squareCells || (family == ApertureFamilies::Circular && count > 1))
        size.x = size.y = std::min(pitch.x, pitch.y);

    std::vector<LightingFixtureLightSource::Aperture> apertures;
    for (std::uint32_t index = 0; index < count; ++index) {
        // Cells count from 1, row by row. The centres are measured from the middle of the grid,
        // hence the half pitch added and the half grid taken away.
        apertures.push_back({.Cell = static_cast<std::int32_t>(index + 1),
                             .Center = {(static_cast<float>(index % columns) + 0.5f) * pitch.x - grid.x / 2,
                                        (static_cast<float>(index / columns) + 0.5f) * pitch.y - grid.y / 2},
                             .DimA = size.x,
                             .DimB = size.y});
    }
    return apertures;
}

} // namespace Model::Base

namespace Model::Base::LegacyLightingFixture {

namespace {

using Types = LightingFixture::Types;
using HostAxes = LightingFixturePart::HostAxes;

// Adds bodies to the fixture one after another. It keeps references only, so it must not outlive
// the call that made it.
class PartBuilder {
public:
    PartBuilder(LightingFixture& fixture, StreamingContext& context, const BlockTree& element)
        : m_fixture(fixture), m_context(context), m_element(element) {}

    /// A body that is missing or damaged is replaced by the default one.
    const LightingFixtureBody& Add(const String& bodyName, const LightingFixturePart::Joint& joint = {}) {
        Project* project = m_fixture.GetProject();
        // Read afresh for each body, since AddBaseAndYoke may have loaded another location just
        // before.
        const auto connector = m_fixture.PowerConnectorLocation;
        std::unique_ptr<LightingFixtureBody> body;
        if (const BlockTree* child = m_element.FindChild(bodyName))
            body = LightingFixtureBody::ReadBlockTree(m_context, *child, bodyName, project, joint.HostAxisOrigin,
                                                      connector);
        if (!body)
            body = LightingFixtureBody::Create(project, nullptr, joint.HostAxisOrigin, connector, {});
        // The fixture owns the part from here on, and the reference returned is to the body inside
        // it.
        return *m_fixture.Parts.AddWithoutUndo(std::make_unique<LightingFixturePart>(project, std::move(body), joint))
                    .Body;
    }

    /// Returns the point between the yoke's arms about which a head tilts.
    Vector3f AddBaseAndYoke(HostAxes axis, const Vector3f& direction) {
        // The location stands in the base's own element and has to be loaded before the first Add,
        // which passes it on to the body.
        if (const BlockTree* base = m_element.FindChild("YokeBaseBody"))
            base->Get(m_context, "PowerConnectorLocation", m_fixture.PowerConnectorLocation);
        const float baseLength = Add("YokeBaseBody").BodyLength;
        const LightingFixtureBody& yoke =
            Add("YokeBody", {0, axis, 1, {0, -baseLength, 0}, direction, m_fixture.PanRange, m_fixture.PanMinTime});
        // Base and yoke extend along negative Y, and the pivot lies half the yoke's height short
        // of its end. A base of 0.2 with a yoke 0.5 long and 0.1 high gives -0.65.
        return {0, -(baseLength + yoke.BodyLength - yoke.BodyHeight / 2), 0};
    }

private:
    LightingFixture& m_fixture;
    StreamingContext& m_context;
    const BlockTree& m_element;
};

// The translation stands on the left, so it acts along the fixture's own axes, before its turn and
// position in the world.
void MoveInOwnFrame(LightingFixture& fixture, const Vector3f& offset) {
    fixture.Transformation.Set(Matrix4f::Translation(offset) * fixture.Transformation.Get(), WithoutUndo);
}

} // namespace

// Missing keys leave 0 rows or columns, which is an empty grid and not an error.
CellGrid ReadCellGrid(StreamingContext& context, const BlockTree& element) {
    CellGrid grid;
    element.Get(context, "CellRows", grid.Rows);
    element.Get(context, "CellColumns", grid.Columns);
    // Multiplied in 64 bits, as 65536 by 65536 would wrap to 0 in 32 bits and pass the test.
    // Callers may then multiply the two in 32 bits.
    if (std::uint64_t{grid.Rows} * grid.Columns <= LightingFixture::MaximumIndex)
        return grid;
    Log::Error("A fixture has {0} by {1} cells, more than a command can address", grid.Columns, grid.Rows);
    context.SetError();
    return {};
}

std::int32_t GetDefaultHostPartIndex(const LightingFixture& fixture) {
    // AddParts adds the base, the yoke and then the head, which makes the head number 2. The other
    // types use their first part.
    constexpr std::int32_t Head = 2;
    return fixture.Type == Types::MovingHead ? Head : 0;
}

// Keys that are missing leave the values set here, so a source throws light unless its element
// says otherwise.
void AddLightSource(LightingFixture& fixture, StreamingContext& context, const BlockTree& element,
                    const std::vector<Core::Types::XyyColor>& auxiliaryColors) {
    ApertureTypes type{};
    bool throwsLight = true;
    bool projectsVideo = false;
    float temperature = 0;
    LightingFixtureLightSource::LampTechnologies technology{};
    element.Get(context, "ApertureType", type);
    element.GetBool(context, "ThrowsLight", throwsLight);
    element.GetBool(context, "ProjectsVideo", projectsVideo);
    element.Get(context, "ColorTemperature", temperature);
    element.Get(context, "LampTechnology", technology);

    LightingFixtureBody::Shape shape;
    if (const BlockTree* body = element.FindChild("Body")) {
        body->Get(context, "BodyWidth", shape.BodyWidth);
        body->Get(context, "BodyHeight", shape.BodyHeight);
        body->Get(context, "BodyApertureWidth", shape.BodyApertureWidth);
    }
    const CellGrid grid = ReadCellGrid(context, element);
    // Cells of a video projector are made square. A grid that was refused comes back as 0 by 0 and
    // yields no apertures.
    auto apertures = LightingFixture::BuildApertureGrid(type, projectsVideo, grid.Columns, grid.Rows, shape.BodyWidth,
                                                        shape.BodyHeight, shape.BodyApertureWidth);

    using Kinds = LightingFixtureLightSource::Kinds;
    // Video wins over the light switch: a projector stays one even if ThrowsLight is false.
    const Kinds kind = projectsVideo ? Kinds::VideoProjector : throwsLight ? Kinds::Light : Kinds::None;
    fixture.LightSources.AddWithoutUndo(LightingFixtureLightSource::Create(
        fixture.GetProject(), type, std::move(apertures), kind, GetDefaultHostPartIndex(fixture),
        Core::Types::XyyColor::FromColorTemperature(temperature), auxiliaryColors, technology));
}

void AddParts(LightingFixture& fixture, StreamingContext& context, const BlockTree& element) {
    constexpr Vector3f Down(0, -1, 0);
    PartBuilder parts(fixture, context, element);
    switch (fixture.Type) {
    case Types::Unspecified:
    case Types::Fixed:
    case Types::OldFixed:
    case Types::FrontMount: parts.Add("Body"); break;
    case Types::MovingMirror: {
        const LightingFixtureBody& body = parts.Add("Body");
        // A body 0.2 high and 0.4 long moves the fixture by 0.1 along its own Y and 0.2 along its
        // Z.
        MoveInOwnFrame(fixture, {0, body.BodyHeight / 2, body.BodyLength / 2});
        break;
    }
    case Types::MovingHead: {
        // A fixture with a pitch range gets a yoke that turns about the pitch axis; otherwise the
        // yoke pans about the vertical.
        const Vector3f pivot = fixture.PitchRange > 0 ? parts.AddBaseAndYoke(HostAxes::Pitch, {0, 0, -1})
                                                      : parts.AddBaseAndYoke(HostAxes::Pan, Down);
        parts.Add("Body", {1, HostAxes::Tilt, 1, pivot, {1, 0, 0}, fixture.TiltRange, fixture.TiltMinTime});
        // Moves the fixture so that the pivot lands where its origin was. With a pivot at Y -0.65
        // that is 0.65 up along its own axis.
        MoveInOwnFrame(fixture, -pivot);
        break;
    }
    // There is no head here, so the pivot is not needed and the fixture stays where it is.
    case Types::Yoke: parts.AddBaseAndYoke(HostAxes::Pan, Down); break;
    }
}

LightingFixture::PlotSymbolSnaps ToPlotSymbolSnap(float angle) {
    using enum LightingFixture::PlotSymbolSnaps;
    // The first limit above the angle decides, so the limits must ascend. An angle of 14 gives
    // None, 15 gives Degrees30, 40 gives Degrees45 and 90 gives Degrees90; from 135 on it is None
    // again.
    constexpr std::pair<float, LightingFixture::PlotSymbolSnaps> SnapsBelow[] = {
        {15, None}, {37, Degrees30}, {67, Degrees45}, {135, Degrees90}};
    for (const auto& [limit, snap] : SnapsBelow) {
        if (angle < limit)
            return snap;
    }
    return None;
}

} // namespace Model::Base::LegacyLightingFixture
