/*
 * Stores materials in two forms. The binary stream is positional, so reading and writing must go
 * through the same fields in the same order, under the same version tests. The keyed block tree
 * finds its values by name and carries less: its colour is a plain one, and it has no texture
 * generator, tint or frost. Both readers build a fresh material, fill it, and look at the context
 * for failure only at the end.
 */
#include "Model/Base/Bodies/ImageStore.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Scene/Effects/TextureGenerator.h"
#include "Model/Base/Scene/Materials/Material.h"

namespace Model::Base {

namespace {

constexpr FileVersion FirstWithLibraryOrigin = 220000021;
constexpr FileVersion FirstWithTextureGenerator = 230000014;

/// The newest scheme of library materials that this program knows.
constexpr std::int32_t RecognizedSchemeRevision = 1;

/// What the switch of the oldest files stands for.
constexpr float SelfIlluminatedLuminance = 3000;

String GetStoredStreamName(const Material& material) {
    // The name is always written, so a material without a video stream stores an empty one and the
    // positional layout holds.
    return material.HasVideoStream() ? material.VideoStream.Get().StreamName : String::Empty;
}

} // namespace

std::unique_ptr<Material> Material::ReadStream(StreamingContext& context, StreamReader& reader, Project* project) {
    auto material = std::make_unique<Material>(project);
    material->ReadBinary(context, reader);
    if (context.Version() >= FirstWithLibraryOrigin) {
        // The last of the four tells which scheme the saving program recognized. It is kept as
        // loaded, but the writers below put this program's own `RecognizedSchemeRevision` in its
        // place.
        reader.ReadFields(material->LibraryIdentifier, material->LibraryRevision, material->LibrarySchemeRevision,
                          material->LibrarySchemeRevisionRecognizedAtSave);
    }
    material->Name.Load(reader);
    material->BaseColor.Store(MaterialColor::ReadStream(context, reader));
    // A flag tells whether an image follows. Without the flag, the reader would take the next
    // field for image data.
    if (reader.Read<bool>())
        material->Image.Store(ImageStoredImage::ReadStream(ImageStore::Of(project), context, reader));
    // A material can be read without a project, and then there are no shared generators to pass
    // on.
    if (context.Version() >= FirstWithTextureGenerator)
        material->TextureGenerator.Load(reader, project ? &project->TextureGenerators : nullptr);
    material->VideoStream.Store({.StreamName = reader.ReadString()});
    // The order of these eight must match `SaveAll` in `WriteStream`. A new property needs a
    // version test in both places, or older streams would be read out of step.
    LoadAll(reader, material->Width, material->Height, material->Smoothness, material->Metallic, material->Luminance,
            material->Transparency, material->Tint, material->Frost);
    return UnlessFailed(std::move(material), context, reader);
}

void Material::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    WriteBinary(context, writer);
    if (context.Version() >= FirstWithLibraryOrigin)
        writer.WriteFields(LibraryIdentifier, LibraryRevision, LibrarySchemeRevision, RecognizedSchemeRevision);
    Name.Save(writer);
    BaseColor.Get().WriteStream(context, writer);
    // Written even when there is no image, since the reader expects the flag in every version.
    writer.Write(static_cast<bool>(Image.Get()));
    if (Image.Get())
        ImageStoredImage::WriteStream(*Image.Get(), context, writer);
    if (context.Version() >= FirstWithTextureGenerator)
        TextureGenerator.Save(writer);
    writer.Write(GetStoredStreamName(*this));
    SaveAll(writer, Width, Height, Smoothness, Metallic, Luminance, Transparency, Tint, Frost);
}

std::unique_ptr<Material> Material::ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                  Project* project) {
    // An element of another name gives null without marking an error in the context.
    if (element.Name() != "Material")
        return nullptr;

    auto material = std::make_unique<Material>(project);
    material->ProjectItem::ReadBlockTree(context, element);
    element.Get(context, "LibraryIdentifier", material->LibraryIdentifier);
    element.Get(context, "LibraryRevision", material->LibraryRevision);
    element.Get(context, "LibrarySchemeRevision", material->LibrarySchemeRevision);
    element.Get(context, "LibrarySchemeRevisionRecognizedAtSave", material->LibrarySchemeRevisionRecognizedAtSave);
    // This comes before the `Luminance` key is loaded further down, so that a luminance stored in
    // the file has the last word over the 3000 of the switch.
    if (bool glows = false; element.GetBool(context, "SelfIlluminated", glows) && glows)
        material->Luminance.Store(SelfIlluminatedLuminance);
    material->Name.Load(context, element, "Name");
    // The keyed colour has no mode, so it becomes an sRGB one with an empty name. Without the key,
    // the material keeps its default colour.
    if (const auto color = element.Find<Color>(context, "BaseColor"))
        material->BaseColor.Store(MaterialColor::FromColor(*color));
    if (const BlockTree* image = element.FindChild("Image"))
        material->Image.Store(ImageStoredImage::ReadBlockTree(ImageStore::Of(project), context, *image));
    if (const auto streamName = element.Find<String>(context, "VideoStream"))
        material->VideoStream.Store({.StreamName = *streamName});
    material->Width.Load(context, element, "Width");
    material->Height.Load(context, element, "Height");
    material->Smoothness.Load(context, element, "Smoothness");
    material->Metallic.Load(context, element, "Metallic");
    material->Luminance.Load(context, element, "Luminance");
    material->Transparency.Load(context, element, "Transparency");
    return UnlessFailed(std::move(material), context);
}

/// An export to a version that knew neither smoothness nor metal.
BlockTree* Material::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("Material");
    ProjectItem::WriteBlockTree(context, element);
    element.Put(context, "LibraryIdentifier", LibraryIdentifier);
    element.Put(context, "LibraryRevision", LibraryRevision);
    element.Put(context, "LibrarySchemeRevision", LibrarySchemeRevision);
    element.Put(context, "LibrarySchemeRevisionRecognizedAtSave", RecognizedSchemeRevision);
    Name.Save(context, element, "Name");
    // A Lab colour is converted and clipped to sRGB here, so a round trip through this form does
    // not bring back its mode, its name or its exact components.
    element.Put(context, "BaseColor", BaseColor.Get().ToColor());
    // A failed image marks the context but does not stop the export. The remaining keys are still
    // written, and the error counts at the final `UnlessFailed`.
    if (Image.Get() && !ImageStoredImage::WriteBlockTree(*Image.Get(), context, element, "Image"))
        context.SetError();
    element.Put(context, "VideoStream", GetStoredStreamName(*this));
    Width.Save(context, element, "Width");
    Height.Save(context, element, "Height");
    Luminance.Save(context, element, "Luminance");
    Transparency.Save(context, element, "Transparency");
    return UnlessFailed(element, context);
}

} // namespace Model::Base
