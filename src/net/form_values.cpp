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

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") {
        return true;
    }
    // 127.0.0.0/8: four decimal parts, the first 127.
    if (!host.starts_with("127.")) {
        return false;
    }
    int parts = 0;
    std::size_t pos = 0;
    while (pos <= host.size()) {
        auto dot = host.find('.', pos);
        auto part = host.substr(pos, dot == std::string_view::npos ? host.size() - pos : dot - pos);
        unsigned value = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || value > 255) {
            return false;
        }
        ++parts;
        if (dot == std::string_view::npos) {
            break;
        }
        pos = dot + 1;
    }
    return parts == 4;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace

std::string FormatInt(std::int32_t value) {
    return std::to_string(value);
}

std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

std::string FormatFloat(float value) {
    return FormatGeneral(value, 7);
}

std::string FormatDouble(double value) {
    return FormatGeneral(value, 15);
}

std::string FormatValue(const FormValue& value) {
    struct Visitor {
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(std::int32_t v) const { return FormatInt(v); }
        std::string operator()(bool v) const { return FormatBool(v); }
        std::string operator()(float v) const { return FormatFloat(v); }
        std::string operator()(double v) const { return FormatDouble(v); }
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

bool IsAllowedServiceAddress(std::string_view url) {
    auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return false;
    }
    std::string scheme = AsciiLower(url.substr(0, schemeEnd));
    if (scheme == "https") {
        return true;
    }
    if (scheme != "http") {
        return false;
    }
    auto rest = url.substr(schemeEnd + 3);
    auto authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) {
        return false;  // user information could hide the real host
    }
    std::string_view host;
    if (authority.starts_with("[")) {
        auto close = authority.find(']');
        if (close == std::string_view::npos) {
            return false;
        }
        host = authority.substr(0, close + 1);
        auto after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') {
            return false;
        }
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    return IsLoopbackHost(AsciiLower(host));
}

}  // namespace lumera
