// The standalone program: its first line is its URL, and a change it acknowledged survives a
// kill -9; changes sent at once from several clients are all kept.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>
#include <vector>

#include "service_fixture.h"

namespace lumera::service::testing {
namespace {

class Process : public ServiceTest {
  protected:
    // Starts lumera-service and reads its first line.
    std::string Spawn(pid_t& pid) {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execl(LUMERA_SERVICE_BIN, LUMERA_SERVICE_BIN, "--port", "0", "--db", dbPath_.c_str(),
                  "--rivals", "5", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') {
            line += c;
        }
        close(out[0]);
        return line;
    }
};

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
