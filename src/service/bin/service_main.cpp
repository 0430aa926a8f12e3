// lumera-service: the game's web service alone, so that several players on a machine share a
// world. Its standard output holds one line, its URL; the log goes to standard error.
#include <poll.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>

#include "service/database.h"
#include "service/service.h"

namespace {

// Writes log lines to standard error only when it can take them at once: when nobody reads it
// and it is full, lines are dropped and counted rather than holding up the service, and the count
// is written with the next line that gets through.
class StandardErrorSink : public spdlog::sinks::base_sink<std::mutex> {
  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        if (dropped_ > 0) {
            std::string note = "lumera-service: " + std::to_string(dropped_) +
                               " log lines dropped while standard error was full\n";
            if (!Write(note.data(), note.size())) {
                ++dropped_;
                return;
            }
            dropped_ = 0;
        }
        if (!Write(line.data(), line.size())) {
            ++dropped_;
        }
    }
    void flush_() override {}

  private:
    // A pipe that has room takes a line of up to PIPE_BUF bytes whole, without waiting.
    static bool Write(const char* data, size_t size) {
        pollfd ready{STDERR_FILENO, POLLOUT, 0};
        if (poll(&ready, 1, 0) != 1 || !(ready.revents & POLLOUT)) {
            return false;
        }
        size = std::min<size_t>(size, PIPE_BUF);
        return write(STDERR_FILENO, data, size) == static_cast<ssize_t>(size);
    }

    unsigned long long dropped_ = 0;
};

// Every connection is a file: a crowd of them needs more than the usual soft limit allows.
void RaiseFileLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Lumera's local web service, listening on 127.0.0.1 only", "lumera-service"};
    int port = 0;
    std::string db = "lumera.db";
    int rivals = 300;
    app.add_option("--port", port, "port to listen on (0: any free port)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--db", db, "database file, created when missing");
    app.add_option("--rivals", rivals, "rival players made for a new database")
        ->check(CLI::Range(0, 1000000));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "lumera-service: " << error.what() << " (see --help)\n";
        return 2;
    }

    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("lumera-service", std::make_shared<StandardErrorSink>()));
    // A parent that closed its end of a pipe must not end the service.
    std::signal(SIGPIPE, SIG_IGN);
    RaiseFileLimit();

    // Stop cleanly on Ctrl-C or a termination request.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        lumera::service::ServiceSettings settings;
        settings.databasePath = db;
        settings.rivals = rivals;
        lumera::service::Service service(settings);
        service.Start(port);
        // The one line of standard output, out at once: a parent may read it and nothing more.
        std::cout << service.Url() << std::endl;
        spdlog::info("serving {} on {} (loopback only: the protocol has no authentication)", db,
                     service.Url());
        int received = 0;
        sigwait(&signals, &received);
        service.Stop();
    } catch (const lumera::service::DatabaseError& error) {
        std::cerr << "lumera-service: " << error.what() << "; the file was left untouched\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "lumera-service: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
