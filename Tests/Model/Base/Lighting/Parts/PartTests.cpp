/*
 * Checks the meshes generated for fixture bodies and accessories, and the stored forms of parts
 * and bodies. A body is created from a shape and an origin, its model comes from the project's
 * store, where equal meshes are shared, and bounds, anchors and triangle counts are compared with
 * known figures. Accessories differ in that their fields are set first and take effect on the mesh
 * through a rebuild. The last tests pass parts and bodies through bytes and trees, with and
 * without stored geometry.
 */
#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Bodies/BodyModelStore.h"
#include "Model/Base/Lighting/Parts/LightingFixtureAccessoryBody.h"
#include "Model/Base/Lighting/Parts/LightingFixturePart.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tests/Support/VectorMatchers.h"

namespace Model::Base {
namespace {

using Tests::IsNear;
using BodyModels = LightingFixtureBody::BodyModels;
using Connectors = LightingFixtureBody::PowerConnectorLocations;
using AccessoryKinds = LightingFixtureAccessoryBody::Kinds;

class FixtureBodies : public Tests::ProjectTest {
protected:
    // The null argument is the place of a stored model; without one the mesh is generated from the
    // shape.
    auto MakeBody(const LightingFixtureBody::Shape& shape, const Vector3f& origin = {}, Connectors connector = {}) {
        return LightingFixtureBody::Create(&project, nullptr, origin, connector, shape);
    }

    auto MakeAccessory(AccessoryKinds kind, float height = 0.2f) {
        auto accessory = std::make_unique<LightingFixtureAccessoryBody>(&project);
        accessory->AccessoryKind = kind;
        accessory->Position = {0, -1, 0};
        accessory->Width = 0.2f;
        accessory->Height = height;
        // The fields above are plain values, so the mesh reflects them only after this call. It
        // has to come last.
        accessory->Rebuild();
        return accessory;
    }
};

TEST_F(FixtureBodies, EqualOnesShareAModel) {
    const auto body = MakeBody({});
    EXPECT_EQ(body->StoredModel.Get()->GetHash(), 0x554D154Au);
    // The pointers are compared, not the contents: bodies with the same shape must hold one model.
    // Colour is part of what makes a model equal, so another colour gives another model. A clone
    // made without a project keeps a model that belongs to no store.
    EXPECT_EQ(MakeBody({})->GetModel(), body->GetModel());
    EXPECT_EQ(body->Clone(&project)->GetModel(), body->GetModel());
    EXPECT_NE(MakeBody({.BodyColor = {1, 2, 3}})->GetModel(), body->GetModel());
    EXPECT_FALSE(body->Clone(nullptr)->StoredModel.Get()->GetStore());
}

TEST_F(FixtureBodies, EveryShapeHasItsSizeAndAnchors) {
    // A tube has 20 triangles, a cap 10 and a box 12. Heights are from the origin; none is an anchor at (0, 0, 0).
    const struct {
        // An unknown number such as -7 is built like a box. A cylinder's 40 triangles are a tube
        // and two caps, and a yoke's 36 are three boxes. Shapes whose top is at 0 hang from the
        // origin and have no anchors.
        BodyModels Model;
        std::size_t Triangles;
        float Bottom, Top;
        std::optional<Vector3f> Lower;
        float Upper = 0;
    } cases[] = {
        {BodyModels::Box, 12, -0.3f, 0.3f, {{0, -0.3f, 0}}, 0.3f},
        {BodyModels{-7}, 12, -0.3f, 0.3f, {{0, -0.3f, 0}}, 0.3f},
        {BodyModels::Cylinder, 40, -0.3f, 0.3f, {{0, -0.3f, 0}}, 0.3f},
        {BodyModels::TaperedCylinder, 60, -0.3f, 0.3f, {{0, -0.3f, 0}}},
        {BodyModels::Profile, 42, -0.4f, 0.2f, {{0, -0.4f, 0}}},
        {BodyModels::NosedCylinder, 90, -0.45f, 0.15f, {{0, -0.45f, 0}}},
        {BodyModels::BarrelHead, 100, -0.3f, 0.3f, {{0, -0.3f, 0}}},
        {BodyModels::DomedHead, 100, -0.4f, 0.2f, {{0, -0.4f, 0}}},
        {BodyModels::WashHead, 100, -0.4f, 0.2f, {{0, -0.4f, 0}}},
        {BodyModels::Base, 24, -0.6f, 0, {}},
        {BodyModels::Yoke, 36, -0.6f, 0, {}},
        {BodyModels::HangingBox, 12, -0.6f, 0, {}},
        {BodyModels::HangingCylinder, 40, -0.6f, 0, {}},
        {BodyModels::OpenFrame, 36, -0.6f, 0, {}},
        {BodyModels::Scanner, 36, -0.3f, 0, {{0, -0.225f, -0.3f}}},
    };
    const Vector3f origin(1, 2, 3);
    for (const auto& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.Model));
        const auto body = MakeBody({each.Model, {}, 0.2f, 0.3f, 0.6f, 0.1f}, origin);
        // Moving the body back by its origin makes the bounds comparable with the heights in the
        // table. The anchors are not moved back, so the origin is added to the expected ones
        // instead.
        const auto bounds = body->GetTransformedBounds(Matrix4f::Translation(-origin));
        EXPECT_EQ(body->GetModel()->GetTriangleCount(), each.Triangles);
        EXPECT_NEAR(bounds.Min.y, each.Bottom, 1e-5f);
        EXPECT_NEAR(bounds.Max.y, each.Top, 1e-5f);
        EXPECT_NEAR(bounds.GetCenter().x, 0, 1e-5f);
        EXPECT_THAT(body->LowerAnchor, IsNear(each.Lower ? origin + *each.Lower : Vector3f()));
        EXPECT_THAT(body->UpperAnchor, IsNear(each.Lower ? origin + Vector3f(0, each.Upper, 0) : Vector3f()));
    }
}

