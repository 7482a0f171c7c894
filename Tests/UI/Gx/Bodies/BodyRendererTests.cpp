/*
 * Builds small scenes of boxes and panels, draws them offscreen, and checks pixels, draw counts,
 * hashes and pick lists. The fixture owns the graphics device and the viewing context; tests
 * change the project or that context and then call Draw or Update. Both synchronize the renderer
 * with the project first, so an edit needs no further call to be seen. Draw makes new targets each
 * time and reads the colours back, which keeps one picture from leaking into the next.
 */
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Wizards/Scenery/Panel.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Tests/Support/Graphics/Graphics.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "UI/Gx/Bodies/BodyRenderer.h"
#include "UI/Gx/Bodies/ProjectRenderer.h"
#include "UI/Gx/Device/CommandRecorder.h"
#include "UI/Gx/Device/RenderResources.h"
#include "UI/Support/Primitives/PickList.h"
#include "UI/Support/Primitives/Projections.h"
#include "UI/Support/Primitives/RenderingContext.h"

namespace UI::Gx {
namespace {

using Model::Base::Material;
using Model::Base::MaterialColor;
using Model::Base::WithoutUndo;
using Model::Wizards::Box;
using Model::Wizards::Panel;

class BodyRendererTest : public Tests::ProjectTest {
protected:
    static constexpr int Size = 256;
    static constexpr int Middle = Size / 2;

    BodyRendererTest() {
        context.FaceStyle = FaceStyles::Solid;
        Look(8);
    }

    /// Along -z, at a square of this side about the origin.
    void Look(float side) {
        // The camera stands 20 units from the origin with planes at 0.1 and 100, so z from 19.9
        // down to -80 is seen. With side 8, a unit covers 256 / 8 = 32 pixels.
        context.VisibleWidth = context.VisibleHeight = side;
        context.SetMatrices(Matrix4f::Translation(0, 0, -20), OrthographicProjection(side, side, 0.1f, 100));
    }

    template <typename Wizard>
    Wizard& Add(const Vector3f& position = {}) {
        auto wizard = std::make_unique<Wizard>(&project);
        wizard->Transformation.Set(Matrix4f::Translation(position), WithoutUndo);
        wizard->Generate();
        // The project owns the wizard from here on; the returned reference lasts only while it
        // stays in the project.
        return static_cast<Wizard&>(project.Selectables.Add(std::move(wizard)));
    }

    Material& PaintWhite(Model::Wizards::WizardPart& part) {
        auto material = std::make_unique<Material>(&project);
        material->BaseColor.Set(MaterialColor::FromColor({255, 255, 255}), WithoutUndo);
        part.Material.Material.Set(std::move(material), WithoutUndo);
        // The local pointer was moved from, so the material is read back from the part that now
        // holds it.
        return *part.Material.Material;
    }

    BodyRenderer& Update() {
        // Visibility is worked out from the synchronized bodies, hence this order.
        renderer.Synchronize(graphics.Resources());
        renderer.GetBodyRenderer().UpdateVisibility();
        return renderer.GetBodyRenderer();
    }

