#pragma once
// The HTTP client on libcurl's multi interface, polled once per frame. Certificates are verified;
// plain http is accepted only for loopback addresses (127.0.0.0/8, localhost, [::1]), anything
// else over http fails as a connection error. Request bodies are never logged: a sign-in form
// holds a password.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/http.h"

namespace lumera {

struct HttpTimeouts {
    long connectSeconds = 10;
    long stallSeconds = 30;  // a transfer that moves no byte for this long fails
    long totalSeconds = 120;
};

class CurlHttpClient final : public HttpClient {
  public:
    explicit CurlHttpClient(HttpTimeouts timeouts = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestPtr PostForm(const std::string& url, const FormFields& fields) override;
    HttpRequestPtr Get(const std::string& url) override;
    HttpRequestPtr GetAtMost(const std::string& url, std::size_t maxBytes) override;
    void Poll() override;
    void CancelAll() override;
    int pending() const override;

    // Blocks until a transfer has news or the time is up (for tools that wait on requests).
    void Wait(int milliseconds);

    // Whether a URL may be fetched: https anywhere, http only to loopback hosts. Sets why not.
    static bool Allowed(const std::string& url, std::string& why);

  private:
    struct Transfer;
    HttpRequestPtr Start(const std::string& url, const std::string* body, std::size_t maxBytes);
    void Finish(Transfer& transfer, int code);

    void* multi_;
    HttpTimeouts timeouts_;
    std::map<void*, std::unique_ptr<Transfer>> transfers_;         // by easy handle
    std::vector<std::pair<HttpRequestPtr, std::string>> refused_;  // complete at the next poll
};

}  // namespace lumera
