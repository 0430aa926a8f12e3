#include "net/form_values.h"

#include <cmath>
#include <type_traits>

#include "engine/log.h"
#include "rules/numbers.h"

namespace lumera {
namespace {

// The wire takes the rules' general form of a number. A value that is not a finite number (a
// calculation gone wrong) goes as 0: most numbers the service receives are changes it adds to a
// stored total, and a change of nothing leaves the total as it was, where infinity or NaN would
// spoil it for good.
template <class T>
std::string WireNumber(T value) {
    if (!std::isfinite(value)) {
        log::Warning("A number that is not finite went to the service as 0");
        return "0";
    }
    if constexpr (std::is_same_v<T, float>) {
        return lumera::FormatFloat(value);
    } else {
        return lumera::FormatDouble(value);
    }
}

}  // namespace

std::string FormatInt(std::int32_t value) {
    return std::to_string(value);
}

std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

std::string wire::FormatFloat(float value) {
    return WireNumber(value);
}

std::string wire::FormatDouble(double value) {
    return WireNumber(value);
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
