#pragma once

#include "Core/Types/Composite/Box3f.h"
#include "Core/Types/Composite/Vector2f.h"
#include "Core/Vocabulary.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Model::Plots {

/// The flat drawing, in metres, that stands for a fixture or a symbol object on a plot. It never changes once it has
/// been handed out, so any thread may read it.
class PlotSymbol final : public Core::ReferenceCounted {
public:
    struct Shape {
        enum class Types : std::int32_t { Polygon = 0, Line = 1 };

        Types Type = Types::Polygon;
        std::vector<Vector2f> Points; ///< As drawn, with y pointing down the page.

        static std::optional<Shape> ReadBlockTree(StreamingContext& context, const BlockTree& element);
        void WriteBlockTree(StreamingContext& context, BlockTree& parent) const;
    };

    /// Where a label's tail attaches.
    enum class TailPositions : std::int32_t { Above = 0, Right = 1, Left = 2 };

    static constexpr std::int32_t NotFromLibrary = 0;
    static constexpr std::int32_t RiggingPointType = 22004;

    std::int32_t Type; ///< The symbol's number in the library.
    String Name;
    Uuid LibraryIdentifier = Uuid::Create(); ///< Symbols with equal identifiers are the same symbol.
    std::vector<Shape> Shapes;

    float FixtureApertureWidth = 0; ///< The aperture that the symbol is drawn for, or 0 when it is not to be scaled.
    bool FixtureShowOptics = false;
    bool FixtureShowInstrumentNumber = false;
    float FixtureInstrumentNumberY = 0;
    bool FixtureShowWattage = false;
    float FixtureWattageY = 0;
    TailPositions FixtureTailPosition = TailPositions::Above;

    // Worked out by `UpdateBoundsAndHash`.
    std::uint32_t ContentHash = 0;        ///< Equal for symbols with equal shapes.
    Core::Types::Composite::Box3f Bounds; ///< Of the points as (x, -y, 0).

    PlotSymbol(std::int32_t type, const String& name) : Type(type), Name(name) {}

    /// Takes the numbers of old files too. Null when there is no library, or it lacks the symbol.
    static Ref<PlotSymbol> FromLibrary(std::int32_t type);

    static Ref<PlotSymbol> FromImport(const String& name, std::vector<Shape> shapes);

    void UpdateBoundsAndHash();

    Vector3f GetTailAnchor() const;

    /// The bounds under `matrix` of the symbol moved along its vertical axis; an `offset` of 0 leaves it in place.
    Core::Types::Composite::Box3f GetTransformedBounds(float offset, const Matrix4f& matrix) const;

    /// Null after an error, and without one when the element has another name. An empty name means "PlotSymbol".
    static Ref<PlotSymbol> ReadBlockTree(StreamingContext& context, const BlockTree& element, const String& name = {});
    void WriteBlockTree(StreamingContext& context, BlockTree& parent, const String& name = {}) const;

    static Ref<PlotSymbol> ReadStream(StreamingContext& context, StreamReader& reader);
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;

private:
    void RecognizeRiggingPoint();
};

} // namespace Model::Plots
