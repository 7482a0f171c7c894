#include "Model/Plots/PlotSymbol.h"

#include "Core/IO/BlockTree.h"
#include "Core/IO/StreamReader.h"
#include "Core/IO/StreamWriter.h"
#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Types/Hash.h"
#include "Library/Table.h"
#include "Model/Services.h"

namespace Model::Plots {
namespace {

constexpr std::uint32_t EmptySymbolHash = 0x5E81C8ED;
constexpr FileVersion FirstWithRiggingPointType = 240000005;

String SymbolElementName(const String& name) {
    return name.IsEmpty() ? "PlotSymbol" : name;
}

} // namespace

Ref<PlotSymbol> PlotSymbol::FromLibrary(std::int32_t type) {
    constexpr std::pair<std::int32_t, std::int32_t> Renumbered[] = {{21003, 4500},  {22003, 4500},  {22001, 8003},
                                                                    {22002, 10004}, {23000, 23002}, {25001, 25000}};
    for (const auto& [former, present] : Renumbered) {
        if (type == former)
            type = present;
    }
    const Library::Table* table = GetServices().LibraryTable;
    const Library::TableEntry* entry = table ? table->FindPlotSymbol(type) : nullptr;
    return entry ? entry->LoadPlotSymbol() : nullptr;
}

Ref<PlotSymbol> PlotSymbol::FromImport(const String& name, std::vector<Shape> shapes) {
    const Ref<PlotSymbol> symbol = MakeRef<PlotSymbol>(NotFromLibrary, name);
    symbol->Shapes = std::move(shapes);
    symbol->UpdateBoundsAndHash();
    return symbol;
}

void PlotSymbol::UpdateBoundsAndHash() {
    Bounds = {};
    ContentHash = EmptySymbolHash;
    for (const Shape& shape : Shapes) {
        for (const Vector2f& point : shape.Points)
            Bounds.Add({point.x, -point.y, 0});
        Core::Types::SuperFastHashAccumulate(ContentHash, shape.Type);
        Core::Types::SuperFastHashAccumulate(ContentHash, shape.Points.data(), std::span(shape.Points).size_bytes());
    }
}

Vector3f PlotSymbol::GetTailAnchor() const {
    constexpr float GapAbove = 0.09f;
    constexpr float GapBeside = 0.2f;
    switch (FixtureTailPosition) {
    case TailPositions::Above: return {0, Bounds.Max.y + GapAbove, 0};
    case TailPositions::Right: return {Bounds.Max.x + GapBeside, 0, 0};
    case TailPositions::Left: return {Bounds.Min.x - GapBeside, 0, 0};
    }
    return {};
}

Core::Types::Composite::Box3f PlotSymbol::GetTransformedBounds(float offset, const Matrix4f& matrix) const {
    const float shift = offset != 0 ? Bounds.Min.y - offset : 0;
    Core::Types::Composite::Box3f bounds;
    for (const Shape& shape : Shapes)
        for (const Vector2f& point : shape.Points)
            bounds.Add(Vector3f(point.x, shift - point.y, 0) * matrix);
    return bounds;
}

void PlotSymbol::RecognizeRiggingPoint() {
    if (Type == NotFromLibrary && Name.StartsWith("Rigging Point"))
        Type = RiggingPointType;
}

std::optional<PlotSymbol::Shape> PlotSymbol::Shape::ReadBlockTree(StreamingContext& context, const BlockTree& element) {
    if (element.Name() != "Shape")
        return std::nullopt;
    Shape shape;
    element.Get(context, "Type", shape.Type);
    element.GetArray("Vectors", shape.Points);
    if (context.HasError())
        return std::nullopt;
    return shape;
}

void PlotSymbol::Shape::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("Shape");
    element.Put(context, "Type", Type);
    element.PutArray(context, "Vectors", Points);
}

