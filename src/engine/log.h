#pragma once
// The engine log. Lines go to stderr through spdlog; tests can capture them.

#include <functional>
#include <string>

namespace lumera::log {

void Info(const std::string& message);
void Warning(const std::string& message);
void Error(const std::string& message);

// Every line also reaches the sink, if one is set (tests read the log through it).
using Sink = std::function<void(int level, const std::string& message)>;
void SetSink(Sink sink);

}  // namespace lumera::log
