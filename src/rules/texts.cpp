/*
 * Turns a number of seconds into a countdown text and strips a fixed set of characters from typed
 * text, keeping no state.
 */
#include "rules/texts.h"

#include "rules/numbers.h"

namespace lumera::rules {

std::string GetDayHourMinuteSecondFromSeconds(float seconds) {
    int n = TruncToInt(seconds);
    std::string text;
    const int days = n / 86400;
    if (days != 0) {
        text += std::to_string(days) + "d";
    }
    n %= 86400;
    const int hours = n / 3600;
    // Each unit is taken from what the larger one left over. For 7265 there are 0 days, 2 hours
    // with 65 left, then 1 minute and 5 seconds: "2h1m5s".
    if (hours != 0 || days != 0) {
        text += std::to_string(hours) + "h";
    }
    n %= 3600;
    const int minutes = n / 60;
    if (minutes != 0 || hours != 0) {
        text += std::to_string(minutes) + "m";
    }
    text += std::to_string(n % 60) + "s";
    return text;
}

std::string sanitizeTextField(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '*':
            case ';':
            case '/':
            case '#':
            case ',':
            case '\\':
                break;
            default:
                clean += c;
        }
    }
    return clean;
}

}  // namespace lumera::rules
