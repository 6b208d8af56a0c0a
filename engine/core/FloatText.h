#pragma once
// Floats as text that reads back to the same float, in plain decimals (no exponent) at every
// magnitude: the fewest digits after the point that do, and whole numbers exactly.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// "0.1", "250", "0.000001", "-3.5"; non-finite values give "inf", "-inf" or "nan".
std::string ShortestFixedText(float value);

/// The whole of `text` read as a decimal number ("12", "-0.5", "1e3", "inf"), by the C locale's
/// rules and without the leading blanks, plus sign or hexadecimal form the C reader would take;
/// nothing when any of it is not part of the number or the value is out of a double's range.
std::optional<double> ParseDecimalText(std::string_view text);

}  // namespace engine
