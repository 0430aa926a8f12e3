/*
 * Turns doubles and 64-bit integers into ints that stop at the int limits, and numbers into text.
 * The floor, ceiling and truncation functions round first and then share one saturating cast,
 * while the integer functions clamp in 64 bits without passing through floating point. Both text
 * functions use one formatter and differ in the number of significant digits.
 */
#include "rules/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace lumera {
namespace {

constexpr double kIntMax = std::numeric_limits<int>::max();
constexpr double kIntMin = std::numeric_limits<int>::min();

// Casting a double outside the int range is undefined behaviour, so the limits are tested before
// the cast. NaN needs its own test first, because it fails both comparisons and would reach the
// cast.
int Saturate(double whole) {
    if (std::isnan(whole)) {
        return 0;
    }
    if (whole >= kIntMax) {
        return std::numeric_limits<int>::max();
    }
    if (whole <= kIntMin) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(whole);
}

std::string FormatGeneral(double value, int digits) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0) {
        return "0";
    }
    // The rounded significant digits and the decimal exponent after rounding.
    // std::to_chars ignores the locale, so the point is a point in every process locale.
    std::array<char, 64> buffer{};
    // Rounding happens here, before the layout is chosen, so the exponent already reflects a
    // carry: at 15 digits 999999999999999.9 becomes 1.00000000000000e+15 and ends as "1E+15".
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       std::fabs(value), std::chars_format::scientific, digits - 1);
    std::string text(buffer.data(), written.ptr);
    const auto e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string mantissa;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') {
            mantissa += text[i];
        }
    }
    while (mantissa.size() > 1 && mantissa.back() == '0') {
        mantissa.pop_back();
    }

    std::string out = value < 0 ? "-" : "";
    if (exponent <= -5 || exponent >= digits) {
        out += mantissa.substr(0, 1);
        if (mantissa.size() > 1) {
            out += "." + mantissa.substr(1);
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + exp;
    }
    if (exponent < 0) {
        return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    }
    // The exponent places the point: 1234.5 has digits 12345 and exponent 3, so four go before it.
    // With too few digits zeros fill up, so 1500, held as 15, gets two back.
    const auto integerDigits = static_cast<std::size_t>(exponent + 1);
    if (mantissa.size() <= integerDigits) {
        return out + mantissa + std::string(integerDigits - mantissa.size(), '0');
    }
    return out + mantissa.substr(0, integerDigits) + "." + mantissa.substr(integerDigits);
}

}  // namespace

int FloorToInt(double value) {
    return Saturate(std::floor(value));
}
int CeilToInt(double value) {
    return Saturate(std::ceil(value));
}
int TruncToInt(double value) {
    return Saturate(std::trunc(value));
}

int ClampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

int SaturatingAdd(int a, int b) {
    return ClampToInt(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(b));
}

std::string FormatFloat(float value) {
    return FormatGeneral(value, 7);
}
std::string FormatDouble(double value) {
    return FormatGeneral(value, 15);
}

}  // namespace lumera
