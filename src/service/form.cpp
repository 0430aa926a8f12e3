/*
 * Turns the raw strings of a request into checked values. Each getter reaches its field through
 * Raw, directly or by way of Text or Number, so a missing field is refused in one place. Whatever
 * does not fit throws Refused with the field's name, and a handler never sees a half-read value.
 */
#include "service/form.h"

#include <charconv>
#include <cmath>

namespace lumera::service {

// Decodes one code point per turn; empty text passes.
bool IsCleanText(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xc3 starts two bytes, 0xe2 three. A stray continuation
        // byte such as 0x80 gives 0 and is refused.
        size_t length = c < 0x80           ? 1
                        : (c >> 5) == 0x6  ? 2
                        : (c >> 4) == 0xe  ? 3
                        : (c >> 3) == 0x1e ? 4
                                           : 0;
        // Must come before the inner loop, which would otherwise read past the end of a cut-off
        // sequence.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        // Tabs and line breaks are refused as well.
        if (length == 1 && (c < 0x20 || c == 0x7f)) {
            return false;
        }
        // The mask keeps the lead byte's payload bits: 0x1f for two bytes, 0x0f for three, 0x07
        // for four.
        unsigned code = length == 1 ? c : c & (0x7f >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) {
                return false;
            }
            // Each further byte adds six bits: c3 a9 gives 3, then 3 * 64 + 0x29 = 0xe9.
            code = (code << 6) | (next & 0x3f);
        }
        // A longer form than needed is invalid: c0 80 decodes to 0, which would slip past the
        // control test above, as that looks at single bytes only.
        bool overlong = (length == 2 && code < 0x80) || (length == 3 && code < 0x800) ||
                        (length == 4 && code < 0x10000);
        if (overlong || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            return false;
        }
        i += length;
    }
    return true;
}

// The reference points into the form's own map and lives as long as the form.
const std::string& Form::Raw(const char* key) const {
    auto it = fields_.find(key);
    if (it == fields_.end()) {
        throw Refused(std::string("missing field ") + key);
    }
    return it->second;
}

std::string Form::Text(const char* key, size_t maxBytes) const {
    const auto& value = Raw(key);
    // The limit counts bytes, not characters.
    if (value.size() > maxBytes || !IsCleanText(value)) {
        throw Refused(std::string("bad text in ") + key);
    }
    return value;
}

std::string Form::Id(const char* key) const {
    auto value = Text(key);
    if (value.empty()) {
        throw Refused(std::string("empty ") + key);
    }
    return value;
}

// from_chars stops at the first character it cannot use, so the end check refuses "12abc". A
// leading space or plus sign and a value too large for int are refused too.
int Form::Integer(const char* key) const {
    const auto& value = Raw(key);
    int result = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), result);
    if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
        throw Refused(std::string("bad integer in ") + key);
    }
    return result;
}

double Form::Number(const char* key) const {
    const auto& value = Raw(key);
    double result = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), result);
    // from_chars accepts "inf" and "nan", so the finite check has to refuse them.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size() ||
        !std::isfinite(result)) {
        throw Refused(std::string("bad number in ") + key);
    }
    return result;
}

bool Form::Boolean(const char* key) const {
    const auto& value = Raw(key);
    if (value == "True" || value == "true") {
        return true;
    }
    if (value == "False" || value == "false") {
        return false;
    }
    throw Refused(std::string("bad boolean in ") + key);
}

// Both limits are allowed. NaN would pass this comparison, but Number has already refused it.
double Form::Latitude(const char* key) const {
    double value = Number(key);
    if (value < -90 || value > 90) {
        throw Refused(std::string("latitude out of range in ") + key);
    }
    return value;
}

double Form::Longitude(const char* key) const {
    double value = Number(key);
    if (value < -180 || value > 180) {
        throw Refused(std::string("longitude out of range in ") + key);
    }
    return value;
}

}  // namespace lumera::service
