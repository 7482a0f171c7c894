/*
 * Checks the markers of a plan: measures, symbols and report items, with their labels, extents,
 * edit rules and stored forms. A measure owns two handles and a label, and a symbol owns a label;
 * these parts have extents of their own and follow the state of their owner. Most markers here are
 * built outside the project and added to it just where layers, visitors or change notices need
 * them.
 */
#include "Model/Base/Bodies/GeometrySink.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Markers/Measure.h"
#include "Model/Base/Scene/Markers/ReportItem.h"
#include "Model/Base/Scene/Markers/Symbol.h"
#include "Model/Base/Scene/Objects/TextMetrics.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"
#include "Model/Plots/PlotStyle.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ChangeLog.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tests/Support/VectorMatchers.h"

namespace Model::Base {
namespace {

using namespace Tests;
using Precisions = Object::Precisions;

// The valid flag is compared too, so an empty extent can't pass for a box at the origin.
auto IsBox(const Vector3f& min, const Vector3f& max) {
    using testing::Field;
    return testing::AllOf(Field(&Box3f::Valid, true), Field(&Box3f::Min, IsNear(min)), Field(&Box3f::Max, IsNear(max)));
}

// One unit per character lets the expected label widths be counted from the text.
struct SquareLetters final : TextMetrics {
    float GetTextWidth(const String& text) const override { return static_cast<float>(text.Length()); }
};

class Markers : public ProjectTest {
protected:
    std::unique_ptr<Measure> MakeMeasure(Measure::Types type, const Vector3f& start, const Vector3f& end) {
        auto measure = std::make_unique<Measure>(&project, type);
        measure->StartHandle->Transformation.Store(Matrix4f::Translation(start));
        measure->EndHandle->Transformation.Store(Matrix4f::Translation(end));
        return measure;
    }

    /// Its drawing is a polygon and a line, which together reach from (0, -1) to (2, 3).
    std::unique_ptr<Symbol> MakeSymbol(const Vector3f& position = {}) {
        using enum Plots::PlotSymbol::Shape::Types;
        auto symbol = std::make_unique<Symbol>(&project);
        symbol->Transformation.Store(Matrix4f::Translation(position));
        symbol->PlotSymbol.Store(
            Plots::PlotSymbol::FromImport("Hook", {{Polygon, {{0, 0}, {1, -1}, {1, 0}}}, {Line, {{0, 0}, {2, 3}}}}));
        return symbol;
    }

    // The query points at the style and metrics of the fixture instead of copying them. A style
    // edited later therefore changes the answer of a query made earlier, and a query must not
    // outlive the fixture.
    ExtentQuery Plot(PlotDirections direction) const {
        return {.Direction = direction, .Space = ModelSpaces::Plot, .Style = &style, .Metrics = &metrics};
    }

