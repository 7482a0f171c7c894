#pragma once

#include <optional>
#include <string_view>

namespace Core::Types {

/// Takes a number such as "-1.5e3" off the front of `text`, with any white space before it. The separator is a point
/// in every locale. Gives nothing, and leaves `text` alone, when it does not start with a finite number.
std::optional<double> TakeDecimalNumber(std::u16string_view& text);

} // namespace Core::Types
