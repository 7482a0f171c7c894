/*
 * Measures, places and stores the text label of a host object. A label's placement is a product
 * applied from left to right: its offset, the turn into the view, its own plot adjustment, the
 * host's heading and the host's position. GetExtent lays the label out with that product, and
 * Transform solves it for the adjustment when a label is moved in world space. Attach copies the
 * host's layer and transformation and sets the reference through which later changes of the host
 * arrive.
 */
#include "Model/Base/Scene/Objects/Annotation.h"

#include "Core/Types/Angles.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Objects/TextMetrics.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"
#include "Model/Plots/PlotStyle.h"

#include <cmath>

namespace Model::Base {

namespace {

// The name is appended to the caller's prefix, so one element can hold the adjustments of several
// labels under different prefixes.
struct PlotKey {
    TransformViews View;
    const char* Name;
};

constexpr PlotKey PlotKeys[] = {
    {TransformViews::PlotTop, "PlotTopTransformation"},
    {TransformViews::PlotFront, "PlotFrontTransformation"},
    {TransformViews::PlotSection, "PlotSectionTransformation"},
};

// A text height of 1 gives 2 * 0.11 + 1 = 1.22.
float GetBoxHeight(float textHeight) {
    return 2 * Annotation::VerticalMargin * textHeight + textHeight;
}

/// From 0 to 2 pi. It is 0 whenever `opposite` is, so the label of a host turned by exactly half a turn stays upright.
float GetHeading(float opposite, float adjacent, float shift = 0) {
    // A negative angle is moved up by a full turn: opposite -1 and adjacent 0 give -pi/2, which
    // becomes 3/2 pi. When `opposite` is 0 the shift is dropped as well.
    const float angle = opposite == 0 ? 0 : std::atan2(opposite, adjacent) + shift;
    return angle < 0 ? angle + Core::Types::TwoPi : angle;
}

} // namespace

// The host is kept by reference and supplies the project, so it must outlive the label.
Annotation::Annotation(Object& host, float labelDistance, bool hasLeaderLine)
    : Object(ObjectKinds::Annotation, PlotAdjustable::Yes, host.GetProject(), Kind),
      m_host(host),
      m_labelDistance(labelDistance),
      m_hasLeaderLine(hasLeaderLine) {}

Box3f Annotation::LayoutRectangularLabel(const ExtentQuery& query, const Matrix4f& placement, const String& text) {
    if (text.IsEmpty())
        return {};
    // The style may be null, but the metrics are used unchecked below; GetExtent turns away
    // queries that have none.
    const float textHeight = query.Style ? query.Style->TextSize.Get() : Plots::PlotStyle::DefaultTextSize;
    const Vector2f size = MeasureRectangularLabel(*query.Metrics, text, textHeight);
    // Half the size is the upper corner, so a label 4 wide and 2 high spans (-2, -1, 0) to (2, 1,
    // 0) before the placement.
    const Vector3f corner(size.x / 2, size.y / 2, 0);
    return Box3f(-corner, corner).Transformed(placement);
}

Vector2f Annotation::MeasureRectangularLabel(const TextMetrics& metrics, const String& text, float textHeight) {
    // The metrics give the width for a text height of 1, hence the scaling. A width of 3 at height
    // 2 makes 2 * 0.23 * 2 + 3 * 2 = 6.92.
    return {2 * HorizontalMargin * textHeight + metrics.GetTextWidth(text) * textHeight, GetBoxHeight(textHeight)};
}

Vector2f Annotation::MeasureRoundedLabel(const TextMetrics& metrics, const String& text, float textHeight) {
    // The text reaches a little way into the ends.
    constexpr float RoomBesideText = 0.3f;
    const float height = GetBoxHeight(textHeight);
    const float aroundText = 2 * RoomBesideText * height + metrics.GetTextWidth(text) * textHeight;
    // The lower limit leaves room for both ends when the text is short. At text height 1 the box
    // is 1.22 high and at least 2 * 0.4 * 1.22 = 0.976 wide; a text width of 0.2 would need only
    // 0.932, while one of 1 needs 1.732 and sets the width itself.
    return {std::max(2 * RoundedEndLength * height, aroundText), height};
}

Vector2f Annotation::MeasureCircularLabel(const TextMetrics& metrics, const String& text, float textHeight) {
    // A text narrower than it is high is measured by its height: at text height 1, a width of 0.5
    // gives a diameter of 1.46 and a width of 3 gives 3.46.
    const float diameter =
        2 * HorizontalMargin * textHeight + std::max(textHeight, metrics.GetTextWidth(text) * textHeight);
    return {diameter, diameter};
}

// The top view takes the heading from the host's x axis, the other two from its y axis. Only the
// ratio of two components counts, so a uniformly scaled host gives the same heading.
Matrix4f Annotation::GetLabelOrientation(PlotDirections direction) const {
    const Vector3f along = m_host.Transformation.Get().GetAxis(0);
    const Vector3f up = m_host.Transformation.Get().GetAxis(1);
    switch (direction) {
    case PlotDirections::Top: return Matrix4f::RotationY(-GetHeading(along.z, along.x));
    case PlotDirections::Front: return Matrix4f::RotationZ(-GetHeading(up.x, up.y));
    // An upright host has its y axis at (0, 1, 0), for which atan2(1, 0) is pi/2. The shift takes
    // that away, leaving the label unturned.
    case PlotDirections::Side: return Matrix4f::RotationX(-GetHeading(up.y, up.z, -Core::Types::HalfPi));
    default: return Matrix4f::Identity();
    }
}

Matrix4f Annotation::GetTurnIntoView(PlotDirections direction) {
    using Core::Types::HalfPi;
    using Core::Types::Pi;
    switch (direction) {
    case PlotDirections::Top: return Matrix4f::RotationX(HalfPi);
    case PlotDirections::Side: return Matrix4f::RotationY(HalfPi) * Matrix4f::RotationX(Pi);
    default: return Matrix4f::RotationX(Pi);
    }
}

Matrix4f Annotation::GetLabelPlacement(PlotDirections direction, const Plots::PlotStyle* style) const {
    Matrix4f placement = Matrix4f::Translation(GetLabelOffset(style)) * GetTurnIntoView(direction);
    // The adjustment is applied before the heading and the host's position, so it is relative to
    // the host: when the host turns or moves, an adjusted label goes along. Views without an
    // adjustment skip this step.
    if (const auto* adjustment = FindPlotTransformation(ToTransformView(direction)))
        placement *= adjustment->Get();
    return placement * GetLabelOrientation(direction) * Matrix4f::Translation(m_host.GetPosition());
}

Box3f Annotation::GetExtent(const ExtentQuery& query) const {
    // These tests establish what LayoutLabel may rely on, a plot view and metrics that are not
    // null. The style can still be null there.
    if (query.Space != ModelSpaces::Plot || !IsStandard(query.Direction) || !query.Metrics)
        return {};
    return LayoutLabel(query, GetLabelPlacement(query.Direction, query.Style) * query.Matrix);
}

void Annotation::Transform(TransformViews view, const Matrix4f& matrix, TransformModes mode, bool undoable) {
    auto* adjustment = FindPlotTransformation(view);
    if (!adjustment)
        return;
    if (mode != TransformModes::World)
        return Object::Transform(view, matrix, mode, undoable);

    // The adjustment A sits in front of the orientation O and the translation P, so a world matrix
    // M cannot simply be appended to it. The new adjustment has to satisfy A' * O * P = A * O * P
    // * M, which gives A' = A * O * P * M * P^-1 * O^-1. With an unturned host, a shift by (1, 0,
    // 0) is then appended unchanged, wherever the host stands.
    const Matrix4f orientation = GetLabelOrientation(ToPlotDirection(view));
    // If the orientation cannot be inverted, the adjustment is left as it is.
    if (Matrix4f inverse = orientation; inverse.Invert()) {
        const Vector3f position = GetPosition();
        adjustment->Set(adjustment->Get() * orientation * Matrix4f::Translation(position) * matrix *
                            Matrix4f::Translation(-position) * inverse,
                        undoable);
    }
}

void Annotation::ResetPlotTransformation(TransformViews view, bool undoable) {
    if (auto* adjustment = FindPlotTransformation(view)) {
        Matrix4f offset = m_host.FindPlotTransformation(view)->Get();
        offset.ClearRotation();
        adjustment->Set(offset, undoable);
    }
}

void Annotation::GetOperationFlags(OperationsMask& mask) const {
    // Object judges a copy of the mask, and only three of its answers are taken over. Merging
    // everything would also offer a label operations such as cloning or deleting, which Object
    // supports.
    OperationsMask asObject = mask;
    Object::GetOperationFlags(asObject);
    for (const auto operation : {EditOperations::Move, EditOperations::Rotate, EditOperations::ClearPlotAdjustments})
        mask.Merge(asObject, operation);

    mask.Support(EditOperations::Properties);
    // Object compares the adjustment with the identity, but a label starts out with its host's. An
    // identity adjustment under a shifted host therefore counts as adjusted too.
    const auto* adjustment = FindPlotTransformation(mask.View);
    if (adjustment && !HaveSameBytes(adjustment->Get(), m_host.FindPlotTransformation(mask.View)->Get()))
        mask.Support(EditOperations::ClearPlotAdjustments);
}

void Annotation::ReadPlotTransformations(StreamingContext& context, const BlockTree& element, const String& prefix) {
    for (const auto& [view, name] : PlotKeys) {
        DocumentProperty<Matrix4f>& adjustment = *FindPlotTransformation(view);
        // The host's own adjustments must have been read by now, or a label without stored ones
        // would take over the values the host had before loading.
        if (!adjustment.Load(context, element, prefix + name))
            adjustment.Store(m_host.FindPlotTransformation(view)->Get());
    }
}

void Annotation::WritePlotTransformations(StreamingContext& context, BlockTree& element, const String& prefix) const {
    for (const auto& [view, name] : PlotKeys)
        FindPlotTransformation(view)->Save(context, element, prefix + name);
}

void Annotation::ReadPlotTransformationsStream(StreamReader& reader) {
    // The stream has no keys and no fallback to the host, so the order must match WriteStream
    // exactly.
    LoadAll(reader, PlotTopTransformation, PlotFrontTransformation, PlotSectionTransformation);
}

void Annotation::WriteStream(ProjectSerializationContext&, StreamWriter& writer) const {
    SaveAll(writer, PlotTopTransformation, PlotFrontTransformation, PlotSectionTransformation);
}

void Annotation::Accept(ProjectVisitor& visitor) {
    if (visitor.Matches(*this))
        visitor.Visit(*this);
}

void Annotation::Attach(DocumentNode* parent, bool fromUndo) {
    Object::Attach(parent, fromUndo);
    // The reference reports only later changes, so the current layer and transformation are copied
    // right after it is set. They derive from the host and need no undo step of their own.
    m_hostReference.Set(&m_host, WithoutUndo);
    Layer.Set(m_host.Layer.Get(), WithoutUndo);
    Transformation.Set(m_host.Transformation.Get(), WithoutUndo);
}

void Annotation::OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    // Changes of the label's layer and motion fixture arrive here too, so the node is tested as
    // well as the id. Otherwise another node's transformation could be mistaken for the host's.
    if (&node == &m_host && id == LayerId)
        Layer.Set(m_host.Layer.Get(), WithoutUndo);
    if (&node == &m_host && id == TransformationId)
        Transformation.Set(m_host.Transformation.Get(), WithoutUndo);
    Object::OnReferencedNodeChanged(node, id, flags);
}

} // namespace Model::Base