    Tests::Picture Draw(RenderModes mode, TextureFormats format = TextureFormats::Rgba32F, float background = 0) {
        Update();
        const Ref<Texture> target = graphics.CreateTarget(Size, Size, format);
        const Ref<Texture> depth = graphics.CreateTarget(Size, Size, TextureFormats::Depth32F);
        OutputDescription output;
        output.Colors = {target.Get()};
        output.Depth = depth.Get();
        // The background fills all four channels, so a pass that multiplies can start from 1 and
        // one that adds from 0.
        output.ClearColor = {background, background, background, background};
        output.ClearDepth = 1;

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

    Tests::Graphics graphics;
    ProjectRenderer& renderer = ProjectRenderer::Of(project);
    RenderingContext context{{0, 0, Size, Size}};
};

TEST_F(BodyRendererTest, EqualBodiesShareAMeshAndOneDrawCallUntilTheyLeave) {
    for (int index = 0; index < 50; ++index)
        Add<Box>({0, 0, -0.1f * index});
    // The counter runs on across draws, so only the difference counts. It takes in RenderGrid as
    // well, which must add nothing here.
    const std::uint64_t callsBefore = graphics.Renderer().Counters().DrawCalls;
    const Vector4f albedo = Draw(RenderModes::Geometry).At(Middle, Middle - 2);

    EXPECT_EQ(graphics.Renderer().Counters().DrawCalls - callsBefore, 1u);
    // 200 / 255 = 0.784, and ((0.784 + 0.055) / 1.055) ^ 2.4 = 0.5776 in linear light.
    EXPECT_NEAR(albedo.x, 0.5776f, 0.002f) << "sRGB 200 reflects as much of every channel";
    EXPECT_NEAR(albedo.z, 0.5776f, 0.002f);
    EXPECT_EQ(Update().GetInstances().size(), 50u);
    EXPECT_EQ(Update().GetMeshCount(), 1u);

    project.Selectables.Clear();
    EXPECT_TRUE(Update().GetInstances().empty());
    EXPECT_EQ(Update().GetMeshCount(), 0u);
}

TEST_F(BodyRendererTest, AnEditOfAMaterialMovesItsBodyBetweenThePasses) {
    Material& material = PaintWhite(*Add<Box>().Part);
    EXPECT_EQ(Draw(RenderModes::Luminous).Sum().y, 0);

    material.Luminance.Set(300, WithoutUndo);
    EXPECT_NEAR(Draw(RenderModes::Luminous).At(Middle, Middle - 2).y, 300, 2);

    material.Luminance.Set(0, WithoutUndo);
    material.Transparency.Set(0.5f, WithoutUndo);
    EXPECT_EQ(Draw(RenderModes::Geometry).Sum().y, 0);
    // Over a background of 1, the pixel holds the share let through: 0.5 for one face, 0.5 * 0.5 =
    // 0.25 for two.
    const float passed = Draw(RenderModes::Transmission, TextureFormats::Rgba32F, 1).At(Middle, Middle - 2).y;
    EXPECT_TRUE(passed > 0.24f && passed < 0.51f) << "Through one face or both: " << passed;
    EXPECT_EQ(Update().GetMaterialCount(), 1u);
}

TEST_F(BodyRendererTest, APanelAveragesItsLuminanceFromAfar) {
    PaintWhite(*Add<Panel>().Front);
    EXPECT_NEAR(Draw(RenderModes::Luminous).Mean({Middle - 4, Middle - 4, 8, 8}).y, 5425, 270);
}

TEST_F(BodyRendererTest, OnlyAChangeWithinAConeChangesItsHash) {
    Box& inside = Add<Box>();
    Box& outside = Add<Box>({30, 0, 0});
    for (int index = 0; index < 40; ++index)
        Add<Box>({-30, 0, 3.0f * index});
    const LightCone cone{.Apex = {0, 10, 0}, .Sine = 0.28f, .Cosine = 0.96f};
    // Passing `inside` leaves that box out, which gives the hash of a cone with nothing in it for
    // the comparisons below.
    const std::uint32_t empty = Update().HashInstancesInCone(cone, &inside);
    const std::uint32_t first = Update().HashInstancesInCone(cone, nullptr);
    // The first call drains the bounds left by adding the boxes; the second shows that taking them
    // empties the list.
    Update().TakeChangedBounds();
    EXPECT_TRUE(Update().TakeChangedBounds().empty());

    outside.Transformation.Set(Matrix4f::Translation(40, 0, 0), WithoutUndo);
    EXPECT_EQ(Update().HashInstancesInCone(cone, nullptr), first);
    EXPECT_EQ(Update().TakeChangedBounds().size(), 2u);

    inside.Transformation.Set(Matrix4f::RotationY(0.5f), WithoutUndo);
    EXPECT_NE(Update().HashInstancesInCone(cone, nullptr), first);
    inside.Hidden.Set(true, WithoutUndo);
    EXPECT_EQ(Update().HashInstancesInCone(cone, nullptr), empty);
    // `inside` is still hidden, so only the other box can have changed the hash.
    outside.Transformation.Set({}, WithoutUndo);
    EXPECT_NE(Update().HashInstancesInCone(cone, nullptr), empty);
}

TEST_F(BodyRendererTest, APointFindsTheFrontBoxAndARectangleBoth) {
    Box& front = Add<Box>();
    Add<Box>({0, 0, -5});
    PickList picks;
    context.Picks = &picks;
    const float id = Draw(RenderModes::PickPoint, TextureFormats::R32Unsigned).At(Middle, Middle - 2).x;
    EXPECT_EQ(picks.Find(static_cast<std::uint32_t>(id)), &front);

    // Assigning keeps the object that context.Picks points to and drops the ids of the first draw.
    picks = {};
    Draw(RenderModes::PickRectangle, TextureFormats::R32Unsigned);
    EXPECT_EQ(picks.Count(), 0u);
    EXPECT_EQ(std::ranges::distance(picks.Enclosed), 2);
}

TEST_F(BodyRendererTest, TheGridHasALineForEachStepAndNoneForABadStep) {
    context.Grid = true;
    context.GridHeight = 0;
    Look(8.5f);
    const auto isDrawn = [](const Vector4f& pixel) { return pixel.y > 0; };
    // A view of 8.5 reaches 4.25 each way: step 1 gives lines at -4 to 4, nine in all, and step 3
    // gives -3, 0 and 3. Each covers 256 pixels. A step of 1e-9 would ask for billions of lines
    // and draws none.
    for (const auto& [step, lines] : {std::pair{1.0f, 9}, {3.0f, 3}, {0.0f, 0}, {1e-9f, 0}, {-1.0f, 0}, {NAN, 0}}) {
        context.GridWidth = step;
        EXPECT_EQ(Draw(RenderModes::Forward).Count(isDrawn), lines * Size) << step;
    }
}

TEST_F(BodyRendererTest, OnlySelectedBodiesShowTheSelectionColor) {
    Box& box = Add<Box>();
    box.Transformation.Set(Matrix4f::RotationEuler({0.5f, 0.6f, 0}), WithoutUndo);
    const auto isRed = [](const Vector4f& pixel) { return pixel.x > 0.9f && pixel.y < 0.1f; };
    for (const bool selected : {false, true}) {
        box.SetSelected(selected);
        for (const ModelSpaces space : {ModelSpaces::Screen, ModelSpaces::Plot}) {
            context.ModelSpace = space;
            const Tests::Picture picture = Draw(RenderModes::Forward);
            picture.Save(space == ModelSpaces::Plot ? "BoxOnPaper" : "BoxOnScreen");
            EXPECT_EQ(picture.Count(isRed) > 0, selected);
        }
        // The plot space set last by the inner loop still applies here.
        EXPECT_EQ(Draw(RenderModes::SelectionOutline).Count(isRed) > 0, selected);
    }
}

} // namespace
} // namespace UI::Gx
