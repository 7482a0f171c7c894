/*
 * Turns each line, triangle and quad that the importer delivers into a shape of its own, in order
 * of arrival.
 */
#include "Interoperability/LightWave/PlotSymbolImporter.h"

#include "Interoperability/LightWave/ImportConveyor.h"

namespace Interoperability::LightWave {
namespace {

using Shape = Model::Plots::PlotSymbol::Shape;

struct PlotSymbolImportConveyor final : ImportConveyor {
    void AddLine(const Material*, const Vector3f& start, const Vector3f& end) override {
        AddShape(Shape::Types::Line, Vectors<2>{start, end});
    }

    void AddTriangle(const Material*, const Vectors<3>& positions, const TextureCoordinates<3>&) override {
        AddShape(Shape::Types::Polygon, positions);
    }

    void AddQuad(const Material*, const Vectors<4>& positions, const TextureCoordinates<4>&) override {
        AddShape(Shape::Types::Polygon, positions);
    }

    // Drops the height and keeps the sign of z: a line from (1, 5, 2) to (3, 5, 4) gets the points
    // (1, 2) and (3, 4).
    void AddShape(Shape::Types type, std::span<const Vector3f> positions) {
        Shape& shape = Shapes.emplace_back(Shape{type, {}});
        for (const Vector3f& position : positions)
            shape.Points.emplace_back(position.x, position.z);
    }

    std::vector<Shape> Shapes;
};

} // namespace

std::optional<std::vector<Shape>> PlotSymbolImporter::ImportResource(const String& name) {
    PlotSymbolImportConveyor conveyor;
    if (!Importer().Load(Importer::Source::Resource, name, conveyor))
        return std::nullopt;
    // A member is not moved by a plain return, so without the move the list would be copied. A
    // model without shapes gives an empty list, not nullopt.
    return std::move(conveyor.Shapes);
}

} // namespace Interoperability::LightWave
