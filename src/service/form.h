#pragma once

#include <map>
#include <stdexcept>
#include <string>

namespace lumera::service {

// Thrown by a handler to answer "error" and roll its transaction back.
class Refused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The fields of one request, read with the kind each operation expects. A missing field, a
// field sent twice or a value of the wrong kind is refused.
class Form {
  public:
    explicit Form(std::map<std::string, std::string> fields) : fields_(std::move(fields)) {}

    bool Has(const char* key) const { return fields_.count(key) != 0; }
    // A text of valid UTF-8 without control characters, at most maxBytes long.
    std::string Text(const char* key, size_t maxBytes = 256) const;
    // Like Text, but empty is refused too.
    std::string Id(const char* key) const;
    int Integer(const char* key) const;
    double Number(const char* key) const;
    bool Boolean(const char* key) const;
    // Latitude and longitude in degrees, in their ranges.
    double Latitude(const char* key) const;
    double Longitude(const char* key) const;

  private:
    const std::string& Raw(const char* key) const;
    std::map<std::string, std::string> fields_;
};

// Whether text is valid UTF-8 with no control characters.
bool IsCleanText(const std::string& text);

}  // namespace lumera::service
