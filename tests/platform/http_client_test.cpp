// The HTTP client against a server on the loopback address.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/log.h"
#include "platform/curl_http_client.h"

namespace lumera {
namespace {

using namespace std::chrono_literals;

// Polls until the request is done, for two seconds at most.
bool Finish(CurlHttpClient& client, const HttpRequestPtr& request) {
    // The steady clock is not moved by changes to the system time. The limit is five seconds,
    // after which a stuck request fails its test instead of hanging it.
    auto until = std::chrono::steady_clock::now() + 5s;
    while (!request->done && std::chrono::steady_clock::now() < until) {
        // Requests complete inside Poll, so every turn needs one; the wait before it keeps the
        // loop from spinning.
        client.Wait(20);
        client.Poll();
    }
    return request->done;
}

// An httplib server on its own thread, with one route for each kind of reply the tests need. Tests
// create their own, so the port, the stored body and the streamed count start afresh.
class LoopbackServer {
  public:
    LoopbackServer() {
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            // Stored before the reply is set, so a test that has received the reply finds the body
            // of that same request.
            body_ = req.body;
            // The reply uses the decoded field while body() returns the raw text, so a test can
            // check both sides of the encoding.
            res.set_content("got " + req.get_param_value("name"), "text/plain");
        });
        server_.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.get_param_value("who"), "text/plain");
        });
        server_.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            // set_content declares the length in the header, unlike the stream below, so the two
            // routes cover both ways a client learns that a body is too long.
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'),
                            "application/octet-stream");
        });
        // 64 MB in pieces, with no length given ahead; counts what the client took.
        server_.Get("/stream", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [this](std::size_t, httplib::DataSink& sink) {
                                                 // 64 KiB sent 1,024 times makes 64 MiB.
                                                 const std::string piece(64 * 1024, 'y');
                                                 for (int i = 0; i < 1024; ++i) {
                                                     // The write fails once the client has hung up.
                                                     // Returning false ends the reply there, and streamed
                                                     // keeps only the pieces written before.
                                                     if (!sink.write(piece.data(), piece.size())) {
                                                         return false;
                                                     }
                                                     streamed += piece.size();
                                                 }
                                                 sink.done();
                                                 return true;
                                             });
        });
        server_.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("error", "text/plain");
        });
        // Binding happens before the thread starts, so port_ is set before anything can ask for a
        // URL.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits for the accept loop to run, so that a server destroyed straight away, as in the
        // refused connection test, has a running loop to stop.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer() {
        // stop() makes listen_after_bind return, which lets the join finish; destroying a thread
        // that is still joinable would end the program.
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string body() const { return body_; }
    // Atomic because the server's thread adds to it while the test's thread reads it.
    std::atomic<std::size_t> streamed{0};

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::string body_;
};

