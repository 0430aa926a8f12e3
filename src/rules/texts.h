#pragma once
// Countdown texts and the cleaning of typed names.

#include <string>

namespace lumera::rules {

// Days, hours, minutes and seconds with the suffixes d, h, m and s: a unit shows when it or the
// unit above it is not zero, and the seconds always show ("1h1m1s", "1d0h5s").
std::string GetDayHourMinuteSecondFromSeconds(float seconds);

// The text without the characters * ; / # , and backslash; everything else stays in order.
std::string sanitizeTextField(const std::string& text);

}  // namespace lumera::rules
