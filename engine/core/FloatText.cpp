#include "engine/core/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// The fewest significant digits (1 to 9 always suffice for a float) that read back exactly,
// as "digits" and the decimal exponent of the first one.
void ShortestDigits(float value, std::string& digits, int& exponent) {
    char buffer[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value || precision == 9) {
            break;
        }
    }
    // buffer is "d.ddde+XX" (or "de+XX" for one digit), the sign already taken off.
    char* mark = buffer;
    for (; *mark != 'e'; ++mark) {
        if (*mark != '.') {
            digits += *mark;
        }
    }
    exponent = std::atoi(mark + 1);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
}

}  // namespace

std::string ShortestFixedText(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    std::string text = std::signbit(value) ? "-" : "";
    if (value == 0.0f) {
        return text + "0";
    }
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        // A whole number: every way of writing it takes as many characters, so the exact
        // value is the one (its digits past the shortest ones are not zeros in general).
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
        text += whole;
    } else {
        text += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return text;
}

std::optional<double> ParseDecimalText(std::string_view text) {
    if (text.empty() || text.find_first_of(" \t\n\v\f\r+xX") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string copy(text);  // the C reader needs the terminating zero
    char* stop = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size() || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
