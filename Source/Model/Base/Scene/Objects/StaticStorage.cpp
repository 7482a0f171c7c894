/*
 * Reads and writes statics in two forms, a binary stream and a block tree. Both readers fill a
 * fresh object and end in FinishReading, which demands a model, sets the body's scale and settles
 * the material. A model with one polygon block stays one static, while one with several is split
 * into a group of statics. Errors are recorded in the context, and a failed read gives null. The
 * stream has no field names, so ReadStream and WriteStream must keep the same order of fields.
 */
#include "Core/Log.h"
#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Bodies/BodyModelStore.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Objects/Group.h"
#include "Model/Base/Scene/Objects/Static.h"

namespace Model::Base {

namespace {

constexpr FileVersion FirstWithTransparencyInMaterial = 200000000;
// Loading and saving share this limit, so both agree on whether a stream of a given version
// contains the name. If they differed, every later field would be read from the wrong place.
constexpr FileVersion FirstWithDrawingName = 230000007;

// The model's hash is the key in the project's store, so geometry that is already there is found
// again and not stored twice.
Ref<StoredBodyModel> StoreModel(const Ref<BodyModel>& model, Project* project) {
    return StoredBodyModel::FindOrCreate(model->Hash, model, BodyModelStore::Of(project));
}

/// The geometry of the oldest files. Null when there is none.
Ref<StoredBodyModel> ReadLoosePolygons(StreamingContext& context, const BlockTree& element, Project* project) {
    BodyModelBuilder builder;
    for (const BlockTree& child : element.Children()) {
        // The element has children that are not polygons, and those give nothing here and are
        // passed over.
        if (const auto stored = Object::ReadPolygon(context, child))
            builder.AddTriangle({.Polygon = stored->Polygon, .EdgeBits = stored->EdgeBits});
    }
    const Ref<BodyModel> model = builder.Finish();
    // The builder returns a model even when it was given no triangle. Turning that into null lets
    // FinishReading report the missing geometry.
    return model->GetTriangleCount() > 0 ? StoreModel(model, project) : nullptr;
}

std::unique_ptr<Material> ConvertBlockMaterial(ProjectDeserializationContext& context, Project* project,
                                               const BodyModel::PolygonBlock& block) {
    return context.GetConvertedTextureMaterial(project, block.Texture, block.Color, block.Smoothness, block.Metallic);
}

} // namespace

std::unique_ptr<Selectable> Static::ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                               Project* project) {
    auto object = Create(project);
    object->ReadObjectPart(context, reader);
    object->DrawingUnit.Load(reader);
    object->DrawingName.LoadSince(FirstWithDrawingName, context, reader);
    LoadAll(reader, object->DrawingBlock, object->DrawingBlockRotation);
    object->Body->StoredModel.Set(StoredBodyModel::ReadStream(context, reader, project), WithoutUndo);
    object->Material.ReadStream(context, reader);
    // The failure test comes first, so that half-read data is neither split nor given converted
    // materials.
    return context.Failed(reader) ? nullptr : FinishReading(std::move(object), context);
}

void Static::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    // The test comes before the first write, so a static without a model leaves nothing in the
    // stream. It also guards the dereference of StoredModel below.
    if (!Body->GetModel())
        return context.SetError();

    WriteStreamHeader(writer);
    WriteObjectPart(context, writer);
    DrawingUnit.Save(writer);
    DrawingName.SaveSince(FirstWithDrawingName, context, writer);
    SaveAll(writer, DrawingBlock, DrawingBlockRotation);
    StoredBodyModel::WriteStream(*Body->StoredModel.Get(), context, writer);
    Material.WriteStream(context, writer);
}

