/*
 * Turns raw fuzz bytes into calls to the readers of pictures, OBJ models with their material
 * library, typed expressions, phrase files and laser frames. Some entries take what steers them
 * from the input itself, such as a leading mode byte or a zero byte between two files, and give
 * the rest to the reader. A picture, expression, phrase file or laser frame that its reader
 * refuses ends the entry quietly. What is accepted gets used, and pictures and laser frames are
 * also written and read again, with Require reporting a broken promise. The model entry works on
 * disk, in the environment's folder.
 */
#include "Communication/Base/LaserImage.h"
#include "Core/IO/BlockTree.h"
#include "Core/IO/Buffer.h"
#include "Core/IO/File.h"
#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Core/IO/Paths.h"
#include "Core/Imaging/Image.h"
#include "Core/Types/Expression.h"
#include "Fuzz/Entries/Entries.h"
#include "Fuzz/Entries/Environment.h"
#include "Interoperability/LightWave/ImportConveyor.h"
#include "Services/TranslatorLanguage.h"

#include <algorithm>
#include <cmath>

namespace Fuzz {
namespace {

using Core::Types::UnitKind;

/// The last of the kinds, which the selecting byte wraps around.
constexpr auto LastUnitKind = UnitKind::ColorTemperature;

/// Takes every statement, and checks that what the importer hands on is whole.
class CheckingConveyor final : public Interoperability::LightWave::ImportConveyor {
public:
    void AddLine(const Material* material, const Vector3f& start, const Vector3f& end) override {
        Touch(material);
        // One test covers both ends, since a NaN or an infinity in either x makes the sum NaN or
        // infinite too.
        Require(std::isfinite(start.x + end.x), "a line with a corner that is not finite");
        ++Count;
    }
    void AddTriangle(const Material* material, const Vectors<3>& positions, const TextureCoordinates<3>&) override {
        Touch(material);
        Count += positions.size();
    }
    void AddQuad(const Material* material, const Vectors<4>& positions, const TextureCoordinates<4>&) override {
        Touch(material);
        Count += positions.size();
    }

