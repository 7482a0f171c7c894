/*
 * Draws small scenes offscreen in one render mode at a time and checks the pixels read back,
 * together with draw call, mesh, material and pick counts. The fixture owns one project, its
 * renderer and a rendering context. A test adds bodies, edits their properties or the context,
 * then calls Draw, which synchronizes the renderer with the project before recording, so edits
 * show up in the next picture. Context settings stay in force from one Draw to the next within a
 * test. Most expected numbers follow from the view: Size pixels across the side given to Look, so
 * 32 pixels per metre at the default 8 m.
 */
#include "Core/Imaging/Image.h"
#include "Core/Types/Angles.h"
#include "Gx/Bodies/BodyRenderer.h"
#include "Gx/Bodies/CameraParameters.h"
#include "Gx/Bodies/ProjectRenderer.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/RenderResources.h"
#include "Model/Base/Bodies/BodyModelStore.h"
#include "Model/Base/Fixtures/WaterJetFixture.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Effects/TextureGenerator.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Services.h"
#include "Model/Wizards/Scenery/Actor.h"
#include "Model/Wizards/Scenery/BlackBox.h"
#include "Model/Wizards/Scenery/Panel.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Primitives/PickList.h"
#include "Primitives/Projections.h"
#include "Primitives/RenderingContext.h"
#include "Tests/Model/Base/Bodies/SampleModels.h"
#include "Tests/Model/Base/Fixtures/FixtureRig.h"
#include "Tests/Support/Graphics/Graphics.h"

namespace UI::Gx {
namespace {

using Model::Base::Material;
using Model::Base::MaterialColor;
using Model::Base::WithoutUndo;
using Model::Wizards::Actor;
using Model::Wizards::Box;
using Model::Wizards::Panel;

// The base class holds the project and is constructed before the members below, so they can take
// the renderer from that project in their initializers.
class BodyRendererTest : public Model::Base::FixtureRig {
protected:
    // The pixel coordinates in the tests derive from this size and the side of the view: 256
    // pixels over 8 m are 32 per metre, over 4 m they are 64.
    static constexpr int Size = 256;
    static constexpr int Middle = Size / 2;

    // Solid faces and an 8 m view are the starting point. A test that needs another style or side
    // changes it before drawing.
    BodyRendererTest() {
        context.FaceStyle = FaceStyles::Solid;
        Look(8);
    }

    /// Along -z, at a square of this side about the origin.
    void Look(float side) {
        // The context holds the visible size besides the projection, so both are set from the same
        // side and must stay in agreement.
        context.VisibleWidth = context.VisibleHeight = side;
        // The camera stands 20 m in front of the origin, so with near and far planes at 0.1 and
        // 100 the view holds depths from z = 19.9 down to z = -80.
        context.SetMatrices(Matrix4f::Translation(0, 0, -20), OrthographicProjection(side, side, 0.1f, 100));
    }

    // Generates a wizard's body at a position and hands it to the project, which owns it from then
    // on. The reference serves for later edits while the object stays in the project.
    template <typename Wizard>
    Wizard& Add(const Vector3f& position = {}) {
        auto wizard = std::make_unique<Wizard>(&project);
        wizard->Transformation.Set(Matrix4f::Translation(position), WithoutUndo);
        wizard->Generate();
        return static_cast<Wizard&>(project.Selectables.Add(std::move(wizard)));
    }

    // Gives the part a new material of its own and returns it for further edits. White reflects 1
    // in linear light, so a picture, a gap or a transparency can be read from the pixels without
    // dividing out a base color.
    Material& PaintWhite(Model::Wizards::WizardPart& part) {
        auto material = std::make_unique<Material>(&project);
        material->BaseColor.Set(MaterialColor::FromColor({255, 255, 255}), WithoutUndo);
        part.Material.Material.Set(std::move(material), WithoutUndo);
        return *part.Material.Material;
    }

    // Brings the renderer up to date with the project, then works out visibility for the bodies it
    // now holds, hence the order. Tests call it directly to look at counts, hashes or bounds
    // without drawing.
    BodyRenderer& Update() {
        renderer.Synchronize(graphics.Resources());
        renderer.GetBodyRenderer().UpdateVisibility();
        return renderer.GetBodyRenderer();
    }

    // Renders the grid and the bodies in one mode into fresh targets and reads the color back. The
    // background fills all four channels: 0 suits passes that add light or write ids, and 1 suits
    // Transmission, where bodies dim what is behind them.
    Tests::Picture Draw(RenderModes mode, TextureFormats format = TextureFormats::Rgba32F, float background = 0) {
        Update();
        const Ref<Texture> target = graphics.CreateTarget(Size, Size, format);
        const Ref<Texture> depth = graphics.CreateTarget(Size, Size, TextureFormats::Depth32F);
        OutputDescription output;
        output.Colors = {target.Get()};
        output.Depth = depth.Get();
        output.ClearColor = {background, background, background, background};
        // Depth is cleared to the far end, so the first surface at a pixel passes and nearer ones
        // then replace it.
        output.ClearDepth = 1;

        // The commands must be ended and submitted before the target is read, as nothing has been
        // drawn until then.
        CommandBuffer commands = graphics.Renderer().AcquireCommandBuffer();
        CommandRecorder recorder(commands, output);
        recorder.SetView(context.View, context.Projection);
        context.Mode = mode;
        renderer.RenderGrid(recorder, context);
        renderer.Render(recorder, context);
        recorder.End();
        commands.Submit();
        return graphics.Read(*target);
    }