std::unique_ptr<Selectable> Static::ReadBlockTree(ProjectDeserializationContext& context, const BlockTree& element,
                                                  Project* project) {
    // An element of another name gives null without setting an error, so the caller can tell it
    // from a static that failed to load.
    if (element.Name() != "Static")
        return nullptr;

    auto object = Create(project);
    object->ReadObjectPart(context, element);
    object->DrawingUnit.Load(context, element, "DrawingUnit");
    object->DrawingBlock.Load(context, element, "DrawingBlock");
    object->DrawingBlockRotation.Load(context, element, "DrawingBlockRotation");
    element.Get(context, "Material", object->Material);

    // Older files keep the transparency beside the material, so it is merged into a converted one.
    // At version 199999999 a value of 0.4 is converted, while from 200000000 on it is not even
    // looked up. This has to follow the reading of the material, which it takes as its input, and
    // precede FinishReading, which fills in a block's material only where none is set.
    if (context.Version() < FirstWithTransparencyInMaterial) {
        auto& material = object->Material.Material;
        if (const float transparency = element.Find<float>(context, "Transparency").value_or(0); transparency > 0)
            material.Set(context.GetConvertedMaterial(project, material.Get(), {255, 255, 255}, transparency),
                         WithoutUndo);
    }

    auto model = StoredBodyModel::ReadBlockTree(context, element, project, "Body", "BodyModelHash");
    // Loose polygons are read only when the element gives no stored model.
    object->Body->StoredModel.Set(model ? model : ReadLoosePolygons(context, element, project), WithoutUndo);
    return context.HasError() ? nullptr : FinishReading(std::move(object), context);
}

bool Static::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("Static");
    WriteObjectPart(context, element);
    DrawingUnit.Save(context, element, "DrawingUnit");
    DrawingBlock.Save(context, element, "DrawingBlock");
    DrawingBlockRotation.Save(context, element, "DrawingBlockRotation");
    element.Put(context, "Material", Material);
    if (const auto& model = Body->StoredModel.Get())
        StoredBodyModel::WriteBlockTree(*model, context, element, "Body", "BodyModelHash");
    else
        context.SetError();
    return UnlessFailed(element, context) != nullptr;
}

std::unique_ptr<Selectable> Static::FinishReading(std::unique_ptr<Static> object,
                                                  ProjectDeserializationContext& context) {
    const BodyModel* model = object->Body->GetModel();
    if (!model) {
        Log::Error("A static object has no body model");
        context.SetError();
        return nullptr;
    }

    // The scale is set from the loaded unit here, once for both readers.
    object->Body->Scale.Set(object->DrawingUnit.Get(), WithoutUndo);
    if (model->PolygonBlocks.size() > 1)
        return object->SplitByMaterialBlocks(context);
    object->ApplySingleBlockMaterial(context);
    return object;
}

void Static::ApplySingleBlockMaterial(ProjectDeserializationContext& context) {
    const auto& blocks = Body->GetModel()->PolygonBlocks;
    // A material that came with the object wins over the one described by the block. A model
    // without blocks leaves the material unset.
    if (blocks.size() == 1 && !Material.Material)
        Material.Material.Set(ConvertBlockMaterial(context, GetProject(), blocks.front()), WithoutUndo);
}

// Three blocks give a group of three statics, in block order. The parts carry the copied object
// properties, and the group itself receives none of them.
std::unique_ptr<Group> Static::SplitByMaterialBlocks(ProjectDeserializationContext& context) const {
    // This static is about to go, and a later one may name the whole model by its hash alone.
    context.AddStoredBodyModel(Body->StoredModel.Get());

    Project* project = GetProject();
    const BodyModel& model = *Body->GetModel();
    auto group = Group::Create(project);
    for (std::size_t block = 0; block < model.PolygonBlocks.size(); ++block) {
        auto part = Create(project);
        // The qualified call copies the Object part alone. The override in Static would also clone
        // the whole body for each part, only for it to be replaced below.
        part->Object::CopyPropertiesFrom(*this);
        part->CopyPendingMotionFixture(*this);
        part->CopyDrawingFrom(*this);
        // An explicit material covers all parts alike. Without one, each part gets the material of
        // its own block.
        if (Material.Material)
            part->Material.CopyFrom(Material);
        else
            part->Material.Material.Set(ConvertBlockMaterial(context, project, model.PolygonBlocks[block]),
                                        WithoutUndo);
        part->Body->StoredModel.Set(StoreModel(model.ExtractBlock(block), project), WithoutUndo);
        group->Members.AddWithoutUndo(std::move(part));
    }
    return group;
}

} // namespace Model::Base
