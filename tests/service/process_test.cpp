// The standalone program: its first line is its URL, and a change it acknowledged survives a
// kill -9; changes sent at once from several clients are all kept; a parent that reads nothing
// after the URL, and neighbours that hold connections open, stall no one.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "service_fixture.h"

namespace lumera::service::testing {
namespace {

class Process : public ServiceTest {
  protected:
    void TearDown() override {
        for (int fd : unread_) {
            close(fd);
        }
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        ServiceTest::TearDown();
    }

    // Starts lumera-service and reads its first line. With `keepPipes`, its standard output
    // stays a pipe that is never read again and its standard error one that is never read at
    // all, as a parent that wants only the URL leaves them; the program is killed at the end.
    std::string Spawn(pid_t& pid, bool keepPipes = false) {
        int out[2], err[2];
        EXPECT_EQ(pipe(out), 0);
        EXPECT_EQ(pipe(err), 0);
        pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            if (keepPipes) {
                dup2(err[1], STDERR_FILENO);
            }
            close(out[0]);
            close(err[0]);
            execl(LUMERA_SERVICE_BIN, LUMERA_SERVICE_BIN, "--port", "0", "--db", dbPath_.c_str(),
                  "--rivals", "5", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') {
            line += c;
        }
        if (keepPipes) {
            unread_ = {out[0], err[0]};
            pid_ = pid;
        } else {
            close(out[0]);
            close(err[0]);
        }
        return line;
    }

    std::vector<int> unread_;
    pid_t pid_ = 0;
};

// A loopback connection to the port, or -1.
int Connect(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int PortOf(const std::string& url) {
    return std::stoi(url.substr(url.rfind(':') + 1));
}

TEST_F(Process, AcknowledgedChangesSurviveAKill) {
    pid_t pid = 0;
    std::string url = Spawn(pid);
    ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    client_ = std::make_unique<httplib::Client>(url);
    UserInfo("dev-k");
    const int changes = 40;
    for (int i = 0; i < changes; ++i) {
        ASSERT_EQ(Post("SetDataUser", {{"UserID", "dev-k"},
                                       {"Cash", "1"},
                                       {"Oil", "0"},
                                       {"Gems", "0"},
                                       {"userExperience", "0"},
                                       {"UserNetWorth", "0"}}),
                  "True");
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    url = Spawn(pid);
    ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    client_ = std::make_unique<httplib::Client>(url);
    EXPECT_DOUBLE_EQ(UserInfo("dev-k")["Cash"].get<double>(), changes);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(Process, ParallelChangesAreAllKept) {
    StartService();
    UserInfo("dev-p");
    auto port = service_->Port();
    std::vector<std::thread> players;
    std::atomic<int> acknowledged = 0;
    for (int t = 0; t < 4; ++t) {
        players.emplace_back([&, port] {
            httplib::Client client("127.0.0.1", port);
            for (int i = 0; i < 25; ++i) {
                auto res =
                    client.Post("/tarvo/ws.asmx/SetDataUser",
                                "UserID=dev-p&Cash=1&Oil=2&Gems=1&userExperience=0&version=0.6&"
                                "ProductionServer=Pro&UserNetWorth=0.5",
                                "application/x-www-form-urlencoded");
                acknowledged += res && res->body == "True";
            }
        });
    }
    for (auto& player : players) {
        player.join();
    }
    ASSERT_EQ(acknowledged, 100);
    auto info = UserInfo("dev-p");
    EXPECT_DOUBLE_EQ(info["Cash"].get<double>(), 100);
    EXPECT_DOUBLE_EQ(info["Oil"].get<double>(), 200);
    EXPECT_EQ(info["Gems"], 150);
    EXPECT_DOUBLE_EQ(info["UserNetWorth"].get<double>(), 50);
}

TEST_F(Process, AParentThatReadsOnlyTheUrlStallsNothing) {
    pid_t pid = 0;
    std::string url = Spawn(pid, true);
    ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    httplib::Client client(url);
    client.set_read_timeout(10, 0);
    // Each refused request leaves a log line: thousands of them are far more than a pipe holds.
    const int requests = 4000;
    int answered = 0;
    for (int i = 0; i < requests; ++i) {
        auto res =
            client.Post("/tarvo/ws.asmx/GetUserCitiesTotal",
                        "UserID=nobody-" + std::to_string(i) + "&version=0.6&ProductionServer=Pro",
                        "application/x-www-form-urlencoded");
        if (!res || res->body != "error") {
            break;
        }
        ++answered;
    }
    EXPECT_EQ(answered, requests);
    // The log went somewhere: standard error holds lines, standard output nothing after the URL.
    int err = unread_[1], out = unread_[0];
    fcntl(err, F_SETFL, O_NONBLOCK);
    fcntl(out, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    EXPECT_GT(read(err, buffer, sizeof buffer), 0);
    EXPECT_LT(read(out, buffer, sizeof buffer), 1);
}

// Neighbours that trickle a header line every 2 s or connect and send nothing hold no worker
// that a player's request needs.
TEST_F(Process, SlowAndIdleNeighboursLeaveRoomForARequest) {
    const int slowCount = 32, idleCount = 1000;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < static_cast<rlim_t>(slowCount) + idleCount + 64) {
        GTEST_SKIP() << "the file limit " << files.rlim_cur << " cannot hold the connections";
    }
    pid_t pid = 0;
    std::string url = Spawn(pid, true);
    ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    int port = PortOf(url);

    std::vector<int> slow, idle;
    for (int i = 0; i < slowCount; ++i) {
        slow.push_back(Connect(port));
        ASSERT_GE(slow.back(), 0);
        const char start[] = "POST /tarvo/ws.asmx/GetGameVersion HTTP/1.1\r\nHost: x\r\n";
        send(slow.back(), start, sizeof start - 1, MSG_NOSIGNAL);
    }
    std::atomic<bool> done = false;
    std::thread trickle([&] {
        for (int line = 0; !done; ++line) {
            for (int i = 0; i < 20 && !done; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            std::string header = "X-Line-" + std::to_string(line) + ": 1\r\n";
            for (int fd : slow) {
                send(fd, header.data(), header.size(), MSG_NOSIGNAL);
            }
        }
    });
    for (int i = 0; i < idleCount; ++i) {
        idle.push_back(Connect(port));
        EXPECT_GE(idle.back(), 0);
    }

    // Bounds against a hang only: how long the request takes is measured apart.
    httplib::Client client(url);
    client.set_connection_timeout(10, 0);
    client.set_read_timeout(10, 0);
    auto res = client.Post("/tarvo/ws.asmx/GetGameVersion", "version=0.6&ProductionServer=Pro",
                           "application/x-www-form-urlencoded");
    done = true;
    trickle.join();
    for (int fd : slow) {
        close(fd);
    }
    for (int fd : idle) {
        if (fd >= 0) {
            close(fd);
        }
    }
    ASSERT_TRUE(res) << "no answer beside " << slowCount << " slow and " << idleCount
                     << " idle connections";
    EXPECT_EQ(res->body, "1");
}

TEST_F(Process, BadOptionGetsOneLineAndFailure) {
    std::string command = std::string(LUMERA_SERVICE_BIN) + " --no-such-option 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) {
        output += buffer;
    }
    int status = pclose(pipe);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
}

}  // namespace
}  // namespace lumera::service::testing