    /// Draws an object alone, from above and aside, and saves the picture to be looked at.
    void ExpectPortrait(std::unique_ptr<Model::Base::Object> object, const std::string& name) {
        // The extent is taken before the new transformation is set, as the centring and the scale
        // below are derived from it.
        const Model::Base::Box3f extent = object->GetExtent({});
        // The diagonal of the box becomes 2 units long. Turned any way about its centre, the box
        // then stays within a sphere of diameter 2, which just fits the view of side 2.
        const float scale = 2 / extent.GetSize().Length();
        // The factors apply from left to right: the object is centred first, then scaled and
        // turned about the origin.
        object->Transformation.Set(Matrix4f::Translation(-extent.GetCenter()) * Matrix4f::Scaling(scale, scale, scale) *
                                       Matrix4f::RotationY(-0.5f) * Matrix4f::RotationX(0.3f),
                                   WithoutUndo);
        // Leaves out whatever the previous portrait added, so the pixels counted below belong to
        // this object.
        project.Selectables.Clear();
        project.Selectables.Add(std::move(object));
        Look(2);
        const Tests::Picture picture = Draw(RenderModes::Forward);
        picture.Save(name);
        // The target is cleared to zero alpha, so this counts covered pixels. 500 of 65,536 is a
        // low bar that even a thin truss must pass.
        EXPECT_GT(picture.Count([](const Vector4f& pixel) { return pixel.w > 0; }), 500) << name;
    }

