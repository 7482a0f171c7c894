/*
 * Checks how scene objects react to edits: which notices they send, how transformations act in the
 * model and in plots, how motion comes down a chain of carriers, and how a label follows its host.
 * Most tests fill the project without undo steps, make the edit in question and read the result
 * back at once. Undo and UndoCount then show what was recorded. The order of the edits within a
 * test matters, as later expectations build on the state left by earlier ones.
 */
#include "Core/Log.h"
#include "Core/Types/Angles.h"
#include "Core/Types/UnitSettings.h"
#include "Model/Base/Scene/Objects/TextMetrics.h"
#include "Tests/Model/Base/Scene/Objects/SceneTest.h"
#include "Tests/Support/Model/ChangeLog.h"
#include "Tests/Support/Model/StoredForms.h"

namespace Model::Base {

using Core::Types::HalfPi;
using testing::ElementsAre;

using ObjectTest = SceneTest;

TEST_F(ObjectTest, AnnouncesWhatAChangeMeansForViewsShadowsAndPlots) {
    constexpr PropertyId Look = Object::AppearanceChangedId;
    constexpr PropertyId Shadow = Object::ShadowCastingChangedId;
    constexpr PropertyId Plot = Object::PlotAppearanceChangedId;
    auto& object = Add<PlainObject>();
    Layer& layer = AddLayer();
    Tests::ChangeLog log(object);
    // Sets a property and returns the notices that follow from it, without the property's own.
    // Take empties the log, so each call sees just its own edit.
    const auto after = [&](auto& property, auto value) {
        property.Set(value, WithUndo);
        auto ids = log.Take();
        std::erase(ids, property.GetId());
        return ids;
    };

    EXPECT_THAT(after(object.Transformation, Matrix4f()), ElementsAre(Look));
    EXPECT_THAT(after(object.AffectsLight, true), ElementsAre(Shadow));
    // This is the same edit as the first one, but the object now affects light, so its shadow
    // changes too.
    EXPECT_THAT(after(object.Transformation, Matrix4f()), ElementsAre(Look, Shadow));
    EXPECT_THAT(after(object.MotionTransformation, Matrix4f()), ElementsAre(Shadow));
    EXPECT_THAT(after(object.PlotFrontTransformation, Matrix4f()), ElementsAre(Look));
    EXPECT_THAT(after(object.Hidden, true), ElementsAre(Look, Shadow));
    // The object is already hidden and casts no shadow, so switching this off changes nothing that
    // can be seen.
    EXPECT_THAT(after(object.AffectsLight, false), ElementsAre());
    EXPECT_THAT(after(object.Unit, "7"), ElementsAre(Plot));
    EXPECT_THAT(after(object.Layer, &layer), ElementsAre(Look));
    // The object was put on this layer just above, so edits of the layer are now announced through
    // the object.
    EXPECT_THAT(after(layer.ScreenColor, Color(1, 2, 3)), ElementsAre(Look));
    EXPECT_THAT(after(layer.PaperPriority, Layer::Priority::High), ElementsAre(Plot));
    EXPECT_THAT(after(layer.Locked, true), ElementsAre());
}

TEST_F(ObjectTest, TransformsInTheModelAndInAPlotAlike) {
    // The quarter turn about Y takes (2, 0, 0) to (0, 0, -2) and the x axis to (0, 0, -1). The
    // modes differ in which of the two results they keep; an unknown mode keeps neither.
    const struct {
        TransformModes Mode;
        Vector3f Position;
        Vector3f XAxis;
    } cases[] = {{TransformModes::World, {0, 0, -2}, {0, 0, -1}},
                 {TransformModes::AboutOwnPosition, {2, 0, 0}, {0, 0, -1}},
                 {TransformModes::PositionOnly, {0, 0, -2}, {1, 0, 0}},
                 {TransformModes{3}, {2, 0, 0}, {1, 0, 0}}};
    for (const auto& [mode, position, xAxis] : cases) {
        for (const auto view : {TransformViews::Model, TransformViews::PlotFront}) {
            Static& cube = AddCube({2, 0, 0});
            cube.Transform(view, Matrix4f::RotationY(HalfPi), mode, WithUndo);

            // The front plot builds on the model, so an edit made in either view must look the
            // same here.
            const Matrix4f shown = cube.GetViewTransformation(PlotDirections::Front, ModelSpaces::Plot);
            EXPECT_THAT(shown.GetTranslation(), IsNear(position));
            EXPECT_THAT(shown.GetAxis(0), IsNear(xAxis));
            // An adjustment of the front plot must stay there: the top plot and the model on the
            // screen keep the cube in its old place.
            if (view != TransformViews::Model) {
                EXPECT_EQ(cube.GetViewTransformation(PlotDirections::Top, ModelSpaces::Plot),
                          Matrix4f::Translation(2, 0, 0));
                EXPECT_EQ(cube.GetViewTransformation(PlotDirections::Front, ModelSpaces::Screen),
                          Matrix4f::Translation(2, 0, 0));
            }
        }
    }
    // A view outside the enumeration is ignored and leaves no undo step. The count of 6 comes from
    // three valid modes in two views each; the unknown mode records nothing either.
    AddCube().Transform(TransformViews{1}, Matrix4f::Translation(1, 0, 0), TransformModes::World, WithUndo);
    EXPECT_EQ(UndoCount(), 6u);
}

TEST_F(ObjectTest, FollowsItsChainOfCarriers) {
    auto& hoist = Add<PlainCarrier>();
    auto& turntable = Add<PlainCarrier>();
    Static& load = AddCube();
    load.MotionFixture.Set(&hoist, WithUndo);
    hoist.MotionFixture.Set(&turntable, WithUndo);

    // The nearest carrier acts first: the hoist moves the load to (5, 0, 0), and the turntable
    // then swings that to (0, 0, -5). In the other order the load would end at (5, 0, 0).
    hoist.Motion.AssignMatrix(Matrix4f::Translation(5, 0, 0));
    turntable.Motion.AssignMatrix(Matrix4f::RotationY(HalfPi));
    EXPECT_THAT(load.GetExtent({.Space = ModelSpaces::Live}).GetCenter(), IsNear({0, 0, -5}));
    // Screen space leaves out the motion, so the load is still seen where it was placed.
    EXPECT_THAT(load.GetExtent({.Space = ModelSpaces::Screen}).GetCenter(), IsNear({0, 0, 0}));

    project.Selectables.Remove(load);
    // The hoist moves while the load is out of the project. After the undo the load must take the
    // current motion, not the one it had when removed. The turntable leaves (0, 3, 0) unchanged,
    // as that lies on its axis.
    hoist.Motion.AssignMatrix(Matrix4f::Translation(0, 3, 0));
    Undo();
    EXPECT_THAT(load.MotionTransformation.Get().GetTranslation(), IsNear({0, 3, 0}));

    // Without the hoist the load has no way to the turntable, so no motion remains.
    project.Selectables.Remove(hoist);
    EXPECT_EQ(load.MotionTransformation.Get(), Matrix4f::Identity());
}

TEST_F(ObjectTest, ALoopAnywhereAboveItCarriesItNowhere) {
    // The last of four carriers links back to each possible place, with 3 meaning itself. Except
    // for 0, the load's own carrier lies outside the loop, so a walk that just watches for its
    // starting point would never end.
    for (const std::size_t loopsBackTo : {0, 1, 2, 3}) {
        std::vector<PlainCarrier*> chain;
        for (int link = 0; link < 4; ++link) {
            chain.push_back(&Add<PlainCarrier>());
            chain.back()->Motion.AssignMatrix(Matrix4f::Translation(1, 0, 0));
        }
        for (std::size_t link = 0; link < 4; ++link)
            chain[link]->MotionFixture.Set(chain[link < 3 ? link + 1 : loopsBackTo], WithoutUndo);

        Static& load = AddCube();
        load.MotionFixture.Set(chain[0], WithoutUndo);
        // Moving a carrier inside the loop after everything is linked shows that passing the
        // change on ends as well.
        chain[3]->Motion.AssignMatrix(Matrix4f::Translation(2, 0, 0));
        EXPECT_EQ(load.MotionTransformation.Get(), Matrix4f::Identity());
        // The search must find a carrier inside the loop, and it must also end when, as in the
        // next line, the object sought is not there.
        EXPECT_TRUE(Object::IsInCarrierChain(load, *chain[3]));
        EXPECT_FALSE(Object::IsInCarrierChain(*chain[0], load));
    }
}

TEST_F(ObjectTest, ACopyInAnotherProjectTakesTheSameLayerOrElseTheCurrentOne) {
    Static& cube = AddCube();
    Layer& layer = AddLayer();
    cube.Layer.Set(&layer, WithoutUndo);
    cube.MotionFixture.Set(&Add<PlainCarrier>(), WithoutUndo);

    const auto other = Project::Create();
    Layer& current = other->Layers.AddWithoutUndo(std::make_unique<Layer>(other.get()));
    other->CurrentDrawingLayer.Set(&current, WithoutUndo);
    // The other project does not have the cube's layer yet, so the copy falls back to the current
    // drawing layer.
    EXPECT_EQ(cube.Clone(other.get())->AsObject()->Layer.Get(), &current);

    // Once a copy of the layer is there, it is preferred to the current layer. The carrier has no
    // counterpart in the other project, so that reference is dropped.
    Layer& same = other->Layers.AddWithoutUndo(layer.Clone(other.get(), true));
    const auto copy = cube.Clone(other.get());
    EXPECT_EQ(copy->AsObject()->Layer.Get(), &same);
    EXPECT_FALSE(copy->AsObject()->MotionFixture);
}

TEST(Precisions, RoundHalfAwayFromZero) {
    using enum Object::Precisions;
    // 0.125 is exact in binary and thus a true tie between 0.12 and 0.13. Unknown precisions leave
    // the value as it is.
    EXPECT_EQ(Object::RoundToPrecision(0.125f, CentimeterOrInch), 0.13f);
    EXPECT_EQ(Object::RoundToPrecision(-0.125f, CentimeterOrInch), -0.13f);
    EXPECT_EQ(Object::RoundToPrecision(0.125f, Full), 0.125f);
    EXPECT_EQ(Object::RoundToPrecision(0.125f, Object::Precisions{7}), 0.125f);
    // Rounding to zero must not leave a negative zero, which would compare equal to 0 but keep its
    // sign.
    EXPECT_FALSE(std::signbit(Object::RoundToPrecision(-0.01f, DecimeterOrFoot)));

    // One metre is about 3.28 feet, which rounds to 3 feet or 0.9144 m. The setting is shared by
    // the whole process, so it has to be put back for the tests that follow.
    Core::Types::UnitSettings::Imperial = true;
    EXPECT_EQ(Object::RoundToPrecision(1, DecimeterOrFoot), 0.9144f);
    Core::Types::UnitSettings::Imperial = false;
}

TEST_F(ObjectTest, AGroupDumpsItsMembersAndClonesThoseThatCanBe) {
    struct Lines final : Log::Sink {
        void Write(Log::Level, const String&, const String& message) override { Texts.push_back(message); }
        std::vector<String> Texts;
    } lines;
    Group& group = Add<Group>();
    // This object has no cloning of its own, so it appears in the dump but not in the cloned
    // group.
    group.Members.AddWithoutUndo(std::make_unique<PlainObject>(&project, ObjectKinds::Annotation));
    AddCube({}, &group).DrawingBlock.Store("Riser");

    Log::SetSink(&lines);
    group.Dump("Test", 0);
    // The sink is a local object, so it must be taken out again before the test ends.
    Log::SetSink(nullptr);
    // Each level of nesting indents by two spaces. The 12 polygons are two triangles for each of
    // the six sides of the box.
    EXPECT_THAT(lines.Texts,
                ElementsAre("+ Group", "  + Registrant", "  + Static", "    Drawing Unit = 1.000",
                            "    Drawing Name = ", "    Drawing Block Name = Riser", "    # Polygons = 12"));
    EXPECT_EQ(static_cast<Group&>(*group.Clone(&project)).Members.GetCount(), 1u);
}

struct AnnotationTest : SceneTest {
    // Gives every letter half a unit of width, so the expected sizes do not depend on an installed
    // font.
    struct HalfWidthLetters final : TextMetrics {
        float GetTextWidth(const String& text) const override { return 0.5f * static_cast<float>(text.Length()); }
    } metrics;

