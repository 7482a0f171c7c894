/*
 * Checks both directions between numbers and text with units: an expression is evaluated to a
 * value in the base unit of its kind, and a value is written with as many decimals or parts as it
 * needs. Tables of cases hold the input and the expected outcome. The unit system is a global
 * setting that both directions read, so the loops that depend on it set it for each case and the
 * fixture puts it back.
 */
#include "Core/Types/Expression.h"
#include "Core/Types/UnitSettings.h"

#include <gtest/gtest.h>

namespace Core::Types {
namespace {

class Quantities : public testing::Test {
protected:
    using enum UnitKind;
    using enum Expression::Error;

    // Bits that a case combines in its own Options field; Alternative | Compound is 2 + 4 = 6.
    enum Options { Imperial = 1, Alternative = 2, Compound = 4 };

    // Runs after a failed test too. The settings are static, so the comma that the last test sets
    // would otherwise carry over into whatever runs next.
    ~Quantities() override {
        UnitSettings::Imperial = false;
        UnitSettings::DecimalSeparator = u'.';
    }
};

TEST_F(Quantities, AreEvaluatedFromLeftToRight) {
    struct Case {
        String Text;
        UnitKind Kind;
        float Value;
        int Options = 0;
    };
    // Operators have no precedence: 1+2*3 is 3*3 = 9. Neighbouring parts without an operator share
    // the sign of the first, so 2m+-1m 20cm is 2 - 1.2 = 0.8. A bare number takes the default
    // unit, which makes an imperial 10/2 five feet, but after a unit it is a plain factor, as in
    // 1m*2. A missing closing parenthesis is accepted, even 100000 of them, so deep nesting must
    // not use up the stack.
    const Case cases[] = {
        {"", Number, 0},
        {"1+2*3", Number, 9},
        {"2*((1+2)+3)", Number, 12},
        {"2*(1+2", Number, 6},
        {"2*-3", Number, -6},
        {"2--(1+2)", Number, 5},
        {"-6/-3-1", Number, 1},
        {"1,5", Length, 1.5f},
        {"1m 20cm", Length, 1.2f},
        {"5' 3\"", Length, 1.6002f},
        {"-1m 256mm", Position, -1.256f},
        {"2m+-1m 20cm", Position, 0.8f},
        {"10/2", Length, 1.524f, Imperial},
        {"1m*2", Length, 2, Imperial},
        {"5 6\"", Length, 1.6764f, Imperial},
        {"10", Weight, 4.54f, Imperial},
        {"2kgs 250g", Weight, 2.25f},
        {"120kw/2", Power, 60000},
        {"50%", Percentage, 0.5f},
        {"50*2", Percentage, 1},
        {"1:4", Ratio, 0.25f},
        {"+1EV", ExposureValue, 1},
        {u"-90°", Angle, -90},
        {String(std::u16string(100000, u'(')) + "7", Number, 7},
    };
    for (const Case& expected : cases) {
        UnitSettings::Imperial = expected.Options & Imperial;
        Expression::Error error = None;
        EXPECT_FLOAT_EQ(Expression::EvaluateQuantity(expected.Text, expected.Kind, error), expected.Value)
            << expected.Text;
        EXPECT_EQ(error, None) << expected.Text;
    }
}

TEST_F(Quantities, SayWhyTheyCannotBeEvaluated) {
    // The allowed range depends on the kind: -1 is refused as a length, though a position may be
    // negative, and empty text is 0 as a number but no ratio. 1e300 does not fit into a float.
    const std::tuple<String, UnitKind, Expression::Error> cases[] = {
        {"2kW", Power, NumberExpected},  {"inf", Number, NumberExpected},    {"nan", Number, NumberExpected},
        {"1m", Weight, UnitNotAllowed},  {"1%", Number, UnitNotAllowed},     {"(1)))", Number, UnopenedParenthesis},
        {"1/0", Number, DivisionByZero}, {"1/(2-2)", Ratio, DivisionByZero}, {"-1", Length, OutOfRange},
        {"", Ratio, OutOfRange},         {"1e300", Number, OutOfRange},
    };
    for (const auto& [text, kind, expected] : cases) {
        Expression::Error error = None;
        Expression::EvaluateQuantity(text, kind, error);
        EXPECT_EQ(error, expected) << text;
        EXPECT_EQ(Expression::EvaluateQuantity("1", kind, error), 0) << "An earlier error stands.";
        // Validate accepts text that is well formed even if its value cannot be used: 1/0 passes,
        // (1))) does not.
        EXPECT_EQ(Expression::Validate(text, kind, error), expected == DivisionByZero || expected == OutOfRange)
            << text;
    }
}

TEST_F(Quantities, AreShownWithTheDecimalsThatTheyNeed) {
    struct Case {
        float Value;
        UnitKind Kind;
        String Text;
        int Options = 0;
    };
    // Rounding comes before the split into parts: 1.9998 m is 2000 mm when rounded, hence 2m 0mm
    // and not 1m 1000mm. A ratio below 1 is written as its reciprocal, 0.25 as 1:4. A ratio of 0
    // and an unknown kind give null.
    const Case cases[] = {
        {2, Length, "2m"},
        {-0.0f, Position, "0m"},
        {2.5f, Length, "2.5m"},
        {2.25f, Length, "2.25m"},
        {2.256f, Length, "2.256m"},
        {-1.256f, Position, "-1m 256mm", Compound},
        {1.9998f, Length, "2m 0mm", Compound},
        {0.256f, Length, "256mm", Compound},
        {0.2565f, Length, "256.5mm", Compound},
        {0.3048f, Length, "0.305m (1')", Alternative},
        {1.6002f, Length, "1m 600mm (5' 3\")", Alternative | Compound},
        {1.6002f, Length, "5.25'", Imperial | Alternative},
        {0.60956f, Length, "2'", Imperial},
        {-0.0381f, Position, "-1.5\"", Imperial | Compound},
        {1, Length, "3' 3.4\" (1m)", Imperial | Alternative | Compound},
        {500, Power, "500W"},
        {2000, Power, "2kW"},
        {2500, Power, "2.5KW"},
        {2250, Power, "2kW 250W"},
        {2.25f, Weight, "2kg 250g (5.0lbs)", Alternative},
        {2.25f, Weight, "5.0lbs", Imperial | Alternative},
        {0.5f, Percentage, "50%"},
        {0.125f, Percentage, "12.5%"},
        {0.25f, Ratio, "1:4"},
        {1, Ratio, "1:1"},
        {2.5f, Ratio, "2.50:1"},
        {0, Ratio, nullptr},
        {1, ExposureValue, "+1EV"},
        {0, ExposureValue, "0EV"},
        {-1.5f, ExposureValue, "-1.50EV"},
        {0.5f, Time, "0.500s"},
        {22.5f, Angle, u"22.5°"},
        {1, static_cast<UnitKind>(15), nullptr},
    };
    for (const auto& [value, kind, text, options] : cases) {
        UnitSettings::Imperial = options & Imperial;
        EXPECT_EQ(String::FromQuantity(value, kind, options & Alternative, options & Compound), text);
    }

    UnitSettings::DecimalSeparator = u',';
    EXPECT_EQ(String::FromQuantity(2.5f, Length), "2,5m");
}

} // namespace
} // namespace Core::Types
