/*
 * Builds the plan symbols of the supplied library from hard-coded shapes and hands them out by
 * their enumerator. The first request draws the whole set into a map, and later requests only look
 * up in it. For each symbol, `Draw` picks the shapes and a `SymbolPen` appends them; the pen's
 * filled shapes, outlines and circles all end in `Add`, the one place where coordinates are
 * scaled. The pen keeps only a reference, so the symbol must outlive it.
 */
#include "Tools/Fixtures/Symbols.h"

#include "Core/Types/Angles.h"

#include <cmath>
#include <map>

namespace Tools::Fixtures {

using namespace Vocabulary;
using Library::SuppliedSymbols;
using Model::Plots::PlotSymbol;

namespace {

/// Draws into a symbol, in millimetres.
class SymbolPen {
public:
    explicit SymbolPen(PlotSymbol& symbol) : m_symbol(symbol) {}

    /// A filled shape that is symmetrical about x = 0, from the points of its right half.
    SymbolPen& Outline(std::vector<Vector2f> half) {
        // Walks back from the last point to the first, so that the corners run on round the shape:
        // {90, -170}, {140, 140} is followed by {-140, 140}, {-90, -170}. A point on x = 0 would
        // appear twice.
        for (std::size_t index = half.size(); index-- > 0;)
            half.push_back({-half[index].x, half[index].y});
        return Fill(std::move(half));
    }

