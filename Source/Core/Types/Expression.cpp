/*
 * Turns typed text such as "2m 20cm" or "3*(4+1)" into a float in the base unit of a quantity.
 * Tokenizer splits the text into symbols and numbers with units, CheckUnits refuses units of
 * another quantity and stray closing parentheses, and EvaluateRange reckons the tokens on a stack
 * of Accumulators, one for each open group. Validate stops after the checks, so only
 * EvaluateQuantity finds divisions by zero and results out of range. An error found in one stage
 * keeps later ones from replacing it.
 */
#include "Core/Types/Expression.h"

#include "Core/Types/DecimalNumber.h"
#include "Core/Types/UnitSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Core::Types {

namespace {

using Error = Expression::Error;

// The spelling is matched exactly, so "Hz" is a unit and "hz" is not.
struct UnitWord {
    std::u16string_view Word;
    UnitKind Kind;
    double Factor; ///< To the base unit.
};

/// The first match wins, so a word stands before those that it starts with.
constexpr UnitWord UnitWords[] = {
    {u"mm", UnitKind::Length, 0.001},
    {u"cm", UnitKind::Length, 0.01},
    {u"dm", UnitKind::Length, 0.1},
    {u"m", UnitKind::Length, 1},
    {u"'", UnitKind::Length, MetresPerFoot},
    {u"\"", UnitKind::Length, MetresPerInch},
    {u"kgs", UnitKind::Weight, 1},
    {u"kg", UnitKind::Weight, 1},
    {u"gs", UnitKind::Weight, 0.001},
    {u"g", UnitKind::Weight, 0.001},
    {u"lbs", UnitKind::Weight, KilogramsPerPound},
    {u"lb", UnitKind::Weight, KilogramsPerPound},
    {u"kw", UnitKind::Power, 1000},
    {u"kva", UnitKind::Power, 1000},
    {u"w", UnitKind::Power, 1},
    {u"va", UnitKind::Power, 1},
    {u"s", UnitKind::Time, 1},
    {u"°", UnitKind::Angle, 1},
    {u"Hz", UnitKind::Frequency, 1},
    {u"%", UnitKind::Percentage, 0.01},
    {u"pt", UnitKind::Points, 1},
    {u"nit", UnitKind::Luminance, 1},
    {u"lm", UnitKind::LuminousFlux, 1},
    {u"EV", UnitKind::ExposureValue, 1},
    {u"K", UnitKind::ColorTemperature, 1},
};

/// An operator or a parenthesis, or else a number with its unit, if it has one.
struct Token {
    char16_t Symbol = 0;
    double Value = 0;
    // Points into the static UnitWords table, so it outlives the tokenizer and the text; null for
    // a bare number.
    const UnitWord* Unit = nullptr;

    bool IsNumber() const { return Symbol == 0; }
};

// Good for one run: Tokenize uses up the text and moves the token list out.
class Tokenizer {
public:
    explicit Tokenizer(std::u16string_view text) : m_rest(text) {}

    std::vector<Token> Tokenize(Error& error) {
        while (!m_rest.empty()) {
            // Each pass reads opening parentheses, one number, closing parentheses and at most one
            // operator.
            TakeSymbols(u"(", AnyNumber);
            // A minus sign stands in for the number here and is taken as a symbol below, which
            // lets "-(2+1)" and "2*-3" through. Each pass thus uses up some text or stops with an
            // error.
            if (!m_rest.starts_with(u'-') && !TakeNumber()) {
                error = Error::NumberExpected;
                break;
            }
            TakeSymbols(u")", AnyNumber);
            TakeSymbols(u"+-*/()%:", 1);
        }
        return std::move(m_tokens);
    }

private:
    static constexpr std::size_t AnyNumber = std::numeric_limits<std::size_t>::max();

    // For text that is all blanks the search gives npos, which the minimum turns into the whole
    // length.
    void SkipBlanks() { m_rest.remove_prefix(std::min(m_rest.find_first_not_of(u" \t"), m_rest.size())); }

    void TakeSymbols(std::u16string_view symbols, std::size_t most) {
        // Blanks go even when no symbol follows, so trailing ones leave the text empty and end the
        // loop in Tokenize.
        for (SkipBlanks(); most > 0 && m_rest.find_first_of(symbols) == 0; --most) {
            m_tokens.push_back({.Symbol = m_rest.front()});
            m_rest.remove_prefix(1);
            SkipBlanks();
        }
    }

