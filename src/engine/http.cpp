/*
 * Encodes form data for requests and provides a client that works without a network. The offline
 * client keeps each request open until the next Poll, which fails it with a connection error, so
 * callers see the same delayed completion as with a real transfer.
 */
#include "engine/http.h"

#include <algorithm>

namespace lumera {

std::string UrlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Taken as unsigned, or bytes above 127 could be negative and index outside the hex digits.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            // A space (0x20) becomes %20, and each byte of a UTF-8 character is escaped
            // separately.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        // Works for an empty first key too, since its '=' is already in the text.
        if (!out.empty()) {
            out += '&';
        }
        out += UrlEncode(key);
        out += '=';
        out += UrlEncode(value);
    }
    return out;
}

std::string TooLargeError(std::size_t maxBytes) {
    return "the body is larger than " + std::to_string(maxBytes) + " bytes";
}

// The limit is not applied here; this is a plain Get.
HttpRequestPtr HttpClient::GetAtMost(const std::string& url, std::size_t) {
    return Get(url);
}

namespace {

class OfflineHttpClient final : public HttpClient {
  public:
    HttpRequestPtr PostForm(const std::string&, const FormFields&) override { return Add(); }
    HttpRequestPtr Get(const std::string&) override { return Add(); }
    void Poll() override {
        for (auto& r : open_) {
            r->done = true;
            r->result = HttpResult::ConnectionError;
            r->error = "No network";
        }
        open_.clear();
    }
    void CancelAll() override {
        for (auto& r : open_) {
            // done stays unset, so a cancelled request differs from a failed one.
            r->cancelled = true;
        }
        open_.clear();
    }
    int pending() const override { return static_cast<int>(open_.size()); }

  private:
    HttpRequestPtr Add() {
        auto r = std::make_shared<HttpRequest>();
        // The list and the caller share the request, so the caller sees what Poll writes.
        open_.push_back(r);
        return r;
    }
    std::vector<HttpRequestPtr> open_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeOfflineHttpClient() {
    return std::make_unique<OfflineHttpClient>();
}

}  // namespace lumera
