/*
 * Keeps a truss's body in step with its parameters. A change arrives in NotifyChanged, which has
 * the body model looked up or built by parameter hash; the new model then comes back through
 * OnNodeChanged as a change of shape. This happens only while the truss is attached, so a new
 * piece can be filled cheaply and gets its body on attachment. Copying is split into the model,
 * meaning dimensions and library data, and the look, meaning material and label settings, so that
 * an instance can take over the look alone.
 */
#include "Model/Base/Trusses/Truss.h"

#include "Core/Types/Hash.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"
#include "Model/Base/Trusses/TrussGeometry.h"

namespace Model::Base {
namespace {

constexpr std::uint32_t TrussHashSeed = 0x5E81C8ED;

// Relies on the order of the ids in the header: a new dimension must get an id inside this range
// to cause a rebuild. Type lies just before it, and Weight is taken out as it does not alter the
// geometry.
bool ShapesTheTruss(PropertyId id) {
    return id >= Truss::EndingsId && id <= Truss::CornerUpLengthId && id != Truss::WeightId;
}

template <typename... Values>
void CopyTrussProperties(Truss& target, const Truss& source, DocumentProperty<Values> Truss::*... properties) {
    ((target.*properties).Set((source.*properties).Get(), WithoutUndo), ...);
}

} // namespace

// GetShape fills ArmLengths by index from this table, so a changed order would swap the arms. The
// hash depends on the order too.
const std::array<DocumentProperty<float> Truss::*, TrussArmCount> Truss::CornerLengths = {
    &Truss::CornerNorthLength, &Truss::CornerEastLength, &Truss::CornerSouthLength,
    &Truss::CornerWestLength,  &Truss::CornerDownLength, &Truss::CornerUpLength};

Truss::Truss(Project* project)
    : Object(ObjectKinds::Truss, PlotAdjustable::Yes, project, Kind),
      Body(*this, BodyId, std::make_unique<Base::Body>(project)),
      Label(*this, LabelId, std::make_unique<TrussAnnotation>(*this)) {
    AffectsLight.Store(true);
}

void Truss::BuildBodyModel() {
    const auto addTubes = [this](BodyModelBuilder& builder) { TrussGeometry::AddTruss(builder, GetShape()); };
    // Models are found by hash, so whatever AddTruss reads from the shape must go into
    // GetParameterHash, or a piece could get the model of a different one. There is no undo step,
    // because the model can be made again from the parameters.
    Body->StoredModel.Set(StoredBodyModel::FindOrBuild(GetParameterHash(), GetProject(), addTubes), WithoutUndo);
}

TrussShape Truss::GetShape() const {
    TrussShape shape{.Type = Type.Get(),
                     .VerticalBracings = VerticalBracings.Get(),
                     .TopBracings = TopBracings.Get(),
                     .BottomBracings = BottomBracings.Get(),
                     .TubeDiameter = TubeDiameter.Get(),
                     .BraceDiameter = BraceDiameter.Get(),
                     .Width = SectionWidth.Get(),
                     .Height = SectionHeight.Get(),
                     .Length = SectionLength.Get(),
                     .CircleAngle = CircleAngle.Get(),
                     .CentreLineDiameter = CircleDiameter.Get() - GetCircleDiameterOffset()};
    for (std::size_t arm = 0; arm < TrussArmCount; ++arm)
        shape.ArmLengths[arm] = (this->*CornerLengths[arm]).Get();
    return shape;
}

// The centre line diameter is not mixed in itself, but the values it is derived from are. Endings
// and Color count as well, although GetShape does not pass them on.
std::uint32_t Truss::GetParameterHash() const {
    std::uint32_t hash = TrussHashSeed;
    const auto mix = [&](const auto&... properties) {
        (Core::Types::SuperFastHashAccumulate(hash, properties.Get()), ...);
    };
    mix(Type, Endings, VerticalBracings, TopBracings, BottomBracings, Color);
    mix(TubeDiameter, BraceDiameter, SectionWidth, SectionHeight, SectionLength, CircleAngle, CircleDiameter);
    for (const auto length : CornerLengths)
        mix(this->*length);
    return hash;
}

// The outside lies half a section beyond the centre line on both sides, so the diameters differ by
// one whole width. A rectangular section with diameter 6.0 and width 0.34 has a centre line of
// 5.66; a bar with a tube of 0.05 has 5.95. Straight pieces and the remaining types have no
// offset.
float Truss::GetCircleDiameterOffset() const {
    if (CircleAngle.Get() == 0)
        return 0;
    switch (Type.Get()) {
    case ModelTypes::BarSection: return TubeDiameter.Get();
    case ModelTypes::LadderSection:
    case ModelTypes::TriangularSection:
    case ModelTypes::RectangularSection:
    case ModelTypes::ApexInSection:
    case ModelTypes::ApexOutSection: return SectionWidth.Get();
    default: return 0;
    }
}

std::unique_ptr<Selectable> Truss::Clone(Project* project) const {
    auto clone = CloneAs<Truss>(project);
    clone->CopyModelFrom(*this);
    clone->CopyLookFrom(*this);
    return clone;
}

// Type and dimensions stay those of this truss. From an object of another kind, nothing beyond the
// base class's share is taken.
void Truss::CopyInstanceFrom(const Object& source, bool takeIdentity) {
    const WriteGuard guard(GetDocument());
    Object::CopyInstanceFrom(source, takeIdentity);
    if (source.GetObjectKind() != ObjectKinds::Truss)
        return;
    if (takeIdentity)
        SetIdentifier(source.GetIdentifier());
    CopyLookFrom(static_cast<const Truss&>(source));
}

void Truss::CopyModelFrom(const Truss& source) {
    Editable = source.Editable;
    LibraryIdentifier = source.LibraryIdentifier;
    LibraryRevision = source.LibraryRevision;
    LibrarySchemeRevision = source.LibrarySchemeRevision;
    LibrarySchemeRevisionRecognizedAtSave = source.LibrarySchemeRevisionRecognizedAtSave;

    CopyTrussProperties(*this, source, &Truss::Make, &Truss::Name, &Truss::Part, &Truss::ShortName, &Truss::Type,
                        &Truss::Endings, &Truss::VerticalBracings, &Truss::TopBracings, &Truss::BottomBracings,
                        &Truss::Weight, &Truss::Color, &Truss::TubeDiameter, &Truss::BraceDiameter,
                        &Truss::SectionWidth, &Truss::SectionHeight, &Truss::SectionLength, &Truss::CircleAngle,
                        &Truss::CircleDiameter);
    for (const auto length : CornerLengths)
        CopyTrussProperties(*this, source, length);
    // Comes after the dimensions, so the copy of the source's body is the one that remains.
    Body.Set(source.Body->Clone(GetProject()), WithoutUndo);
}

void Truss::CopyLookFrom(const Truss& source) {
    Material.CopyFrom(source.Material);
    CopyTrussProperties(*this, source, &Truss::Annotation, &Truss::ShowType, &Truss::ShowDimensions,
                        &Truss::ShowTrimHeight, &Truss::TrimHeightPrecision);
    Label->CopyPropertiesFrom(*source.Label);
}

// Without includeAnnotation the label keeps its own state, whether the truss is being selected or
// deselected.
void Truss::SetSelected(bool selected, bool includeAnnotation) {
    if (includeAnnotation)
        Label->SetSelected(selected);
    Object::SetSelected(selected);
}

void Truss::Accept(ProjectVisitor& visitor) {
    if (visitor.Matches(*this))
        visitor.Visit(*this);
}

bool Truss::AcceptChildren(ProjectVisitor& visitor) {
    const bool matches = visitor.Matches(*this);
    if (matches)
        Material.Accept(visitor);
    // The label is walked even if the truss does not match, so a visitor can reach a selected
    // label on an unselected truss. The result speaks for the truss alone.
    if (visitor.Scope == ProjectVisitor::Scopes::Project || visitor.Scope == ProjectVisitor::Scopes::ObjectsAndViews)
        Label->Walk(visitor);
    return matches;
}

void Truss::GetOperationFlags(OperationsMask& mask) const {
    Object::GetOperationFlags(mask);
    mask.Support(EditOperations::SelectAllByTrussAdjacency, EditOperations::SelectAllByClosestTruss,
                 EditOperations::SelectOnlyAnnotations, EditOperations::DropMaterial, EditOperations::ReplaceByTruss);
    // Of the operations added here, a locked layer blocks just the one that would replace the
    // piece.
    if (IsOnLockedLayer())
        mask.Block(EditOperations::ReplaceByTruss);
}

Box3f Truss::GetExtent(const ExtentQuery& query) const {
    return Body->GetTransformedBounds(GetExtentTransformation(query));
}

// The identity matrix gives the geometry in the piece's own coordinates, without its place in the
// scene.
void Truss::EnumerateGeometry(GeometrySink& sink) const {
    Body->EnumerateGeometry(Matrix4f::Identity(), sink);
}

void Truss::NotifyChanged(PropertyId id, ChangeFlags flags) {
    // Built before the base class passes the change on, so that whoever hears of it finds the new
    // body. AttachmentId is included because changes made before attachment built nothing.
    if (IsAttached() && (id == AttachmentId || ShapesTheTruss(id)))
        BuildBodyModel();
    Object::NotifyChanged(id, flags);
    if (IsAttached() && id == MaterialId)
        NotifyChanged(AppearanceChangedId, flags);
    // Another range that relies on the id order: from Annotation to TrimHeightPrecision lie the
    // properties that shape the label's text.
    if (IsAttached() && id >= AnnotationId && id <= TrimHeightPrecisionId)
        NotifyChanged(PlotAppearanceChangedId, flags);
}

void Truss::OnNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    Object::OnNodeChanged(node, id, flags);
    // Renaming a material does not alter how the truss looks, so that change is left out.
    if (IsAttached() && &node == Material.Material.Get() && id != Base::Material::NameId)
        NotifyChanged(AppearanceChangedId, flags);
    if (IsAttached() && id == Base::Body::StoredModelId)
        NotifyShapeChanged(flags);
}

} // namespace Model::Base