    bool TakeNumber() {
        const std::optional<double> value = TakeDecimalNumber(m_rest);
        if (!value)
            return false;
        Token& number = m_tokens.emplace_back(Token{.Value = *value});
        // Allows "5 mm" as well as "5mm".
        SkipBlanks();
        const auto unit =
            std::ranges::find_if(UnitWords, [&](const auto& word) { return m_rest.starts_with(word.Word); });
        if (unit != std::end(UnitWords)) {
            number.Unit = unit;
            m_rest.remove_prefix(unit->Word.size());
        }
        return true;
    }

    std::u16string_view m_rest;
    std::vector<Token> m_tokens;
};

// Positions are typed in length units, but UnitWords has no entry of kind Position, so without
// this "2m" would be refused. The kinds stay apart in IsInRange, where only a position may be
// negative.
UnitKind DimensionOf(UnitKind kind) {
    return kind == UnitKind::Position ? UnitKind::Length : kind;
}

Error CheckUnits(std::span<const Token> tokens, UnitKind kind) {
    int depth = 0;
    for (const Token& token : tokens) {
        if (token.Unit && token.Unit->Kind != DimensionOf(kind))
            return Error::UnitNotAllowed;
        depth += (token.Symbol == u'(') - (token.Symbol == u')');
        // Guarantees that EvaluateRange never closes its outermost group. Groups left open are no
        // error, and ")(" fails although it balances.
        if (depth < 0)
            return Error::UnopenedParenthesis;
    }
    return Error::None;
}

// Starts by clearing the error. After a failure the tokens may be incomplete, so callers must look
// at the error first.
std::vector<Token> CheckedTokens(String text, UnitKind kind, Error& error) {
    error = Error::None;
    // TakeDecimalNumber reads only a point, so "3,5" becomes 3.5. The tokens keep no view of the
    // replaced text.
    std::vector<Token> tokens = Tokenizer(text.ReplaceCharacter(u',', u'.').View()).Tokenize(error);
    if (error == Error::None)
        error = CheckUnits(tokens, kind);
    return tokens;
}

/// The size, in the base unit, of what a number without a unit counts.
double DefaultUnit(UnitKind kind) {
    switch (DimensionOf(kind)) {
    case UnitKind::Length: return UnitSettings::Imperial ? MetresPerFoot : 1;
    case UnitKind::Weight: return UnitSettings::Imperial ? KilogramsPerPound : 1;
    // A bare "50" therefore means 0.5, the same as "50%".
    case UnitKind::Percentage: return 0.01;
    default: return 1;
    }
}

/// The running value of the whole text, or of one pair of parentheses.
class Accumulator {
public:
    double Value() const { return m_value; }

    void TakeOperator(char16_t symbol) {
        // A minus right after an operator is a sign: "2*-3" keeps the "*" and gives -6. At the
        // start nothing is awaited, so "-5" is 0 - 5.
        if (symbol == u'-' && m_awaitsOperand) {
            m_sign = -m_sign;
        } else {
            m_operator = symbol;
            m_sign = 1;
            m_awaitsOperand = true;
        }
    }

