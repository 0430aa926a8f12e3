#pragma once
// One lumera-drive process against a given service, as a second player on the same machine
// would play: a command a line in, a line of JSON out.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "play/tutorial_walk.h"

namespace lumera::play {

class DriveProcess {
  public:
    DriveProcess(const std::string& program, const std::string& url,
                 const std::filesystem::path& dataDir, int seed, const std::filesystem::path& log) {
        // Close-on-exec: a game started later must not hold this one's input open.
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            int err = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (err >= 0) {
                dup2(err, STDERR_FILENO);
            }
            std::string seedText = std::to_string(seed);
            execl(program.c_str(), program.c_str(), "--server", url.c_str(), "--data-dir",
                  dataDir.c_str(), "--seed", seedText.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~DriveProcess() { Quit(); }

    bool running() const { return pid_ > 0 && to_ >= 0; }

    // Sends a command and reads its answer; a null answer when the game is gone or silent for
    // minutes.
    Json Run(const std::string& line) {
        if (!running()) {
            return nullptr;
        }
        std::string sent = line + "\n";
        if (write(to_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) {
            return nullptr;
        }
        std::string reply;
        for (;;) {
            auto end = buffer_.find('\n');
            if (end != std::string::npos) {
                reply = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                break;
            }
            pollfd wait{from_, POLLIN, 0};
            if (poll(&wait, 1, 180000) <= 0) {
                return nullptr;
            }
            char chunk[65536];
            ssize_t got = read(from_, chunk, sizeof chunk);
            if (got <= 0) {
                return nullptr;
            }
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
        return Json::parse(reply, nullptr, false);
    }

    // Ends standard input, as a player closes the game, and waits for the process; its status.
    // A game that has not ended after a minute is killed, and its status tells.
    int Quit() {
        if (pid_ <= 0) {
            return -1;
        }
        auto since = std::chrono::steady_clock::now();
        close(to_);
        close(from_);
        to_ = from_ = -1;
        int status = 0;
        for (int i = 0; i < 600 && waitpid(pid_, &status, WNOHANG) == 0; ++i) {
            usleep(100000);
        }
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        std::printf(
            "a game ended %.1f s after its input closed\n",
            std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count());
        return status;
    }

  private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string buffer_;
};

}  // namespace lumera::play
