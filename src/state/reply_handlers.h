#pragma once
// The two reply handlers most operations of the store share. The service's reply comes first,
// then the values the operation handed along (ignored here), then the caller's callback.

#include <string>

#include "rules/player_state.h"

namespace lumera {

// An optimistic operation has already called back true: only a failure is reported.
template <class... Echoed>
auto FailureOnly() {
    return [](const std::string& reply, Echoed..., BoolCallback cb) {
        if (reply == "error" && cb) {
            cb(false);
        }
    };
}

// An operation that calls back only once the service has answered.
template <class... Echoed>
auto TrueUnlessError() {
    return [](const std::string& reply, Echoed..., BoolCallback cb) {
        if (cb) {
            cb(reply != "error");
        }
    };
}

}  // namespace lumera