    void TakeOperand(double operand, Error& error) {
        operand *= m_sign;
        m_awaitsOperand = false;
        // Operators apply from left to right without precedence: "2+3*4" gives 20. What is not +,
        // - or * divides, so "16:9" gives about 1.78.
        if (m_operator == u'+')
            m_value += operand;
        else if (m_operator == u'-')
            m_value -= operand;
        else if (m_operator == u'*')
            m_value *= operand;
        else if (operand != 0)
            m_value /= operand;
        else
            error = Error::DivisionByZero;
    }

private:
    double m_value = 0;
    // The first operand is added to 0, and numbers side by side go on adding: "2m 20cm" is 2.2 m.
    char16_t m_operator = u'+';
    double m_sign = 1; ///< Stays in force with the operator, so that "2m+-1m 20cm" takes off 1.2 m.
    bool m_awaitsOperand = false;
};

/// Evaluates checked tokens with their units converted to `unit`. Groups that are never closed run to the end.
double EvaluateRange(std::span<const Token> tokens, double unit, Error& error) {
    std::vector<Accumulator> groups(1);
    const auto closeGroup = [&] {
        // Read before the pop, which destroys the group. The result then counts as a single
        // operand of the group around it.
        const double value = groups.back().Value();
        groups.pop_back();
        groups.back().TakeOperand(value, error);
    };
    for (const Token& token : tokens) {
        // Brings united numbers to the scale of the bare ones: in the percentage "25%+10", 0.25 /
        // 0.01 gives 25, the sum is 35, and the caller scales it to 0.35. A "%" after a
        // parenthesis matches no branch and is skipped.
        if (token.IsNumber())
            groups.back().TakeOperand(token.Unit ? token.Value * token.Unit->Factor / unit : token.Value, error);
        else if (token.Symbol == u'(')
            groups.emplace_back();
        else if (token.Symbol == u')')
            closeGroup();
        else if (token.Symbol != u'%')
            groups.back().TakeOperator(token.Symbol);
    }
    // Closes from the innermost outwards, so "2*(3+4" gives 14.
    while (groups.size() > 1)
        closeGroup();
    return groups.back().Value();
}

bool IsInRange(float value, UnitKind kind) {
    switch (kind) {
    case UnitKind::Number:
    case UnitKind::Position:
    case UnitKind::Angle:
    case UnitKind::ExposureValue: return true;
    case UnitKind::Ratio: return value > 0;
    default: return value >= 0;
    }
}

} // namespace

bool Expression::Validate(const String& text, UnitKind kind, Error& error) {
    if (text.IsNull())
        return false;
    // The tokens are dropped; only the error counts.
    CheckedTokens(text, kind, error);
    return error == Error::None;
}

float Expression::EvaluateQuantity(const String& text, UnitKind kind, Error& error) {
    // Must come before CheckedTokens, which would clear an earlier error. Calls that share one
    // error variable thus keep the first failure.
    if (error != Error::None || text.IsNull())
        return 0;
    const std::vector<Token> tokens = CheckedTokens(text, kind, error);
    if (error != Error::None)
        return 0;

    // Scaling each bare number would scale factors and divisors too, so the whole text is reckoned in their unit.
    const bool hasBareNumber = std::ranges::any_of(tokens, [](auto& token) { return token.IsNumber() && !token.Unit; });
    // The percentage "2*25" is 50 * 0.01 = 0.5; scaling each number would give 0.02 * 0.25 =
    // 0.005.
    const double unit = hasBareNumber ? DefaultUnit(kind) : 1;
    const double value = EvaluateRange(tokens, unit, error) * unit;

    // Tested as a double, because casting a value beyond float's range is undefined. Infinity and
    // NaN fail as well.
    const bool fits = std::abs(value) <= std::numeric_limits<float>::max();
    const float result = fits ? static_cast<float>(value) : 0;
    if (error == Error::None && (!fits || !IsInRange(result, kind)))
        error = Error::OutOfRange;
    // A value that IsInRange refuses is still returned: "-5" as a weight gives -5 along with
    // OutOfRange.
    return result;
}

// Lists single characters, not whole units: "mcd" covers mm, cm, dm and m. Evaluation does not
// consult these sets, so "2*3" evaluates for Points although "*" is not listed there.
String Expression::GetAllowedCharacters(UnitKind kind) {
    const String number = ".,-0123456789 \t\b";
    const String arithmetic = number + "+-*/()";
    switch (kind) {
    case UnitKind::Number: return arithmetic;
    case UnitKind::Length:
    case UnitKind::Position: return arithmetic + "mcd'\"";
    case UnitKind::Weight: return arithmetic + "kglbs";
    case UnitKind::Power: return arithmetic + "kwva";
    case UnitKind::Time: return arithmetic + "s";
    case UnitKind::Angle: return arithmetic + u"°";
    case UnitKind::Frequency: return arithmetic + "Hz";
    case UnitKind::Percentage: return arithmetic + "%";
    case UnitKind::Ratio: return number + ":";
    case UnitKind::Points: return number + "pt";
    case UnitKind::Luminance: return number + "nit";
    case UnitKind::LuminousFlux: return number + "lm";
    case UnitKind::ExposureValue: return number + "EV";
    case UnitKind::ColorTemperature: return number + "K";
    }
    return {};
}

} // namespace Core::Types