    // Adds up lines, corners, pixel data and name lengths, so it is a running total of what was
    // touched and not a number of shapes.
    std::size_t Count = 0;

private:
    // Dereferences the material and its texture instead of only receiving them. A null material,
    // or one without a texture, adds nothing.
    void Touch(const Material* material) {
        if (material && material->DiffuseTexture)
            Count += material->DiffuseTexture->Pixels().size() + material->Name.Length();
    }
};

/// Stores the picture in both of a project's forms, each of which must read again. A large one is left at decoding, as
/// encoding it again would take the fuzzer's time.
void StoreAndReload(const Image& image) {
    constexpr std::int64_t MostPixelsToStore = 1 << 20;
    // One factor is widened first, so the product is computed in 64 bits. A picture of 1024 x 1024
    // has exactly 1048576 pixels and is still stored; one of 1024 x 1025 is not.
    if (std::int64_t{image.Width()} * image.Height() > MostPixelsToStore)
        return;

    StreamingContext treeContext;
    BlockTree root("Root");
    // A null element means that nothing was written, which is no failure. Only what was written
    // has to read again, in the same size.
    if (const BlockTree* element = image.WriteBlockTree(treeContext, root, "Image")) {
        const Ref<Image> again = Image::ReadBlockTree(treeContext, *element, "Image");
        Require(again && again->Width() == image.Width() && again->Height() == image.Height(),
                "a picture whose stored element does not read again");
    }

    Buffer record;
    Core::IO::MemoryStreamWriter writer(record);
    if (image.WriteStream(writer)) {
        StreamingContext context;
        Core::IO::MemoryStreamReader reader(record.Bytes());
        const Ref<Image> again = Image::ReadStream(context, reader);
        Require(again && again->Width() == image.Width() && again->Height() == image.Height(),
                "a picture whose stored record does not read again");
    }
}

void WriteFile(const String& path, Input bytes) {
    Core::IO::File(path).WriteAll(bytes.data(), bytes.size());
}

/// A small picture beside the model, for a library to name as a texture.
void WriteTexture(const String& folder) {
    static bool written = false;
    // The exchange gives false on the first call only, so the texture is written once per process
    // and later inputs reuse the file.
    if (std::exchange(written, true))
        return;
    const Ref<Image> texture = Image::Create(4, 4, true);
    std::vector<std::uint8_t> png;
    texture->EncodePng(png);
    WriteFile(Core::IO::CombinePath(folder, "Texture.png"), png);
}

} // namespace

void ReadPicture(Input input) {
    if (input.empty())
        return;
    // The first byte selects the path and its options, and the rest is the picture. The tree path
    // ignores the flags for alpha and for keeping the file.
    const std::uint8_t mode = input[0];
    const Input file = input.subspan(1);
    Ref<Image> image;
    if (mode & PictureModes::AsTreeRecord) {
        Core::IO::MemoryStreamReader reader(file);
        if (const Ref<BlockTree> element = BlockTree::Read(reader)) {
            StreamingContext context;
            // The element is read under the name it carries, so the input does not have to spell a
            // fixed one.
            image = Image::ReadBlockTree(context, *element, element->Name());
        }
    } else {
        image =
            Image::Decode(Uuid(), file, (mode & PictureModes::WithAlpha) != 0, (mode & PictureModes::KeepingFile) != 0);
    }
    if (image)
        StoreAndReload(*image);
}

void ReadObjModel(Input input) {
    const String& folder = Environment::Get().GetFolder();
    WriteTexture(folder);
    // The first zero byte parts the model from its library: the bytes 'v', 0, 'n' give a model of
    // "v" and a library of "n". Later zero bytes stay in the library.
    const auto separator = std::ranges::find(input, std::uint8_t{0});
    const String model = Core::IO::CombinePath(folder, "Model.obj");
    WriteFile(model, Input(input.begin(), separator));
    // Written for every input, empty when there is no separator, so that a model does not meet the
    // library of the input before it.
    WriteFile(Core::IO::CombinePath(folder, "Model.mtl"),
              separator == input.end() ? Input() : Input(separator + 1, input.end()));

    Interoperability::LightWave::Importer importer;
    CheckingConveyor conveyor;
    importer.Load(Interoperability::LightWave::Importer::Source::File, model, conveyor);
}

void ReadExpression(Input input) {
    if (input.empty())
        return;
    // Folds the byte into the range of kinds. A byte up to LastUnitKind selects the kind of that
    // same value, which the seeds rely on; the next byte value starts at zero again.
    const auto kind = static_cast<UnitKind>(input[0] % (static_cast<std::uint32_t>(LastUnitKind) + 1));
    const String text = String::FromUtf8(input.subspan(1));
    Core::Types::Expression::Error error{};
    if (!Core::Types::Expression::Validate(text, kind, error))
        return;
    // Cleared so that the check below sees what the evaluation reports and nothing left over from
    // Validate.
    error = {};
    const float value = Core::Types::Expression::EvaluateQuantity(text, kind, error);
    Require(error != Core::Types::Expression::Error::None || std::isfinite(value), "a value that is not finite");
}

void ReadPhraseFile(Input input) {
    Core::IO::MemoryStreamReader reader(input);
    const auto language = Application::Translator::Language::Read(reader, "Fuzz.qvl");
    if (!language)
        return;
    language->Find("Common", "Name");
    language->Find(language->Name, language->IsoCode);
    // The translator is asked for the code of the one language it is given, so the request matches
    // what is on offer.
    const auto translator = Application::Translator::Create({*language}, language->IsoCode);
    if (translator)
        translator->GetPhrase("Common", "OK");
}

void ReadLaserBlob(Input input) {
    using Communication::Base::LaserImage;
    const Ref<LaserImage> image = LaserImage::Deserialize(input);
    if (!image)
        return;
    Buffer again;
    Require(image->Serialize(again), "a laser frame that cannot be stored");
    const Ref<LaserImage> copy = LaserImage::Deserialize(again.Bytes());
    Require(copy && copy->GetPoints() == image->GetPoints() && copy->GetScanRate() == image->GetScanRate(),
            "a laser frame that does not read again as it was");
}

} // namespace Fuzz
