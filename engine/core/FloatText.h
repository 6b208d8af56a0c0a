#pragma once
// Floats as text that reads back to the same float, in plain decimals (no exponent) at every
// magnitude: the fewest digits after the point that do, and whole numbers exactly.
#include <string>

namespace engine {

/// "0.1", "250", "0.000001", "-3.5"; non-finite values give "inf", "-inf" or "nan".
std::string ShortestFixedText(float value);

}  // namespace engine
