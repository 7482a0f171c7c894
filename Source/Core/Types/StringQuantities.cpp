/*
 * Turns a value in its base unit into the text a user reads. `QuantityText` picks a formatter by
 * kind, and the formatters for weight and length also consult `UnitSettings::Imperial`. They try
 * the shortest form first and move on to decimals or a second, smaller unit when the value needs
 * it. They all write a point as decimal separator, which `FromQuantity` replaces at the very end.
 */
#include "Core/Types/String.h"

#include "Core/Types/FuzzyRemainder.h"
#include "Core/Types/UnitKind.h"
#include "Core/Types/UnitSettings.h"

#include <cmath>

namespace Core::Types {

namespace {

constexpr double DisplayTolerance = 0.00005;

bool IsMultipleOf(double value, double step) {
    return FuzzyRemainder(value, step, DisplayTolerance) == 0;
}

/// Toward zero, but 2.99996 counts as 3.
double WholePart(double value) {
    return std::trunc(value + std::copysign(DisplayTolerance, value));
}

/// Never "-0", which adding 0 turns into 0.
String Whole(double value) {
    return String::FromFloat(WholePart(value) + 0.0, 0);
}

// Narrows to float first, so the digits are those of the nearest float.
String Fixed(double value, int decimals) {
    return String::FromFloat(static_cast<float>(value) + 0.0f, decimals);
}

// A whole number gets no decimals, any other the full count: 3 gives "3", but 2.5 with two
// decimals gives "2.50".
String WithDecimalsIfNeeded(double value, int decimals) {
    return Fixed(value, std::fmod(value, 1) != 0 ? decimals : 0);
}

/// A unit and its thousandth, as in "2kg 250g". Thousandths that round to 1000 carry.
String WithThousandths(const String& pattern, double value) {
    const double whole = WholePart(value);
    // `abs` keeps a minus sign out of the second number, and also covers a value just below the
    // whole number it was counted as.
    const double thousandths = std::abs(value - whole) * 1000;
    // From 999.5 on, `Fixed` would print "1000". 1.9996 kg therefore gives "2kg 0g".
    if (thousandths >= 999.5)
        return Format(pattern, Whole(std::round(value)), 0);
    return Format(pattern, Whole(whole), Fixed(thousandths, 0));
}

String WithAlternative(const String& text, const String& alternative) {
    return Format("{0} ({1})", text, alternative);
}

String RatioText(float ratio) {
    // Written as a negation so that NaN gives an empty result too.
    if (!(ratio > 0))
        return {};
    // The larger side is put over 1, so 0.5 reads "1:2" and 1.5 reads "1.50:1".
    const float term = ratio < 1 ? 1 / ratio : ratio;
    const int decimals = FuzzyRemainder(term, 1, 0.0099f) == 0 ? 0 : 2;
    return Format(ratio < 1 ? "1:{0}" : "{0}:1", Fixed(term, decimals));
}

String PowerText(double watts) {
    const double kilowatts = watts / 1000;
    // Negative values also end here and stay in watts. Above this, 2000 gives "2kW" and 1234 gives
    // "1kW 234W".
    if (kilowatts < 1)
        return Format("{0}W", Fixed(watts, 0));
    if (kilowatts == WholePart(kilowatts))
        return Format("{0}kW", Whole(kilowatts));
    if (IsMultipleOf(kilowatts, 0.1))
        return Format("{1}KW", Fixed(kilowatts, 1));
    return WithThousandths("{0}kW {1}W", kilowatts);
}

String PoundsText(double kilograms) {
    const double pounds = kilograms / KilogramsPerPound;
    return Format("{0}lbs", pounds == WholePart(pounds) ? Whole(pounds) : Fixed(pounds, 1));
}

String KilogramsText(double kilograms) {
    if (kilograms == WholePart(kilograms))
        return Format("{0}kg", Whole(kilograms));
    if (IsMultipleOf(kilograms, 0.1))
        return Format("{0}kg", Fixed(kilograms, 1));
    return WithThousandths("{0}kg {1}g", kilograms);
}

// The alternative is added to metric text only; with imperial units the pounds stand alone.
String WeightText(double kilograms, bool showAlternative) {
    if (UnitSettings::Imperial)
        return PoundsText(kilograms);
    const String metric = KilogramsText(kilograms);
    return showAlternative ? WithAlternative(metric, PoundsText(kilograms)) : metric;
}

String MetricLengthText(double metres, bool compound) {
    if (metres == WholePart(metres))
        return Format("{0}m", Whole(metres));
    if (IsMultipleOf(metres, 0.1))
        return Format("{0}m", Fixed(metres, 1));
    if (IsMultipleOf(metres, 0.01))
        return Format("{0}m", Fixed(metres, 2));
    if (!compound)
        return Format("{0}m", Fixed(metres, 3));
    if (WholePart(metres) != 0)
        return WithThousandths("{0}m {1}mm", metres);

    const double millimetres = metres * 1000;
    // Absorbs float error: 0.015 is stored as roughly 14.9999997 mm and still shows as "15mm".
    const bool isWhole = std::abs(millimetres - WholePart(millimetres)) < 0.01;
    return Format("{0}mm", isWhole ? Whole(millimetres) : Fixed(millimetres, 1));
}

String ImperialLengthText(double metres, bool compound) {
    const double feet = metres / MetresPerFoot;
    // What is left after whole feet. 1.7526 m is 5.75 feet with 0.2286 m left, or 9 inches, which
    // gives 5' 9" when compound and 5.75' otherwise.
    const double inches = FuzzyRemainder(metres, MetresPerFoot, DisplayTolerance) / MetresPerInch;
    if (inches == 0)
        return Format("{0}'", Whole(std::round(feet)));
    if (!compound)
        return Format("{0}'", Fixed(feet, 2));

    const int decimals = IsMultipleOf(inches, 1) ? 0 : 1;
    if (WholePart(feet) == 0)
        return Format("{0}\"", Fixed(inches, decimals));
    // The feet carry the sign here, so the inches drop theirs; below one foot the inches keep it.
    return Format("{0}' {1}\"", Whole(feet), Fixed(std::abs(inches), decimals));
}

/// The other system is shown when the length seems to have been typed in it.
String LengthText(double metres, bool showAlternative, bool compound) {
    const bool imperial = UnitSettings::Imperial;
    // 0 is a multiple of everything, so it is excluded to keep a metric "0m" without an
    // alternative. 0.0254 m does qualify and reads 25.4mm (1") in compound form.
    const bool inchExact = metres != 0 && IsMultipleOf(metres, MetresPerInch / 10);
    const auto text = [&](bool inFeet) { return (inFeet ? ImperialLengthText : MetricLengthText)(metres, compound); };
    return showAlternative && inchExact != imperial ? WithAlternative(text(imperial), text(!imperial)) : text(imperial);
}

String QuantityText(float value, UnitKind kind, bool showAlternative, bool compound) {
    switch (kind) {
    case UnitKind::Number: return WithDecimalsIfNeeded(value, 2);
    case UnitKind::Length:
    case UnitKind::Position: return LengthText(value, showAlternative, compound);
    case UnitKind::Weight: return WeightText(value, showAlternative);
    case UnitKind::Power: return PowerText(value);
    case UnitKind::Time: return Format("{0}s", WithDecimalsIfNeeded(value, 3));
    // The pattern is UTF-16 because the `char` constructor of `String` widens byte by byte and
    // would not decode a degree sign in UTF-8.
    case UnitKind::Angle: return Format(u"{0}°", WithDecimalsIfNeeded(value, 1));
    case UnitKind::Frequency: return Format("{0}Hz", WithDecimalsIfNeeded(value, 1));
    // The test is on the fraction, where 0.01 is one percent: 0.12 gives "12%" and 0.125 gives
    // "12.5%".
    case UnitKind::Percentage: return Format("{0}%", Fixed(value * 100.0, IsMultipleOf(value, 0.01) ? 0 : 1));
    case UnitKind::Ratio: return RatioText(value);
    case UnitKind::Points: return Format("{0}pt", WithDecimalsIfNeeded(value, 2));
    case UnitKind::Luminance: return Format("{0}nit", WithDecimalsIfNeeded(value, 2));
    case UnitKind::LuminousFlux: return Format("{0}lm", WithDecimalsIfNeeded(value, 2));
    case UnitKind::ExposureValue: return Format("{0}{1}EV", value > 0 ? "+" : "", WithDecimalsIfNeeded(value, 2));
    case UnitKind::ColorTemperature: return Format("{0}K", WithDecimalsIfNeeded(value, 1));
    }
    return {};
}

} // namespace

// Replacing every point is possible because no pattern above contains one besides the decimal
// points of its numbers.
String String::FromQuantity(float value, UnitKind kind, bool showAlternative, bool compound) {
    return QuantityText(value, kind, showAlternative, compound).ReplaceCharacter(u'.', UnitSettings::DecimalSeparator);
}

} // namespace Core::Types
