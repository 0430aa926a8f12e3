#include "net/form_values.h"

#include <array>
#include <charconv>
#include <cstdlib>

namespace lumera {
namespace {

// std::to_chars ignores the locale; the general format with a precision follows the same rule as
// the service's reader: exponent notation only below 1e-4 or from 10^precision on.
template <class T>
std::string FormatGeneral(T value, int precision) {
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::general, precision);
    if (ec != std::errc()) {
        return "0";
    }
    std::string text(buffer.data(), end);
    // The service writes the exponent as E+07 / E-07: upper case, sign, at least two digits.
    auto e = text.find('e');
    if (e != std::string::npos) {
        text[e] = 'E';
    }
    return text;
}

}  // namespace

std::string FormatInt(std::int32_t value) {
    return std::to_string(value);
}

std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

std::string wire::FormatFloat(float value) {
    return FormatGeneral(value, 7);
}

std::string wire::FormatDouble(double value) {
    return FormatGeneral(value, 15);
}

std::string FormatValue(const FormValue& value) {
    struct Visitor {
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(std::int32_t v) const { return FormatInt(v); }
        std::string operator()(bool v) const { return FormatBool(v); }
        std::string operator()(float v) const { return wire::FormatFloat(v); }
        std::string operator()(double v) const { return wire::FormatDouble(v); }
    };
    return std::visit(Visitor{}, value);
}

std::string EncodeQuery(const FormFields& fields) {
    std::string query;
    for (const auto& [name, value] : fields) {
        if (!query.empty()) {
            query.push_back('&');
        }
        query += name;
        query.push_back('=');
        query += UrlEncode(value);
    }
    return query;
}

}  // namespace lumera
