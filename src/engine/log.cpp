/*
 * Sends a line to a stderr logger and then to an optional sink, both held in one state that is
 * built on first use. Info, Warning and Error differ only in the level they hand to Write: 0, 1 or
 * 2.
 */
#include "engine/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>

namespace lumera::log {
namespace {

struct State {
    // Not registered with spdlog, so no other part of the program can clash with its name.
    std::shared_ptr<spdlog::logger> logger = std::make_shared<spdlog::logger>(
        "lumera", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    std::mutex sinkMutex;
    Sink sink;
};

State& GetState() {
    static State state;
    return state;
}

void Write(int level, const std::string& message) {
    State& s = GetState();
    switch (level) {
        case 0:
            s.logger->info(message);
            break;
        case 1:
            s.logger->warn(message);
            break;
        default:
            s.logger->error(message);
            break;
    }
    // Held while the sink runs, so a sink must not log or call SetSink itself: the mutex is not
    // recursive.
    std::lock_guard lock(s.sinkMutex);
    if (s.sink) {
        s.sink(level, message);
    }
}

}  // namespace

void Info(const std::string& message) {
    Write(0, message);
}
void Warning(const std::string& message) {
    Write(1, message);
}
void Error(const std::string& message) {
    Write(2, message);
}

void SetSink(Sink sink) {
    State& s = GetState();
    std::lock_guard lock(s.sinkMutex);
    s.sink = std::move(sink);
}

}  // namespace lumera::log
