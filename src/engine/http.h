#pragma once
// A non-blocking HTTP client. Requests are started at once and finish between frames; routines
// wait for `done`. The platform implements it with libcurl's multi interface, polled each frame,
// with certificates verified.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lumera {

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

struct HttpRequest {
    bool done = false;
    HttpResult result = HttpResult::InProgress;
    long status = 0;         // HTTP status, 0 when none arrived
    std::string error;       // empty when none
    std::string text;        // the body
    bool cancelled = false;  // set by Cancel; the request then never completes

    // A request counts as successful when it completed with no connection error, no status of
    // 400 or above and no error in receiving the body.
    bool succeeded() const { return done && result == HttpResult::Success; }
};
using HttpRequestPtr = std::shared_ptr<HttpRequest>;

using FormFields = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    // Posts the fields URL-encoded, in their order.
    virtual HttpRequestPtr PostForm(const std::string& url, const FormFields& fields) = 0;
    virtual HttpRequestPtr Get(const std::string& url) = 0;
    // A GET whose body may hold at most maxBytes: a longer one is refused while it arrives (the
    // client stops receiving it) and the request fails with DataProcessingError and the error
    // text TooLargeError(maxBytes). A client that cannot stop a transfer early gets the whole
    // body (this default), so the caller still checks the size of what arrived.
    virtual HttpRequestPtr GetAtMost(const std::string& url, std::size_t maxBytes);
    // Moves finished transfers into their requests. Called by the engine once per frame.
    virtual void Poll() = 0;
    // Drops every request on its way; they never complete. Called when a scene is unloaded.
    virtual void CancelAll() = 0;
    virtual int pending() const = 0;
};

// The error text of a body refused for its size.
std::string TooLargeError(std::size_t maxBytes);

// Percent-encodes a text for a form body or a query (RFC 3986 unreserved characters kept).
std::string UrlEncode(const std::string& text);
std::string EncodeForm(const FormFields& fields);

// A client with no network: every request fails with a connection error at the next Poll.
// The engine uses it when no client is given.
std::unique_ptr<HttpClient> MakeOfflineHttpClient();

}  // namespace lumera