TEST_F(FixtureBodies, AConnectorStandsOutOfItsSideOfTheBase) {
    // The plain base reaches 0.2 to both sides in x and 0.15 in z, and the connector stands out by
    // 0.01. The upper z bound is 0.16 in all four cases, whichever side is chosen, so value 5
    // shows nothing beyond that, while 2 also moves the upper x bound to 0.21.
    const std::tuple<int, Vector3f, Vector3f> cases[] = {{1, {-0.2f, -0.5f, -0.16f}, {0.2f, 0, 0.16f}},
                                                         {2, {-0.2f, -0.5f, -0.15f}, {0.21f, 0, 0.16f}},
                                                         {4, {-0.21f, -0.5f, -0.15f}, {0.2f, 0, 0.16f}},
                                                         {5, {-0.2f, -0.5f, -0.15f}, {0.2f, 0, 0.16f}}};
    for (const auto& [side, min, max] : cases) {
        const auto base = MakeBody({.BodyModel = BodyModels::Base, .BodyWidth = 0.4f}, {}, Connectors{side});
        EXPECT_THAT(base->GetTransformedBounds({}).Min, IsNear(min)) << side;
        EXPECT_THAT(base->GetTransformedBounds({}).Max, IsNear(max)) << side;
    }
}

TEST_F(FixtureBodies, AccessoriesHaveTheirMeshes) {
    const auto softBox = MakeAccessory(AccessoryKinds::SoftBox);
    EXPECT_EQ(softBox->GetModel()->GetTriangleCount(), 16u);
    EXPECT_THAT(softBox->GetTransformedBounds({}).GetSize(), IsNear({0.534f, 0.188f, 0.534f}));

    const auto topHat = MakeAccessory(AccessoryKinds::TopHat, 0.15f);
    EXPECT_EQ(topHat->GetModel()->GetTriangleCount(), 20u);
    // The accessory sits at y = -1, so the hat reaches 0.24 below its position.
    EXPECT_NEAR(topHat->GetTransformedBounds({}).Min.y, -1.24f, 1e-5f);
    EXPECT_EQ(MakeAccessory(AccessoryKinds::ColorExtender)->GetModel()->GetTriangleCount(), 20u);
    EXPECT_EQ(MakeAccessory(AccessoryKinds::HalfHat)->GetModel()->GetTriangleCount(), 10u);
    // No accessory still means a model, one without triangles, so callers here can ask for its
    // count.
    EXPECT_EQ(MakeAccessory(AccessoryKinds::None)->GetModel()->GetTriangleCount(), 0u);
}

