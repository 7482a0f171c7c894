/*
 * Does the work that the wizard classes share: it makes and renews their bodies, clones them, and
 * handles their materials and selection. A changed shape parameter of an attached wizard reaches
 * NotifyChanged, which runs Generate. This sets the stored model of each part, and OnNodeChanged
 * passes that on as a change of shape. The list m_parts, which AddPart fills while a derived class
 * is being constructed, ties these steps together.
 */
#include "Model/Wizards/Wizard.h"

#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"
#include "Model/Wizards/WizardFields.h"

#include <cmath>

namespace Model::Wizards {
namespace {

constexpr double MostTrianglesOfAPart = 1'000'000;

} // namespace

// Keeps a reference to wizardClass, which must therefore outlive the wizard. The parts and
// parameters of the derived class do not exist yet, so no body can be made here.
Wizard::Wizard(Base::Project* project, const WizardClass& wizardClass)
    : Object(Base::ObjectKinds::Wizard, PlotAdjustable::Yes, project, wizardClass.Kind),
      Label(*this, LabelId, std::make_unique<WizardAnnotation>(*this)),
      m_class(wizardClass) {
    AffectsLight.Store(true);
}

std::unique_ptr<WizardPart> Wizard::AddPart(std::uint32_t partId, Appearances appearance,
                                            const WizardPart::Surface& surface) {
    // The caller owns the part and the list only points to it. The members of the derived class
    // are destroyed before this base, so the destructor here must not use the list.
    auto part = std::make_unique<WizardPart>(GetProject(), partId, appearance, surface);
    m_parts.push_back(part.get());
    return part;
}

void Wizard::Generate() {
    for (WizardPart* part : m_parts) {
        const auto build = [&](BodyModelBuilder& builder) {
            BuildPart(builder, *part);
            if (RefinesEdges(*part))
                builder.EdgeRefine();
        };
        // The hash stands for all that the body depends on, and wizards with the same hash share
        // one. The body follows from the parameters, so setting it is no undo step of its own.
        part->Body->StoredModel.Set(Base::StoredBodyModel::FindOrBuild(GetParameterHash(*part), GetProject(), build),
                                    Base::WithoutUndo);
    }
}

void Wizard::GenerateUnlessOnAttach() {
    if (!m_class.GeneratesOnAttach)
        Generate();
}

int Wizard::LimitCount(double count, double trianglesEach, double otherTriangles) {
    // A count that is not a number fails the first comparison. A sphere hull of 15 rows costs 64
    // triangles a column plus 60, so 15,624 columns pass with 999,996, while 15,625 give 0 and not
    // a lower count.
    const bool isSound = count >= 0 && std::trunc(count) * trianglesEach + otherTriangles <= MostTrianglesOfAPart;
    return isSound ? static_cast<int>(count) : 0;
}

std::unique_ptr<Base::Selectable> Wizard::Clone(Base::Project* project) const {
    // CopyPropertiesFrom brings no parameters, so they are copied separately. The bodies come last
    // because their hash reads the parameters.
    auto clone = Create(m_class.Type, project);
    clone->CopyPropertiesFrom(*this);
    clone->GetFields().CopyParametersFrom(GetFields());
    clone->GenerateUnlessOnAttach();
    return clone;
}

void Wizard::CopyPropertiesFrom(const Object& source) {
    const Base::WriteGuard guard(GetDocument());
    Object::CopyPropertiesFrom(source);
    if (source.GetObjectKind() != Base::ObjectKinds::Wizard)
        return;
    const auto& other = static_cast<const Wizard&>(source);
    // The other wizard may have a different number of parts, so they are paired by position up to
    // the end of the shorter list.
    for (std::size_t index = 0; index < std::min(m_parts.size(), other.m_parts.size()); ++index) {
        if (m_parts[index]->IsMaterialPart())
            m_parts[index]->Material.CopyFrom(other.m_parts[index]->Material);
    }
    Label->CopyPropertiesFrom(*other.Label);
}

void Wizard::Dump(const String& source, std::uint16_t indent) const {
    Object::Dump(source, indent);
    Label->Dump(source, indent + 2);
}

void Wizard::SetSelected(bool selected, bool includeAnnotation) {
    if (includeAnnotation)
        Label->SetSelected(selected);
    Object::SetSelected(selected);
}

bool Wizard::AcceptChildren(Base::ProjectVisitor& visitor) {
    using Scopes = Base::ProjectVisitor::Scopes;
    const bool matches = visitor.Matches(*this);
    if (matches) {
        for (const WizardPart* part : m_parts)
            part->Material.Accept(visitor);
    }
    // In these scopes the label is walked even if the wizard itself does not match.
    if (visitor.Scope == Scopes::Project || visitor.Scope == Scopes::ObjectsAndViews)
        Label->Walk(visitor);
    return matches;
}

void Wizard::GetOperationFlags(Base::OperationsMask& mask) const {
    Object::GetOperationFlags(mask);
    mask.Support(Base::EditOperations::SelectOnlyAnnotations);
    if (std::ranges::any_of(m_parts, &WizardPart::IsMaterialPart))
        mask.Support(Base::EditOperations::DropMaterial);
    for (const WizardPart* part : GetMappedParts()) {
        if (part->Material.Material->HasTexture())
            mask.Support(Base::EditOperations::MapMaterial);
    }
}

Base::Box3f Wizard::GetExtent(const Base::ExtentQuery& query) const {
    const Matrix4f matrix = GetExtentTransformation(query);
    Base::Box3f extent;
    for (const WizardPart* part : m_parts)
        extent.Merge(part->Body->GetTransformedBounds(matrix));
    return extent;
}

void Wizard::EnumerateGeometry(Base::GeometrySink& sink) const {
    for (const WizardPart* part : m_parts)
        part->Body->EnumerateGeometry(Matrix4f::Identity(), sink);
}

std::vector<WizardPart*> Wizard::GetMappedParts() const {
    std::vector<WizardPart*> parts = m_parts;
    // Callers such as ResetMaterialMappingTransformation dereference the material, so parts
    // without one must go. Erasing from a copy leaves m_parts whole.
    std::erase_if(parts, [](const WizardPart* part) { return !part->IsMapped() || !part->Material.Material; });
    return parts;
}

Matrix4f Wizard::GetMaterialMappingTransformation(const Base::Material& material) const {
    return Matrix4f::Scaling(material.Width.Get(), material.Height.Get(), 1);
}

void Wizard::TransformMaterialMapping(const Matrix4f& matrix, bool undoable) {
    const Base::WriteGuard guard(GetDocument());
    for (WizardPart* part : GetMappedParts())
        part->Material.TransformMapping(Transformation.Get(), matrix, undoable);
}

void Wizard::SetMaterialMappingTransformation(const Matrix4f& matrix, bool undoable) {
    const Base::WriteGuard guard(GetDocument());
    for (WizardPart* part : GetMappedParts())
        part->Material.SetMapping(Transformation.Get(), matrix, undoable);
}

void Wizard::ResetMaterialMappingTransformation(bool undoable) {
    const Base::WriteGuard guard(GetDocument());
    for (WizardPart* part : GetMappedParts())
        part->Material.MappingTransformation.Set(GetMaterialMappingTransformation(*part->Material.Material), undoable);
}

Base::Box3f Wizard::GetMaterialMappingExtent() const {
    Base::Box3f extent;
    for (const WizardPart* part : GetMappedParts())
        extent.Merge(part->Material.GetMappingExtent(Transformation.Get()));
    return extent;
}

void Wizard::NotifyChanged(Base::PropertyId id, Base::ChangeFlags flags) {
    // The range includes both ends: for a triangle it is 0x2D0002 to 0x2D0005, and its part,
    // 0x2D0001, stays outside. The bodies are made before the base class hears of the change, so
    // the new shape is in place by then.
    const bool changesShape = id >= m_class.FirstShapeId && id <= m_class.LastShapeId;
    if (IsAttached() && (changesShape || (id == AttachmentId && m_class.GeneratesOnAttach)))
        Generate();
    Object::NotifyChanged(id, flags);
}

void Wizard::OnNodeChanged(Base::DocumentNode& node, Base::PropertyId id, Base::ChangeFlags flags) {
    Object::OnNodeChanged(node, id, flags);
    if (!IsAttached())
        return;
    // Renaming a material does not alter how it looks, so that change is passed over.
    if ((node.GetNodeKind() == Base::Material::Kind && id != Base::Material::NameId) || id == WizardPart::MaterialId)
        NotifyChanged(AppearanceChangedId, flags);
    else if (id == Base::Body::StoredModelId)
        NotifyShapeChanged(flags);
}

} // namespace Model::Wizards