    // Declared before the renderer reference and the context, so it is constructed ahead of them
    // and destroyed after them.
    Tests::Graphics graphics;
    ProjectRenderer& renderer = ProjectRenderer::Of(project);
    RenderingContext context{{0, 0, Size, Size}};
};

// The boxes differ only in position, so one mesh and one instanced call must serve all 50, and the
// mesh must go once the last box has left.
TEST_F(BodyRendererTest, EqualBodiesShareAMeshAndOneDrawCallUntilTheyLeave) {
    for (int index = 0; index < 50; ++index)
        Add<Box>({0, 0, -0.1f * index});
    // The counter runs on across draws, so the test compares the difference and not the total.
    const std::uint64_t callsBefore = graphics.Renderer().Counters().DrawCalls;
    const Vector4f albedo = Draw(RenderModes::Geometry).At(Middle, Middle - 2);

    EXPECT_EQ(graphics.Renderer().Counters().DrawCalls - callsBefore, 1u);
    // Decoding gives ((200 / 255 + 0.055) / 1.055) ^ 2.4 = 0.5776.
    EXPECT_NEAR(albedo.x, 0.5776f, 0.002f) << "sRGB 200 reflects as much of every channel";
    EXPECT_NEAR(albedo.z, 0.5776f, 0.002f);
    EXPECT_EQ(Update().GetInstances().size(), 50u);
    EXPECT_EQ(Update().GetMeshCount(), 1u);

    project.Selectables.Clear();
    EXPECT_TRUE(Update().GetInstances().empty());
    EXPECT_EQ(Update().GetMeshCount(), 0u);
}

TEST_F(BodyRendererTest, EveryWizardAndEveryPoseIsDrawn) {
    const auto resources = Model::Base::Resources::Create();
    // Declared after the resources it points to, so the scope ends before they are destroyed.
    const Model::ServicesScope services({.Resources = resources.get()});
    const auto show = [&](std::unique_ptr<Model::Wizards::Wizard> wizard, const std::string& name) {
        wizard->Generate();
        ExpectPortrait(std::move(wizard), name);
    };

    // Counts through the enumeration from 0 to its bound, so Triangle must stay the last value,
    // and the values without holes, for new types to be covered. The same holds for Resting in the
    // loop over the poses.
    for (int type = 0; type <= static_cast<int>(Model::Wizards::WizardTypes::Triangle); ++type)
        show(Model::Wizards::Wizard::Create(Model::Wizards::WizardTypes(type), &project),
             "Wizard" + std::to_string(type));

    for (int pose = 0; pose <= static_cast<int>(Actor::ArmPoses::Resting); ++pose) {
        auto actor = std::make_unique<Actor>(&project);
        actor->ArmsPose.Store(Actor::ArmPoses(pose));
        // The other choices cycle along with the arm pose instead of being combined in full. Pose
        // 4, for example, gets legs 4, hair 1 and shoes 0, and it alone has a beard and a
        // moustache.
        actor->LegsPose.Store(Actor::LegPoses(pose % 6));
        actor->HairStyle.Store(Actor::HairStyles(pose % 3));
        actor->ShoeType.Store(Actor::ShoeStyles(pose % 2));
        actor->Beard.Store(pose == 4);
        actor->Moustache.Store(pose == 4);
        show(std::move(actor), "Actor" + std::to_string(pose));
    }
}

TEST_F(BodyRendererTest, EveryTypeOfTrussIsDrawn) {
    // Inclusive ranges of type codes, 38 in all. The gaps between them are skipped, so a new type
    // outside these ranges needs an entry here.
    const std::pair<int, int> families[] = {{100, 100}, {200, 200}, {300, 309}, {350, 353}, {400, 408}, {501, 513}};
    for (const auto& [first, last] : families) {
        for (int code = first; code <= last; ++code) {
            auto truss = Model::Base::Truss::Create(&project);
            truss->Type.Store(Model::Base::TrussTypes(code));
            // Codes 309, 408, 512 and 513 get a quarter circle, and the others an angle of 0.
            truss->CircleAngle.Store(code == 309 || code == 408 || code >= 512 ? 90 : 0);
            truss->CircleDiameter.Store(3);
            truss->SectionLength.Store(1.5f);
            for (auto* length : {&truss->CornerNorthLength, &truss->CornerEastLength, &truss->CornerSouthLength,
                                 &truss->CornerWestLength, &truss->CornerDownLength, &truss->CornerUpLength})
                length->Store(0.5f);
            // Comes after all the dimensions are stored, since the body is built from them, and
            // before the portrait asks for its extent.
            truss->BuildBodyModel();
            ExpectPortrait(std::move(truss), "Truss" + std::to_string(code));
        }
    }
}

TEST_F(BodyRendererTest, AnEditOfAMaterialMovesItsBodyBetweenThePasses) {
    // A white material without luminance adds nothing to the luminous pass, hence the sum of
    // exactly 0.
    Material& material = PaintWhite(*Add<Box>().Part);
    EXPECT_EQ(Draw(RenderModes::Luminous).Sum().y, 0);

    material.Luminance.Set(300, WithoutUndo);
    EXPECT_NEAR(Draw(RenderModes::Luminous).At(Middle, Middle - 2).y, 300, 2);

    // The luminance goes back to 0 first, so transparency is all that sets the material apart from
    // the start. The body must then leave the geometry pass and show up in the transmission pass.
    material.Luminance.Set(0, WithoutUndo);
    material.Transparency.Set(0.5f, WithoutUndo);
    EXPECT_EQ(Draw(RenderModes::Geometry).Sum().y, 0);
    // Against a background of 1, one face at half transparency lets 0.5 through and two let 0.5 *
    // 0.5 = 0.25 through. The bounds allow either.
    const float passed = Draw(RenderModes::Transmission, TextureFormats::Rgba32F, 1).At(Middle, Middle - 2).y;
    EXPECT_TRUE(passed > 0.24f && passed < 0.51f) << "Through one face or both: " << passed;
    // The edits changed the one material in place, so none may be left over from its earlier
    // states.
    EXPECT_EQ(Update().GetMaterialCount(), 1u);
}

TEST_F(BodyRendererTest, EveryWallOfARoomIsDrawnFromOutsideWhicheverWayItsCornersRun) {
    auto& room = Add<Model::Wizards::BlackBox>();
    PaintWhite(*room.Walls);
    Look(6);
    // Two of the walls run counter-clockwise seen from inside, and two clockwise. Each in turn faces the camera from
    // outside, and hides the rest of the room.
    for (int quarter = 0; quarter < 4; ++quarter) {
        // The room is first lowered by half its height, so its middle lies at the origin, and then
        // turned about the vertical axis to bring the next wall to the front.
        room.Transformation.Set(Matrix4f::Translation(0, -room.Height.Get() / 2, 0) *
                                    Matrix4f::RotationY(Core::Types::ToRadians(90.0f * quarter)),
                                WithoutUndo);
        const Tests::Picture picture = Draw(RenderModes::Geometry);
        // The wall has to fill the 6 m view. A wall missing from outside would leave darker
        // pixels, be it the background of 0 or the inside of the room.
        EXPECT_EQ(picture.Count([](const Vector4f& pixel) { return pixel.y < 0.9f; }), 0) << quarter;
    }
}

TEST_F(BodyRendererTest, APanelAveragesItsLuminanceFromAfar) {
    PaintWhite(*Add<Panel>().Front);
    // At 32 pixels per metre the pixels of the panel are too fine to show, so a patch of 8 x 8
    // must hold the mean, here within about 5 percent.
    EXPECT_NEAR(Draw(RenderModes::Luminous).Mean({Middle - 4, Middle - 4, 8, 8}).y, 5425, 270);
}

TEST_F(BodyRendererTest, APanelShowsItsPixelsCloseUp) {
    PaintWhite(*Add<Panel>().Front);
    // 256 pixels over 0.4 m are 640 per metre, enough to tell the pixels of the panel apart.
    Look(0.4f);
    const Tests::Picture picture = Draw(RenderModes::Luminous);
    picture.Save("PanelCloseUp", 50000);
    int pixels = 0;
    // Counts rises through the threshold along one row, so a bright pixel several columns wide
    // counts once. The scan starts at 1 because it looks back one column.
    for (int x = 1; x < Size; ++x)
        pixels += picture.At(x, 3).y > 10000 && picture.At(x - 1, 3).y <= 10000;
    EXPECT_EQ(pixels, 36);
}

TEST_F(BodyRendererTest, APanelIsSeenThroughOnlyWhereItsStripsLeaveGaps) {
    Panel& panel = Add<Panel>();
    PaintWhite(*panel.Front);
    Look(0.4f);
    // The gaps are set as shares of this pitch, so the share seen through does not depend on the
    // panel's default pitch.
    const float pitch = panel.PixelPitch.Get();
    struct Case {
        float GapWidth;
        float GapHeight;
        float SeenThrough;
    };
    // The gaps darken the sides of each cell, or with both only the corners where the two cross.
    for (const auto& [width, height, share] :
         {Case{0, 0, 0}, Case{0.25f, 0, 0.25f}, Case{0, 0.5f, 0.5f}, Case{0.25f, 0.5f, 0.125f}}) {
        panel.PixelStripGapWidth.Set(width * pitch, WithoutUndo);
        panel.PixelStripGapHeight.Set(height * pitch, WithoutUndo);
        const Tests::Picture picture = Draw(RenderModes::Transmission, TextureFormats::Rgba32F, 1);
        picture.Save("PanelGaps" + std::to_string(static_cast<int>(100 * share)));
        // Averages over 128 x 128 pixels, or 0.2 m, so that cells cut off at the border hardly
        // change the share.
        const float seen = picture.Mean({Middle - 64, Middle - 64, 128, 128}).y;
        // Without gaps the panel is opaque and stays out of the transmission pass, which leaves
        // the background of 1 and not a share of 0.
        EXPECT_NEAR(seen, share > 0 ? share : 1, 0.03f) << width << " " << height;
    }
}

TEST_F(BodyRendererTest, APictureStandsUprightAndFollowsItsRevision) {
    const Ref<Image> image = Image::Create(16, 16, false);
    std::ranges::fill(image->Pixels(), 0);
    // Whitens the upper left quarter: the first 8 pixels of the first 8 rows. Being off both axes,
    // it would reveal a picture that is mirrored or upside down.
    for (int y = 0; y < 8; ++y)
        std::ranges::fill(image->Row(y).first(8 * Image::BytesPerPixel), 255);
    Box& box = Add<Box>();
    PaintWhite(*box.Part).Image.Set(Model::Base::ImageStoredImage::FindOrCreate(image, nullptr), WithoutUndo);
    box.Part->Material.SetMapping({}, {}, WithoutUndo);

    // One repetition covers 32 pixels up and to the right of the origin.
    const Tests::Picture picture = Draw(RenderModes::Geometry);
    // 8 pixels right and 24 up are 0.25 m and 0.75 m, which is the upper left quarter of the
    // repetition. The next two points lie in the upper right and the lower left.
    EXPECT_NEAR(picture.At(Middle + 8, Middle - 24).y, 1, 0.01f);
    EXPECT_EQ(picture.At(Middle + 24, Middle - 24).y, 0);
    EXPECT_EQ(picture.At(Middle + 8, Middle - 8).y, 0);

    std::ranges::fill(image->Pixels(), 255);
    // The pixels change in place while the material keeps the same image, so the revision is what
    // marks the new content. The lower left, black before, must now be white.
    image->IncrementRevision();
    EXPECT_NEAR(Draw(RenderModes::Geometry).At(Middle + 8, Middle - 8).y, 1, 0.01f);
}

TEST_F(BodyRendererTest, AGeneratorsCellsAreSquaresCloseUpAndBlendFromAfarWhereAPictureIsSmooth) {
    auto& generator = project.TextureGenerators.Add(Model::Base::TextureGenerator::Create(&project));
    generator.MatrixColumns.Set(4, WithoutUndo);
    generator.MatrixRows.Set(2, WithoutUndo);
    generator.PatchMode.Set(Model::Base::TextureGenerator::PatchModes::Dimmer, WithoutUndo);
    generator.Patch.Set({&universe, 0}, WithoutUndo);
    // Two rows of four levels, the second the inverse of the first, so neighbouring cells differ
    // both across and down.
    Tests::ReceiveLevels(universe, 0, {255, 0, 255, 0, 0, 255, 0, 255});
    Box& box = Add<Box>();
    Material& material = PaintWhite(*box.Part);
    material.TextureGenerator.Set(&generator, WithoutUndo);
    box.Part->Material.SetMapping({}, {}, WithoutUndo);

    // A repetition of four cells across begins at the origin, and the view is a metre about it: a row crosses three
    // edges between cells.
    const auto countAcross = [&](const std::string& name) {
        // The row lies 64 pixels, or 0.25 m, above the origin, which is halfway up the lower row
        // of cells and clear of the edge between the rows at 0.5 m.
        const Tests::Picture picture = Draw(RenderModes::Geometry);
        picture.Save(name);
        int edges = 0, blends = 0;
        for (int x = 1; x < Size; ++x) {
            const float level = picture.At(x, Middle - 64).y;
            // An edge is a crossing of one half between neighbouring columns. A blend is a pixel
            // neither near black nor near white, and hard edges leave none.
            edges += (level > 0.5f) != (picture.At(x - 1, Middle - 64).y > 0.5f);
            blends += level > 0.02f && level < 0.98f;
        }
        return std::pair{edges, blends};
    };
    Look(1);
    EXPECT_EQ(countAcross("GeneratedCellsCloseUp"), std::pair(3, 0));

    // The same pixels as a picture of their own are as smooth as any.
    const Ref<Image> copy = Image::Create(8, 4, false);
    // The copy does not check its destination, so the image created above must have room for all
    // the generator's pixels.
    std::ranges::copy(generator.GetImage()->Pixels(), copy->Pixels().begin());
    material.TextureGenerator.Set(nullptr, WithoutUndo);
    material.Image.Set(Model::Base::ImageStoredImage::FindOrCreate(copy, nullptr), WithoutUndo);
    const auto [edges, blends] = countAcross("PictureOfCellsCloseUp");
    EXPECT_EQ(edges, 3);
    // Each of the three edges has to spread over more than 16 pixels on average, where the
    // generator showed none.
    EXPECT_GT(blends, 3 * 16);

    // From afar a pixel holds many cells, and shows their mean rather than one of them.
    material.Image.Set(nullptr, WithoutUndo);
    material.TextureGenerator.Set(&generator, WithoutUndo);
    // At 400 m the box reaches past the 256 m view, so no background is counted as dark. A pixel
    // then covers a metre, a whole repetition of four cells.
    box.Width.Set(400, WithoutUndo);
    box.Height.Set(400, WithoutUndo);
    Look(256);
    const Tests::Picture far = Draw(RenderModes::Geometry);
    far.Save("GeneratedCellsFromAfar");
    EXPECT_EQ(far.Count([](const Vector4f& pixel) { return pixel.y < 0.1f || pixel.y > 0.9f; }), 0);
}

TEST_F(BodyRendererTest, ASelectedPictureShowsItsMappingBoxWhenTheViewAsks) {
    // The picture is black and the faces are left out by the wireframe style, so exact white can
    // come from lines alone.
    const Ref<Image> image = Image::Create(4, 4, false);
    std::ranges::fill(image->Pixels(), 0);
    Box& box = Add<Box>();
    PaintWhite(*box.Part).Image.Set(Model::Base::ImageStoredImage::FindOrCreate(image, nullptr), WithoutUndo);
    context.FaceStyle = FaceStyles::Wireframe;
    const auto countWhite = [&](bool selected, bool asked) {
        box.SetSelected(selected);
        context.MaterialMapping = asked;
        const Tests::Picture picture = Draw(RenderModes::Forward);
        // The name tells the four combinations apart, and the suffix keeps the last picture, drawn
        // without an image, from replacing an earlier one.
        picture.Save(std::string("Mapping") + (selected ? "Selected" : "") + (asked ? "Shown" : "") +
                     (box.Part->Material.Material->Image.Get() ? "" : "Plain"));
        return picture.Count([](const Vector4f& pixel) { return pixel.Xyz() == Vector3f(1, 1, 1); });
    };
    EXPECT_EQ(countWhite(true, false), 0);
    // The edges of an unselected box are white themselves, so the two counts are compared with
    // each other and not with 0.
    EXPECT_EQ(countWhite(false, true), countWhite(false, false)) << "only the edges";
    EXPECT_GT(countWhite(true, true), 100) << "the lines of the box";

    // Without a picture there is nothing to map.
    box.Part->Material.Material->Image.Set(nullptr, WithoutUndo);
    EXPECT_EQ(countWhite(true, true), 0);
}

TEST_F(BodyRendererTest, AShadowLeavesOutHiddenAndExcludedBodies) {
    Box& box = Add<Box>();
    EXPECT_GT(Draw(RenderModes::Shadow).Sum().x, 0);
    context.ExcludedObject = &box;
    EXPECT_EQ(Draw(RenderModes::Shadow).Sum().x, 0);

    context.ExcludedObject = nullptr;
    // Lets the view show hidden objects. The box then appears in the forward pass and must still
    // cast no shadow.
    context.HiddenObjects = true;
    box.Hidden.Set(true, WithoutUndo);
    EXPECT_EQ(Draw(RenderModes::Shadow).Sum().x, 0);
    EXPECT_GT(Draw(RenderModes::Forward).Sum().x, 0);
}

TEST_F(BodyRendererTest, AShadowLeavesOutABodyWhoseBoxMissesItsViewThoughItsSphereMeetsIt) {
    // A bar of 16 m, turned upright, beside the view of 8 m: its sphere reaches in at 1.5 m from the edge, and its box
    // does not. At 0.5 m inside the edge it is seen.
    Box& bar = Add<Box>();
    bar.Width.Set(16, WithoutUndo);
    bar.Height.Set(0.2f, WithoutUndo);
    bar.Depth.Set(0.2f, WithoutUndo);
    // Rebuilds the body from the new dimensions before it is placed.
    bar.Generate();
    const auto drawAt = [&](float x) {
        // Turned about its own middle first and moved afterwards, so x is where the upright bar
        // ends up.
        bar.Transformation.Set(Matrix4f::RotationZ(Core::Types::Pi / 2) * Matrix4f::Translation(x, 0, 0), WithoutUndo);
        const std::uint64_t before = graphics.Renderer().Counters().DrawCalls;
        const float shade = Draw(RenderModes::Shadow).Sum().x;
        return std::pair(graphics.Renderer().Counters().DrawCalls - before, shade);
    };
    // The bar spans x = 5.4 to 5.6 while the view ends at 4. Its sphere, with a radius of about 8,
    // would reach in to x = -2.5.
    const auto [besideDraws, besideShade] = drawAt(5.5f);
    EXPECT_EQ(besideShade, 0);
    const auto [insideDraws, insideShade] = drawAt(3.5f);
    EXPECT_GT(insideShade, 0);
    // An empty picture alone would not show that the bar was left out, as it could have been
    // submitted and clipped. The one extra call shows it.
    EXPECT_EQ(insideDraws, besideDraws + 1);
}

TEST_F(BodyRendererTest, ATrussFollowsItsLengthAndItsColor) {
    auto& truss = static_cast<Model::Base::Truss&>(project.Selectables.Add(Model::Base::Truss::Create(&project)));
    // A ratio also rejects the background, as 0 is not greater than 0, and holds whatever the
    // brightness of the red.
    const auto isRed = [](const Vector4f& pixel) { return pixel.x > 2 * pixel.y; };
    EXPECT_EQ(Draw(RenderModes::Geometry).Count(isRed), 0);

    truss.Type.Set(Model::Base::TrussTypes::TriangularSection, WithoutUndo);
    truss.SectionLength.Set(4, WithoutUndo);
    truss.Color.Set({255, 0, 0}, WithoutUndo);
    // 4 m at 32 pixels per metre are 128 pixels.
    EXPECT_NEAR(Draw(RenderModes::Geometry).Bounds(isRed).Width, 128, 2);
    // The mesh of the former shape must have been given up when the edits replaced it.
    EXPECT_EQ(Update().GetMeshCount(), 1u);
}

TEST_F(BodyRendererTest, AGrowingSprayComesIntoAViewThatItsNozzleIsOutsideOf) {
    auto& jet = project.Selectables.AddWithoutUndo(std::make_unique<Model::Base::WaterJetFixture>(&project));
    // The view of 4 m spans y = -2 to 2, so the nozzle is 2 m below its lower edge and nothing is
    // dimmed at first.
    jet.Transformation.Set(Matrix4f::Translation(0, -4, 0), WithoutUndo);
    Look(4);
    const auto isDimmed = [](const Vector4f& pixel) { return pixel.y < 1; };
    EXPECT_EQ(Draw(RenderModes::Transmission, TextureFormats::Rgba32F, 1).Count(isDimmed), 0);

    jet.SetFeatureValue(Model::Base::FixtureFeature::Pump, 0, 1, false, nullptr);
    Step(500);
    // The particles advance a little after each step of the clock, so the spray grows gradually
    // and its bounds have to follow.
    for (int step = 0; step < 75; ++step) {
        Step(20);
        Model::GetServices().RealTimeManager->StepParticleSystems();
    }
    const Tests::Picture picture = Draw(RenderModes::Transmission, TextureFormats::Rgba32F, 1);
    picture.Save("Spray");
    // From the lower edge at -2 m up to 1 m are 3 m, at 64 pixels each. The tolerance of 24 pixels
    // is 0.375 m.
    EXPECT_NEAR(picture.Bounds(isDimmed).Height, 3 * 64, 24) << "It rises to 1 m above the middle";
    EXPECT_EQ(Draw(RenderModes::Forward).Sum().y, 0);
}

TEST_F(BodyRendererTest, CameraParametersHoldTheAmbientLightInLux) {
    const auto camera = Model::Base::Camera::Create(&project);
    camera->AmbientLighting.Set(0.5f, WithoutUndo);
    const CameraParameters parameters(*camera);
    // At an ambient setting of 0.5 the level is 25, weighted by channel: a little less in red and
    // a little more in blue.
    EXPECT_NEAR(parameters.GetAmbientIlluminance().x, 25 * 0.9775f, 0.01f);
    EXPECT_NEAR(parameters.GetAmbientIlluminance().z, 25 * 1.0792f, 0.01f);
    EXPECT_NEAR((parameters.Target - parameters.Eye).Length(), 20, 1e-4f);
    EXPECT_EQ(parameters.AtmosphericScaleDivisor, 2);

    // Very low is as coarse as low, since both take a quarter of the buffer.
    using Resolutions = Model::Base::RenderingSettings::AtmosphericResolutions;
    // The choices 6 and -1 give full resolution, just as 0 does, so an unexpected value still
    // yields a usable divisor.
    for (const auto& [choice, divisor] : {std::pair{0, 1}, {1, 2}, {2, 4}, {3, 4}, {4, 4}, {5, 8}, {6, 1}, {-1, 1}}) {
        project.RenderingSettings->AtmosphericResolution.Set(Resolutions{choice}, WithoutUndo);
        EXPECT_EQ(CameraParameters(*camera).AtmosphericScaleDivisor, divisor) << choice;
    }
    using Ratios = Model::Base::Camera::AspectRatios;
    // The aspect of the view is read while this list is built, before the loop changes the
    // camera's choice.
    for (const auto& [choice, isFixed, ratio] : {std::tuple{Ratios::FourToThree, true, 1.3333334f},
                                                 {Ratios::SixteenToNine, true, 1.7777778f},
                                                 {Ratios::ViewControlled, false, camera->GetViewAspect()}}) {
        camera->AspectRatio.Set(choice, WithoutUndo);
        EXPECT_EQ(CameraParameters(*camera).FixedAspect, isFixed);
        EXPECT_EQ(CameraParameters(*camera).AspectRatio, ratio);
    }
}

TEST_F(BodyRendererTest, OnlyAChangeWithinAConeChangesItsHash) {
    Box& inside = Add<Box>();
    Box& outside = Add<Box>({30, 0, 0});
    // A row of 40 more bodies far to the side, from z = 0 to 117, gives the search more to pass
    // over than the two boxes under test.
    for (int index = 0; index < 40; ++index)
        Add<Box>({-30, 0, 3.0f * index});
    // The sine and cosine belong to one angle, as 0.28² + 0.96² = 1. At the origin, 10 m from the
    // apex, the cone is 10 * 0.28 / 0.96 = 2.9 m in radius, far short of the boxes 30 m away.
    const LightCone cone{.Apex = {0, 10, 0}, .Sine = 0.28f, .Cosine = 0.96f};
    // Leaving out the one box inside gives the hash of an empty cone, which hiding that box must
    // reproduce further down.
    const std::uint32_t empty = Update().HashInstancesInCone(cone, &inside);
    const std::uint32_t first = Update().HashInstancesInCone(cone, nullptr);
    // Taking the bounds also clears them. This call drops those from adding the boxes, so the
    // later count covers a single move.
    Update().TakeChangedBounds();
    EXPECT_TRUE(Update().TakeChangedBounds().empty());

    outside.Transformation.Set(Matrix4f::Translation(40, 0, 0), WithoutUndo);
    EXPECT_EQ(Update().HashInstancesInCone(cone, nullptr), first);
    // One move reports two bounds, the place left and the place reached, since what depended on
    // either is out of date.
    EXPECT_EQ(Update().TakeChangedBounds().size(), 2u);

    inside.Transformation.Set(Matrix4f::RotationY(0.5f), WithoutUndo);
    EXPECT_NE(Update().HashInstancesInCone(cone, nullptr), first);
    inside.Hidden.Set(true, WithoutUndo);
    EXPECT_EQ(Update().HashInstancesInCone(cone, nullptr), empty);
    // Back at the origin, the second box enters the cone and changes a hash that its moves outside
    // had left alone.
    outside.Transformation.Set({}, WithoutUndo);
    EXPECT_NE(Update().HashInstancesInCone(cone, nullptr), empty);
}

TEST_F(BodyRendererTest, APointFindsTheFrontBoxAndARectangleBoth) {
    Box& front = Add<Box>();
    Add<Box>({0, 0, -5});
    PickList picks;
    context.Picks = &picks;
    // The id comes back as a float, which holds whole numbers exactly up to 2^24, far above the
    // few ids given here.
    const float id = Draw(RenderModes::PickPoint, TextureFormats::R32Unsigned).At(Middle, Middle - 2).x;
    EXPECT_EQ(picks.Find(static_cast<std::uint32_t>(id)), &front);

    // Emptied in place, so the pointer in the context still refers to this list.
    picks = {};
    Draw(RenderModes::PickRectangle, TextureFormats::R32Unsigned);
    // A rectangle reports through the enclosed objects and not through ids, and includes the rear
    // box that the front one covers.
    EXPECT_EQ(picks.Count(), 0u);
    EXPECT_EQ(std::ranges::distance(picks.Enclosed), 2);
}

TEST_F(BodyRendererTest, TheGridHasALineForEachStepAndNoneForABadStep) {
    context.Grid = true;
    context.GridHeight = 0;
    // Half a metre more than 8 keeps the outermost lines, at -4 and 4, off the border of the
    // picture.
    Look(8.5f);
    const auto isDrawn = [](const Vector4f& pixel) { return pixel.y > 0; };
    // A step of 1 fits 9 lines from -4 to 4, and a step of 3 fits those at -3, 0 and 3. A step of
    // 1e-9 would ask for billions, so it draws none, like zero, negative and NaN steps.
    for (const auto& [step, lines] : {std::pair{1.0f, 9}, {3.0f, 3}, {0.0f, 0}, {1e-9f, 0}, {-1.0f, 0}, {NAN, 0}}) {
        context.GridWidth = step;
        // Each line is one pixel wide and runs the full height, so 9 lines make 9 * 256 = 2,304
        // pixels.
        EXPECT_EQ(Draw(RenderModes::Forward).Count(isDrawn), lines * Size) << step;
    }
}

TEST_F(BodyRendererTest, PaperPriorityPutsALayerInFrontOnPaperOnly) {
    using Model::Base::Layer;
    Layer& low = project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    Layer& high = project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    low.PaperPriority.Set(Layer::Priority::Low, WithoutUndo);
    high.PaperPriority.Set(Layer::Priority::High, WithoutUndo);
    // Only 0.1 m nearer to the camera, so any shift by priority outweighs the real distance.
    Box& nearer = Add<Box>({0, 0, 0.1f});
    Box& farther = Add<Box>();
    context.ViewKind = ViewKinds::Front;
    context.DepthRange = 60;
    const auto front = [&](ModelSpaces space) {
        PickList picks;
        // The list lives for one call, so the context is pointed at the new one before each
        // drawing.
        context.Picks = &picks;
        context.ModelSpace = space;
        const float id = Draw(RenderModes::PickPoint, TextureFormats::R32Unsigned).At(Middle, Middle).x;
        return picks.Find(static_cast<std::uint32_t>(id));
    };

    nearer.Layer.Set(&low, WithoutUndo);
    farther.Layer.Set(&high, WithoutUndo);
    EXPECT_EQ(front(ModelSpaces::Plot), &farther) << "a third of the depth apart, the other way round";
    EXPECT_EQ(front(ModelSpaces::Screen), &nearer);
    EXPECT_EQ(front(ModelSpaces::Live), &nearer);

    // With the priorities swapped, layer and distance agree, so the nearer box wins on paper as
    // well.
    nearer.Layer.Set(&high, WithoutUndo);
    farther.Layer.Set(&low, WithoutUndo);
    EXPECT_EQ(front(ModelSpaces::Plot), &nearer);
    nearer.Layer.Set(nullptr, WithoutUndo);
    farther.Layer.Set(&high, WithoutUndo);
    EXPECT_EQ(front(ModelSpaces::Plot), &farther) << "no layer counts as normal";
    context.ViewKind = ViewKinds::Perspective;
    EXPECT_EQ(front(ModelSpaces::Plot), &nearer) << "nor does a perspective view move it";
}

TEST_F(BodyRendererTest, EdgesAndLinesOverTheLimitOfABufferAreAllDrawnOnPaper) {
    // Six triangles side by side with their 18 edges, and eight upright lines below them.
    const Ref<Model::Base::BodyModel> model = MakeRef<Model::Base::BodyModel>();
    for (int index = 0; index < 6; ++index)
        model->AddTriangle(Model::Base::TriangleAt(static_cast<float>(index) - 3));
    for (int index = 0; index < 8; ++index)
        model->Lines.push_back({{index - 3.5f, -3, 0}, {index - 3.5f, -1, 0}, {}});
    // The model is finished before its hash is used to store it below.
    model->Finish();
    const auto draw = [&] {
        auto object = Model::Base::Static::Create(&project);
        object->Body->StoredModel.Set(
            Model::Base::StoredBodyModel::FindOrCreate(model->Hash, model, &project.GetBodyModelStore()), WithoutUndo);
        project.Selectables.Add(std::move(object));
        const Tests::Picture picture = Draw(RenderModes::Forward, TextureFormats::Rgba32F, 1);
        // Removing the object lets its mesh go, which the count confirms. The next call therefore
        // builds the mesh anew, under whatever buffer limit is set by then.
        project.Selectables.Clear();
        EXPECT_EQ(Update().GetMeshCount(), 0u);
        return picture;
    };
    context.ModelSpace = ModelSpaces::Plot;
    context.FaceStyle = FaceStyles::Wireframe;
    const Tests::Picture whole = draw();
    const auto isDrawn = [](const Vector4f& pixel) { return pixel.x < 0.5f; };
    EXPECT_GT(whole.Count(isDrawn), 800);

    // The triangles (576 bytes) fit; the edges (2,592 bytes) take four buffers, the lines (1,152 bytes) two.
    graphics.LimitBufferSize(5 * 144);
    const Tests::Picture parts = draw();
    parts.Save("EdgesAndLinesInParts");
    EXPECT_EQ(parts.Count(isDrawn), whole.Count(isDrawn));
    // Equal counts could hide lines drawn in the wrong place, so the pixels are compared as well.
    EXPECT_TRUE(parts.Pixels == whole.Pixels);
}

TEST_F(BodyRendererTest, OnlySelectedBodiesShowTheSelectionColor) {
    Box& box = Add<Box>();
    // Turned about two axes, the box shows several faces and their edges instead of a single
    // square.
    box.Transformation.Set(Matrix4f::RotationEuler({0.5f, 0.6f, 0}), WithoutUndo);
    const auto isRed = [](const Vector4f& pixel) { return pixel.x > 0.9f && pixel.y < 0.1f; };
    for (const bool selected : {false, true}) {
        box.SetSelected(selected);
        for (const ModelSpaces space : {ModelSpaces::Screen, ModelSpaces::Plot}) {
            context.ModelSpace = space;
            const Tests::Picture picture = Draw(RenderModes::Forward);
            picture.Save(space == ModelSpaces::Plot ? "BoxOnPaper" : "BoxOnScreen");
            // Compares presence with the flag, so one line covers both directions: no red without
            // a selection, and some red with it, on screen and on paper alike.
            EXPECT_EQ(picture.Count(isRed) > 0, selected);
        }
        EXPECT_EQ(Draw(RenderModes::SelectionOutline).Count(isRed) > 0, selected);
    }
}

} // namespace
} // namespace UI::Gx