    Plots::PlotStyle style{&project};
    SquareLetters metrics;
};

TEST_F(Markers, AMeasurePrintsItsValue) {
    const auto distance = MakeMeasure(Measure::Types::Distance, {1, 0, 0}, {1, 1.234f, 0});
    EXPECT_EQ(distance->GetText(), "1.23m");
    distance->Precision.Set(Precisions::DecimeterOrFoot, WithUndo);
    distance->Unit.Set("Trim", WithUndo);
    EXPECT_EQ(distance->GetText(), "Trim 1.2m");

    // The angle is taken at the measure's own position, here the origin, so the different lengths
    // of the two arms don't matter. A type outside the known ones prints nothing.
    EXPECT_EQ(MakeMeasure(Measure::Types::Angle, {2, 0, 0}, {0, 0, 5})->GetText(), u"90°");
    EXPECT_EQ(MakeMeasure(Measure::Types{20}, {2, 0, 0}, {0, 0, 5})->GetText(), "");
}

TEST_F(Markers, AMeasureBoundsItsArrowsAndItsLabel) {
    style.MeasurementArrowSize.Store(2);
    style.MeasurementTextSize.Store(1);
    const ExtentQuery top = Plot(PlotDirections::Top);

    const auto distance = MakeMeasure(Measure::Types::Distance, {2, 0, 0}, {8, 0, 0});
    // In a plot the handle's extent is its arrow: 2 long, from the end at x = 8 back to 6, and 1
    // to either side. Outside a plot just the end point counts.
    EXPECT_THAT(distance->EndHandle->GetExtent(top), IsBox({6, -1, -1}, {8, 1, 1}));
    EXPECT_THAT(distance->EndHandle->GetExtent({.LabelOption = 1}), IsBox({8, 0, 0}, {8, 0, 0}));
    // The text for a distance of 6 is two characters wide and centred on x = 5, so it reaches from
    // 4 to 6. The measure itself has no extent, as its parts report theirs.
    EXPECT_THAT(distance->Annotation->GetExtent(top), IsBox({4, 0, 0}, {6, 0, 1}));
    EXPECT_FALSE(distance->GetExtent(top).Valid);

    const auto angle = MakeMeasure(Measure::Types::Angle, {5, 0, 0}, {0, 0, 5});
    EXPECT_THAT(angle->StartHandle->GetExtent(top), IsBox({3, -1, 0}, {5, 1, 2}));
    EXPECT_THAT(angle->Annotation->GetExtent(top), IsBox({0, 0, 0}, {3, 0, 1}));
    // The query made at the top still applies, since it sees the style change through its pointer.
    style.MeasurementAnnotations.Store(false);
    EXPECT_FALSE(angle->Annotation->GetExtent(top).Valid);
}

TEST_F(Markers, TheHandlesOfAMeasureThatWasReadObeyItsLayer) {
    Layer& layer = project.Layers.Add(std::make_unique<Layer>(&project));
    const auto original = MakeMeasure(Measure::Types::Distance, {}, {1, 0, 0});
    original->Layer.Set(&layer, WithoutUndo);
    // Going through a stream makes the measure build its handles anew. They have to find the layer
    // through their new owner.
    auto& measure = dynamic_cast<Measure&>(project.Selectables.Add(ThroughStream<Selectable>(*original, &project)));

    const auto canMove = [&](TransformViews view) {
        OperationsMask mask;
        mask.View = view;
        measure.EndHandle->GetOperationFlags(mask);
        EXPECT_FALSE(mask.IsSupported(EditOperations::Delete));
        return mask.IsEnabled(EditOperations::Move);
    };
    EXPECT_TRUE(canMove(TransformViews::Model));
    // Handles can be moved in the model but not in a plot view.
    EXPECT_FALSE(canMove(TransformViews::PlotTop));
    layer.Locked.Set(true, WithUndo);
    EXPECT_FALSE(canMove(TransformViews::Model));
    measure.Layer.Set(nullptr, WithUndo);
    EXPECT_TRUE(canMove(TransformViews::Model));
}

TEST_F(Markers, PartsAreWalkedInAllButTheObjectScope) {
    project.Selectables.Add(MakeMeasure(Measure::Types::Distance, {}, {})).SetSelected(true, true);
    project.Selectables.Add(MakeSymbol()).SetSelected(true, true);
    const auto count = [&](ProjectVisitor::FilterModes filter, ProjectVisitor::Scopes scope) {
        int objects = 0;
        FunctionVisitor<Object> visitor([&](Object&) { ++objects; }, filter, scope);
        project.Accept(visitor);
        return objects;
    };
    // The two markers, the two handles and label of the measure, and the label of the symbol make
    // 6. The object scope below leaves out the parts and counts 2.
    EXPECT_EQ(count(ProjectVisitor::FilterModes::All, ProjectVisitor::Scopes::ObjectsAndViews), 6);
    EXPECT_EQ(count(ProjectVisitor::FilterModes::Selected, ProjectVisitor::Scopes::Project), 4);
    EXPECT_EQ(count(ProjectVisitor::FilterModes::All, ProjectVisitor::Scopes::Objects), 2);
}

TEST_F(Markers, ASymbolsLabelJoinsWhatThereIs) {
    Symbol& symbol = project.Selectables.Add(MakeSymbol({1.26f, -0.36f, 0.04f}));
    ChangeLog changes(symbol);
    symbol.ShowCoordinate.Set(true, WithUndo);
    // The second notice, about the plot appearance, comes along because the label is part of what
    // a plot shows.
    EXPECT_THAT(changes.Take(), testing::ElementsAre(Symbol::ShowCoordinateId, Object::PlotAppearanceChangedId));
    symbol.CoordinatePrecision.Set(Precisions::DecimeterOrFoot, WithUndo);
    // Values are rounded to one decimal and lose a trailing zero, so 0.04 is printed as 0.
    EXPECT_EQ(symbol.Annotation->GetText(), "X@1.3m Y@-0.4m Z@0m");

    symbol.Unit.Set("A12", WithUndo);
    symbol.AnnotationText.Set("Hook 3", WithUndo);
    EXPECT_EQ(symbol.Annotation->GetText(), "A12, Hook 3 X@1.3m Y@-0.4m Z@0m");
    // With the coordinate off and this flag set on the drawing, the unit disappears as well and
    // just the text is left.
    symbol.ShowCoordinate.Set(false, WithUndo);
    symbol.PlotSymbol.Get()->FixtureShowInstrumentNumber = true;
    EXPECT_EQ(symbol.Annotation->GetText(), "Hook 3");
}

TEST_F(Markers, ASymbolFacesEachPlotViewWithItsLabelBelow) {
    const auto symbol = MakeSymbol({10, 0, 0});
    symbol->Scale.Store(2);
    symbol->AnnotationText.Store("A");
    symbol->PlotFrontTransformation.Store(Matrix4f::Translation(0, 100, 0));
    style.SymbolScale.Store(0.5f);
    style.TextSize.Store(1);

    // The symbol's scale of 2 times the style's 0.5 leaves the drawing at its own size. Seen from
    // the top its y axis runs along negative z, so y from -1 to 3 becomes z from 1 to -3. The
    // label starts at z = 2, below that edge.
    EXPECT_THAT(symbol->GetExtent(Plot(PlotDirections::Top)), IsBox({10, 0, -3}, {12, 0, 1}));
    EXPECT_THAT(symbol->Annotation->GetExtent(Plot(PlotDirections::Top)), IsBox({9.27f, 0, 2}, {10.73f, 0, 3.22f}));
    // The front view adds its own offset of 100 to y, which the side view must not pick up.
    EXPECT_THAT(symbol->GetExtent(Plot(PlotDirections::Front)), IsBox({10, 99, 0}, {12, 103, 0}));
    EXPECT_THAT(symbol->GetExtent(Plot(PlotDirections::Side)), IsBox({10, -1, -2}, {10, 3, 0}));
    // Outside plot space the style's scale isn't applied, so the drawing is twice its size. The
    // matrix cancels the position of 10.
    EXPECT_THAT(symbol->GetExtent({.Direction = PlotDirections::Top, .Matrix = Matrix4f::Translation(-10, 0, 0)}),
                IsBox({0, 0, -6}, {4, 0, 2}));

    struct Lines final : GeometrySink, std::vector<Vector3f> {
        // Only the line may arrive, so a polygon fails the test. Its end (2, 3) is doubled but not
        // moved, because the geometry is in the symbol's own space.
        void AddLine(const Line& line) override { push_back(line.End); }
        void AddPolygon(const Core::Types::Composite::Polygon3f&, std::uint8_t) override { FAIL(); }
    } ends;
    symbol->EnumerateGeometry(ends);
    EXPECT_THAT(ends, testing::ElementsAre(Vector3f(4, 0, -6)));
}

TEST_F(Markers, StreamsGainTheirFieldsVersionByVersion) {
    const auto symbol = MakeSymbol();
    const auto measure = MakeMeasure(Measure::Types::Angle, {}, {});
    const ReportItem item(&project);
    // An entry names the first version with a new field and the bytes it adds. The stream grows by
    // exactly that amount from the version before, and both versions must survive a round trip.
    const struct {
        const Selectable& Marker;
        FileVersion First;
        std::size_t AddedBytes;
    } cases[] = {
        {*symbol, 240000005, 12}, {*symbol, 240000009, 4},  {*symbol, 2019000007, 1},
        {*symbol, 2019000016, 4}, {*symbol, 2019001001, 4}, {*measure, 230000013, 4},
        {item, 240000002, 345},   {item, 240000015, 4},     {item, 2019000016, 4},
    };
    for (const auto& [marker, first, addedBytes] : cases) {
        SCOPED_TRACE(first);
        EXPECT_EQ(StreamOf(marker, first).size(), StreamOf(marker, first - 1).size() + addedBytes);
        for (const FileVersion version : {first - 1, first}) {
            // A report item writes nothing before 240000002, and then there is nothing to read
            // back.
            if (const ByteVector bytes = StreamOf(marker, version); !bytes.empty()) {
                EXPECT_EQ(StreamOf(*FromStream<Selectable>(bytes, version, &project), version), bytes);
            }
        }
    }
    // This is the sum of the three report item entries above: 345 + 4 + 4.
    EXPECT_EQ(StreamOf(item).size(), 353u);
    EXPECT_TRUE(StreamOf(Symbol(&project)).empty());
}

TEST_F(Markers, ElementsAndClonesKeepWhatTheyCanHold) {
    const auto symbol = MakeSymbol({1, 2, 3});
    symbol->AnnotationText.Store("Hook 3");
    symbol->Annotation->PlotFrontTransformation.Store(Matrix4f::Translation(4, 5, 6));
    const auto measure = MakeMeasure(Measure::Types::Angle, {1, 0, 0}, {0, 2, 0});

    for (Selectable* marker : std::initializer_list<Selectable*>{symbol.get(), measure.get()}) {
        ProjectSerializationContext context;
        BlockTree root("Project");
        const auto read = FromTree<Selectable>(*marker->WriteElement(context, root), LatestVersion, &project);
        EXPECT_EQ(StreamOf(*read), StreamOf(*marker));
        const auto clone = marker->Clone(&project);
        // A clone gets an identifier of its own, which has to be put back before the bytes can
        // match.
        clone->SetIdentifier(marker->GetIdentifier());
        EXPECT_EQ(StreamOf(*clone), StreamOf(*marker));
    }
}

TEST_F(Markers, TheOldestSymbolsWrapTheirDrawing) {
    BlockTree element("Symbol");
    EXPECT_FALSE(FromTree<Symbol>(element, 0, &project)->PlotSymbol.Get());

    BlockTree& wrapper = element.AddChild("Symbol");
    // An empty wrapper makes the read fail, unlike an element without a wrapper, which gives a
    // symbol with no drawing. This has to run before the wrapper is filled below.
    ProjectDeserializationContext failing;
    EXPECT_FALSE(Symbol::ReadBlockTree(failing, element, &project));

    ProjectSerializationContext context;
    MakeSymbol()->PlotSymbol.Get()->WriteBlockTree(context, wrapper);
    EXPECT_EQ(FromTree<Symbol>(element, LatestVersion, &project)->PlotSymbol.Get()->Name, "Hook");
}

} // namespace
} // namespace Model::Base