    SymbolPen& Box(float left, float top, float right, float bottom) {
        return Fill({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
    }

    SymbolPen& Line(std::vector<Vector2f> points) { return Add(PlotSymbol::Shape::Types::Line, std::move(points)); }

    SymbolPen& Circle(Vector2f center, float radius) {
        constexpr float Sides = 32;
        std::vector<Vector2f> points;
        // Runs to 32 inclusive, which gives 33 points: the last falls on the first again and
        // closes the line. The circle isn't filled.
        for (float corner = 0; corner <= Sides; ++corner) {
            const float angle = corner * Core::Types::TwoPi / Sides;
            points.push_back(center + Vector2f(std::cos(angle), std::sin(angle)) * radius);
        }
        return Line(std::move(points));
    }

    /// The arms of a yoke, `gap` to each side of the centre.
    SymbolPen& Arms(float gap) { return Box(-gap - 40, -70, -gap, 70).Box(gap, -70, gap + 40, 70); }

    /// The width of the lens, by which accessories are scaled to their fixture.
    SymbolPen& Aperture(float width) {
        m_symbol.FixtureApertureWidth = width / 1000;
        return *this;
    }

    SymbolPen& UnitNumber() {
        m_symbol.FixtureShowInstrumentNumber = true;
        return *this;
    }

private:
    /// The polygon is convex. It has no edges of its own, so a line runs round it.
    SymbolPen& Fill(std::vector<Vector2f> corners) {
        // Passes a copy, because the corners are needed again for the line, still in millimetres.
        // Moving them here would leave nothing to close, and `Add` scales what it is given.
        Add(PlotSymbol::Shape::Types::Polygon, corners);
        corners.push_back(corners.front());
        return Line(std::move(corners));
    }

    SymbolPen& Add(PlotSymbol::Shape::Types type, std::vector<Vector2f> points) {
        // Shapes are stored in thousandths of the pen's unit, so 140 becomes 0.14. `Aperture`
        // divides by the same number, and the two must stay in step.
        for (Vector2f& point : points)
            point = point / 1000;
        m_symbol.Shapes.push_back({type, std::move(points)});
        return *this;
    }

    PlotSymbol& m_symbol;
};

void Draw(SuppliedSymbols which, PlotSymbol& symbol) {
    SymbolPen pen(symbol);
    // There is no default case: an enumerator without a case of its own would yield a symbol with
    // no shapes.
    switch (which) {
    case SuppliedSymbols::Fresnel:
        pen.Outline({{90, -170}, {140, -120}, {140, 140}}).Box(-110, 140, 110, 170).Aperture(200).UnitNumber();
        pen.Line({{-100, 120}, {-67, 90}, {-33, 120}, {0, 90}, {33, 120}, {67, 90}, {100, 120}});
        break;
    case SuppliedSymbols::Profile:
        pen.Outline({{50, -260}, {120, -170}, {120, 0}, {85, 60}}).Box(-85, 60, 85, 310).Box(-100, 310, 100, 340);
        pen.Aperture(170).UnitNumber();
        symbol.FixtureShowOptics = true;
        break;
    case SuppliedSymbols::MovingSpot:
        // The arms begin at 160, which leaves 10 mm beside the body's half width of 150. The
        // circle encloses the body too, whose farthest corner, {100, 290}, is about 307 from the
        // centre.
        pen.Outline({{70, -170}, {150, -90}, {150, 110}, {100, 290}}).Arms(160).Circle({}, 310).UnitNumber();
        pen.Line({{-110, 250}, {110, 250}});
        break;
    case SuppliedSymbols::MovingWash:
        pen.Outline({{80, -120}, {150, -50}, {150, 100}, {130, 170}}).Arms(160).Circle({}, 240).UnitNumber();
        pen.Line({{-120, 150}, {-80, 120}, {-40, 150}, {0, 120}, {40, 150}, {80, 120}, {120, 150}});
        break;
    case SuppliedSymbols::Projector: pen.Box(-260, -300, 260, 240).Outline({{60, 240}, {90, 320}}).UnitNumber(); break;
    case SuppliedSymbols::Strobe:
        pen.Outline({{170, -90}, {220, -30}, {220, 90}}).UnitNumber();
        // The second zigzag is the first moved right by 270, so a change to one has to be made to
        // both.
        pen.Line({{-190, 70}, {-140, 30}, {-130, 70}, {-80, 30}}).Line({{80, 70}, {130, 30}, {140, 70}, {190, 30}});
        break;
    case SuppliedSymbols::LedBar:
        pen.Box(-500, -60, 500, 60).UnitNumber();
        // The lenses are 120 apart on either side, and the wider gap from -145 to 145 keeps the
        // middle free.
        for (const float x : {-420.0f, -300.0f, -180.0f, 180.0f, 300.0f, 420.0f})
            pen.Circle({x, 0}, 35);
        break;
    case SuppliedSymbols::Scanner:
        // The stroke is a diameter of the circle at 45 degrees: 53 each way from {0, 360} is about
        // 75, the radius.
        pen.Box(-110, -250, 110, 250)
            .Box(-110, 250, 110, 470)
            .Circle({0, 360}, 75)
            .Line({{-53, 413}, {53, 307}})
            .UnitNumber();
        break;
    case SuppliedSymbols::Laser:
        pen.Box(-130, -150, 130, 150).UnitNumber();
        for (const float x : {-80.0f, 0.0f, 80.0f})
            pen.Line({{0, 150}, {x, 270}});
        break;
    // The strokes of the cross end on the circle, as 60 each way is about 85 from the centre.
    case SuppliedSymbols::Bulb: pen.Circle({}, 85).Line({{-60, -60}, {60, 60}}).Line({{-60, 60}, {60, -60}}); break;
    case SuppliedSymbols::MovingYoke: pen.Arms(180).Circle({}, 330); break;
    case SuppliedSymbols::Scroller: pen.Box(-140, 0, 140, 80).Circle({-100, 40}, 26).Circle({100, 40}, 26); break;
    case SuppliedSymbols::Barndoors:
        pen.Box(-100, 0, 100, 20).Line({{-100, 20}, {-165, 130}}).Line({{100, 20}, {165, 130}}).Aperture(200);
        break;
    case SuppliedSymbols::TopHat: pen.Box(-115, 0, 115, 15).Box(-95, 15, 95, 170).Aperture(200); break;
    case SuppliedSymbols::HalfHat:
        pen.Box(-115, 0, 115, 15).Outline({{95, 15}, {95, 80}, {35, 170}}).Aperture(200);
        break;
    case SuppliedSymbols::ColorExtender: pen.Box(-95, 0, 95, 155).Box(-115, 155, 115, 170).Aperture(200); break;
    case SuppliedSymbols::SoftBox:
        // The line ends on the slanted sides: between {210, 94} and {267, 188}, y = 163 gives x =
        // 252. Moving either corner means working out the line's ends again.
        pen.Outline({{100, 0}, {210, 94}, {267, 188}}).Line({{-252, 163}, {252, 163}}).Aperture(200);
        break;
    case SuppliedSymbols::Gitter:
        pen.Box(-100, 0, 100, 50).Aperture(200);
        // Four lines split the width of 200 into five cells of 40.
        for (const float x : {-60.0f, -20.0f, 20.0f, 60.0f})
            pen.Line({{x, 0}, {x, 50}});
        break;
    }
}

std::map<SuppliedSymbols, Ref<PlotSymbol>> DrawAllSymbols() {
    std::map<SuppliedSymbols, Ref<PlotSymbol>> symbols;
    for (const SuppliedSymbols which : Library::ListSuppliedSymbols()) {
        const Library::EntryDescription entry = Library::Describe(which);
        PlotSymbol& symbol = *(symbols[which] = MakeRef<PlotSymbol>(entry.SymbolType, entry.Name));
        symbol.LibraryIdentifier = entry.LibraryIdentifier;
        Draw(which, symbol);
        // Stays after `Draw`, so that it works on the complete list of shapes.
        symbol.UpdateBoundsAndHash();
    }
    return symbols;
}

} // namespace

Ref<PlotSymbol> GetPlotSymbol(SuppliedSymbols symbol) {
    // Initialised on the first call only, and the language makes concurrent first callers wait
    // until it is done.
    static const auto symbols = DrawAllSymbols();
    // Throws `std::out_of_range` for a symbol that `ListSuppliedSymbols` leaves out. Callers get a
    // reference to the one shared object, so a change made through it shows up everywhere.
    return symbols.at(symbol);
}

} // namespace Tools::Fixtures
