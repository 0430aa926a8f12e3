#pragma once
// A stand-in for the game service on a loopback port, for tests of the web client: it records
// every request as it arrived and answers with whatever the test sets.

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace lumera::testing {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string target;  // path and raw query
    std::string body;    // raw form body
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Splits "a=1&b=2" into ordered, percent-decoded pairs ('+' is a space, as in a form).
FormFields DecodePairs(const std::string& encoded);

class LoopbackService {
  public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackService();
    ~LoopbackService();
    LoopbackService(const LoopbackService&) = delete;
    LoopbackService& operator=(const LoopbackService&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // How every later request is answered (200 with an empty body until set).
    void Answer(Handler handler);
    void AnswerWith(std::string body);

    std::vector<ReceivedRequest> received() const;
    std::size_t receivedCount() const;

    // Holds back answers until Release, so that replies can be ordered by the test.
    void Hold();
    void Release();

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool holding_ = false;
    Handler handler_;
    std::vector<ReceivedRequest> received_;
};

// A free loopback port with nothing listening on it.
int UnusedLoopbackPort();

}  // namespace lumera::testing
