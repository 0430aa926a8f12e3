// The standalone program: its first line is its URL, and a change it acknowledged survives a
// kill -9.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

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
