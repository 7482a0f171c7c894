/*
 * Builds the texts that name and measure a truss. For display, GetDescription joins the short
 * name, the translated type from GetTypeText and the formatted size from GetSizeText.
 * GetDimensionText builds a separate text from the type's number and from sizes without unit
 * formatting, so it does not depend on the translation. Both ways ask IsCurvedSection first and
 * IsAnglePiece later, since these decide whether length, angle or diameter describes the piece.
 */
#include "Core/Types/UnitKind.h"
#include "Model/Base/Trusses/Truss.h"
#include "Services/Translator.h"

#include <algorithm>
#include <cmath>

namespace Model::Base {
namespace {

struct TrussTypeName {
    TrussTypes Type;
    Phrase Name;
};

constexpr TrussTypeName TrussTypeNames[] = {
    {TrussTypes::BarSection, Phrase{"Truss", "TypeBarSection"}},
    {TrussTypes::LadderSection, Phrase{"Truss", "TypeLadderSection"}},
    {TrussTypes::TriangularSection, Phrase{"Truss", "TypeTriangularSection"}},
    {TrussTypes::Triangular2Way, Phrase{"Truss", "TypeTriangular2Way"}},
    {TrussTypes::Triangular3Way, Phrase{"Truss", "TypeTriangular3Way"}},
    {TrussTypes::Triangular4Way, Phrase{"Truss", "TypeTriangular4Way"}},
    {TrussTypes::Triangular2WayDown, Phrase{"Truss", "TypeTriangular2WayDown"}},
    {TrussTypes::Triangular3WayDown, Phrase{"Truss", "TypeTriangular3WayDown"}},
    {TrussTypes::Triangular3WayBox, Phrase{"Truss", "TypeTriangular3WayBox"}},
    {TrussTypes::Triangular3WayBoxDown, Phrase{"Truss", "TypeTriangular3WayBoxDown"}},
    {TrussTypes::Triangular4WayBox, Phrase{"Truss", "TypeTriangular4WayBox"}},
    {TrussTypes::TriangularAngle, Phrase{"Truss", "TypeTriangularAngle"}},
    {TrussTypes::FoldingSection, Phrase{"Truss", "TypeFoldingSection"}},
    {TrussTypes::Folding2Way, Phrase{"Truss", "TypeFolding2Way"}},
    {TrussTypes::Folding3Way, Phrase{"Truss", "TypeFolding3Way"}},
    {TrussTypes::Folding4Way, Phrase{"Truss", "TypeFolding4Way"}},
    {TrussTypes::RectangularSection, Phrase{"Truss", "TypeRectangularSection"}},
    {TrussTypes::Rectangular2Way, Phrase{"Truss", "TypeRectangular2Way"}},
    {TrussTypes::Rectangular3Way, Phrase{"Truss", "TypeRectangular3Way"}},
    {TrussTypes::Rectangular4Way, Phrase{"Truss", "TypeRectangular4Way"}},
    {TrussTypes::Rectangular3WayBox, Phrase{"Truss", "TypeRectangular3WayBox"}},
    {TrussTypes::Rectangular4WayBox, Phrase{"Truss", "TypeRectangular4WayBox"}},
    {TrussTypes::Rectangular5WayBox, Phrase{"Truss", "TypeRectangular5WayBox"}},
    {TrussTypes::Rectangular6WayBox, Phrase{"Truss", "TypeRectangular6WayBox"}},
    {TrussTypes::RectangularAngle, Phrase{"Truss", "TypeRectangularAngle"}},
    {TrussTypes::TowerSleeve, Phrase{"Truss", "TypeTowerSleeve"}},
};

constexpr int TypeKeyDigits = 5;
constexpr int SizeKeyDigits = 8;

// The type is only half of the test: IsCurvedSection also wants an angle other than zero.
// GetSizeText uses this alone to find the straight sections, once the curved ones are dealt with.
bool CanBeCurved(TrussTypes type) {
    using enum TrussTypes;
    return type == BarSection || type == LadderSection || type == TriangularSection || type == RectangularSection;
}

String ToSizeText(float value, Core::Types::UnitKind kind) {
    return String::FromQuantity(value, kind, true, true);
}

/// The whole units alone count, in thousandths.
String ToSizeKey(float value) {
    // Keeps the product below within 32 bits: 2000000 * 1000 is 2000000000, under the limit of
    // 2147483647. NaN has to be caught before the clamp, which would let it through to an
    // undefined cast.
    constexpr float Largest = 2000000;
    const float units = std::isnan(value) ? 0 : std::clamp(value, -Largest, Largest);
    // The cast comes before the multiplication and cuts towards zero, so 2.75 gives 2000 and not
    // 2750, and -2.75 gives -2000.
    return String::FromInt(static_cast<std::int32_t>(units) * 1000, SizeKeyDigits);
}

} // namespace

bool Truss::IsCurvedSection() const {
    return CanBeCurved(Type.Get()) && CircleAngle.Get() != 0;
}

bool Truss::IsAnglePiece() const {
    return Type.Get() == ModelTypes::TriangularAngle || Type.Get() == ModelTypes::RectangularAngle;
}

String Truss::GetTypeText(ModelTypes type) {
    // A type without a row in the table has an empty text, so a new enumerator needs a row and a
    // phrase of its own.
    const auto name = std::ranges::find(TrussTypeNames, type, &TrussTypeName::Type);
    return name != std::end(TrussTypeNames) ? Translate(name->Name) : String::Empty;
}

String Truss::GetSizeText() const {
    using Core::Types::UnitKind;
    // Must come before the next test, which holds for curved sections too and would give them a
    // length.
    if (IsCurvedSection())
        return Format("{0} / {1}", ToSizeText(CircleAngle.Get(), UnitKind::Angle),
                      ToSizeText(CircleDiameter.Get(), UnitKind::Length));
    // A folding section has a length but cannot be curved, which is why it is named here and not
    // in CanBeCurved.
    if (CanBeCurved(Type.Get()) || Type.Get() == ModelTypes::FoldingSection)
        return ToSizeText(SectionLength.Get(), UnitKind::Length);
    // The remaining types, such as the 3-way pieces, have no size text, and GetDescription then
    // leaves out the comma as well.
    return IsAnglePiece() ? ToSizeText(CircleAngle.Get(), UnitKind::Angle) : String::Empty;
}

String Truss::GetDescription() const {
    // Without a short name the full name stands alone, with no type, size or part.
    if (ShortName.Get().IsEmpty())
        return Name.Get();
    const String type = GetTypeText(Type.Get());
    const String size = GetSizeText();
    const String text =
        size.IsEmpty() ? Format("{0} {1}", ShortName.Get(), type) : Format("{0} {1}, {2}", ShortName.Get(), type, size);
    return Part.Get().IsEmpty() ? text : Format("{0} ({1})", text, Part.Get());
}

String Truss::GetDimensionText() const {
    const String name = String::Empty + ShortName.Get();
    // The enumerator's number becomes part of the text, so renumbering the types changes the texts
    // of existing trusses.
    const auto code = static_cast<std::int32_t>(Type.Get());
    // The letter tells which values follow: C has diameter then angle, the reverse of the order in
    // GetSizeText, B has an angle and A a length.
    if (IsCurvedSection())
        return Format("{0} {1} C {2} {3}", name, String::FromInt(code, TypeKeyDigits), ToSizeKey(CircleDiameter.Get()),
                      ToSizeKey(CircleAngle.Get()));
    if (IsAnglePiece())
        return Format("{0} {1} B {2}", name, String::FromInt(code, TypeKeyDigits), ToSizeKey(CircleAngle.Get()));
    // Takes in the pieces for which GetSizeText is empty too; their section length is written all
    // the same.
    return Format("{0} {1} A {2}", name, code, ToSizeKey(SectionLength.Get()));
}

} // namespace Model::Base
