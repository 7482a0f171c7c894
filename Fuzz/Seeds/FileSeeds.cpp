/*
 * Builds the first inputs for the picture, model, expression, phrase and laser targets. Each is
 * laid out as the entry of its target takes it apart, with a leading mode or kind byte, or a zero
 * byte between two files, so a change to an entry's layout has to be made here too. The contents
 * come from the program's own encoders and formatters, from its built-in files, and from short
 * texts written out below. Every group writes through the SeedFolder, which also keeps track of
 * failures.
 */
#include "Communication/Base/LaserImage.h"
#include "Core/BuiltInFiles.h"
#include "Core/IO/Buffer.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Core/Imaging/Image.h"
#include "Core/Types/Color.h"
#include "Core/Types/UnitKind.h"
#include "Fuzz/Entries/Entries.h"
#include "Fuzz/Seeds/SeedFolder.h"
#include "Interoperability/LightWave/LaserImageImporter.h"

#include <vector>

namespace Fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Core::Types::UnitKind;

constexpr const char* Models[] = {"Models/PowerBolt.obj", "Models/SimpleSphereIco.obj", "Models/LaserTestCard.obj"};

/// A model that uses every statement of both files, with the texture that its library names.
constexpr std::string_view MaterialModel = "# A textured quad, a triangle and a line\n"
                                           "mtllib Model.mtl\n"
                                           "g Front\n"
                                           "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                                           "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                                           "vn 0 0 1\n"
                                           "usemtl Painted\n"
                                           "f 1/1/1 2/2/1 3/3/1 4/4/1\n"
                                           "usemtl Plain\n"
                                           "f -4 -3 -2\n"
                                           "f 1//1 3//1 4//1\n"
                                           "l 1 2 3\n";
// The file names have to agree with ReadObjModel, which stores the library as Model.mtl and puts
// Texture.png beside it.
constexpr std::string_view MaterialLibrary = "newmtl Painted\n"
                                             "Ka 0.1 0.1 0.1\nKd 0.8 0.5 0.2\nKs 1 1 1\n"
                                             "map_Kd -s 2 2 1 Texture.png\n"
                                             "newmtl Plain\n"
                                             "Kd 0.5 0.5 0.5\n";

// No kind is listed twice, and several values are negative or fractional, so that signs and
// decimals occur in the formatted texts.
constexpr std::pair<float, UnitKind> Quantities[] = {{1.2f, UnitKind::Length},      {-3.25f, UnitKind::Position},
                                                     {80, UnitKind::Weight},        {575, UnitKind::Power},
                                                     {0.04f, UnitKind::Time},       {-45, UnitKind::Angle},
                                                     {25, UnitKind::Frequency},     {0.5f, UnitKind::Percentage},
                                                     {1.5f, UnitKind::Ratio},       {12, UnitKind::Points},
                                                     {300, UnitKind::Luminance},    {12000, UnitKind::LuminousFlux},
                                                     {-1, UnitKind::ExposureValue}, {3200, UnitKind::ColorTemperature},
                                                     {7, UnitKind::Number}};
// Forms that a person might type but the formatter need not produce: compound units, feet and
// inches, both decimal separators, a sign before a compound, and a division by zero.
constexpr std::pair<std::string_view, UnitKind> TypedTexts[] = {{"1m 20cm", UnitKind::Length},
                                                                {"5' 3\"", UnitKind::Position},
                                                                {"2*(1,5+0.25)", UnitKind::Number},
                                                                {"-1m 20cm", UnitKind::Position},
                                                                {"1/0", UnitKind::Number}};

// Puts the mode in front of the bytes, where ReadPicture looks for it.
Bytes WithMode(std::uint8_t mode, std::span<const std::uint8_t> bytes) {
    Bytes seed{mode};
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    return seed;
}

Ref<Image> Gradient(bool alpha) {
    const Ref<Image> image = Image::Create(16, 12, alpha);
    const auto pixels = image->Pixels();
    // The product wraps at 256, so the rows differ without any random data: byte 36 becomes 252
    // and byte 37, from 259, becomes 3.
    for (std::size_t byte = 0; byte < pixels.size(); ++byte)
        pixels[byte] = static_cast<std::uint8_t>(byte * 7);
    return image;
}

// The picture is written below a temporary root, but only the root's children go into the record,
// since ReadPicture expects the picture's element itself at the start. The bytes are copied out
// because the buffer ends with this function.
Bytes TreeRecord(const Image& image) {
    StreamingContext context;
    BlockTree root("Root");
    image.WriteBlockTree(context, root, "Image");
    Buffer bytes;
    Core::IO::MemoryStreamWriter writer(bytes);
    for (const BlockTree& element : root.Children())
        element.Write(writer);
    return {bytes.Bytes().begin(), bytes.Bytes().end()};
}

