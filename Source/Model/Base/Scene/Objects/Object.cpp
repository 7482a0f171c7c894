/*
 * Holds what scene objects have in common: the edits they allow, the rounding of lengths, copying
 * and the spread of changes. A change of the object's own properties enters through NotifyChanged,
 * which goes on to raise derived changes for appearance, plot appearance or shadows. Changes of
 * its layer or motion fixture enter through OnReferencedNodeChanged and end in the same notices or
 * in a new motion transformation. Copying bypasses undo and depends on whether both objects belong
 * to the same project.
 */
#include "Model/Base/Scene/Objects/Object.h"

#include "Core/Types/UnitSettings.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"
#include "Services/Translator.h"

#include <cmath>

namespace Model::Base {

namespace {

bool HasOrientation(ObjectKinds kind) {
    using enum ObjectKinds;
    return kind == Fixture || kind == Measure || kind == Static || kind == Truss || kind == Wizard;
}

} // namespace

Object::Object(ObjectKinds objectKind, PlotAdjustable plotAdjustable, Project* project, NodeKind nodeKind)
    : Selectable(SelectableKinds::Object, project, nodeKind),
      m_objectKind(objectKind),
      m_isPlotAdjustable(plotAdjustable == PlotAdjustable::Yes) {}

// An object without a layer counts as unlocked.
bool Object::IsOnLockedLayer() const {
    return Layer && Layer->Locked.Get();
}

// An object without a layer is included by every filter set.
bool Object::IsIncludedBy(const FilterSet& filterSet) const {
    return !Layer || filterSet.ContainsLayer(*Layer);
}

void Object::GetOperationFlags(OperationsMask& mask) const {
    using Edit = EditOperations;
    mask.Support(Edit::Properties, Edit::DropLayer, Edit::Drag, Edit::Unit, Edit::Clone, Edit::Replace, Edit::Delete);
    if (Layer)
        mask.Support(Edit::SelectAllByLayer);
    // Move and Rotate are still supported further down, so a block has to outweigh support
    // whatever the order of the calls.
    if (IsOnLockedLayer()) {
        mask.Block(Edit::Group, Edit::BreakGroup, Edit::DropLayer, Edit::Drag, Edit::Move, Edit::Rotate,
                   Edit::ClearPlotAdjustments, Edit::Replace, Edit::Delete);
    }
    // An annotation has no adjustment to change in the model view, so moving and turning it are
    // not offered there.
    if (m_objectKind != ObjectKinds::Annotation || mask.View != TransformViews::Model)
        mask.Support(Edit::Move, Edit::Rotate);

    if (const auto* adjustment = FindPlotTransformation(mask.View)) {
        if (!m_isPlotAdjustable)
            mask.Block(Edit::Move, Edit::Rotate, Edit::ClearPlotAdjustments);
        // The comparison is by bytes, so a matrix that is only nearly the identity, or holds a -0,
        // counts as adjusted.
        if (!HaveSameBytes(adjustment->Get(), Matrix4f::Identity()))
            mask.Support(Edit::ClearPlotAdjustments);
    }
    if (HasOrientation(m_objectKind))
        mask.AddOrientation(Transformation.Get());
}

String Object::GetPrecisionName(Precisions precision) {
    switch (precision) {
    case Precisions::CentimeterOrInch: return Translate("Common", "PrecisionCentimeterOrInch");
    case Precisions::DecimeterOrFoot: return Translate("Common", "PrecisionDecimeterOrFoot");
    default: return Translate("Common", "PrecisionFull");
    }
}

// Rounds to the nearest step, with halves going away from zero, and returns the value unchanged at
// full precision. With a step of 0.01, 1.237 becomes trunc(1.242 / 0.01) = 124 steps, or 1.24.
// With a step of 0.3048, 1 becomes trunc(1.1524 / 0.3048) = 3 steps, or 0.9144.
float Object::RoundToPrecision(float value, Precisions precision) {
    const bool imperial = Core::Types::UnitSettings::Imperial;
    double step = 0;
    switch (precision) {
    case Precisions::CentimeterOrInch: step = imperial ? 0.0254 : 0.01; break;
    case Precisions::DecimeterOrFoot: step = imperial ? 0.3048 : 0.1; break;
    default: return value;
    }
    // The half step takes the sign of the value because trunc cuts towards zero. Thus -1.237
    // becomes -1.24, just as 1.237 becomes 1.24.
    const double halfStep = value >= 0 ? 0.5 * step : -0.5 * step;
    // Adding 0 turns the -0 of a small negative value into 0, which prints without a sign.
    return static_cast<float>(step * std::trunc((value + halfStep) / step) + 0.0);
}

// None of these assignments is recorded for undo, so a caller who may need the former values has
// to keep them.
void Object::CopyPropertiesFrom(const Object& source) {
    const WriteGuard guard(GetDocument());
    LabelText.Set(source.LabelText.Get(), WithoutUndo);
    Transformation.Set(source.Transformation.Get(), WithoutUndo);
    PlotTopTransformation.Set(source.PlotTopTransformation.Get(), WithoutUndo);
    PlotSectionTransformation.Set(source.PlotSectionTransformation.Get(), WithoutUndo);
    PlotFrontTransformation.Set(source.PlotFrontTransformation.Get(), WithoutUndo);
    CopyReferencesFrom(source);
    IncludeInScenes.Set(source.IncludeInScenes.Get(), WithoutUndo);
    Hidden.Set(source.Hidden.Get(), WithoutUndo);
    AffectsLight.Set(source.AffectsLight.Get(), WithoutUndo);
    Unit.Set(source.Unit.Get(), WithoutUndo);
    Note.Set(source.Note.Get(), WithoutUndo);
}

void Object::CopyReferencesFrom(const Object& source) {
    Project* project = GetProject();
    if (!project)
        return;

    // Within one project both objects can refer to the same layer and motion fixture, and the
    // motion matrices stay meaningful.
    if (source.GetProject() == project) {
        Layer.Set(source.Layer.Get(), WithoutUndo);
        MotionFixture.Set(source.MotionFixture.Get(), WithoutUndo);
        MotionTransformation.AssignMatrix(source.MotionTransformation.Get());
        LiveMotionTransformation.AssignMatrix(source.LiveMotionTransformation.Get());
    } else if (source.Layer) {
        // A layer of another project cannot be referred to, so one with the same identifier is
        // sought here, and the current drawing layer stands in if there is none. The motion
        // fixture and its matrices are left untouched, as is the layer when the source has none.
        Base::Layer* namesake = project->Layers.FindByIdentifier(source.Layer->GetIdentifier());
        Layer.Set(namesake ? namesake : project->CurrentDrawingLayer.Get(), WithoutUndo);
    }
}

void Object::CopyInstanceFrom(const Object& source, bool /*takeIdentity*/) {
    // The qualified call copies just the properties handled in this class, even if a derived class
    // overrides CopyPropertiesFrom.
    Object::CopyPropertiesFrom(source);
}

void Object::Dump(const String& source, std::uint16_t indent) const {
    static constexpr const char* KindNames[] = {"+ Camera", "+ Fixture", "+ Measure", "+ Registrant", "+ Static",
                                                "+ Symbol", "+ Truss",   "+ Wizard",  "+ Smoke",      "+ Report Item"};
    // The kind's value is the index into the names, so their order must follow ObjectKinds. Kinds
    // past the end are dumped without a name.
    const auto kind = static_cast<std::size_t>(m_objectKind);
    DumpLine(source, indent, kind < std::size(KindNames) ? KindNames[kind] : "");
}

void Object::Accept(ProjectVisitor& visitor) {
    if (visitor.Matches(*this))
        visitor.Visit(*this);
}

void Object::Attach(DocumentNode* parent, bool fromUndo) {
    // Motion updates are skipped while the object is detached, so the missed one is made up for
    // once the base class has attached it.
    Selectable::Attach(parent, fromUndo);
    // The carrier may have moved while the object was out of the project.
    if (MotionFixture)
        UpdateMotionTransformation();
}

// Derived changes come back through this method. The recursion ends because the appearance, plot
// appearance and shadow ids have no case in NotifyDerivedChanges.
void Object::NotifyChanged(PropertyId id, ChangeFlags flags) {
    // Does not ask whether the object is attached, unlike the steps below.
    if (id == AttachmentId)
        NotifyShapeChanged(flags);
    // The motion is brought up to date before the base class passes the change on, so listeners do
    // not meet the new fixture with the old motion.
    if (id == MotionFixtureId && IsAttached())
        UpdateMotionTransformation();
    Selectable::NotifyChanged(id, flags);
    if (IsAttached())
        NotifyDerivedChanges(id, flags);
}

void Object::NotifyDerivedChanges(PropertyId id, ChangeFlags flags) {
    switch (id) {
    case TransformationId: NotifyShapeChanged(flags); break;
    case LayerId:
    case PlotTopTransformationId:
    case PlotFrontTransformationId:
    case PlotSectionTransformationId: NotifyChanged(AppearanceChangedId, flags); break;
    // Hiding and affecting light each test the other flag, because their own has already changed.
    // Hiding an object that affects light raises a shadow change; hiding one that does not leaves
    // the shadows alone.
    case HiddenId:
        NotifyChanged(AppearanceChangedId, flags);
        if (AffectsLight.Get())
            NotifyChanged(ShadowCastingChangedId, flags);
        break;
    case AffectsLightId:
        if (!Hidden.Get())
            NotifyChanged(ShadowCastingChangedId, flags);
        break;
    case MotionTransformationId:
        if (CastsShadow())
            NotifyChanged(ShadowCastingChangedId, flags);
        break;
    case UnitId: NotifyChanged(PlotAppearanceChangedId, flags); break;
    }
}

void Object::NotifyShapeChanged(ChangeFlags flags) {
    NotifyChanged(AppearanceChangedId, flags);
    if (CastsShadow())
        NotifyChanged(ShadowCastingChangedId, flags);
}

void Object::OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    Selectable::OnReferencedNodeChanged(node, id, flags);
    if (!IsAttached())
        return;

    switch (id) {
    // The screen colour changes the general appearance, while the paper properties matter only to
    // plots.
    case Base::Layer::ScreenColorId: NotifyChanged(AppearanceChangedId, flags); break;
    case Base::Layer::PaperWeightId:
    case Base::Layer::PaperColorId:
    case Base::Layer::PaperSolidColorId:
    case Base::Layer::PaperTextColorId:
    case Base::Layer::PaperPriorityId: NotifyChanged(PlotAppearanceChangedId, flags); break;
    case MotionTransformationId:
    case CarrierMotionId:
        // The node must be the object's own motion fixture, since the id alone does not tell whose
        // motion changed.
        if (&node == MotionFixture.Get() && HasUsableCarrier())
            UpdateMotionTransformation();
        break;
    }
}

} // namespace Model::Base
