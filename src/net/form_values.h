#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/http.h"

namespace lumera {

// One argument of a service operation as it goes into a form or a query. The kind decides the text:
// a float and a double of the same value can be written differently.
using FormValue = std::variant<std::string, std::int32_t, bool, float, double>;

// The wire forms of the service: integers in decimal, booleans "True" or "False", numbers in the
// general form with 7 significant digits for a float and 15 for a double. Numbers always use a
// decimal point, whatever the process locale says. The numbers take the rules' general form
// (rules/numbers.h), zero without a sign; one that is not finite goes as 0.
std::string FormatInt(std::int32_t value);
std::string FormatBool(bool value);
// The rules write numbers into texts with functions of the same names; the wire's live apart.
namespace wire {
std::string FormatFloat(float value);
std::string FormatDouble(double value);
}  // namespace wire
std::string FormatValue(const FormValue& value);

// "name=value" pairs joined by ampersands, keys written as they stand and values percent-encoded
// (every byte but the unreserved "A-Za-z0-9-._~"), so that a value can never add keys.
std::string EncodeQuery(const FormFields& fields);

}  // namespace lumera