void WritePictureSeeds(SeedFolder& folder) {
    // Both pixel layouts go through all three forms, which gives six seeds. The suffix keeps the
    // second round from overwriting the first.
    for (const bool alpha : {false, true}) {
        const Ref<Image> image = Gradient(alpha);
        const std::string suffix = alpha ? "Alpha" : "";
        Bytes png, jpeg;
        image->EncodePng(png);
        image->EncodeJpeg(jpeg);
        folder.Add("Picture", "Png" + suffix, WithMode(alpha ? PictureModes::WithAlpha : 0, png));
        folder.Add("Picture", "Jpeg" + suffix, WithMode(PictureModes::KeepingFile, jpeg));
        folder.Add("Picture", "Record" + suffix, WithMode(PictureModes::AsTreeRecord, TreeRecord(*image)));
    }
}

// A name that is not built in gives an empty text, so the seed is written empty and the run goes
// on.
std::string_view BuiltIn(const char* name) {
    const Core::EmbeddedFile* file = Core::BuiltInFiles::Find(name);
    return file ? file->Text() : std::string_view();
}

void WriteModelSeeds(SeedFolder& folder) {
    // The array size of "Models" is 7, six letters and the closing zero, which is also the length
    // of "Models/". So "Models/PowerBolt.obj" is stored as "PowerBolt.obj".
    for (const char* model : Models)
        folder.Add("ObjModel", std::string(model).substr(sizeof "Models"), BuiltIn(model));
    // The zero byte is appended as a character of its own, as a literal would end at it.
    // ReadObjModel splits the input there.
    folder.Add("ObjModel", "Materials", std::string(MaterialModel) + '\0' + std::string(MaterialLibrary));
}

void WriteExpressionSeeds(SeedFolder& folder) {
    int index = 0;
    // The kind's value is the first byte, which ReadExpression folds back to the same kind. The
    // running index gives each text its own name, even where two kinds format alike.
    const auto add = [&](UnitKind kind, const std::string& text) {
        folder.Add("Expression", "Text" + std::to_string(index++), static_cast<char>(kind) + text);
    };
    // Each quantity is stored in two formats, so the 15 of them become Text0 to Text29, and the
    // typed texts follow as Text30 to Text34.
    for (const auto& [value, kind] : Quantities) {
        add(kind, String::FromQuantity(value, kind).ToUtf8());
        add(kind, String::FromQuantity(value, kind, true, true).ToUtf8());
    }
    for (const auto& [text, kind] : TypedTexts)
        add(kind, std::string(text));
}

void WritePhraseSeeds(SeedFolder& folder) {
    const std::string_view english = BuiltIn("Texts/English.qvl");
    // The whole file is kept beside its start, so that later sections are represented too.
    folder.Add("PhraseFile", "English", english);
    // The header and the first few sections, which libFuzzer mutates much faster than the whole file.
    folder.Add("PhraseFile", "EnglishStart", english.substr(0, std::min<std::size_t>(english.size(), 4096)));
}

void WriteLaserSeeds(SeedFolder& folder) {
    const auto add = [&](const char* name, const Communication::Base::LaserImage& image) {
        Buffer blob;
        image.Serialize(blob);
        folder.Add("LaserBlob", name, blob.Bytes());
    };
    // Created for four points, as many as the square below has.
    const auto image = Communication::Base::LaserImage::Create(4);
    image->SetScanRate(12000);
    const Communication::Base::LaserImage::RawVertex square[] = {
        {0, 0, 255, 0, 0}, {1, 0, 0, 255, 0}, {1, 1, 0, 0, 255}, {0, 1, 0, 0, 0}};
    image->SetPoints(square);
    add("Square", *image);
    // A frame without points, the smallest that the program can store.
    add("Empty", *Communication::Base::LaserImage::Create(0));
    // If the card cannot be imported, its seed is left out and the others stand.
    if (const auto card = Interoperability::LightWave::LaserImageImporter::ImportResource("Models/LaserTestCard.obj",
                                                                                          Color(0, 255, 0)))
        add("TestCard", *card);
}

} // namespace

void WriteFileSeeds(SeedFolder& folder) {
    WritePictureSeeds(folder);
    WriteModelSeeds(folder);
    WriteExpressionSeeds(folder);
    WritePhraseSeeds(folder);
    WriteLaserSeeds(folder);
}

} // namespace Fuzz
