/*
 * Builds the generic fixtures. Each Create function feeds a FixtureBuilder and returns what its
 * Finish hands over, except CreateBulb, which sets up a LightingShape directly. Axes come before a
 * yoke, a body before its light source and the light source before its optics. Modes refer to
 * wheels by number, counted from 1 in the order in which they were added, and take their channel
 * offsets mostly from the enums in Channels.h, so the two must change together. CreateFixture
 * picks the function for a library item, and AddToSlot loads a finished fixture's slot.
 */
#include "Tools/Fixtures/GenericFixtures.h"

#include "Core/Types/Angles.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Tools/Fixtures/FixtureBuilder.h"

namespace Tools::Fixtures {

using namespace Model::Base;
using namespace Vocabulary;
using Library::SuppliedFixtures;
using Library::SuppliedSymbols;
using Model::RealTime::Control;

namespace {

using BodyModels = LightingFixtureBody::BodyModels;
using Types = LightingFixture::Types;
using Aperture = LightingFixtureLightSource::Aperture;

constexpr float Tungsten = 3200;
constexpr float Daylight = 6500;

/// A fixed lens has one field for both ends.
void AddLens(FixtureBuilder& builder, const String& name, float watts, const FixtureBuilder::Field& field) {
    builder.AddOptics(name, watts, field, field);
}

// `size` is in the fixture's axes, where y runs along the body. That is why y becomes the length
// and z the height.
LightingFixtureBody::Shape MakeShape(BodyModels model, const Vector3f& size, float aperture) {
    return {.BodyModel = model,
            .BodyWidth = size.x,
            .BodyHeight = size.z,
            .BodyLength = size.y,
            .BodyApertureWidth = aperture};
}

std::vector<Aperture> OneAperture(float width, float height = 0) {
    return {{.Cell = 1, .DimA = width, .DimB = height}};
}

/// Glass flags, which are deep enough for any two to mix a primary.
void FitDichroicFlags(FixtureBuilder& builder) {
    builder->CyanFlagColor = FilterColor({0.147f, 0.313f, 0.54f});
    builder->MagentaFlagColor = FilterColor({0.402f, 0.168f, 0.29f});
    builder->YellowFlagColor = FilterColor({0.474f, 0.520f, 0.81f});
    builder->WarmFlagColor = FilterColor({0.447f, 0.407f, 0.62f});
}

/// The three colours together give daylight.
void FitRgbwEmitters(LightingFixtureLightSource& source) {
    // The third numbers are luminances and add up to 1 (0.271 + 0.675 + 0.054), with white
    // bringing another 0.6. Changing one of the three shifts their mix away from daylight.
    source.RedColor = {0.695f, 0.303f, 0.271f};
    source.GreenColor = {0.170f, 0.720f, 0.675f};
    source.BlueColor = {0.140f, 0.045f, 0.054f};
    source.AuxiliaryColors = {{0.3135f, 0.3237f, 0.6f}};
}

// One channel at offset 0, shared by the tungsten lamps and the bulb.
ModeBuilder MakeDimmerMode() {
    return ModeBuilder("Dimmer").Fader(0, "Dimmer", Control::Intensity);
}

// Call it after AddBody and before AddOptics, as it adds the light source that the optics need. It
// also adds the only mode, which thereby takes identifier 0, ahead of the optics.
void AddTungstenLamp(FixtureBuilder& builder, ApertureTypes type, float lens) {
    builder.AddLightSource(type, OneAperture(lens), Tungsten).LampTechnology =
        LightingFixtureLightSource::LampTechnologies::Incandescent;
    builder->HasFilterSlot = builder->AcceptsFrontMount = builder->AcceptsYoke = true;
    builder.AddMode(MakeDimmerMode());
}

} // namespace

// Of the fixtures here this one has the most channels. Its wheels are numbered 1 to 4 as the
// AddWheel calls run, so a wheel added between them renumbers those after it, along with the
// Rotation calls that refer to them.
FixturePointer CreateMovingSpot(Project* project) {
    using namespace MovingSpot;
    FixtureBuilder builder(project, SuppliedFixtures::MovingSpot, Types::MovingHead, SuppliedSymbols::MovingSpot, 32);
    builder.SetAxes({540, 2.6f}, {270, 1.6f});
    builder.AddMovingHead(MakeShape(BodyModels::DomedHead, {0.32f, 0.5f, 0.32f}, 0.15f), 0.42f);
    builder.AddLightSource(ApertureTypes::Spot, OneAperture(0.15f), Daylight);
    builder.AddOptics("Zoom", 900, {7, 19000}, {45, 26000});
    FitDichroicFlags(builder);
    builder->FramingShutters = LightingFixture::FramingShutterStyles::Direct;

    ModeBuilder mode("Standard");
    // PanAndTilt gets only its first channel, so the enum must keep the coarse and fine channels
    // of both axes together in this order.
    mode.PanAndTilt(Pan).Fader(Dimmer, "Dimmer", Control::Intensity).Shutter(Shutter);
    mode.Fader(Cyan, "Cyan", Control::CyanFlag).Fader(Magenta, "Magenta", Control::MagentaFlag);
    mode.Fader(Yellow, "Yellow", Control::YellowFlag).Fader(Cto, "CTO", Control::WarmFlag);
    // AddWheel runs while the arguments are evaluated, so the wheel exists before the mode refers
    // to it, and its slot count, open slot included, goes straight to the channel.
    mode.Wheel(ColorWheel, "Color wheel", 1, builder.AddWheel("Colors", WheelColors));
    mode.Wheel(GoboWheel, "Gobo wheel", 2, builder.AddWheel("Gobos", WheelGobos));
    mode.Rotation(GoboRotation, "Gobo rotation", 2);
    mode.Wheel(BreakupWheel, "Breakup wheel", 3, builder.AddWheel("Breakups", WheelBreakups));
    mode.Wheel(Prism, "Prism", 4, builder.AddWheel("Prisms", WheelPrisms));
    mode.Rotation(PrismRotation, "Prism rotation", 4);
    // The iris runs from 0 to 0.9, short of its full travel. Zoom runs backwards, from 1 to 0, so
    // that level 0 gives the narrow end that Channels.h promises.
    mode.Fader(Iris, "Iris", Control::Iris, 0, 0.9f).Fader(Zoom, "Zoom", Control::Zoom, 1, 0);
    // Focus is reversed too, so that level 0 is sharp. Framing gets the first of nine consecutive
    // channels, from Blade1 to FramingRotation.
    mode.Fader(Focus, "Focus", Control::Focus, 1, 0).Fader(Frost, "Frost", Control::Frost).Framing(Blade1);
    builder.AddMode(mode);
    return builder.Finish();
}

// Seven lenses, one in the middle and six around it, all belong to cell 1 and so act as a single
// source.
FixturePointer CreateMovingWash(Project* project) {
    using namespace MovingWash;
    constexpr float Lens = 0.072f;
    std::vector<Aperture> lenses = OneAperture(Lens);
    for (float place = 0; place < 6; ++place) {
        // Steps of 60 degrees. On such a ring neighbours are as far from each other as from the
        // middle, 1.05 * 0.072 = 0.0756 m, which leaves 3.6 mm between lenses.
        const float angle = place * Core::Types::TwoPi / 6;
        lenses.push_back(
            {.Cell = 1, .Center = Vector2f(std::cos(angle), std::sin(angle)) * (1.05f * Lens), .DimA = Lens});
    }

    FixtureBuilder builder(project, SuppliedFixtures::MovingWash, Types::MovingHead, SuppliedSymbols::MovingWash, 15);
    builder.SetAxes({540, 2.2f}, {240, 1.2f});
    builder.AddMovingHead(MakeShape(BodyModels::WashHead, {0.3f, 0.21f, 0.3f}, 0.23f), 0.3f);
    FitRgbwEmitters(builder.AddLightSource(ApertureTypes::Wash, std::move(lenses), Daylight));
    builder.AddOptics("Zoom", 480, {9, 7500}, {50, 10500});

    ModeBuilder mode("Standard");
    // The two fixtures with RGBW emitters put MasterIntensity on the dimmer; the others use
    // Intensity.
    mode.PanAndTilt(Pan).Fader(Dimmer, "Dimmer", Control::MasterIntensity).Shutter(Shutter);
    builder.AddMode(mode.Rgbw(Red, 1, 1).Fader(Zoom, "Zoom", Control::Zoom, 1, 0));
    return builder.Finish();
}

// Shares its plot symbol with the moving spot. It has no breakup wheel, so the prism is wheel 3
// here and not 4.
FixturePointer CreateMovingHead(Project* project) {
    using namespace MovingHead;
    FixtureBuilder builder(project, SuppliedFixtures::MovingHead, Types::MovingHead, SuppliedSymbols::MovingSpot, 18);
    builder.SetAxes({540, 2}, {270, 1.2f});
    builder.AddMovingHead(MakeShape(BodyModels::BarrelHead, {0.26f, 0.4f, 0.26f}, 0.12f), 0.35f);
    builder.AddLightSource(ApertureTypes::Spot, OneAperture(0.12f), Daylight);
    builder.AddOptics("Zoom", 400, {10, 9000}, {36, 12000});
    FitDichroicFlags(builder);

    ModeBuilder mode("Standard");
    mode.PanAndTilt(Pan).Fader(Dimmer, "Dimmer", Control::Intensity).Shutter(Shutter);
    mode.Fader(Cyan, "Cyan", Control::CyanFlag).Fader(Magenta, "Magenta", Control::MagentaFlag);
    mode.Fader(Yellow, "Yellow", Control::YellowFlag);
    mode.Wheel(ColorWheel, "Color wheel", 1, builder.AddWheel("Colors", WheelColors));
    mode.Wheel(GoboWheel, "Gobo wheel", 2, builder.AddWheel("Gobos", WheelGobos));
    mode.Rotation(GoboRotation, "Gobo rotation", 2);
    mode.Wheel(Prism, "Prism", 3, builder.AddWheel("Prisms", WheelPrisms));
    mode.Fader(Iris, "Iris", Control::Iris, 0, 0.9f).Fader(Zoom, "Zoom", Control::Zoom, 1, 0);
    builder.AddMode(mode.Fader(Focus, "Focus", Control::Focus, 1, 0));
    return builder.Finish();
}

// The lamp helper has already added the light source and the mode, so only the optics and the
// barndoors remain.
FixturePointer CreateFresnel(Project* project) {
    FixtureBuilder builder(project, SuppliedFixtures::Fresnel, Types::Fixed, SuppliedSymbols::Fresnel, 7.5f);
    builder.AddBody(MakeShape(BodyModels::TaperedCylinder, {0.28f, 0.36f, 0.28f}, 0.2f));
    AddTungstenLamp(builder, ApertureTypes::Fresnel, 0.2f);
    builder.AddOptics("2 kW", 2000, {12, 9000}, {56, 19000});
    builder->ExternalAccessory.Store(LightingFixture::AccessoryTypes::Barndoors);
    return builder.Finish();
}

FixturePointer CreateProfile(Project* project) {
    FixtureBuilder builder(project, SuppliedFixtures::Profile, Types::Fixed, SuppliedSymbols::Profile, 8);
    builder.AddBody(MakeShape(BodyModels::Profile, {0.19f, 0.6f, 0.26f}, 0.15f));
    AddTungstenLamp(builder, ApertureTypes::Spot, 0.15f);
    // The first lens added is the one fitted, which is why the medium one leads instead of the
    // three being sorted by angle.
    AddLens(builder, "Medium", 750, {25, 10000});
    AddLens(builder, "Narrow", 750, {15, 9000});
    AddLens(builder, "Wide", 750, {40, 10500});
    builder->HasGoboSlot = builder->IsManuallyFocusable = true;
    builder->FramingShutters = LightingFixture::FramingShutterStyles::Manual;
    return builder.Finish();
}

// Size, weight, power and light all scale with the number of cells. The standard 12 make a bar 1 m
// long that weighs 7.2 kg, draws 300 W and gives 6600 lm.
FixturePointer CreateLedBar(Project* project, std::uint16_t cellCount) {
    using namespace LedBar;
    constexpr float Pitch = 1.0f / StandardCellCount;
    const float cells = cellCount;
    std::vector<Aperture> lenses;
    // Centres the row on the body: of 12 cells the first lies at (0.5 - 6) / 12 = -0.458 m and the
    // last at +0.458 m. Cells are numbered from 1, while the loop counts from 0.
    for (std::uint16_t cell = 0; cell < cellCount; ++cell)
        lenses.push_back({.Cell = cell + 1, .Center = {(cell + 0.5f - cells / 2) * Pitch, 0}, .DimA = 0.06f});

    FixtureBuilder builder(project, SuppliedFixtures::LedBar, Types::Fixed, SuppliedSymbols::LedBar, 0.6f * cells);
    builder->CellCount = cellCount;
    builder.AddBody(MakeShape(BodyModels::Box, {cells * Pitch, 0.11f, 0.09f}, cells * Pitch));
    FitRgbwEmitters(builder.AddLightSource(ApertureTypes::Wash, std::move(lenses), Daylight));
    AddLens(builder, "Medium", 25 * cells, {24, 550 * cells});

    // Both modes begin with the same two channels, so the colours start at Red in either.
    const auto beginMode = [&](const String& name) {
        return ModeBuilder(name, cellCount).Fader(Dimmer, "Dimmer", Control::MasterIntensity).Shutter(Shutter);
    };
    ModeBuilder pixels = beginMode("Pixels");
    // Each cell takes the next four channels. The second starts at 2 + 4 = 6, and the twelfth ends
    // at 49, which makes 50 channels for a standard bar.
    for (std::uint16_t cell = 0; cell < cellCount; ++cell)
        pixels.Rgbw(Red + cell * ChannelsPerCell, cell + 1, cell + 1);
    builder.AddMode(pixels);
    // The last two arguments are the first and last cell, so here one set of colours drives them
    // all in six channels. As the second mode added, it is not the active one.
    builder.AddMode(beginMode("Whole bar").Rgbw(Red, 1, cellCount));
    return builder.Finish();
}

FixturePointer CreateStrobe(Project* project) {
    using namespace Strobe;
    FixtureBuilder builder(project, SuppliedFixtures::Strobe, Types::Fixed, SuppliedSymbols::Strobe, 8);
    // Replaces the builder's default limits. Here the pulse length varies, from 0.02 to 0.5 s, and
    // the mode has a channel for it.
    builder.SetStrobe(0.5f, 25, 0.02f, 0.5f);
    builder.AddBody(MakeShape(BodyModels::Box, {0.44f, 0.16f, 0.2f}, 0.38f));
    builder.AddLightSource(ApertureTypes::Strip, OneAperture(0.38f, 0.12f), Daylight);
    AddLens(builder, "Reflector", 1000, {85, 60000});

    ModeBuilder mode("Standard");
    // The effect channel takes the place of a shutter, with its own levels in Strobe::Effects.
    mode.Fader(Dimmer, "Dimmer", Control::Intensity).StrobeEffect(Effect);
    builder.AddMode(mode.Fader(Rate, "Rate", Control::StrobeRate).Fader(Duration, "Duration", Control::StrobePulse));
    return builder.Finish();
}

// A mirror moves the beam, so there is a single fixed body and no yoke. The axes are still set,
// for the range and speed of the mirror.
FixturePointer CreateScanner(Project* project) {
    using namespace Scanner;
    FixtureBuilder builder(project, SuppliedFixtures::Scanner, Types::MovingMirror, SuppliedSymbols::Scanner, 14);
    builder.SetAxes({170, 0.4f}, {100, 0.25f});
    builder.AddBody(MakeShape(BodyModels::Scanner, {0.22f, 0.72f, 0.22f}, 0.07f));
    builder.AddLightSource(ApertureTypes::Spot, OneAperture(0.07f), Daylight);
    AddLens(builder, "Standard", 300, {14, 6500});

    ModeBuilder mode("Standard");
    mode.PanAndTilt(Pan).Fader(Dimmer, "Dimmer", Control::Intensity).Shutter(Shutter);
    mode.Wheel(ColorWheel, "Color wheel", 1, builder.AddWheel("Colors", WheelColors));
    mode.Wheel(GoboWheel, "Gobo wheel", 2, builder.AddWheel("Gobos", WheelGobos));
    builder.AddMode(mode.Rotation(GoboRotation, "Gobo rotation", 2).Fader(Focus, "Focus", Control::Focus, 1, 0));
    return builder.Finish();
}

FixturePointer CreateProjector(Project* project) {
    using namespace Projector;
    // Throw ratio is distance over image width, so half the image over the distance is 0.5 /
    // ratio. A ratio of 2 gives about 28 degrees and 1.2 about 45.
    const auto atThrowRatio = [](float ratio) { return Core::Types::ToDegrees(2 * std::atan(0.5f / ratio)); };
    FixtureBuilder builder(project, SuppliedFixtures::Projector, Types::Fixed, SuppliedSymbols::Projector, 28);
    builder.AddBody(MakeShape(BodyModels::Box, {0.52f, 0.58f, 0.22f}, 0.08f));
    auto& source = builder.AddLightSource(ApertureTypes::Projector, OneAperture(0.064f, 0.036f), Daylight);
    source.Kind = LightingFixtureLightSource::Kinds::VideoProjector;
    source.VideoResolutionHeight = 1080;
    // The larger ratio is the narrower field, so it goes first.
    builder.AddOptics("Standard zoom", 1200, {atThrowRatio(2), 14000}, {atThrowRatio(1.2f), 14000});
    builder.AddMode(ModeBuilder("Standard").Fader(Dimmer, "Dimmer", Control::Intensity).Shutter(Shutter));
    return builder.Finish();
}

FixturePointer CreateLaser(Project* project) {
    using namespace Laser;
    FixtureBuilder builder(project, SuppliedFixtures::Laser, Types::Fixed, SuppliedSymbols::Laser, 11);
    builder.AddBody(MakeShape(BodyModels::Box, {0.26f, 0.3f, 0.18f}, 0.05f));
    auto& source = builder.AddLightSource(ApertureTypes::Projector, OneAperture(0.01f, 0.01f), Daylight);
    source.Kind = LightingFixtureLightSource::Kinds::Laser;
    // As many lines as columns, to match the square aperture.
    source.VideoResolutionWidth = source.VideoResolutionHeight = 1024;
    AddLens(builder, "Scanners", 250, {50, 2400});

    ModeBuilder mode("Standard");
    mode.Fader(Dimmer, "Dimmer", Control::Intensity).Shutter(Shutter);
    // Both run from full size at level 0 down to a twentieth, so the picture never shrinks to
    // nothing.
    mode.Fader(Width, "Width", Control::ScaleHorizontal, 1, 0.05f)
        .Fader(Height, "Height", Control::ScaleVertical, 1, 0.05f);
    builder.AddMode(mode);
    return builder.Finish();
}

// Mounts in front of another fixture and has no light source of its own, hence no cells.
FixturePointer CreateScroller(Project* project) {
    FixtureBuilder builder(project, SuppliedFixtures::Scroller, Types::FrontMount, SuppliedSymbols::Scroller, 2);
    builder->CellCount = 0;
    builder.AddBody(MakeShape(BodyModels::HangingBox, {0.26f, 0.08f, 0.32f}, 0.2f));
    // The wheel is made here, so the changes to wheel 0 below have to follow.
    builder.AddMode(ModeBuilder("Standard").Scroll(0, builder.AddWheel("Colors", ScrollColors)));

    LightingFixtureWheel& scroll = *builder->Wheels.GetAt(0);
    scroll.Type.Store(LightingFixtureWheel::Types::Scroller);
    // Slower than the 0.6 s that AddOpenWheel gives to wheels.
    scroll.MinTime.Store(2);
    return builder.Finish();
}

FixturePointer CreateMovingYoke(Project* project) {
    FixtureBuilder builder(project, SuppliedFixtures::MovingYoke, Types::Yoke, SuppliedSymbols::MovingYoke, 12);
    builder->CellCount = 0;
    // Has to precede AddBaseAndYoke, which copies the pan values into the yoke's joint. With no
    // head, nothing here is jointed on tilt, and its range stays on the fixture.
    builder.SetAxes({360, 4}, {240, 3});
    builder.AddBaseAndYoke(0.32f, 0.44f);
    builder.AddMode(ModeBuilder("Standard").PanAndTilt(MovingYoke::Pan));
    return builder.Finish();
}

// A LightingShape is not a LightingFixture, so the builder's steps are done by hand: identity
// first, then the mode, whose identifier derives from it.
std::unique_ptr<LightingShape> CreateBulb(Project* project) {
    auto bulb = LightingShape::Create(project);
    Identify(*bulb, SuppliedFixtures::Bulb, SuppliedSymbols::Bulb, 0.1f);
    bulb->UserEditable = true;
    bulb->Lumen.Store(800);
    bulb->ColorTemperature.Store(2700);
    const Uuid modeIdentifier = Uuid::CreateNameBased(bulb->LibraryIdentifier, 0);
    bulb->AddController({MakeDimmerMode().Finish(modeIdentifier)});
    bulb->ResetMechanicalState();
    return bulb;
}

// The caller owns the result, which is null for a value that matches no case. A new library item
// needs a case here as well as its Create function.
std::unique_ptr<Fixture> CreateFixture(Project* project, SuppliedFixtures item) {
    switch (item) {
    case SuppliedFixtures::MovingSpot: return CreateMovingSpot(project);
    case SuppliedFixtures::MovingWash: return CreateMovingWash(project);
    case SuppliedFixtures::MovingHead: return CreateMovingHead(project);
    case SuppliedFixtures::Fresnel: return CreateFresnel(project);
    case SuppliedFixtures::Profile: return CreateProfile(project);
    case SuppliedFixtures::LedBar: return CreateLedBar(project);
    case SuppliedFixtures::Strobe: return CreateStrobe(project);
    case SuppliedFixtures::Scanner: return CreateScanner(project);
    case SuppliedFixtures::Projector: return CreateProjector(project);
    case SuppliedFixtures::Laser: return CreateLaser(project);
    case SuppliedFixtures::Scroller: return CreateScroller(project);
    case SuppliedFixtures::MovingYoke: return CreateMovingYoke(project);
    case SuppliedFixtures::Bulb: return CreateBulb(project);
    }
    return nullptr;
}

// Appends to the slot, so repeated calls add further frames and replace none. It relies on
// SlotFrames, which the builder's constructor installs.
void AddToSlot(LightingFixture& fixture, Filters filter) {
    Project* project = fixture.GetProject();
    fixture.SlotFrames->Frames.AddWithoutUndo(
        std::make_unique<FrameList::Frame>(project, CreateFilter(project, filter)));
}

// As for a filter, but the frame's filter argument is null and the gobo comes after it.
void AddToSlot(LightingFixture& fixture, Gobos gobo) {
    Project* project = fixture.GetProject();
    fixture.SlotFrames->Frames.AddWithoutUndo(
        std::make_unique<FrameList::Frame>(project, nullptr, CreateGobo(project, gobo)));
}

} // namespace Tools::Fixtures
