#include "Core/Types/DecimalNumber.h"

#include "Core/Types/Characters.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace Core::Types {

std::optional<double> TakeDecimalNumber(std::u16string_view& text) {
    std::u16string_view rest = text.substr(std::min(text.find_first_not_of(WhiteSpace), text.size()));
    // `from_chars` refuses a plus sign.
    if (rest.starts_with(u'+') && !rest.starts_with(u"+-"))
        rest.remove_prefix(1);

    // With no other letters to see, it cannot read "inf" or "nan".
    const std::u16string_view candidate = rest.substr(0, rest.find_first_not_of(u"0123456789.eE+-"));
    const std::string narrow(candidate.begin(), candidate.end());
    double value = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    if (error != std::errc())
        return std::nullopt;
    text = rest.substr(end - narrow.data());
    return value;
}

} // namespace Core::Types
