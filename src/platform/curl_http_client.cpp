/*
 * Carries out HTTP GETs and form POSTs without blocking the caller. Start checks the address with
 * Allowed, then either parks the request in refused_ with the reason or builds a Transfer, files
 * it in transfers_ under its easy handle and sets it going. No request is marked done there: Poll
 * moves the data and has Finish write the outcome into the HttpRequest shared with the caller, so
 * Poll must be called repeatedly. CancelAll empties both containers and leaves their requests
 * cancelled, not done.
 */
#include "platform/curl_http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace lumera {
namespace {

// Global setup has to precede the first handle. Each constructor calls this, and the once_flag
// lets a single call through even when clients are made on several threads.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool IsLoopbackHost(std::string host) {
    host = Lower(host);
    // inet_pton does not accept the brackets a URL puts round an IPv6 address, so [::1] is tried
    // as ::1.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    if (host == "localhost") {
        return true;
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
        return IN6_IS_ADDR_LOOPBACK(&v6);
    }
    return false;
}

// Transport failures that mean no usable answer came back.
HttpResult Classify(CURLcode code) {
    // CURLE_OK means only that the exchange completed, even with a 404; Finish turns statuses from
    // 400 up into ProtocolError. Timeouts fall to the default, including one in the middle of a
    // body.
    switch (code) {
        case CURLE_OK:
            return HttpResult::Success;
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
            return HttpResult::DataProcessingError;
        default:
            return HttpResult::ConnectionError;
    }
}

}  // namespace

// Lives on the heap because libcurl keeps raw pointers into it: the form body, the error buffer
// and the Transfer itself as Collect's user data. Moving the unique_ptr into the map leaves those
// addresses unchanged. It must outlive its easy handle, so the handle is cleaned up before the map
// entry is erased.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    HttpRequestPtr request;
    std::string body;  // the form; kept alive for the transfer and never logged
    std::string received;
    std::size_t maxBytes = 0;  // 0: no bound
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    // libcurl's write callback. Returning less than it was given ends the transfer at once.
    static std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        // received never exceeds maxBytes, so the subtraction cannot wrap. With a bound of 100 and
        // 90 bytes held, a block of 10 is kept, while one of 11 drops everything collected and
        // stops the transfer.
        if (t->maxBytes > 0 && n > t->maxBytes - t->received.size()) {
            t->tooLarge = true;
            t->received.clear();
            t->received.shrink_to_fit();
            return 0;
        }
        t->received.append(data, n);
        return n;
    }
};

CurlHttpClient::CurlHttpClient(HttpTimeouts timeouts) : timeouts_(timeouts) {
    GlobalInit();
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
}

CurlHttpClient::~CurlHttpClient() {
    // The easy handles must leave the multi handle and be cleaned up before the multi handle
    // itself goes.
    CancelAll();
    curl_multi_cleanup(multi_);
}

