/*
 * Sets up a scene in which light can be measured in physical units. The Add helpers put objects
 * into the project, which owns them, and return references for later edits. LookSquarely fixes the
 * view and with it metersPerPixel, through which At and WidthOfPatch turn metres into pixels.
 * RenderLight draws the scene and reads back the luminance before a test evaluates it.
 */
#pragma once

#include "Gx/Frame/ViewportRenderer.h"
#include "Model/Base/Lighting/Beams/LightBeam.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/CameraFrame.h"
#include "Model/Base/Scene/Effects/Smoke.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Tests/Model/Base/Fixtures/FixtureRig.h"
#include "Tests/Support/Graphics/Graphics.h"
#include "Tools/Fixtures/FixtureBuilder.h"
#include "Tools/Fixtures/GenericFixtures.h"

#include <gmock/gmock.h>
#include <numbers>

namespace UI::Gx {

using Model::Base::WithoutUndo;

// Compares colour without alpha. Both pictures need the same size: at() throws if the second is
// smaller, while extra pixels in it would be ignored. An empty first picture gives NaN.
inline float MeanDifference(const Tests::Picture& first, const Tests::Picture& second) {
    float sum = 0;
    for (std::size_t index = 0; index < first.Pixels.size(); ++index)
        sum += Distance(first.Pixels[index].Xyz(), second.Pixels.at(index).Xyz());
    return sum / first.Pixels.size();
}

/// A dark room with a camera, in which beams shine along -z. The camera has no fill light, bloom or automatic exposure.
class Studio : public Model::Base::FixtureRig {
protected:
    using Beam = Model::Base::LightBeam;
    using Box = Model::Wizards::Box;

    static constexpr int Size = 200;
    // Size is even, so the true middle lies between this pixel and the one before it.
    static constexpr int Middle = Size / 2;
    static constexpr float Pi = std::numbers::pi_v<float>;

    Studio() {
        camera->FillLighting.Store(false);
        camera->AutomaticExposure.Store(false);
        camera->BloomAmount.Store(0);
        context.ModelSpace = ModelSpaces::Live;
        context.FaceStyle = FaceStyles::Solid;
        LookSquarely({0, 0, -1}, {0, 0, -10}, 5);
    }

    // Leaves metersPerPixel as it was, so measure in metres only after LookSquarely.
    void Look(const Vector3f& eye, const Vector3f& target) {
        Model::Base::CameraFrame frame;
        frame.LookAt(eye, target);
        frame.FocalDistance = Distance(eye, target);
        camera->SetFrame(frame);
        camera->VerticalFieldOfView.Store(45);
        context.ViewKind = ViewKinds::Perspective;
    }

    /// Without perspective, at a square of this side.
    void LookSquarely(const Vector3f& eye, const Vector3f& target, float side) {
        Look(eye, target);
        // Replaces the 45 degrees of Look with the angle that spans `side` at the target: 5 m from
        // 9 m away takes 2 × atan(2.5 / 9) = 31 degrees. Eye and target must differ.
        camera->VerticalFieldOfView.Store(2 * std::atan(side / 2 / Distance(eye, target)) * 180 / Pi);
        context.ViewKind = ViewKinds::Orthographic;
        metersPerPixel = side / Size;
    }

    /// White and wholly matt.
    Box& AddBox(const Vector3f& center, const Vector3f& size) {
        auto box = std::make_unique<Box>(&project);
        box->Transformation.Store(Matrix4f::Translation(center));
        box->Width.Store(size.x);
        box->Height.Store(size.y);
        box->Depth.Store(size.z);
        auto material = std::make_unique<Model::Base::Material>(&project);
        material->BaseColor.Store(Model::Base::MaterialColor::FromColor({255, 255, 255}));
        material->Smoothness.Store(0);
        box->Part->Material.Material.Set(std::move(material), WithoutUndo);
        box->Generate();
        return project.Selectables.AddWithoutUndo(std::move(box));
    }

    Box& AddWall(float z = -10) { return AddBox({0, 0, z}, {30, 30, 0}); }
    // AddBox makes a material for each box, so a change here leaves the others as they are.
    static Model::Base::Material& MaterialOf(Box& box) { return *box.Part->Material.Material; }

