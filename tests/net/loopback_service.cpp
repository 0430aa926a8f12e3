/*
 * Runs an HTTP server on its own thread and passes every GET and POST through one routine that
 * records the request, waits while answers are held, then calls the handler set by the test. The
 * test thread and the server's threads share the request list, the hold flag and the handler, all
 * guarded by one mutex.
 */
#include "loopback_service.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace lumera::testing {

FormFields DecodePairs(const std::string& encoded) {
    FormFields pairs;
    if (encoded.empty()) {
        return pairs;
    }
    std::size_t pos = 0;
    // The bound includes the end of the text, so "a=1&" gives ("a", "1") and then an empty pair.
    while (pos <= encoded.size()) {
        auto amp = encoded.find('&', pos);
        std::string pair =
            encoded.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
        // Only the first '=' splits, and decoding comes after it, so "Password=p%26ss%3D1" gives
        // the value "p&ss=1".
        auto eq = pair.find('=');
        std::string name = pair.substr(0, eq);
        std::string value = eq == std::string::npos ? "" : pair.substr(eq + 1);
        pairs.emplace_back(httplib::detail::decode_url(name, true),
                           httplib::detail::decode_url(value, true));
        if (amp == std::string::npos) {
            break;
        }
        pos = amp + 1;
    }
    return pairs;
}

LoopbackService::LoopbackService() {
    auto record = [this](const httplib::Request& request, httplib::Response& response) {
        Handler handler;
        {
            std::unique_lock lock(mutex_);
            // Recorded before the wait, so a held request already counts in receivedCount().
            received_.push_back({request.method, request.path, request.target, request.body});
            released_.wait(lock, [this] { return !holding_; });
            // Copied after the wait, so a handler set during a hold answers the held requests too.
            // It then runs without the lock.
            handler = handler_;
        }
        if (handler) {
            handler(request, response);
        }
    };
    server_.set_tcp_nodelay(true);  // answers at once instead of after a delayed ack
    server_.Post(".*", record);
    server_.Get(".*", record);
    // Binding before the thread starts means url() has its port once the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LoopbackService::~LoopbackService() {
    // A request still waiting on the hold would keep the server thread from ending, and join()
    // would hang.
    Release();
    server_.stop();
    thread_.join();
}

void LoopbackService::Answer(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void LoopbackService::AnswerWith(std::string body) {
    Answer([body](const httplib::Request&, httplib::Response& response) {
        response.set_content(body, "text/plain; charset=utf-8");
    });
}

std::vector<ReceivedRequest> LoopbackService::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::size_t LoopbackService::receivedCount() const {
    std::lock_guard lock(mutex_);
    return received_.size();
}

void LoopbackService::Hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
}

void LoopbackService::Release() {
    {
        std::lock_guard lock(mutex_);
        holding_ = false;
    }
    released_.notify_all();
}

int UnusedLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    // Unbound, the socket has no port, and 0 tells the caller none was found.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return 0;
    }
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace lumera::testing