bool CurlHttpClient::Allowed(const std::string& url, std::string& why) {
    CURLU* parsed = curl_url();
    bool ok = false;
    // With no flags set, libcurl guesses no scheme, so an address such as "example.com/a" fails
    // here. The text in why is written only when the result is false.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        why = "not a valid address";
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(parsed, CURLUPART_HOST, &host, 0);
        std::string s = scheme != nullptr ? Lower(scheme) : "";
        if (s == "https") {
            ok = true;
        } else if (s == "http") {
            ok = host != nullptr && IsLoopbackHost(host);
            if (!ok) {
                why = "plain http is allowed to loopback addresses only; use https";
            }
        } else {
            why = "only http and https addresses can be fetched";
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return ok;
}

HttpRequestPtr CurlHttpClient::PostForm(const std::string& url, const FormFields& fields) {
    std::string body = EncodeForm(fields);
    // A non-null body is what makes Start send a POST, even for an empty form. The 0 means no size
    // bound, as it also would if passed to GetAtMost.
    return Start(url, &body, 0);
}

HttpRequestPtr CurlHttpClient::Get(const std::string& url) {
    return Start(url, nullptr, 0);
}

HttpRequestPtr CurlHttpClient::GetAtMost(const std::string& url, std::size_t maxBytes) {
    return Start(url, nullptr, maxBytes);
}

HttpRequestPtr CurlHttpClient::Start(const std::string& url, const std::string* body,
                                     std::size_t maxBytes) {
    auto request = std::make_shared<HttpRequest>();
    std::string why;
    if (!Allowed(url, why)) {
        // The caller gets an ordinary unfinished request and learns of the refusal from the next
        // Poll, the same way it learns of any other failure.
        refused_.emplace_back(request, why);
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    t->request = request;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect would lead to an address Allowed has not checked. It is handed back instead as a
    // Success with its 3xx status.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, timeouts_.connectSeconds);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, timeouts_.stallSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, timeouts_.totalSeconds);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Lumera/0.6");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Transfer::Collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    if (maxBytes > 0) {
        t->maxBytes = maxBytes;
        // A declared length over the bound fails before the body starts; the write callback
        // catches one that does not declare it, or is unpacked larger than it came.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    }
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    if (body != nullptr) {
        // libcurl does not copy POSTFIELDS, and the caller's string is gone once PostForm returns,
        // so the option has to point at the Transfer's own copy.
        t->body = *body;
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    }
    curl_multi_add_handle(multi_, e);
    transfers_[e] = std::move(t);
    // Starts connecting now rather than at the next frame.
    int running = 0;
    curl_multi_perform(multi_, &running);
    return request;
}

// Must run while the easy handle is still alive, since the status is read from it. The status
// stays 0 if no response arrived. Text received before a failure, or sent with an error status, is
// kept for the caller; only an oversized answer is cleared.
void CurlHttpClient::Finish(Transfer& t, int code) {
    HttpRequest& r = *t.request;
    auto curlCode = static_cast<CURLcode>(code);
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    r.text = std::move(t.received);
    r.result = Classify(curlCode);
    // The bound can be hit in two ways: Collect sets tooLarge and libcurl reports a write error,
    // or libcurl itself refuses a declared length. Both get the same message here.
    if (t.tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
        r.text.clear();
        r.result = HttpResult::DataProcessingError;
        r.error = TooLargeError(t.maxBytes);
    } else if (r.result != HttpResult::Success) {
        r.error = t.error[0] != '\0' ? t.error : curl_easy_strerror(curlCode);
    } else if (status >= 400) {
        r.result = HttpResult::ProtocolError;
        r.error = "HTTP/1.1 " + std::to_string(status);
    }
    r.done = true;
}

void CurlHttpClient::Poll() {
    for (auto& [request, why] : refused_) {
        // A request cancelled while it waited is dropped without a result and never becomes done.
        if (!request->cancelled) {
            request->result = HttpResult::ConnectionError;
            request->error = why;
            request->done = true;
        }
    }
    refused_.clear();
    if (transfers_.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        auto it = transfers_.find(msg->easy_handle);
        if (it == transfers_.end()) {
            continue;
        }
        Finish(*it->second, msg->data.result);
        curl_multi_remove_handle(multi_, msg->easy_handle);
        curl_easy_cleanup(msg->easy_handle);
        transfers_.erase(it);
    }
}

void CurlHttpClient::CancelAll() {
    // Entries stay in the map while it is being walked and are cleared together afterwards, once
    // their handles are gone.
    for (auto& [easy, t] : transfers_) {
        t->request->cancelled = true;
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
    }
    transfers_.clear();
    for (auto& [request, why] : refused_) {
        request->cancelled = true;
    }
    refused_.clear();
}

int CurlHttpClient::pending() const {
    return static_cast<int>(transfers_.size() + refused_.size());
}

void CurlHttpClient::Wait(int milliseconds) {
    // A refused request needs only the next Poll to complete, so waiting would just delay it. This
    // moves no data itself; call Poll after it. With no transfers, curl_multi_poll still sleeps
    // for the full time.
    if (!refused_.empty()) {
        return;
    }
    int numfds = 0;
    curl_multi_poll(multi_, nullptr, 0, milliseconds, &numfds);
}

}  // namespace lumera
