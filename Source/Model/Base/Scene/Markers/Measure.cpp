/*
 * Works out, copies and stores a dimension in the scene. The measured value is not stored:
 * `GetText` computes it from the current positions at each call, so it follows a moved handle. The
 * constructor makes both handles and the label, and later code changes these objects in place
 * instead of replacing them. The measure hands its own layer on to the handles when it is attached
 * and when the layer changes.
 */
#include "Model/Base/Scene/Markers/Measure.h"

#include "Core/Types/Angles.h"
#include "Core/Types/UnitKind.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Layers/Layer.h"

namespace Model::Base {

namespace {

constexpr FileVersion FirstWithMeasurePrecision = 230000013;

} // namespace

// Members are initialized in the order of the class, with `m_type` last. The handles and the label
// therefore receive a measure without a type, and their constructors must not ask for it.
Measure::Measure(Project* project, Types type)
    : Object(ObjectKinds::Measure, PlotAdjustable::No, project, Kind),
      StartHandle(*this, StartHandleId, std::make_unique<MeasureHandle>(project, *this)),
      EndHandle(*this, EndHandleId, std::make_unique<MeasureHandle>(project, *this)),
      Annotation(*this, AnnotationId, std::make_unique<MeasureAnnotation>(*this)),
      m_type(type) {}

String Measure::GetValueText() const {
    using Core::Types::UnitKind;
    const Vector3f start = StartHandle->GetPosition();
    const Vector3f end = EndHandle->GetPosition();
    switch (m_type) {
    case Types::Distance:
        return String::FromQuantity(RoundToPrecision(Distance(start, end), Precision.Get()), UnitKind::Length, false,
                                    true);
    case Types::Angle:
        // The angle lies between the directions from the measure's position. With that at (1, 0,
        // 0) and the handles at (2, 0, 0) and (1, 1, 0), the directions are (1, 0, 0) and (0, 1,
        // 0), which gives 90 degrees.
        return String::FromQuantity(Core::Types::ToDegrees((start - GetPosition()).AngleTo(end - GetPosition())),
                                    UnitKind::Angle, false, true);
    }
    return String::Empty;
}

String Measure::GetText() const {
    const String value = GetValueText();
    // A `Unit` of "Width" goes before the value with a space between. Without a value the result
    // is empty, even if there is a `Unit` text.
    return value.IsEmpty() || Unit.Get().IsEmpty() ? value : Unit.Get() + " " + value;
}

std::unique_ptr<Selectable> Measure::Clone(Project* project) const {
    return CloneAs<Measure>(project);
}

void Measure::CopyPropertiesFrom(const Object& source) {
    const WriteGuard guard(GetDocument());
    Object::CopyPropertiesFrom(source);
    // A source of another kind gives just what the base class copies. The cast below relies on
    // this test.
    if (source.GetObjectKind() != ObjectKinds::Measure)
        return;

    const auto& other = static_cast<const Measure&>(source);
    // A plain member, so unlike a property it changes without a notification or an undo step.
    m_type = other.m_type;
    StartHandle->CopyPropertiesFrom(*other.StartHandle);
    EndHandle->CopyPropertiesFrom(*other.EndHandle);
    Precision.Set(other.Precision.Get(), WithoutUndo);
    Annotation->CopyPropertiesFrom(*other.Annotation);
}

void Measure::SetSelected(bool selected, bool includeAnnotation) {
    // The label follows only on request, and the handles keep their own selection.
    if (includeAnnotation)
        Annotation->SetSelected(selected);
    Object::SetSelected(selected);
}

Box3f Measure::GetExtent(const ExtentQuery& query) const {
    const Vector3f vertex = GetPosition() * query.Matrix;
    // The position counts for an angle alone. A distance is measured between its handles, so its
    // own position must not widen the extent.
    return m_type == Types::Angle ? Box3f(vertex, vertex) : Box3f();
}

void Measure::Accept(ProjectVisitor& visitor) {
    if (visitor.Matches(*this))
        visitor.Visit(*this);
}

bool Measure::AcceptChildren(ProjectVisitor& visitor) {
    const bool matches = visitor.Matches(*this);
    // The handles and the label are walked only for a scope below `Objects`. The result speaks of
    // the measure itself, whatever its parts match.
    if (visitor.Scope < ProjectVisitor::Scopes::Objects) {
        StartHandle->Walk(visitor);
        EndHandle->Walk(visitor);
        Annotation->Walk(visitor);
    }
    return matches;
}

void Measure::Attach(DocumentNode* parent, bool fromUndo) {
    Object::Attach(parent, fromUndo);
    // `NotifyChanged` passes no layer on while the measure is detached, so this catches up.
    ShareLayerWithHandles();
}

void Measure::NotifyChanged(PropertyId id, ChangeFlags flags) {
    if (id == LayerId && IsAttached())
        ShareLayerWithHandles();
    Object::NotifyChanged(id, flags);
    // Calls this method once more with an id that matches neither test here, so the recursion ends
    // after one step.
    if (id == PrecisionId && IsAttached())
        NotifyChanged(PlotAppearanceChangedId, flags);
}

void Measure::ShareLayerWithHandles() {
    // The handles' layer follows from that of the measure, so it needs no undo step of its own.
    // Undoing the measure's change brings it back through `NotifyChanged`.
    StartHandle->Layer.Set(Layer.Get(), WithoutUndo);
    EndHandle->Layer.Set(Layer.Get(), WithoutUndo);
}

std::unique_ptr<Measure> Measure::ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                             Project* project) {
    // The type comes first, as the constructor needs it.
    auto measure = std::make_unique<Measure>(project, reader.Read<Types>());
    measure->ReadObjectPart(context, reader);
    // The counterpart of the two `WriteStream` calls on the handles, which must write just what is
    // read here.
    LoadAll(reader, measure->StartHandle->Transformation, measure->EndHandle->Transformation);
    // A stream of an earlier version has no precision, and the measure keeps its default.
    measure->Precision.LoadSince(FirstWithMeasurePrecision, context, reader);
    measure->Annotation->ReadPlotTransformationsStream(reader);
    return UnlessFailed(std::move(measure), context, reader);
}