    Model::Base::Smoke& AddHaze(float density = 0.15f) {
        auto& smoke = project.Selectables.AddWithoutUndo(Model::Base::Smoke::Create(&project));
        for (auto* side : {&smoke.Width, &smoke.Height, &smoke.Depth})
            side->Set(60, WithoutUndo);
        smoke.Density.Set(density, WithoutUndo);
        // Even haze, so that a shaft's brightness follows from distance and density.
        smoke.Variation.Set(0, WithoutUndo);
        return smoke;
    }

    /// Has its lens at `place`, its top towards +y, and white light.
    Beam& AddLight(Tools::Fixtures::FixturePointer made, const Vector3f& place = {}) {
        auto& fixture = project.Selectables.AddWithoutUndo(std::move(made));
        // Puts the housing 100 m behind the origin, out of the beam's way. The beam gets its own
        // place below.
        fixture.Transformation.Set(Matrix4f::Translation(0, 0, 100), WithoutUndo);
        manager.StepMechanics(true);
        Beam& beam = *fixture.GetBeams().front();
        // Comes after the mechanics step, so these values replace what the step gave the beam.
        // Only the fixture's first beam is set up, and it must have one.
        beam.EditState([&](Beam::State& state) {
            state.Origin = {};
            state.Direction = {0, 0, -1};
            state.Up = {0, 1, 0};
            state.SpillLighting = false;
            state.Parameters.Transform = Matrix4f::Translation(place);
            state.Parameters.CellColors.fill({1, 1, 1});
        });
        return beam;
    }

    /// 10,000 lm over 20 degrees, from an aperture of 0.1 m.
    Beam& AddBeam(int apertureType = 1, const Vector3f& place = {}) {
        Tools::Fixtures::FixtureBuilder builder(&project, Library::SuppliedFixtures::Profile,
                                                Model::Base::LightingFixture::Types::Fixed,
                                                Library::SuppliedSymbols::Profile, 1);
        builder.AddBody({});
        builder.AddLightSource(static_cast<Model::Base::ApertureTypes>(apertureType),
                               {{.Cell = 1, .DimA = 0.1f, .DimB = 0.1f}}, 6500);
        builder.AddOptics("Lens", 100, {20, 10000}, {20, 10000});
        return AddLight(builder.Finish(), place);
    }

    // Reaches the real-time parameters. For the rest of the state call EditState itself.
    static void Edit(Beam& beam, const std::function<void(Model::Base::LightBeamRealTimeParameters&)>& edit) {
        beam.EditState([&](Beam::State& state) { edit(state.Parameters); });
    }

    // Built anew on each call, so a change to the camera shows in the next picture.
    CameraParameters GetCamera() const { return CameraParameters(*camera); }

    /// As the display shows it.
    Tests::Picture Render() {
        const Ref<Texture> output = graphics.CreateTarget(context.Viewport.Width, context.Viewport.Height);
        EXPECT_TRUE(renderer->Render(*output, context, GetCamera()));
        return graphics.Read(*output);
    }

    /// In cd/m².
    Tests::Picture RenderLight() {
        // The displayed picture is dropped. The call is needed because it fills the light target
        // read next.
        Render();
        const Tests::Picture light = graphics.Read(*renderer->GetLightTarget());
        EXPECT_TRUE(light.IsFinite());
        return light;
    }

    /// The luminance at metres to the right of and above the middle of a square view.
    float At(const Tests::Picture& light, float x = 0, float y = 0) const {
        const auto pixel = [this](float meters) {
            return Middle - 1 + static_cast<int>(std::lround(meters / metersPerPixel));
        };
        return light.Mean({pixel(x), pixel(-y), 2, 2}).y;
    }

    /// Of what is brighter than half the picture's middle, in metres.
    float WidthOfPatch(const Tests::Picture& light) const {
        return light.Bounds([half = At(light) / 2](const Vector4f& pixel) { return pixel.y > half; }).Width *
               metersPerPixel;
    }

    Tests::Graphics graphics;
    std::unique_ptr<Model::Base::Camera> camera = Model::Base::Camera::Create(&project);
    Model::Base::RenderingSettings& settings = *project.RenderingSettings;
    RenderingContext context{{0, 0, Size, Size}};
    // Declared after graphics, whose resources it takes, so it is created later and destroyed
    // earlier.
    std::unique_ptr<ViewportRenderer> renderer = ViewportRenderer::Create(project, graphics.Resources());
    float metersPerPixel = 0;
};

/// Within the 5 % that photometry is good for.
inline auto IsAbout(float expected) {
    return testing::FloatNear(expected, std::abs(expected) * 0.05f);
}

} // namespace UI::Gx
