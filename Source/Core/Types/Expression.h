#pragma once

#include "Core/Types/String.h"
#include "Core/Types/UnitKind.h"

namespace Core::Types {

/// What the user may type into a numeric field: "1m 20cm", "5' 3\"", "2*(1,5+0.25)".
///
/// There is no precedence, so "1+2*3" is 9. An operator stays in force until the next, which starts as "+": that makes
/// "1m 20cm" a sum and "-1m 20cm" its negative.
class Expression {
public:
    enum class Error : std::uint32_t {
        None = 0,
        DivisionByZero = 2,
        OutOfRange = 3, ///< Below what the kind allows, or too large for a float.
        NumberExpected = 4,
        UnitNotAllowed = 5,
        UnopenedParenthesis = 6,
    };

    /// Checks the form and the units and evaluates nothing, so "1/0" passes. A null text fails with no error.
    static bool Validate(const String& text, UnitKind kind, Error& error);

    /// The value in the base unit of `kind`, which is usable when `error` is still `None`. A number without a unit is
    /// in the user's unit: feet and pounds when those are on, per cent for a percentage. Gives 0 at once when `error`
    /// is already set, so several fields can be read before one test.
    static float EvaluateQuantity(const String& text, UnitKind kind, Error& error);

    /// The keystrokes that a field of this kind accepts; null for an unknown kind.
    static String GetAllowedCharacters(UnitKind kind);
};

} // namespace Core::Types
