/*
 * Composes and places the label of a truss. The text is put together from the truss's current
 * properties whenever it is asked for, so nothing here has to be refreshed when they change.
 * Layout takes that text and leaves the box to the base class, unless the plot style hides truss
 * labels.
 */
#include "Model/Base/Trusses/TrussAnnotation.h"

#include "Core/Types/UnitKind.h"
#include "Model/Base/Bodies/BodyModel.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Plots/PlotStyle.h"

namespace Model::Base {
namespace {

constexpr float TrussLabelDistance = 1.5f;

} // namespace

TrussAnnotation::TrussAnnotation(Truss& truss) : Annotation(truss, TrussLabelDistance, false), m_truss(truss) {}

String TrussAnnotation::GetText() const {
    String text = String::Empty + m_truss.Unit.Get();
    // The separator is left out while the text is empty, so a truss without a unit does not start
    // with a comma. Unit 12, annotation Mid, short name F34 and part P1 give "12, Mid, F34 P1".
    const auto append = [&](const char* separator, const String& item) {
        if (!text.IsEmpty())
            text += separator;
        text += item;
    };
    if (!m_truss.Annotation.Get().IsEmpty())
        append(", ", m_truss.Annotation.Get());
    if (m_truss.ShowType.Get())
        append(", ", m_truss.ShortName.Get() + " " + m_truss.Part.Get());
    if (m_truss.ShowDimensions.Get())
        append(", ", m_truss.GetSizeText());
    if (!m_truss.ShowTrimHeight.Get())
        return text;

    // The bounds are taken after the transformation, so a tilted piece shows the height of its
    // lowest point. Without valid bounds the height is left out.
    if (const Box3f bounds = m_truss.Body->GetTransformedBounds(m_truss.Transformation.Get()); bounds.Valid) {
        const float trimHeight = RoundToPrecision(bounds.Min.y, m_truss.TrimHeightPrecision.Get());
        append(" ", Format("@{0}", String::FromQuantity(trimHeight, Core::Types::UnitKind::Position)));
    }
    return text;
}

Vector3f TrussAnnotation::GetLabelOffset(const Plots::PlotStyle*) const {
    const BodyModel* model = m_truss.Body->GetModel();
    // A body without a model puts the anchor at the truss's origin.
    return model ? model->AssemblyCenter : Vector3f();
}

Box3f TrussAnnotation::LayoutLabel(const ExtentQuery& query, const Matrix4f& placement) const {
    // A null style hides nothing.
    if (query.Style && !query.Style->TrussAnnotations.Get())
        return {};
    return LayoutRectangularLabel(query, placement, GetText());
}

} // namespace Model::Base
