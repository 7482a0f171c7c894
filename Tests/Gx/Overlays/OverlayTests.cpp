/*
 * Draws plot symbols, labels, leaders, markers, measures and fixture information into an
 * off-screen page and checks the pixels and the picked objects. A test adds objects to the
 * project, changes the shared rendering context and then calls Draw or Pick, which synchronize the
 * renderer first, so that changes made since the last picture are seen. Settings in the context
 * stay in force until they are changed again, which makes the order of steps within a test matter.
 * Expected positions are written in metres and turned into pixels with the page's scale. The last
 * test needs no drawing and checks the painter's calculations directly.
 */
#include "Core/Imaging/Image.h"
#include "Core/Types/Angles.h"
#include "Gx/Bodies/BodyRenderer.h"
#include "Gx/Bodies/ProjectRenderer.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Overlays/BillboardPainter.h"
#include "Gx/Overlays/PlotSymbolRenderer.h"
#include "Model/Base/Fixtures/WaterJetFixture.h"
#include "Model/Base/Lighting/FixtureAnnotation.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Effects/Smoke.h"
#include "Model/Base/Scene/Markers/Measure.h"
#include "Model/Base/Scene/Markers/Symbol.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Primitives/PickList.h"
#include "Primitives/Projections.h"
#include "Primitives/RenderingContext.h"
#include "Tests/Model/Base/Fixtures/FixtureRig.h"
#include "Tests/Support/Graphics/Graphics.h"
#include "Tools/Fixtures/GenericFixtures.h"

namespace UI::Gx {
namespace {

using namespace Model::Base;
using Model::Plots::PlotSymbol;

/// A square of 0.4 m with a nose that points up the page and a line towards the right.
Ref<PlotSymbol> CreateArrowSymbol() {
    using enum PlotSymbol::Shape::Types;
    // Seen from its origin the ink reaches 0.4 m up, 0.5 m right, 0.2 m left and 0.2 m down. The
    // tests below derive their bounds from these extents.
    const Ref<PlotSymbol> symbol =
        PlotSymbol::FromImport("Arrow", {{Polygon, {{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}, {-0.2f, 0.2f}}},
                                         {Line, {{0, 0.4f}, {0, 0.2f}, {0.5f, 0.2f}}}});
    symbol->FixtureShowInstrumentNumber = true;
    return symbol;
}

// Relies on the default grey background of 0.5. On a picture cleared to 0 each empty pixel would
// count as ink.
bool IsInked(const Vector4f& pixel) {
    return pixel.y < 0.45f;
}

// Holds one project, its renderer and a square page of 3 m, 600 pixels at 200 per metre, with the
// world's origin in the middle. It starts as a plot seen from the top.
class OverlayTest : public FixtureRig {
protected:
    static constexpr int Size = 600;
    static constexpr int Middle = Size / 2;
    static constexpr float PixelsPerMeter = 200;

    OverlayTest() {
        context.ModelSpace = ModelSpaces::Plot;
        Look(ViewKinds::Top);
    }

    // Replaces the camera and keeps the scale, so that one metre is 200 pixels in all three views.
    // In the top view +z runs down the page, in the front view +y runs up.
    void Look(ViewKinds kind) {
        CameraFrame frame;
        kind == ViewKinds::Top     ? frame.SetTopView()
        : kind == ViewKinds::Front ? frame.SetFrontView()
                                   : frame.SetSideView();
        // The camera moves back 500 m along its own axis after the view has set that axis. With a
        // depth of 1000 m the origin then lies in the middle of the range.
        frame.Transformation.SetTranslation(frame.Transformation.GetAxis(2) * 500);
        context.ViewKind = kind;
        context.DepthRange = 1000;
        context.SetMatrices(frame.Transformation.Inverted(),
                            OrthographicProjection(Size / PixelsPerMeter, Size / PixelsPerMeter, 0, 1000));
    }

    // Places the object before the project takes it over, and generates it if its class has a
    // Generate method. The project owns the result, so the reference ends with
    // Selectables.Clear().
    template <typename Class, typename... Arguments>
    Class& Add(const Vector3f& position = {}, Arguments... arguments) {
        auto object = std::make_unique<Class>(&project, arguments...);
        object->Transformation.Set(Matrix4f::Translation(position), WithoutUndo);
        if constexpr (requires { object->Generate(); })
            object->Generate();
        return static_cast<Class&>(project.Selectables.Add(std::move(object)));
    }

    // Renders the modes one after the other into the same colour and depth targets, so later modes
    // are drawn over earlier ones. The context keeps the last mode afterwards.
    Tests::Picture Draw(std::initializer_list<RenderModes> modes = {RenderModes::Forward, RenderModes::Billboards},
                        TextureFormats format = TextureFormats::Rgba32F, float background = 0.5f) {
        // Has to come before the rendering, as it brings the objects' present state to the
        // renderer.
        renderer.Synchronize(graphics.Resources());
        renderer.GetBodyRenderer().UpdateVisibility();
        const Ref<Texture> target = graphics.CreateTarget(Size, Size, format);
        const Ref<Texture> depth = graphics.CreateTarget(Size, Size, TextureFormats::Depth32F);
        OutputDescription output;
        output.Colors = {target.Get()};
        output.Depth = depth.Get();
        output.ClearColor = {background, background, background, 1};
        output.ClearDepth = 1;

        CommandBuffer commands = graphics.Renderer().AcquireCommandBuffer();
        CommandRecorder recorder(commands, output);
        recorder.SetView(context.View, context.Projection);
        for (const RenderModes mode : modes) {
            context.Mode = mode;
            renderer.Render(recorder, context);
        }
        recorder.End();
        commands.Submit();
        return graphics.Read(*target);
    }