    Box3f ExtentIn(PlotDirections direction) const {
        return label.GetExtent({.Direction = direction, .Space = ModelSpaces::Plot, .Metrics = &metrics});
    }

    LabelledObject& host = Add<LabelledObject>();
    PlainLabel& label = *host.Label;
};

TEST_F(AnnotationTest, MeasuresItsBoxes) {
    const auto expectSize = [](const Vector2f& size, float width, float height) {
        EXPECT_NEAR(size.x, width, 1e-5);
        EXPECT_NEAR(size.y, height, 1e-5);
    };
    // Four letters at height 2 are 4 wide, which leaves margins of 0.92 across and 0.44 up.
    expectSize(Annotation::MeasureRectangularLabel(metrics, "1234", 2), 4.92f, 2.44f);
    expectSize(Annotation::MeasureRoundedLabel(metrics, "1234", 2), 5.464f, 2.44f);
    // Rounded ends add 1.464 to the text, as 5.464 shows for a width of 4. An empty text still
    // gets 1.952, so there is a least width.
    expectSize(Annotation::MeasureRoundedLabel(metrics, "", 2), 1.952f, 2.44f);
    // The diameter follows the larger side of the text plus 0.92: 4 + 0.92 for four letters, but 2
    // + 0.92 for one, where the height exceeds the width of 1.
    expectSize(Annotation::MeasureCircularLabel(metrics, "1234", 2), 4.92f, 4.92f);
    expectSize(Annotation::MeasureCircularLabel(metrics, "1", 2), 2.92f, 2.92f);
}

TEST_F(AnnotationTest, FollowsItsHostThroughDeletionAndUndo) {
    Layer& layer = AddLayer();
    // Going out and back twice checks that the label is tied to its host again after each return,
    // not just the first time.
    project.Selectables.Remove(host);
    Undo();
    Redo();
    Undo();
    host.Layer.Set(&layer, WithUndo);
    host.Transform(TransformViews::Model, Matrix4f::Translation(1, 2, 3), TransformModes::World, WithUndo);
    // A label has no place of its own in the model, so this neither moves it nor records a step.
    // The single undo below therefore takes back the host's move.
    label.Transform(TransformViews::Model, Matrix4f::Translation(9, 9, 9), TransformModes::World, WithUndo);
    EXPECT_EQ(label.Layer.Get(), &layer);
    EXPECT_THAT(label.GetPosition(), IsNear({1, 2, 3}));

    Undo();
    EXPECT_THAT(label.GetPosition(), IsNear({0, 0, 0}));
}

TEST_F(AnnotationTest, LiesInThePlaneOfEachPlotAndTurnsWithItsHost) {
    host.Transformation.Set(Matrix4f::Translation(10, 20, 30), WithoutUndo);
    // The box starts 1 along and is 2 by 1, so its centre is 2 along and 0.5 down the page. Down
    // is +z from the top but -y from the front and side, and along is +z from the side.
    EXPECT_THAT(ExtentIn(PlotDirections::Top).GetCenter(), IsNear({12, 20, 30.5f}));
    EXPECT_THAT(ExtentIn(PlotDirections::Front).GetCenter(), IsNear({12, 19.5f, 30}));
    EXPECT_THAT(ExtentIn(PlotDirections::Side).GetCenter(), IsNear({10, 19.5f, 32}));
    EXPECT_FALSE(ExtentIn(PlotDirections::Perspective).Valid);
    // Outside plot space a label has no extent, even when the direction is that of a plot.
    EXPECT_FALSE(label.GetExtent({.Direction = PlotDirections::Top, .Metrics = &metrics}).Valid);

    // Each turn is about the axis along which that plot looks, so it stays within the page and the
    // label has to take it over in full.
    const std::pair<PlotDirections, Matrix4f> turns[] = {{PlotDirections::Top, Matrix4f::RotationY(0.5f)},
                                                         {PlotDirections::Front, Matrix4f::RotationZ(0.5f)},
                                                         {PlotDirections::Side, Matrix4f::RotationX(0.5f)}};
    for (const auto& [direction, turn] : turns) {
        host.Transformation.Set(turn, WithoutUndo);
        const Vector3f turned = Vector3f(1, 2, 3) * turn;
        EXPECT_THAT(Vector3f(1, 2, 3) * label.GetOrientation(direction), IsNear(turned));
    }

    // This scaling amounts to a half turn about Y. The label must not end up upside down, so its
    // text still runs along +x.
    host.Transformation.Set(Matrix4f::Scaling(-1, 1, -1), WithoutUndo);
    EXPECT_THAT(label.GetLabelOrientation(PlotDirections::Top).GetAxis(0), IsNear({1, 0, 0}));
}

TEST_F(AnnotationTest, IsDraggedInWorldSpaceAndResetToItsHostsOffset) {
    host.Transformation.Set(Matrix4f::RotationY(1) * Matrix4f::Translation(4, 0, 0), WithoutUndo);
    const Vector3f before = ExtentIn(PlotDirections::Top).GetCenter();
    // The host is turned, but the drag is given in world space: the label must move by exactly (0,
    // 0, 3), not by that vector turned with the host.
    label.Transform(TransformViews::PlotTop, Matrix4f::Translation(0, 0, 3), TransformModes::World, WithUndo);
    EXPECT_THAT(ExtentIn(PlotDirections::Top).GetCenter() - before, IsNear({0, 0, 3}));

    host.PlotTopTransformation.Set(Matrix4f::RotationY(1) * Matrix4f::Translation(7, 0, 0), WithoutUndo);
    // The reset takes over just the translation of the host's adjustment; its turn is left out.
    label.ResetPlotTransformation(TransformViews::PlotTop, WithUndo);
    EXPECT_EQ(label.PlotTopTransformation.Get(), Matrix4f::Translation(7, 0, 0));
}

TEST_F(AnnotationTest, TakesFromItsHostTheAdjustmentsThatAnElementLacks) {
    StreamingContext context;
    BlockTree element("Measure");
    // The element holds an adjustment for the top plot alone, so the front one has to come from
    // the host.
    element.Put(context, "UnitAnnotationPlotTopTransformation", Matrix4f::Translation(1, 0, 0));
    host.PlotFrontTransformation.Set(Matrix4f::Translation(0, 2, 0), WithoutUndo);

    label.ReadPlotTransformations(context, element, "UnitAnnotation");
    EXPECT_EQ(label.PlotTopTransformation.Get(), Matrix4f::Translation(1, 0, 0));
    EXPECT_EQ(label.PlotFrontTransformation.Get(), Matrix4f::Translation(0, 2, 0));
    // Three matrices of sixteen 4-byte floats are written, one for each plot direction.
    EXPECT_EQ(Tests::StreamOf(label).size(), 3 * 64u);
}

} // namespace Model::Base