TEST_F(FixtureBodies, EachBarndoorSwingsByItsDepthAndOldMeshesLeaveTheStore) {
    const auto untouched = MakeAccessory(AccessoryKinds::Barndoors);
    const auto doors = MakeAccessory(AccessoryKinds::Barndoors);
    EXPECT_EQ(doors->GetModel(), untouched->GetModel());
    EXPECT_EQ(doors->GetModel()->GetTriangleCount(), 8u);

    // A leaf 0.16 long is hinged 0.1 from the axis. At depth 0 it leans outwards and its tip is at
    // about 0.203; at depth 1 it leans inwards and its tip is at 0.02.
    const float open = 0.1f + 0.16f * 0.642788f; // The sine of 40 degrees.
    const float closed = 0.1f - 0.16f * 0.5f;
    const struct {
        std::size_t Blade, Leaf;
        Vector3f Outwards;
    } cases[] = {{0, 0, {0, 0, -1}}, {2, 1, {0, 0, 1}}, {1, 2, {-1, 0, 0}}, {3, 3, {1, 0, 0}}};
    for (const auto& [blade, leaf, outwards] : cases) {
        // Each leaf has two triangles, so leaf 2 starts at triangle 4. The triangle is fetched
        // again on every call because a rebuild gives the doors another model.
        const auto tip = [&] { return Dot(doors->GetTriangle(2 * leaf).Vertices[2], outwards); };
        EXPECT_NEAR(tip(), open, 1e-5f) << blade;
        doors->Depths[blade] = 1;
        doors->Rebuild();
        EXPECT_NEAR(tip(), closed, 1e-5f) << blade;
    }
    // Four rebuilds produced four new meshes, yet just two remain: the one still held by the
    // untouched doors and the last one of the moved doors.
    EXPECT_EQ(project.GetBodyModelStore().Count(), 2u);
}

TEST_F(FixtureBodies, APartReadsAndWritesAHandWrittenRecord) {
    const auto record = [](std::int32_t axisIndex) {
        Tests::ByteBuilder bytes;
        bytes.I32(1).I32(2).I32(axisIndex).Floats({0, -0.4f, 0, 1, 0, 0, 270, 1.5f});
        return bytes.I32(100).Hex("10 20 30 00").Floats({0.2f, 0.3f, 0.6f, 0.1f}).U8(0).Bytes();
    };
    const auto part = Tests::FromStream<LightingFixturePart>(record(1), 0, &project, Connectors::None);
    EXPECT_EQ(part->HostAxis, LightingFixturePart::HostAxes::Tilt);
    EXPECT_EQ(part->HostAxisRange, 270);
    EXPECT_EQ(part->Body->BodyColor, Color(0x10, 0x20, 0x30, 0));
    // The body is built at the axis origin, y = -0.4, and its box of length 0.6 reaches 0.3
    // further down, to -0.7.
    EXPECT_THAT(part->Body->LowerAnchor, IsNear({0, -0.7f, 0}));

    ProjectSerializationContext context;
    BlockTree root("Root");
    BlockTree& element = *part->WriteBlockTree(context, root);
    // Going from element to part to bytes must give the original record again, so the element form
    // may lose none of its values.
    EXPECT_EQ(Tests::StreamOf(*Tests::FromTree<LightingFixturePart>(element, 0, nullptr, Connectors::None)), record(1));

    element.FindChild("Body")->Delete();
    EXPECT_FALSE(LightingFixturePart::ReadBlockTree(context, element, nullptr, {}));
    EXPECT_TRUE(context.HasError());

    // The index 65536 is one more than 16 bits can hold, and the read refuses it.
    const auto unaddressable = record(65536);
    // The first context already holds the error of the missing body. A new one is needed for the
    // check below to prove anything about this read.
    StreamingContext other;
    Core::IO::MemoryStreamReader reader(unaddressable);
    EXPECT_FALSE(LightingFixturePart::ReadStream(other, reader, nullptr, {}));
    EXPECT_TRUE(other.HasError());
}

TEST_F(FixtureBodies, StoredGeometryOutlivesBothForms) {
    BodyModelBuilder builder;
    builder.AddBox({1, 2, 3});
    // The shape is left at its defaults while the stored box measures 1 x 2 x 3. Only a reader
    // that uses the stored mesh, and does not generate one from the shape, can give these sizes
    // back.
    const auto body =
        LightingFixtureBody::Create(nullptr, StoredBodyModel::Create(7, builder.Finish(), nullptr), {}, {}, {});

    ProjectSerializationContext context;
    BlockTree root("Root");
    const BlockTree& element = *body->WriteBlockTree(context, "Body", root);
    // The elements of an initializer list are constant and a unique pointer cannot be copied, so
    // the loop has to bind them by reference.
    for (const auto& read :
         {Tests::ThroughStream<LightingFixtureBody>(*body, &project, Vector3f(), Connectors::None),
          Tests::FromTree<LightingFixtureBody>(element, 0, "Body", &project, Vector3f(), Connectors::None)}) {
        EXPECT_TRUE(read->HasStoredGeometry);
        EXPECT_THAT(read->GetTransformedBounds({}).GetSize(), IsNear({1, 2, 3}));
    }
}

} // namespace
} // namespace Model::Base