void Measure::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    // `ReadStream` begins after this header, at the type.
    WriteStreamHeader(writer);
    writer.Write(m_type);
    WriteObjectPart(context, writer);
    StartHandle->WriteStream(context, writer);
    EndHandle->WriteStream(context, writer);
    Precision.SaveSince(FirstWithMeasurePrecision, context, writer);
    Annotation->WriteStream(context, writer);
}

std::unique_ptr<Measure> Measure::ReadBlockTree(ProjectDeserializationContext& context, const BlockTree& element,
                                                Project* project) {
    if (element.Name() != "Measure")
        return nullptr;

    // Starts with type 0, which is neither a distance nor an angle, until the element's type is
    // read below.
    auto measure = std::make_unique<Measure>(project);
    measure->ReadObjectPart(context, element);
    element.Get(context, "Type", measure->m_type);
    measure->StartHandle->ReadTransformation(context, element, "StartHandle");
    measure->EndHandle->ReadTransformation(context, element, "EndHandle");
    measure->Annotation->ReadPlotTransformations(context, element, "UnitAnnotation");
    return UnlessFailed(std::move(measure), context);
}

bool Measure::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("Measure");
    WriteObjectPart(context, element);
    element.Put(context, "Type", m_type);
    // The names of the handles and the label must be those that `ReadBlockTree` looks for, since
    // the tree form has no fixed order to fall back on.
    StartHandle->WriteTransformation(context, element, "StartHandle");
    EndHandle->WriteTransformation(context, element, "EndHandle");
    Annotation->WritePlotTransformations(context, element, "UnitAnnotation");
    return UnlessFailed(element, context) != nullptr;
}

} // namespace Model::Base
