#pragma once
// Whole-number conversions that stop at the 32-bit limits instead of wrapping, and the general
// number form in which numbers travel in forms and show in texts.

#include <cstdint>
#include <string>

namespace lumera {

// Rounded down, up, or toward zero; beyond the 32-bit range the nearest limit; NaN gives 0.
int FloorToInt(double value);
int CeilToInt(double value);
int TruncToInt(double value);

int ClampToInt(std::int64_t value);
int SaturatingAdd(int a, int b);

// The general form: 7 significant digits for a float, 15 for a double, trailing zeros dropped,
// exponent notation ("1.234568E+07", "1.5E-07") only when the exponent is -5 or less or at least
// the digit count; zero without a sign, and "NaN", "Infinity" or "-Infinity" for what is not a
// finite number (the service's forms write 0 for those, net/form_values.h).
std::string FormatFloat(float value);
std::string FormatDouble(double value);

}  // namespace lumera
