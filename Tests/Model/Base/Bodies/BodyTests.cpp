/*
 * Checks what a body node makes of its model: bounds under a transformation, and the lines and
 * polygons it hands to a sink. The fixture's body belongs to the test project and starts without a
 * model; Show gives it one bound to that project's store.
 */
#include "SampleModels.h"

#include "Model/Base/Bodies/Body.h"
#include "Model/Base/Bodies/GeometrySink.h"
#include "Tests/Support/Model/ProjectTest.h"

#include <gmock/gmock.h>

#include <thread>

namespace Model::Base {
namespace {

// Records calls in place of a real consumer, so tests can fix the content and order of the
// geometry.
struct MockGeometrySink : GeometrySink {
    MOCK_METHOD(void, AddLine, (const Line&), (override));
    MOCK_METHOD(void, AddPolygon, (const Core::Types::Composite::Polygon3f&, std::uint8_t), (override));
};

class BodyNode : public Tests::ProjectTest {
protected:
    void Show(const Ref<BodyModel>& model) {
        body.StoredModel.Set(StoredBodyModel::Create(model->Hash, model, &project.GetBodyModelStore()), WithoutUndo);
    }

    Body body{&project};
};

TEST_F(BodyNode, BoundsFollowTheModelAndTheScale) {
    const Matrix4f raised = Matrix4f::Translation(0, 10, 0);
    // Without a model there is nothing to bound.
    EXPECT_FALSE(body.GetTransformedBounds(raised).Valid);
    Show(BoxModel());
    // The box is centred on the origin, so its top at y = 2 is raised to 12.
    EXPECT_EQ(body.GetTransformedBounds(raised).Max, Vector3f(1, 12, 2));
    // Bounds were already asked for, so a cached result must give way to the new scale, and
    // further down to the new model.
    body.Scale.Set(2, WithoutUndo);
    EXPECT_EQ(body.GetTransformedBounds(raised).Max, Vector3f(2, 14, 4));
    Show(BoxModel({1, 1, 1}));
    EXPECT_EQ(body.GetTransformedBounds(raised).Max, Vector3f(1, 11, 1));

    const auto other = Project::Create();
    const auto copy = body.Clone(other.get());
    EXPECT_EQ(copy->GetTransformedBounds(raised), body.GetTransformedBounds(raised));
    // The clone must not depend on the store of the project it came from.
    EXPECT_EQ(copy->StoredModel.Get()->GetStore(), &other->GetBodyModelStore());
}

TEST_F(BodyNode, ReadersShareTheBoundsCache) {
    Show(BoxModel());
    const auto ask = [&] {
        // Successive rounds ask for different matrices, so two threads keep replacing each other's
        // cached result. A matrix paired with foreign bounds would show in x.
        for (int round = 0; round < 2000; ++round) {
            const auto x = static_cast<float>(round % 13);
            ASSERT_EQ(body.GetTransformedBounds(Matrix4f::Translation(x, 0, 0)).Max.x, x + 1);
        }
    };
    const std::jthread second(ask);
    ask();
}

TEST_F(BodyNode, DeliversLinesAndThenTriangles) {
    testing::StrictMock<MockGeometrySink> sink;
    // The strict mock fails on an unexpected call, so a body without a model has to stay silent.
    body.EnumerateGeometry({}, sink);

    const Ref<BodyModel> model = MakeRef<BodyModel>();
    model->AddTriangle(TriangleAt(0, 5));
    model->Lines.push_back({{0, 0, 0}, {1, 0, 0}, Color(1, 2, 3)});
    Show(model);
    body.Scale.Set(2, WithoutUndo);

    const testing::InSequence order;
    EXPECT_CALL(sink, AddLine(Line{{0, 0, 1}, {2, 0, 1}, Color(1, 2, 3)}));
    // Scaling comes before the transformation: z stays 1, where the opposite order would give 2.
    EXPECT_CALL(sink, AddPolygon(Core::Types::Composite::Polygon3f::Flat({0, 0, 1}, {2, 0, 1}, {0, 2, 1}), 5));
    body.EnumerateGeometry(Matrix4f::Translation(0, 0, 1), sink);
}

} // namespace
} // namespace Model::Base
