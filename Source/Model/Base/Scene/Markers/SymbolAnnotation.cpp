/*
 * Composes the label of a symbol and computes where it goes. GetText joins the unit, the
 * annotation text and the coordinates, and LayoutLabel measures the result with the query's
 * metrics. Everything is read from the symbol at each call, so no text is cached that could go
 * stale.
 */
#include "Model/Base/Scene/Markers/SymbolAnnotation.h"

#include "Core/Types/UnitKind.h"
#include "Model/Base/Scene/Markers/Symbol.h"
#include "Model/Plots/PlotStyle.h"

namespace Model::Base {

namespace {

constexpr float SymbolLabelDistance = 1.5f;

} // namespace

SymbolAnnotation::SymbolAnnotation(Symbol& symbol) : Annotation(symbol, SymbolLabelDistance, false), m_symbol(symbol) {}

String SymbolAnnotation::GetText() const {
    String text = String::Empty;
    // Skips empty parts, and puts the separator in only once there is text before it. Without a
    // unit the label thus begins with the annotation text and not with a comma.
    const auto append = [&](const String& separator, const String& part) {
        if (!part.IsEmpty())
            text = text.IsEmpty() ? part : text + separator + part;
    };

    // With no plot symbol there is nothing that could draw the unit, so the label shows it then
    // too.
    if (const auto& drawing = m_symbol.PlotSymbol.Get(); !drawing || !drawing->FixtureShowInstrumentNumber)
        append({}, m_symbol.Unit.Get());
    append(", ", m_symbol.AnnotationText.Get());
    if (m_symbol.ShowCoordinate.Get())
        append(" ", GetCoordinateText());
    return text;
}

String SymbolAnnotation::GetCoordinateText() const {
    const auto print = [&](float metres) {
        return String::FromQuantity(RoundToPrecision(metres, m_symbol.CoordinatePrecision.Get()),
                                    Core::Types::UnitKind::Position);
    };
    const Vector3f position = m_symbol.GetPosition();
    return Format("X@{0} Y@{1} Z@{2}", print(position.x), print(position.y), print(position.z));
}

Vector3f SymbolAnnotation::GetLabelOffset(const Plots::PlotStyle* style) const {
    const auto& drawing = m_symbol.PlotSymbol.Get();
    // The offset grows with the drawing: an upper bound of 0.4 at symbol scale 2 and style scale
    // 1.5 gives 1.2.
    return {0, drawing ? drawing->Bounds.Max.y * m_symbol.GetScale(style) : 0, 0};
}

Box3f SymbolAnnotation::LayoutLabel(const ExtentQuery& query, const Matrix4f& placement) const {
    if (query.Style && !query.Style->SymbolAnnotations.Get())
        return {};
    const String text = GetText();
    if (text.IsEmpty())
        return {};

    const float textSize = query.Style ? query.Style->TextSize.Get() : Plots::PlotStyle::DefaultTextSize;
    const Vector2f size = MeasureRectangularLabel(*query.Metrics, text, textSize);
    // The box begins one text height away from the origin. A text size of 0.2 and a label of 1 by
    // 0.5 give x from -0.5 to 0.5 and y from 0.2 to 0.7.
    return Box3f({-size.x / 2, textSize, 0}, {size.x / 2, textSize + size.y, 0}).Transformed(placement);
}

} // namespace Model::Base