    /// The object at a point that is given in metres from the middle of the page, rightwards and downwards.
    Selectable* Pick(float right, float down) {
        // A fresh list for each pick keeps identifiers of an earlier picture from being found. It
        // stays filled afterwards, so a test can also count what was offered for picking.
        picks = {};
        context.Picks = &picks;
        // Identifiers are drawn instead of colours. The target is cleared to 0, which stands for
        // no object, so a pick on bare paper gives null.
        const Tests::Picture ids = Draw({RenderModes::PickPoint}, TextureFormats::R32Unsigned, 0);
        // The cast cuts towards the middle of the page: 0.33 m is pixel 366 and -0.15 m is pixel
        // 270.
        const auto pixel = [](float metres) { return Middle + static_cast<int>(metres * PixelsPerMeter); };
        return picks.Find(static_cast<std::uint32_t>(ids.At(pixel(right), pixel(down)).x));
    }

    // The exact comparison works because 0.5 is stored without rounding in the float target.
    int CountDrawn() {
        return Draw().Count([](const Vector4f& pixel) { return pixel.Xyz() != Vector3f(0.5f, 0.5f, 0.5f); });
    }

    Tests::Graphics graphics;
    ProjectRenderer& renderer = ProjectRenderer::Of(project);
    RenderingContext context{{0, 0, Size, Size}};
    PickList picks;
};

TEST_F(OverlayTest, ASymbolAndItsLabelFaceEveryPlotViewAndArePickedApart) {
    auto& symbol = Add<Symbol>();
    symbol.PlotSymbol.Set(CreateArrowSymbol(), WithoutUndo);
    symbol.Unit.Set("R7", WithoutUndo);
    symbol.AnnotationText.Set("Hook 3", WithoutUndo);

    for (const ViewKinds view : {ViewKinds::Top, ViewKinds::Front, ViewKinds::Side}) {
        SCOPED_TRACE(static_cast<int>(view));
        Look(view);
        const Tests::Picture picture = Draw();
        picture.Save("Symbol" + std::to_string(static_cast<int>(view)));
        // The nose ends at 300 - 80 = 220 and the line at 300 + 100 = 400. The label starts 0.086
        // m below the square and is 0.10492 m high, so it ends at 300 + 78.2 = 378.2. The same
        // numbers in each view show that the symbol turns towards the viewer.
        const PixelRectangle ink = picture.Bounds(IsInked);
        EXPECT_NEAR(ink.Top, Middle - 0.4f * PixelsPerMeter, 1.5f) << "the nose";
        EXPECT_NEAR(ink.Right(), Middle + 0.5f * PixelsPerMeter, 1.5f) << "the line";
        EXPECT_NEAR(ink.Bottom(), Middle + (0.2f + 0.086f + 0.10492f) * PixelsPerMeter, 1.5f) << "the label";
        // The first point lies in the square, the second in the label between 0.286 and 0.391 m,
        // and the third in the gap from 0.2 to 0.286 m.
        EXPECT_EQ(Pick(-0.15f, 0.1f), &symbol);
        EXPECT_EQ(Pick(0, 0.33f), symbol.Annotation.Get());
        EXPECT_EQ(Pick(0, 0.24f), nullptr);
    }

    context.ModelSpace = ModelSpaces::Screen;
    EXPECT_GT(CountDrawn(), 0);
    // Solid faces hide the symbol from the picture but not from picking.
    context.FaceStyle = FaceStyles::Solid;
    EXPECT_EQ(CountDrawn(), 0);
    EXPECT_EQ(Pick(-0.15f, 0.1f), &symbol);
    // Counts the list that the Pick on the line above has filled.
    EXPECT_EQ(picks.Count(), 1u) << "no label outside the plots";

    symbol.PlotSymbol.Set(nullptr, WithoutUndo);
    EXPECT_EQ(Pick(-0.15f, 0.1f), nullptr);
}

TEST_F(OverlayTest, APatchedFixtureShowsItsSymbolOverAStackOfThreeLabels) {
    auto& fixture = project.Selectables.AddWithoutUndo(Tools::Fixtures::CreateProfile(&project));
    fixture.PlotSymbol.Set(CreateArrowSymbol(), WithoutUndo);
    fixture.PowerConnectorLocation = LightingFixtureBody::PowerConnectorLocations{4};
    fixture.Patch(12, &universe, 0, WithoutUndo);
    fixture.Circuit.Set("C3", WithoutUndo);
    fixture.Unit.Set("7", WithoutUndo);
    fixture.PlotSymbolFocus.Set("Stage left", WithoutUndo);
    const auto resources = Resources::Create();
    // The scope is given a plain pointer, so the resources are declared first and outlive it.
    const Model::ServicesScope services({.Resources = resources.get()});
    Draw().Save("FixturePlot");

    // The stack starts 0.09 m behind the symbol. Two boxes are 0.10492 m high and 0.0387 m apart.
    EXPECT_EQ(Pick(-0.15f, 0.1f), &fixture);
    // The boxes start at 0.29 m and at 0.43362 m, one height and one gap further. For each, one
    // point lies just above it and two lie near its upper and lower edge.
    for (const float top : {0.29f, 0.29f + 0.14362f}) {
        EXPECT_EQ(Pick(0.025f, top - 0.015f), nullptr);
        EXPECT_EQ(Pick(0.025f, top + 0.01f), fixture.PlotBlock.Get());
        EXPECT_EQ(Pick(0.025f, top + 0.095f), fixture.PlotBlock.Get());
    }
    // The second box ends at 0.43362 + 0.10492 = 0.53854 m, so this point belongs to the third
    // label.
    EXPECT_EQ(Pick(0.025f, 0.65f), fixture.PlotBlock.Get());
    // The symbol's square ends at pixel 260, so ink to the left of 250 cannot come from it.
    EXPECT_LT(Draw().Bounds(IsInked).Left, Middle - 0.25f * PixelsPerMeter) << "the power marker";

    Look(ViewKinds::Front);
    Draw().Save("FixtureSection");
    // This point lies just within the corner of the symbol's square, and would be hit if the
    // symbol were drawn in the front view.
    EXPECT_EQ(Pick(-0.19f, 0.19f), nullptr) << "the body stands for the symbol";

    const int stackEnd = Draw().Bounds(IsInked).Bottom();
    // One metre up is 200 pixels up in the front view. The lowest ink belongs to the labels, so
    // its movement shows that they follow.
    fixture.Transformation.Set(Matrix4f::Translation(0, 1, 0), WithoutUndo);
    EXPECT_NEAR(Draw().Bounds(IsInked).Bottom(), stackEnd - PixelsPerMeter, 1) << "the labels rise with the body";

    context.SetVisibility({}, {0});
    EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(OverlayTest, AFixtureWithoutItsSymbolIsDrawnLargerOnThePlanOnly) {
    auto& fixture = project.Selectables.AddWithoutUndo(Tools::Fixtures::CreateProfile(&project));
    fixture.Transformation.Set(Matrix4f::Translation(0.3f, 0, 0.2f), WithoutUndo);
    fixture.PlotSymbol.Set(CreateArrowSymbol(), WithoutUndo);
    // Switches the shared context and leaves it switched. Without the billboard mode the bounds
    // hold the body or the symbol alone.
    const auto inkIn = [&](ViewKinds view, ModelSpaces space) {
        Look(view);
        context.ModelSpace = space;
        const Tests::Picture picture = Draw({RenderModes::Forward});
        picture.Save("FixtureBody" + std::to_string(static_cast<int>(view)) + std::to_string(static_cast<int>(space)));
        return picture.Bounds([](const Vector4f& pixel) { return pixel.Xyz() != Vector3f(0.5f, 0.5f, 0.5f); });
    };

    fixture.PlotSymbolUse.Set(LightingFixture::PlotSymbolUses::Never, WithoutUndo);
    const PixelRectangle body = inkIn(ViewKinds::Top, ModelSpaces::Screen);
    const PixelRectangle plan = inkIn(ViewKinds::Top, ModelSpaces::Plot);
    // With more than 10 pixels the enlargement adds over 5, which the tolerance of 2 below cannot
    // hide.
    ASSERT_GT(body.Width, 10);
    EXPECT_NEAR(plan.Width, 1.5f * body.Width, 2);
    EXPECT_NEAR(plan.Height, 1.5f * body.Height, 2);
    // About the fixture's own place.
    const float middle = Middle + 0.3f * PixelsPerMeter;
    // Scaling about the fixture's place moves the left edge too: an edge 20 pixels left of it has
    // to end up 30 pixels left. Scaling about the page's middle would fail here.
    EXPECT_NEAR(plan.Left - middle, 1.5f * (body.Left - middle), 2);
    const PixelRectangle front = inkIn(ViewKinds::Front, ModelSpaces::Screen);
    EXPECT_NEAR(inkIn(ViewKinds::Front, ModelSpaces::Plot).Width, front.Width, 2) << "only the plan is larger";

    fixture.PlotSymbolUse.Set(LightingFixture::PlotSymbolUses::TopOnly, WithoutUndo);
    // The symbol runs from -0.2 to 0.5 m, which is 140 pixels wide.
    EXPECT_NEAR(inkIn(ViewKinds::Top, ModelSpaces::Plot).Width, 0.7f * PixelsPerMeter, 2) << "the symbol alone";
    EXPECT_NEAR(inkIn(ViewKinds::Front, ModelSpaces::Plot).Width, front.Width, 2);
}

TEST_F(OverlayTest, ALeaderJoinsAFixtureToItsMovedLabels) {
    auto& fixture = project.Selectables.AddWithoutUndo(Tools::Fixtures::CreateProfile(&project));
    fixture.PlotSymbol.Set(CreateArrowSymbol(), WithoutUndo);
    fixture.Circuit.Set("C3", WithoutUndo);
    // Moves the labels 1 m to the right on the plan and leaves the fixture where it is.
    fixture.PlotBlock->PlotTopTransformation.Set(Matrix4f::Translation(1, 0, 0), WithoutUndo);
    EXPECT_EQ(Pick(1.025f, 0.34f), fixture.PlotBlock.Get()) << "the label went along";

    // From the fixture to the middle of the lowest label, which lies 0.29 m behind it and is 0.105 m high.
    const Vector2f from(Middle, Middle);
    // Half the label's height is 0.043 + 0.00946 = 0.05246 m, so the leader ends 200 pixels right
    // of and 68.5 pixels below the fixture.
    const Vector2f to = from + Vector2f(1, 0.29f + 0.086f / 2 + 0.11f * 0.086f) * PixelsPerMeter;
    const auto isInkedAlong = [&](const Tests::Picture& picture, float share) {
        const Vector2f point = from + (to - from) * share;
        int inked = 0;
        // Looks two pixels up and down, since rounding may put the thin line beside the computed
        // point.
        for (int dy = -2; dy <= 2; ++dy)
            inked += IsInked(picture.At(static_cast<int>(point.x), static_cast<int>(point.y) + dy));
        return inked > 0;
    };
    const Tests::Picture picture = Draw();
    picture.Save("Leader");
    // The symbol's square reaches to 40 pixels right of the middle, a share of 0.2, so ink from
    // 0.5 onwards is not the square's.
    for (const float share : {0.5f, 0.7f, 0.9f})
        EXPECT_TRUE(isInkedAlong(picture, share)) << share;
    EXPECT_FALSE(isInkedAlong(picture, 1.1f)) << "it ends at the label";

    fixture.Circuit.Set("", WithoutUndo);
    EXPECT_FALSE(isInkedAlong(Draw(), 0.7f)) << "no labels, no leader";
}

TEST_F(OverlayTest, ThePowerMarkerLiesOnTheSideThatTheConnectorFaces) {
    auto& fixture = project.Selectables.AddWithoutUndo(Tools::Fixtures::CreateProfile(&project));
    fixture.PlotSymbol.Set(CreateArrowSymbol(), WithoutUndo);
    const auto resources = Resources::Create();
    const Model::ServicesScope services({.Resources = resources.get()});
    // Drawn before a connector side is set. What differs from this picture later is the marker.
    const Tests::Picture without = Draw();

    // Front, right, back and left, each turned 20 degrees further: (-sin a, -cos a) on the page, y downwards.
    for (int side = 1; side <= 4; ++side) {
        fixture.PowerConnectorLocation = LightingFixtureBody::PowerConnectorLocations{side};
        const Tests::Picture with = Draw();
        Vector2f sum;
        int count = 0;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                if (with.At(x, y) != without.At(x, y)) {
                    // Adds up offsets from the fixture, so that the sum over the count is the
                    // marker's centre as seen from there.
                    sum += Vector2f(x - Middle, y - Middle);
                    ++count;
                }
            }
        }
        // Also keeps the division below from having a count of zero.
        ASSERT_GT(count, 20) << side;
        // Side 1 gives 20 degrees and the direction (-0.34, -0.94), up the page and a little left.
        // Side 2 gives -70 degrees and (0.94, -0.34), to the right.
        const float angle = Core::Types::ToRadians(20.0f - 90.0f * (side - 1));
        const Vector2f expected(-std::sin(angle), -std::cos(angle));
        const Vector2f seen = sum / static_cast<float>(count);
        // Both vectors have length 1, so their product is the cosine of the angle between them,
        // which may be up to 8 degrees.
        EXPECT_GT(Dot(seen / seen.Length(), expected), std::cos(Core::Types::ToRadians(8.0f))) << side;
        EXPECT_GT(seen.Length(), 0.2f * PixelsPerMeter) << "beyond the symbol";
    }
}

TEST_F(OverlayTest, AFixtureShowsItsChannelAndLevelUntilItIsDeleted) {
    context.ModelSpace = ModelSpaces::Screen;
    auto& fixture = project.Selectables.AddWithoutUndo(Tools::Fixtures::CreateMovingSpot(&project));
    fixture.Patch(101, &universe, 0, WithoutUndo);
    // Cleared to black, so any sum above 0 comes from the information itself.
    const auto drawInformation = [&] { return Draw({RenderModes::Billboards}, TextureFormats::Rgba32F, 0); };
    EXPECT_EQ(drawInformation().Sum().y, 0);

    context.FixtureInformation = true;
    const float dark = drawInformation().Sum().y;
    EXPECT_GT(dark, 0);
    for (const auto feature : {FixtureFeature::Intensity, FixtureFeature::Iris, FixtureFeature::Frost})
        fixture.SetFeatureValue(feature, 0, 0.5f, false, nullptr);
    Step(5000);
    drawInformation().Save("FixtureInformation");
    // Measures a strip of 8 rows that starts 14 pixels below the fixture, over the whole width of
    // the page.
    EXPECT_GT(drawInformation().Sum({0, Middle + 14, Size, 8}).y, 5) << "the icons";

    for (std::uint32_t kind = 4; kind <= 8; ++kind)
        EXPECT_NE(fixture.FindExtension(kind), nullptr) << kind;
    // Destroys the fixture, so its reference must not be used from here on. The next picture shows
    // that the renderer no longer draws anything for it.
    project.Selectables.Clear();
    EXPECT_EQ(drawInformation().Sum().y, 0);
}

TEST_F(OverlayTest, OfFixturesThatStandCloseOnlyTheFirstShowsItsInformation) {
    context.ModelSpace = ModelSpaces::Screen;
    context.FixtureInformation = true;
    const auto add = [&](float x) {
        auto& fixture = project.Selectables.AddWithoutUndo(Tools::Fixtures::CreateMovingSpot(&project));
        fixture.Transformation.Set(Matrix4f::Translation(x, 0, 0), WithoutUndo);
        fixture.Channel.Set(101, WithoutUndo);
    };
    // Equal channels give equal texts, and the offsets are whole pixels, so each information shown
    // adds the same number of lit pixels.
    const auto lit = [&] {
        return Draw({RenderModes::Billboards}, TextureFormats::Rgba32F, 0).Count([](const Vector4f& pixel) {
            return pixel.y > 0.1f;
        });
    };
    add(0);
    const auto one = lit();
    ASSERT_GT(one, 20);
    add(0.04f);
    EXPECT_EQ(lit(), one) << "8 pixels to the right, over the first";
    add(1);
    // The third fixture is also 192 pixels away from the second, which stays hidden, so two are
    // shown and not three.
    EXPECT_EQ(lit(), 2 * one) << "200 pixels to the right, clear of it";
}

TEST_F(OverlayTest, AMotionFixtureLeavesOutItsTextsWhereALightingFixtureShowsItsInformation) {
    context.ModelSpace = ModelSpaces::Screen;
    context.FixtureInformation = true;
    const auto addFixture = [&](float right, float down) {
        auto& fixture = project.Selectables.AddWithoutUndo(Tools::Fixtures::CreateMovingSpot(&project));
        // On the plan the third coordinate runs down the page, so 0.15 and 0.5 m are 30 and 100
        // pixels.
        fixture.Transformation.Set(Matrix4f::Translation(right, 0, down), WithoutUndo);
        fixture.Channel.Set(204, WithoutUndo);
    };
    // Its guides run left and up the page, and its name and travel ("0m, 0m, 0m") stand left and right of the middle.
    const auto addMotionFixture = [&] {
        auto& motion = Add<MotionFixture>({}, MotionFixture::Types::Linear);
        motion.Transformation.Set(Matrix4f::RotationY(Core::Types::Pi), WithoutUndo);
        motion.Unit.Set("312", WithoutUndo);
    };
    const auto draw = [&] { return Draw({RenderModes::Billboards}, TextureFormats::Rgba32F, 0); };
    const auto isLit = [](const Vector4f& pixel) { return pixel.y > 0.1f; };
    // Counts the pixels in the area that are not exactly equal. Zero means that the two pictures
    // match there.
    const auto countChanged = [](const Tests::Picture& one, const Tests::Picture& other,
                                 const Support::PixelRectangle& area) {
        int changed = 0;
        for (int y = area.Top; y < area.Bottom(); ++y) {
            for (int x = area.Left; x < area.Right(); ++x)
                changed += one.At(x, y) != other.At(x, y);
        }
        return changed;
    };

    addMotionFixture();
    // The two pictures of one object alone are what the combined pictures are compared with below.
    const Tests::Picture motion = draw();
    project.Selectables.Clear();
    addFixture(0.15f, 0);
    const Tests::Picture fixture = draw();
    const Support::PixelRectangle information = fixture.Bounds(isLit);
    ASSERT_GT(fixture.Count(isLit), 20);
    ASSERT_GT(countChanged(motion, fixture, information), 20) << "the travel runs through the information";

    // Tries both orders of adding, since the result must not depend on which object the project
    // holds first.
    for (const bool isMotionFirst : {true, false}) {
        project.Selectables.Clear();
        if (isMotionFirst)
            addMotionFixture();
        addFixture(0.15f, 0);
        if (!isMotionFirst)
            addMotionFixture();
        const Tests::Picture both = draw();
        both.Save(isMotionFirst ? "MotionFixtureFirst" : "LightingFixtureFirst");
        // Within the information's rectangle nothing of the motion fixture may show through, while
        // the left half of the page has to look as if the motion fixture stood alone.
        EXPECT_EQ(countChanged(both, fixture, information), 0) << isMotionFirst;
        EXPECT_EQ(countChanged(both, motion, {0, 0, Middle, Size}), 0) << isMotionFirst << ": the guides and the name";
    }

    project.Selectables.Clear();
    addMotionFixture();
    addFixture(0.15f, 0.5f);
    // The counts add up exactly if nothing overlaps and no text is left out.
    EXPECT_EQ(draw().Count(isLit), motion.Count(isLit) + fixture.Count(isLit))
        << "100 pixels down, clear of the travel";
}

TEST_F(OverlayTest, AFixtureShowsTheImagesThatTheViewAsksFor) {
    context.ModelSpace = ModelSpaces::Screen;
    auto& fixture = project.Selectables.AddWithoutUndo(Tools::Fixtures::CreateProfile(&project));
    fixture.SetFrontMount(Tools::Fixtures::CreateScroller(&project), WithoutUndo);
    const Ref<Image> red = Image::Create(8, 6, true);
    // The bytes of a pixel are blue, green, red and alpha, so this fills the image with opaque
    // red.
    for (std::size_t byte = 0; byte < red->Pixels().size(); byte += Image::BytesPerPixel)
        std::ranges::copy(std::array<std::uint8_t, 4>{0, 0, 255, 255}, red->Pixels().subspan(byte).begin());
    // The accessory gets the same picture in the same slot, so that it would show if accessories
    // drew their images.
    for (LightingFixture* each : {&fixture, fixture.FrontMount.Get()}) {
        each->ImageOverlays[2].Picture.Set(red, WithoutUndo);
        each->ImageOverlays[2].Offset.Set({20, -10}, WithoutUndo);
    }
    const auto isRed = [](const Vector4f& pixel) { return pixel.x > 0.9f && pixel.y < 0.1f; };
    const auto drawImages = [&] { return Draw({RenderModes::Billboards}, TextureFormats::Rgba32F, 0); };

    // Each bit asks for one slot. These are slots 0, 1 and 3, whereas the picture is in slot 2,
    // which is bit 0b0100.
    context.FixtureImages = 0b1011;
    EXPECT_EQ(drawImages().Count(isRed), 0) << "the slot is not asked for";
    context.FixtureImages = 0b0100;
    const Tests::Picture picture = drawImages();
    picture.Save("FixtureImage");
    // The fixture stands in the middle; the accessory shows nothing.
    EXPECT_EQ(picture.Bounds(isRed), (Support::PixelRectangle{Middle + 16, Middle - 13, 8, 6}));
    EXPECT_EQ(picture.Count(isRed), 48);
}

TEST_F(OverlayTest, SymbolsWithEqualShapesShareOneMesh) {
    // Nothing is drawn in this test, so the renderer has to be synchronized by hand.
    renderer.Synchronize(graphics.Resources());
    const auto& mesh = renderer.GetPlotSymbolRenderer().GetSymbolMesh(*CreateArrowSymbol());
    // The square makes two triangles, 6 vertices. The line of three points makes two segments,
    // which are 4 vertices as thin lines and 12 as wide ones, two triangles for each.
    EXPECT_EQ(mesh.TriangleVertexCount, 6u);
    EXPECT_EQ(mesh.LineVertexCount, 4u);
    EXPECT_EQ(mesh.WideLineVertexCount, 12u);
    // This is a second symbol object with equal shapes. Getting the same address shows that the
    // shapes decide, not the object.
    EXPECT_EQ(&renderer.GetPlotSymbolRenderer().GetSymbolMesh(*CreateArrowSymbol()), &mesh);
}

TEST_F(OverlayTest, TheGhostStaysWhereAnAdjustedSymbolWouldStand) {
    auto& jet = Add<WaterJetFixture>();
    jet.PlotSymbol.Set(CreateArrowSymbol(), WithoutUndo);
    jet.PlotTopTransformation.Set(Matrix4f::Translation(-1, 0, 0), WithoutUndo);
    // The moved square covers -1.2 to -0.8 m, so its old place is no longer hit.
    EXPECT_EQ(Pick(-1.1f, 0.1f), &jet);
    EXPECT_EQ(Pick(-0.1f, 0.1f), nullptr);
    // Pixel (270, 330) lies in the square at its unadjusted place. It keeps the background until
    // the fixture is selected, then the ghost turns it from 0.5 to 1.
    EXPECT_EQ(Draw({RenderModes::PlotGhost}).At(Middle - 30, Middle + 30).y, 0.5f);
    jet.SetSelected(true);
    EXPECT_EQ(Draw({RenderModes::PlotGhost}).At(Middle - 30, Middle + 30).y, 1);

    // The option's strength is the share of the ink that the ghost keeps.
    const auto darkest = [&](RenderModes mode) {
        // Cleared to white, so that the lowest value is the shade of the ink. The 8-bit target
        // rounds, which the tolerance of 0.01 below allows for.
        const Tests::Picture picture = Draw({mode}, TextureFormats::Rgba8Srgb, 1);
        float least = 1;
        for (const Vector4f& pixel : picture.Pixels)
            least = std::min(least, pixel.y);
        return least;
    };
    // The shade is 1 less the strength. A strength above 1 counts as 1, and one that is not a
    // number counts as 0.
    for (const auto& [strength, shade] :
         {std::pair{0.0f, 1.0f}, {0.2f, 0.8f}, {0.5f, 0.5f}, {1.0f, 0.0f}, {1.5f, 0.0f}, {NAN, 1.0f}}) {
        context.PlotShadowStrength = strength;
        EXPECT_NEAR(darkest(RenderModes::PlotGhost), shade, 0.01f) << strength;
    }
    // The last strength set was not a number, and the symbol itself is still black, so the option
    // affects the ghost alone.
    EXPECT_EQ(darkest(RenderModes::Forward), 0) << "black ink at full strength";
}

TEST_F(OverlayTest, ALabelTurnedRoundStillReadsFromTheLeft) {
    auto& box = Add<Model::Wizards::Box>({0, -5, 0});
    // The wide letter inks more than the dots, so the darker half tells where the text begins.
    box.Unit.Set("W.......", WithoutUndo);
    for (const float angle : {0.0f, Core::Types::Pi}) {
        box.Label->PlotTopTransformation.Set(Matrix4f::RotationY(angle), WithoutUndo);
        const Tests::Picture picture = Draw();
        // Compares the 24 pixels left of the middle with the 24 to its right. Were the label
        // turned with its transformation, the second pass would have the dark half on the right.
        EXPECT_LT(picture.Mean({Middle - 24, Middle - 7, 24, 9}).y,
                  picture.Mean({Middle, Middle - 7, 24, 9}).y - 0.05f);
    }
}

TEST_F(OverlayTest, ASymbolTurnedRoundStillHasItsLabelReadFromTheLeft) {
    auto& fixture = project.Selectables.AddWithoutUndo(Tools::Fixtures::CreateProfile(&project));
    fixture.PlotSymbol.Set(CreateArrowSymbol(), WithoutUndo);
    fixture.Unit.Set("W.......", WithoutUndo);
    for (const float angle : {0.0f, Core::Types::Pi}) {
        fixture.Transformation.Set(Matrix4f::RotationY(angle), WithoutUndo);
        const Tests::Picture picture = Draw();
        picture.Save("SymbolTurned" + std::to_string(static_cast<int>(angle)));
        // The wide letter comes first, the thin dots after it.
        EXPECT_LT(picture.Mean({Middle - 24, Middle - 12, 12, 24}).y,
                  picture.Mean({Middle + 12, Middle - 12, 12, 24}).y - 0.05f)
            << angle;
        // The symbol itself turns: its line now points the other way.
        const PixelRectangle ink = picture.Bounds(IsInked);
        // At 0 the symbol's line ends 100 pixels right of the middle, and turned half round it
        // ends 100 pixels left.
        EXPECT_NEAR(angle == 0 ? ink.Right() - Middle : Middle - ink.Left, 0.5f * PixelsPerMeter, 2);
    }
}

TEST_F(OverlayTest, AMeasureHasALineTwoArrowheadsAndItsValue) {
    auto& measure = Add<Measure>({}, Measure::Types::Distance);
    measure.StartHandle->Transformation.Set(Matrix4f::Translation(-1, 0, 0), WithoutUndo);
    measure.EndHandle->Transformation.Set(Matrix4f::Translation(1, 0, 0), WithoutUndo);
    const Tests::Picture picture = Draw();
    picture.Save("Measure");
    // The handles are 2 m apart, so the ink is 400 pixels wide and the arrowheads do not reach
    // beyond the ends.
    EXPECT_NEAR(picture.Bounds(IsInked).Width, 2 * PixelsPerMeter, 3);
    // The points lie 0.07 m inside the ends and a little below the line, so the arrowheads are hit
    // and give their own handles rather than the measure.
    EXPECT_EQ(Pick(-0.93f, 0.02f), measure.StartHandle.Get());
    EXPECT_EQ(Pick(0.93f, 0.02f), measure.EndHandle.Get());
    EXPECT_EQ(Pick(-1.05f, 0), nullptr);

    context.ModelSpace = ModelSpaces::Live;
    context.FaceStyle = FaceStyles::Solid;
    EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(OverlayTest, AnAngleHasTwoArmsAndItsMarkersLieWithinIt) {
    Look(ViewKinds::Front);
    auto& measure = Add<Measure>({}, Measure::Types::Angle);
    measure.StartHandle->Transformation.Set(Matrix4f::Translation(1, 0, 0), WithoutUndo);
    measure.EndHandle->Transformation.Set(Matrix4f::Translation(0, 1, 0), WithoutUndo);
    const Tests::Picture picture = Draw();
    picture.Save("AngleMeasure");
    // Takes heights upwards and negates them, because picture rows count downwards.
    const auto isInkedAt = [&](float right, float up) {
        const auto pixel = [](float metres) { return Middle + static_cast<int>(std::round(metres * PixelsPerMeter)); };
        return IsInked(picture.At(pixel(right), pixel(-up)));
    };
    // Averages 5 by 5 pixels, as the arm may fall on a neighbouring row. A black line one pixel
    // wide leaves 20 of 25 grey pixels, a mean of 0.4, which is under the limit.
    const auto isLineAt = [&](float right, float up) {
        const PixelRectangle near{Middle + static_cast<int>(right * PixelsPerMeter) - 2,
                                  Middle - static_cast<int>(up * PixelsPerMeter) - 2, 5, 5};
        return picture.Mean(near).y < 0.45f;
    };
    EXPECT_TRUE(isLineAt(0.5f, 0) && isLineAt(0, 0.5f)) << "the arms";
    EXPECT_FALSE(isLineAt(0.5f, 0.5f)) << "no line between the handles";

    // Each marker is a triangle of the arrow size (0.086 m) behind its handle, on the side of the other arm.
    constexpr float Across = 0.086f * 2 / 3;
    constexpr float Behind = 0.086f / 2;
    // Halfway along the marker of the first arm, this is pixel (491, 289). The mirrored point
    // below the arm has to be empty, as it lies outside the angle.
    EXPECT_TRUE(isInkedAt(1 - Behind, Across));
    EXPECT_FALSE(isInkedAt(1 - Behind, -Across));
    EXPECT_TRUE(isInkedAt(Across, 1 - Behind));
    EXPECT_FALSE(isInkedAt(-Across, 1 - Behind));

    // Swapping the handles keeps the markers inside.
    measure.StartHandle->Transformation.Set(Matrix4f::Translation(0, 1, 0), WithoutUndo);
    measure.EndHandle->Transformation.Set(Matrix4f::Translation(1, 0, 0), WithoutUndo);
    const Tests::Picture swapped = Draw();
    // The angle now runs the other way round. Equal ink and a marker at the same pixel show that
    // the side is chosen by the other arm and not by the order of the handles.
    EXPECT_EQ(swapped.Count(IsInked), picture.Count(IsInked));
    EXPECT_TRUE(IsInked(swapped.At(Middle + static_cast<int>((1 - Behind) * PixelsPerMeter),
                                   Middle - static_cast<int>(Across * PixelsPerMeter))));
}

TEST_F(OverlayTest, ACameraShowsInOtherViewsWhenAskedForOrSelected) {
    context.ModelSpace = ModelSpaces::Screen;
    auto& camera = Add<Camera>();
    // Neither asked for nor selected, the camera leaves no trace.
    EXPECT_EQ(CountDrawn(), 0);
    context.Cameras = true;
    const int icon = CountDrawn();
    EXPECT_GT(icon, 0);
    EXPECT_EQ(Pick(0, 0), &camera);

    context.Cameras = false;
    camera.SetSelected(true);
    // Selection is enough although cameras are switched off, and it adds the frustum's lines to
    // what the icon alone takes up.
    EXPECT_GT(CountDrawn(), icon + 200) << "the frustum";
    // Looking through the camera hides its own icon and frustum, even while it is selected.
    context.Camera = &camera;
    EXPECT_EQ(CountDrawn(), 0);

    // The context holds a plain pointer to the camera, so it is reset before Clear() destroys the
    // camera.
    context.Camera = nullptr;
    project.Selectables.Clear();
    EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(OverlayTest, ALitViewShowsTheGuidesOfWhatIsSelected) {
    context.ModelSpace = ModelSpaces::Live;
    context.FaceStyle = FaceStyles::Solid;
    context.ViewKind = ViewKinds::Perspective;
    // The scene is turned first and then moved 14 m away, so that the row of objects is seen from
    // a slant.
    context.SetMatrices(Matrix4f::RotationY(-0.4f) * Matrix4f::RotationX(0.4f) * Matrix4f::Translation(0, -1, -14),
                        PerspectiveProjection(0.8f, 1, 0.1f, 100));
    // The project owns these objects, and the array only points to them. It must not be used after
    // the project is cleared.
    Object* const objects[] = {&Add<MotionFixture>({-3, 0, 2}, MotionFixture::Types::Linear),
                               &Add<MotionFixture>({0, 0, 2}, MotionFixture::Types::Rotation),
                               &Add<MotionFixture>({3, 0, 2}, MotionFixture::Types::Construct),
                               &Add<WaterJetFixture>({0, 0, -2}), &Add<Smoke>()};
    int drawn = CountDrawn();
    EXPECT_EQ(drawn, 0);
    for (Object* object : objects) {
        object->Unit.Set("Unit", WithoutUndo);
        object->SetSelected(true);
        // The new count is taken first, then stored in `drawn`, while `before` receives the old
        // one. Earlier objects stay selected, so each step has to add its own guides to the total.
        const int before = std::exchange(drawn, CountDrawn());
        EXPECT_GT(drawn, before + 20);
    }
    context.FixtureInformation = true;
    EXPECT_GT(CountDrawn(), drawn + 100);
    Draw({RenderModes::Billboards}, TextureFormats::Rgba32F, 0).Save("Guides");
}

TEST(BillboardPainterTest, WorksOutGridsJetsAndLevels) {
    using Divisions = std::array<int, 3>;
    // The first grid has cells of 4 along each side, 400 / 4 = 100. The larger volume gets cells
    // of 40, 1000 / 40 = 25, which keeps the number of cells down.
    EXPECT_EQ(BillboardPainter::GetSmokeDivisions({400, 400, 8}), (Divisions{100, 100, 2}));
    EXPECT_EQ(BillboardPainter::GetSmokeDivisions({1000, 400, 80}), (Divisions{25, 10, 2}));
    // A side is cut into 1000 parts at most and into at least one, even if its length is not a
    // number.
    EXPECT_EQ(BillboardPainter::GetSmokeDivisions({1e30f, NAN, 8}), (Divisions{1000, 1, 1}));

    // At 9.903 m/s and 30 degrees from upright the water flies for 2.020 s times the cosine.
    const auto path = BillboardPainter::GetTrajectory(Matrix4f::RotationZ(-Core::Types::Pi / 6), 5, 0);
    ASSERT_EQ(path.size(), 20u);
    EXPECT_NEAR(path.back().x, 9.903f * 0.5f * 2.020f * 0.86603f, 0.005f);
    EXPECT_NEAR(path.back().y, 0, 1e-4f);
    // Two radians are 114.6 degrees from upright, so this jet points downwards from height 0 and
    // has no path.
    EXPECT_TRUE(BillboardPainter::GetTrajectory(Matrix4f::RotationZ(2), 5, 0).empty());

    // The ends of the range have signs of their own, and levels between them are written as a
    // percentage.
    EXPECT_EQ(BillboardPainter::GetIntensityText(0), "-");
    EXPECT_EQ(BillboardPainter::GetIntensityText(0.5f), "50");
    EXPECT_EQ(BillboardPainter::GetIntensityText(1), "F");
}

} // namespace
} // namespace UI::Gx