// Answers one request with a header promising more body than it sends, then hangs up.
class CutServer {
  public:
    CutServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the kernel picks a free one; getsockname reads back which.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Listening starts before the constructor returns, so a client that connects before the
        // thread reaches accept waits in the queue.
        listen(fd_, 1);
        thread_ = std::thread([this] {
            int client = accept(fd_, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            char buffer[4096];
            (void)read(client, buffer, sizeof buffer);
            // The header promises 100 bytes and only the 9 of "only part" follow before the close.
            const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part";
            (void)write(client, reply, sizeof reply - 1);
            close(client);
        });
    }
    ~CutServer() {
        // On Linux this wakes a thread still blocked in accept, which then returns with an error,
        // so the join below ends even if no client ever came.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

TEST(CurlHttpClient, PostsTheFormInOrderAndReadsTheReply) {
    LoopbackServer server;
    CurlHttpClient client;
    auto request =
        client.PostForm(server.Url("/echo"),
                        {{"name", "Zoë & co"}, {"version", "0.6"}, {"ProductionServer", "Pro"}});
    EXPECT_FALSE(request->done);  // finishes between frames, never inside the call
    EXPECT_EQ(client.pending(), 1);
    ASSERT_TRUE(Finish(client, request));
    EXPECT_TRUE(request->succeeded());
    EXPECT_EQ(request->status, 200);
    EXPECT_EQ(request->text, "got Zoë & co");
    // The fields keep the order they were given in. The ë becomes its two UTF-8 bytes, %C3%AB, a
    // space becomes %20 rather than a plus, and the ampersand inside the value becomes %26.
    EXPECT_EQ(server.body(), "name=Zo%C3%AB%20%26%20co&version=0.6&ProductionServer=Pro");
    EXPECT_EQ(client.pending(), 0);

    auto get = client.Get(server.Url("/hello?who=you"));
    ASSERT_TRUE(Finish(client, get));
    EXPECT_TRUE(get->succeeded());
    EXPECT_EQ(get->text, "hello you");
}

TEST(CurlHttpClient, AServerErrorIsAProtocolErrorWithItsBody) {
    LoopbackServer server;
    CurlHttpClient client;
    auto request = client.PostForm(server.Url("/fail"), {{"a", "1"}});
    ASSERT_TRUE(Finish(client, request));
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->result, HttpResult::ProtocolError);
    EXPECT_EQ(request->status, 500);
    EXPECT_FALSE(request->error.empty());
}

TEST(CurlHttpClient, ARefusedConnectionIsAConnectionError) {
    int port = 0;
    {
        LoopbackServer closed;  // a port that was just free, now closed again
        // Url("") is the prefix followed by the port, so cutting the prefix off leaves just the
        // digits for stoi.
        port = std::stoi(closed.Url("").substr(std::string("http://127.0.0.1:").size()));
    }
    CurlHttpClient client;
    auto request = client.Get("http://127.0.0.1:" + std::to_string(port) + "/");
    ASSERT_TRUE(Finish(client, request));
    EXPECT_EQ(request->result, HttpResult::ConnectionError);
    // No HTTP reply arrived, so there is no status to report.
    EXPECT_EQ(request->status, 0);
    EXPECT_FALSE(request->error.empty());
}

TEST(CurlHttpClient, ACutBodyIsADataProcessingError) {
    CutServer server;
    CurlHttpClient client;
    auto request = client.Get("http://127.0.0.1:" + std::to_string(server.port()) + "/");
    ASSERT_TRUE(Finish(client, request));
    // The 200 in the header does not count as success when the body stops short of its declared
    // length.
    EXPECT_EQ(request->result, HttpResult::DataProcessingError);
    EXPECT_FALSE(request->succeeded());
    EXPECT_FALSE(request->error.empty());
}

// A bounded GET takes a body up to its bound and refuses a longer one, whether its length was
// declared or not; the client stops receiving at the bound rather than taking the rest.
TEST(CurlHttpClient, ABodyPastTheBoundIsRefusedWhileItArrives) {
    LoopbackServer server;
    CurlHttpClient client;
    // 1,048,576 bytes. The first case sits exactly on the bound and passes, the second is one byte
    // over, and the third declares no length at all.
    constexpr std::size_t kBound = 1 << 20;
    struct Case {
        std::string path;
        bool accepted;
    };
    for (const Case& c :
         {Case{"/sized?n=" + std::to_string(kBound), true},
          Case{"/sized?n=" + std::to_string(kBound + 1), false}, Case{"/stream", false}}) {
        auto request = client.GetAtMost(server.Url(c.path), kBound);
        ASSERT_TRUE(Finish(client, request)) << c.path;
        EXPECT_EQ(request->succeeded(), c.accepted) << c.path;
        if (c.accepted) {
            EXPECT_EQ(request->text.size(), kBound) << c.path;
        } else {
            EXPECT_EQ(request->result, HttpResult::DataProcessingError) << c.path;
            EXPECT_EQ(request->error, TooLargeError(kBound)) << c.path;
            // A refused body leaves nothing behind, so a caller cannot mistake the part that
            // arrived for the whole.
            EXPECT_TRUE(request->text.empty()) << c.path;
        }
    }
    // Of the 64 MB on offer, no more went out than the bound and what the sockets buffer.
    EXPECT_LT(server.streamed.load(), 32u << 20);
    // Without a bound the same body arrives whole.
    auto whole = client.Get(server.Url("/sized?n=" + std::to_string(kBound + 1)));
    ASSERT_TRUE(Finish(client, whole));
    EXPECT_TRUE(whole->succeeded());
    EXPECT_EQ(whole->text.size(), kBound + 1);
}

TEST(CurlHttpClient, PlainHttpGoesOnlyToLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://game.example/tarvo/ws.asmx/Login", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.45.0.9/x", true},
        {"http://localhost/x", true},
        {"http://LocalHost:99/x", true},
        {"http://[::1]:8080/x", true},
        {"http://game.example/x", false},
        {"http://127.0.0.1.game.example/x", false},
        {"http://10.0.0.1/x", false},
        {"http://[::2]/x", false},
        {"ftp://localhost/x", false},
        {"file:///etc/hostname", false},
        {"not a url", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(CurlHttpClient::Allowed(c.url, why), c.allowed) << c.url;
        // A reason is given exactly when the address is refused.
        EXPECT_EQ(why.empty(), c.allowed) << c.url;
    }
}

TEST(CurlHttpClient, ARefusedAddressFailsAtTheNextPollAndLogsNoBody) {
    std::vector<std::string> lines;
    // The sink captures lines by reference, so it has to be taken out again before the test
    // returns.
    log::SetSink([&](int, const std::string& line) { lines.push_back(line); });
    CurlHttpClient client;
    auto request = client.PostForm("http://game.example/tarvo/wslogin.asmx/Login",
                                   {{"Email", "a@b.c"}, {"Password", "s3cret-pass"}});
    EXPECT_FALSE(request->done);
    // Even a refusal known at once is reported from Poll, so callers see the same order of events
    // as for a real request.
    client.Poll();
    EXPECT_TRUE(request->done);
    EXPECT_EQ(request->result, HttpResult::ConnectionError);
    EXPECT_NE(request->error.find("loopback"), std::string::npos);
    EXPECT_EQ(request->error.find("s3cret"), std::string::npos);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    }
    log::SetSink(nullptr);
}

TEST(CurlHttpClient, CancelledRequestsNeverComplete) {
    LoopbackServer server;
    CurlHttpClient client;
    auto a = client.Get(server.Url("/hello"));
    // A refused address would fail at the next Poll, so the test covers both a request under way
    // and a failure waiting to be reported.
    auto b = client.Get("http://game.example/");
    client.CancelAll();
    EXPECT_EQ(client.pending(), 0);
    // Leaves the server time to answer, so that the Poll after it would complete the first request
    // had cancelling not dropped it.
    std::this_thread::sleep_for(50ms);
    client.Poll();
    EXPECT_TRUE(a->cancelled);
    EXPECT_TRUE(b->cancelled);
    EXPECT_FALSE(a->done);
    EXPECT_FALSE(b->done);
}

}  // namespace
}  // namespace lumera
