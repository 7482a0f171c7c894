/*
 * Compares perspective and orthographic projections with results worked out by hand.
 */
#include "Primitives/RenderingContext.h"

#include "Primitives/Projections.h"

#include <gtest/gtest.h>

#include <numbers>

namespace UI::Gx {
namespace {

TEST(RenderingContext, ProjectsAsAPinholeCameraDoes) {
    RenderingContext context({10, 20, 400, 200});
    context.SetMatrices(Matrix4f::LookAt({10, 0, 0}, {0, 0, 0}, {0, 1, 0}),
                        PerspectiveProjection(std::numbers::pi_v<float> / 2, 2, 1, 100));

    // At 10 m the picture is 20 m high, so a metre is 10 pixels.
    const Vector3f pixel = ProjectToViewport(context.Viewport, context.ViewProjection, {0, 2, -3});
    // The viewport's centre is (210, 120). The camera looks along -x, so -z is to its right: 3 m
    // right adds 30 pixels, and 2 m up takes 20 away.
    EXPECT_NEAR(pixel.x, 240, 1e-3f);
    EXPECT_NEAR(pixel.y, 100, 1e-3f);
    EXPECT_NEAR(context.GetScreenScale({0, 2, -3}, 0.5f).value(), 5, 1e-4f);
    // This point lies behind the camera, so it has no scale.
    EXPECT_FALSE(context.GetScreenScale({11, 0, 0}, 0.5f));
    EXPECT_EQ(context.ViewDirection, (Vector3f{-1, 0, 0}));

    EXPECT_NEAR(context.ViewProjection.TransformProjected({9, 0, 0}).z, 0, 1e-5f);
    EXPECT_NEAR(context.ViewProjection.TransformProjected({-90, 0, 0}).z, 1, 1e-5f);
    // Half the width is 4 and half the height 2; depth 4 in the range from -2 to 6 is 6/8.
    EXPECT_EQ(OrthographicProjection(8, 4, -2, 6).TransformProjected({4, -1, -4}), (Vector3f{1, -0.5f, 0.75f}));
}

} // namespace
} // namespace UI::Gx
