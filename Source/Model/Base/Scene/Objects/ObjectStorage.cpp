/*
 * Reads and writes the properties that objects share, in a binary stream and in a tree of named
 * values. The stream calls pass no names, so reader and writer must go through the fields in the
 * same order, while those for the tree must agree on the names. A carrier is read as an identifier
 * alone, and `ResolveMotionFixture` links it later. Both readers end by checking the
 * transformation.
 */
#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Objects/Object.h"

namespace Model::Base {

namespace {

/// In metres from the origin. A stored position beyond it is taken for damage.
constexpr float FarthestStoredPosition = 100000;

const DocumentNodeList<Layer>* LayersOf(const Project* project) {
    return project ? &project->Layers : nullptr;
}

} // namespace

bool Object::ReadObjectPart(StreamingContext& context, StreamReader& reader) {
    ReadBinary(context, reader);
    LoadAll(reader, Transformation, PlotTopTransformation, PlotFrontTransformation, PlotSectionTransformation);
    // The layer needs the project's list and the carrier goes to the pending identifier, so these
    // two stand outside the `LoadAll` runs, at the place where the writer puts them.
    Layer.Load(reader, LayersOf(GetProject()));
    reader.Read(m_pendingMotionFixture);
    LoadAll(reader, IncludeInScenes, Hidden, AffectsLight, Unit, Note);
    // This comes last, so that a bad transformation still lets the reader go past the whole part.
    return RepairTransformation();
}

void Object::WriteObjectPart(StreamingContext& context, StreamWriter& writer) const {
    WriteBinary(context, writer);
    SaveAll(writer, Transformation, PlotTopTransformation, PlotFrontTransformation, PlotSectionTransformation);
    SaveAll(writer, Layer, MotionFixture, IncludeInScenes, Hidden, AffectsLight, Unit, Note);
}

void Object::WriteStreamHeader(StreamWriter& writer) const {
    // `ReadNested` takes the first code to choose between object and group, and `ReadObject` the
    // second to choose the class.
    writer.WriteFields(GetSelectableKind(), m_objectKind);
}

bool Object::ReadObjectPart(StreamingContext& context, const BlockTree& element) {
    ProjectItem::ReadBlockTree(context, element);
    Transformation.Load(context, element, "Transformation");
    PlotTopTransformation.Load(context, element, "PlotTopTransformation");
    PlotFrontTransformation.Load(context, element, "PlotFrontTransformation");
    PlotSectionTransformation.Load(context, element, "PlotSectionTransformation");
    Layer.Load(context, element, "Layer", LayersOf(GetProject()));
    element.Get(context, "MotionFixture", m_pendingMotionFixture);
    IncludeInScenes.LoadBool32(context, element, "IncludeInScenes");
    Hidden.LoadBool32(context, element, "Hidden");
    AffectsLight.LoadBool32(context, element, "AffectsLight");
    Unit.Load(context, element, "Unit");
    Note.Load(context, element, "Note");
    return RepairTransformation();
}

void Object::WriteObjectPart(StreamingContext& context, BlockTree& element) const {
    ProjectItem::WriteBlockTree(context, element);
    Transformation.Save(context, element, "Transformation");
    PlotTopTransformation.Save(context, element, "PlotTopTransformation");
    PlotFrontTransformation.Save(context, element, "PlotFrontTransformation");
    PlotSectionTransformation.Save(context, element, "PlotSectionTransformation");
    Layer.Save(context, element, "Layer");
    MotionFixture.Save(context, element, "MotionFixture");
    IncludeInScenes.SaveBool32(context, element, "IncludeInScenes");
    Hidden.SaveBool32(context, element, "Hidden");
    AffectsLight.SaveBool32(context, element, "AffectsLight");
    Unit.Save(context, element, "Unit");
    Note.Save(context, element, "Note");
}

bool Object::RepairTransformation() {
    // A position of (80000, 80000, 0) is about 113137 long and is replaced, while (100000, 0, 0)
    // is just kept. A length that is NaN fails the comparison and is replaced too.
    if (Transformation.Get().IsValid() && GetPosition().Length() <= FarthestStoredPosition)
        return false;
    Transformation.Store(Matrix4f::Identity());
    return true;
}

std::optional<Object::StoredPolygon> Object::ReadPolygon(StreamingContext& context, const BlockTree& element) {
    if (element.Name() != "Polygon")
        return std::nullopt;

    StoredPolygon stored;
    element.Get(context, "V", stored.Polygon.Vertices);
    element.Get(context, "E", stored.EdgeBits);
    if (context.HasError())
        return std::nullopt;
    // The normal is not read but worked out from the vertices, so it has to wait for them.
    stored.Polygon.ComputeFlatNormal();
    return stored;
}

} // namespace Model::Base