Ref<PlotSymbol> PlotSymbol::ReadBlockTree(StreamingContext& context, const BlockTree& element, const String& name) {
    if (element.Name() != SymbolElementName(name))
        return nullptr;
    const Ref<PlotSymbol> symbol = MakeRef<PlotSymbol>(NotFromLibrary, String::Empty);
    element.Get(context, "Type", symbol->Type);
    element.Get(context, "Name", symbol->Name);
    symbol->RecognizeRiggingPoint();
    element.Get(context, "LibraryIdentifier", symbol->LibraryIdentifier);
    for (const BlockTree& child : element.Children())
        if (auto shape = Shape::ReadBlockTree(context, child))
            symbol->Shapes.push_back(std::move(*shape));

    element.GetByte(context, "FixtureShowInstrumentNumber", symbol->FixtureShowInstrumentNumber);
    element.GetByte(context, "FixtureShowWattage", symbol->FixtureShowWattage);
    element.Get(context, "FixtureApertureWidth", symbol->FixtureApertureWidth);
    element.GetBool(context, "FixtureShowOptics", symbol->FixtureShowOptics);
    element.GetBool(context, "FixtureShowInstrumentNumber_v2", symbol->FixtureShowInstrumentNumber);
    element.Get(context, "FixtureInstrumentNumberY", symbol->FixtureInstrumentNumberY);
    element.GetBool(context, "FixtureShowWattage_v2", symbol->FixtureShowWattage);
    element.Get(context, "FixtureWattageY", symbol->FixtureWattageY);
    element.Get(context, "FixtureTailPosition", symbol->FixtureTailPosition);
    if (context.HasError())
        return nullptr;
    symbol->UpdateBoundsAndHash();
    return symbol;
}

void PlotSymbol::WriteBlockTree(StreamingContext& context, BlockTree& parent, const String& name) const {
    BlockTree& element = parent.AddChild(SymbolElementName(name));
    element.Put(context, "Type", Type);
    element.Put(context, "Name", Name);
    element.Put(context, "LibraryIdentifier", LibraryIdentifier);
    for (const Shape& shape : Shapes)
        shape.WriteBlockTree(context, element);
    element.Put(context, "FixtureApertureWidth", FixtureApertureWidth);
    element.PutInt32(context, "FixtureShowOptics", FixtureShowOptics);
    element.PutInt32(context, "FixtureShowInstrumentNumber_v2", FixtureShowInstrumentNumber);
    element.Put(context, "FixtureInstrumentNumberY", FixtureInstrumentNumberY);
    element.PutInt32(context, "FixtureShowWattage_v2", FixtureShowWattage);
    element.Put(context, "FixtureWattageY", FixtureWattageY);
    element.Put(context, "FixtureTailPosition", FixtureTailPosition);
}

Ref<PlotSymbol> PlotSymbol::ReadStream(StreamingContext& context, StreamReader& reader) {
    const Ref<PlotSymbol> symbol = MakeRef<PlotSymbol>(NotFromLibrary, String::Empty);
    reader.ReadFields(symbol->Type, symbol->Name, symbol->LibraryIdentifier);
    if (context.Version() < FirstWithRiggingPointType)
        symbol->RecognizeRiggingPoint();

    const std::uint32_t shapeCount = reader.ReadUInt32();
    while (symbol->Shapes.size() < shapeCount && !context.Failed(reader))
        symbol->Shapes.push_back({reader.Read<Shape::Types>(), reader.ReadBlock<Vector2f>()});

    reader.ReadFields(symbol->FixtureApertureWidth, symbol->FixtureShowOptics, symbol->FixtureShowInstrumentNumber,
                      symbol->FixtureInstrumentNumberY, symbol->FixtureShowWattage, symbol->FixtureWattageY,
                      symbol->FixtureTailPosition);
    if (context.Failed(reader))
        return nullptr;
    symbol->UpdateBoundsAndHash();
    return symbol;
}

void PlotSymbol::WriteStream(StreamingContext&, StreamWriter& writer) const {
    writer.WriteFields(Type, Name, LibraryIdentifier);
    writer.WriteCount(Shapes.size());
    for (const Shape& shape : Shapes) {
        writer.Write(shape.Type);
        writer.WriteBlock(shape.Points);
    }
    writer.WriteFields(FixtureApertureWidth, FixtureShowOptics, FixtureShowInstrumentNumber, FixtureInstrumentNumberY,
                       FixtureShowWattage, FixtureWattageY, FixtureTailPosition);
}

} // namespace Model::Plots
