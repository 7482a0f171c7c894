// Writes the body resources that actors are made of into FOLDER/Models.

#include "Shapes.h"

#include "Core/IO/BlockTree.h"
#include "Core/IO/File.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Core/Types/Composite/Vector2f.h"

#include <cstdlib>
#include <iostream>

namespace Tools {
namespace {

using namespace Vocabulary;

// Each name becomes part of a file name, and its function is called when that file is due.
constexpr std::pair<const char*, Sculpture (*)()> Models[] = {
    {"HeadBase", Head},
    {"HeadEyes", Eyes},
    {"HeadLips", Lips},
    {"HeadHairShort", ShortHair},
    {"HeadHairLong", LongHair},
    {"HeadMoustache", Moustache},
    {"HeadBeard", Beard},
    {"HandOpenRight", OpenRightHand},
    {"HandClosedLeft", ClosedLeftHand},
    {"ShoePlainRight", PlainShoe},
    {"ShoePlainRightFoot", PlainShoeFoot},
    {"ShoePlainRightHeel", PlainShoeHeel},
    {"ShoeHighHeelRight", HighHeelShoe},
    {"ShoeHighHeelRightFoot", HighHeelFoot},
};

// EdgeBits leaves its third bit clear; the third edge of a Sculpture::Triangle, from last corner
// to first, is the diagonal of a cell.
struct PolygonRecord {
    Sculpture::Triangle Triangle;
    std::array<Vector2f, 3> TextureCoordinates;
    std::array<std::uint8_t, 24> NoTexture{};
    std::uint32_t EdgeBits = 0b011;
};

// The parts take 72 + 24 + 24 + 4 bytes, so this also proves that there is no padding between
// them.
static_assert(sizeof(PolygonRecord) == 124);

/// A material's picture lies on the piece as seen from the front, in the piece's own units.
std::array<Vector2f, 3> SeenFromTheFront(const Sculpture::Triangle& triangle) {
    std::array<Vector2f, 3> coordinates;
    std::ranges::transform(triangle.Positions, coordinates.begin(),
                           [](const Vector3f& position) { return Vector2f(position.x, position.y); });
    return coordinates;
}

// Returns false if either the tree or the file cannot be written. The tree goes to memory first,
// so WriteAll is not reached when building the bytes fails.
bool WriteBodyResource(const Sculpture& sculpture, const String& path) {
    std::vector<PolygonRecord> records;
    for (const Sculpture::Triangle& triangle : sculpture.Triangles())
        records.push_back({triangle, SeenFromTheFront(triangle)});

    StreamingContext context;
    BlockTree root("BodyResource");
    BlockTree& model = root.AddChild("BodyModel");
    // The count must match the array that follows, so both come from `records`.
    model.PutUInt32(context, "VNTMCPolygonCount", static_cast<std::uint32_t>(records.size()));
    model.PutArray(context, "VNTMCPolygons", records);
    model.PutUInt32(context, "LineCount", 0);

    Buffer bytes;
    Core::IO::MemoryStreamWriter writer(bytes);
    return root.Write(writer) && Core::IO::File(path).WriteAll(bytes.Data(), bytes.Length());
}

// Stops at the first failure and leaves the files written before it in place.
int WriteAllModels(const String& folder) {
    for (const auto& [name, make] : Models) {
        const String path = folder + Format("/Models/Actor{0}.qvr", name);
        if (!WriteBodyResource(make(), path)) {
            std::cerr << "Cannot write " << path << '\n';
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}

} // namespace
} // namespace Tools

int main(int argumentCount, char** arguments) {
    // The program's own name counts as one, so 2 means exactly one folder.
    if (argumentCount != 2) {
        std::cerr << "usage: ActorModelGenerator FOLDER\n";
        return EXIT_FAILURE;
    }
    return Tools::WriteAllModels(Core::Types::String::FromUtf8(arguments[1]));
}
