#pragma once

#include "Core/Types/Composite/Vector2f.h"
#include "Model/Base/Scene/Objects/Object.h"

namespace Model::Base {

/// The text label of a host object, which owns and stores it. It follows the host's layer and transformation, and has
/// plot adjustments of its own. In label space x runs along the text and y across it.
class Annotation : public Object {
public:
    static constexpr NodeKind Kind = 0x3B0000;
    static constexpr PropertyId HostId = 0x3B0001;

    // The room on each side of a text, as shares of the text height.
    static constexpr float HorizontalMargin = 0.23f;
    static constexpr float VerticalMargin = 0.11f;

    /// How far the ends of a rounded label are cut in, as a share of its height.
    static constexpr float RoundedEndLength = 0.4f;

    Object& GetHost() const { return m_host; }

    /// How far the label floats in front of its host, in metres.
    float GetLabelDistance() const { return m_labelDistance; }

    /// Whether a line leads from the host to the label.
    bool HasLeaderLine() const { return m_hasLeaderLine; }

    /// Lays label space into the plane of a plot view.
    static Matrix4f GetTurnIntoView(PlotDirections direction);

    // The width and the height of the box around a text.

    static Vector2f MeasureRectangularLabel(const TextMetrics& metrics, const String& text, float textHeight);
    static Vector2f MeasureRoundedLabel(const TextMetrics& metrics, const String& text, float textHeight);
    static Vector2f MeasureCircularLabel(const TextMetrics& metrics, const String& text, float textHeight);

    /// Where the label's origin lies in label space. `style` may be null.
    virtual Vector3f GetLabelOffset(const Plots::PlotStyle* /*style*/) const { return {}; }

    /// The rotation that turns the label with its host in a plot view.
    virtual Matrix4f GetLabelOrientation(PlotDirections direction) const;
    virtual Matrix4f GetOrientation(PlotDirections direction) const { return GetLabelOrientation(direction); }

    /// From label space to the world, in a plot view.
    Matrix4f GetLabelPlacement(PlotDirections direction, const Plots::PlotStyle* style) const;

    /// The bounds of the label's text boxes after `placement`, which ends in the query's matrix. The query is for a
    /// plot view and has metrics.
    virtual Box3f LayoutLabel(const ExtentQuery& query, const Matrix4f& placement) const = 0;

    // The three plot adjustments are all that is stored. One that an element lacks is taken from the host.

    void ReadPlotTransformations(StreamingContext& context, const BlockTree& element, const String& prefix);
    void WritePlotTransformations(StreamingContext& context, BlockTree& element, const String& prefix) const;
    void ReadPlotTransformationsStream(StreamReader& reader);
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const override;

    void Accept(ProjectVisitor& visitor) override;
    void GetOperationFlags(OperationsMask& mask) const override;

    /// Does nothing in the model, where the label follows its host.
    void Transform(TransformViews view, const Matrix4f& matrix, TransformModes mode, bool undoable) override;

    /// Keeps the offset of the host's adjustment.
    void ResetPlotTransformation(TransformViews view, bool undoable) override;

    /// Empty outside the plot views.
    Box3f GetExtent(const ExtentQuery& query) const override;

    void Attach(DocumentNode* parent, bool fromUndo) override;
    void OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;

protected:
    Annotation(Object& host, float labelDistance, bool hasLeaderLine);

    /// The layout of a label that is one text, centred on its origin. Empty without a text.
    static Box3f LayoutRectangularLabel(const ExtentQuery& query, const Matrix4f& placement, const String& text);

private:
    Object& m_host;
    const float m_labelDistance;
    const bool m_hasLeaderLine;
    DocumentNodeReferenceProperty<Object> m_hostReference{*this, HostId}; ///< Brings the host's changes.
};

} // namespace Model::Base
