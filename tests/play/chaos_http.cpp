/*
 * Stands between a caller and an inner HTTP client and makes the network misbehave at random.
 * Route decides a request's whole fate up front and hands back an outer request. Poll starts held
 * requests, watches the inner ones and has Deliver copy or spoil each finished reply into the
 * outer request, so nothing completes unless Poll keeps being called.
 */
#include "play/chaos_http.h"

#include <algorithm>
#include <limits>

namespace lumera::play {

HttpRequestPtr ChaosHttp::Route(const std::string& url, const FormFields& fields, bool get) {
    Flight flight;
    flight.url = url;
    flight.fields = fields;
    flight.get = get;
    flight.outer = std::make_shared<HttpRequest>();
    ++counts.sent;
    sent.push_back({url, fields});
    // Without a clock nothing is held, since Poll could not tell when to release it.
    if (now && Chance(chaos.delay)) {
        flight.held = true;
        flight.releaseAt =
            now() + std::uniform_real_distribution<>(0, chaos.maxDelaySeconds)(random_);
        ++counts.delayed;
    }
    if (now && Chance(chaos.hang)) {
        flight.held = true;
        // No clock reading reaches infinity, so the request stays held until CancelAll, or until
        // the clock is removed.
        flight.releaseAt = std::numeric_limits<double>::infinity();
        ++counts.hung;
    }
    flight.lose = Chance(chaos.lose);
    flight.loseReply = !flight.lose && Chance(chaos.lostReply);
    flight.fail500 = !flight.lose && Chance(chaos.fail500);
    flight.cut = !flight.lose && Chance(chaos.cut);
    flight.garble = !flight.lose && Chance(chaos.garble);
    // Loss wins over a hold: the inner client never sees the request, and the next Poll finishes
    // it even if it was also delayed or hung.
    if (flight.lose) {
        flight.outer->result = HttpResult::ConnectionError;
        flight.outer->error = "connection refused";
        ++counts.lost;
    } else if (!flight.held) {
        flight.inner = get ? inner_->Get(url) : inner_->PostForm(url, fields);
    }
    flights_.push_back(std::move(flight));
    return flights_.back().outer;
}

HttpRequestPtr ChaosHttp::PostForm(const std::string& url, const FormFields& fields) {
    return Route(url, fields, false);
}

HttpRequestPtr ChaosHttp::Get(const std::string& url) {
    return Route(url, {}, true);
}

void ChaosHttp::Deliver(Flight& flight) {
    HttpRequest& out = *flight.outer;
    const HttpRequest& in = *flight.inner;
    // The inner request did complete here, so the server may have acted on it although the caller
    // sees a connection error.
    if (flight.loseReply) {
        out.result = HttpResult::ConnectionError;
        out.status = 0;
        out.error = "connection reset";
        ++counts.lostReplies;
    } else if (flight.fail500) {
        out.result = HttpResult::ProtocolError;
        out.status = 500;
        out.error = "HTTP 500";
        out.text = "Internal Server Error";
        ++counts.failed;
    } else {
        out.result = in.result;
        out.status = in.status;
        out.error = in.error;
        out.text = in.text;
        if (rewrite) {
            rewrite(flight.url, out.text);
        }
        if (flight.cut && !out.text.empty()) {
            // At least one byte goes: a 4-byte text keeps 0 to 3. It may end up empty, and then
            // the garbling below is skipped and not counted.
            out.text.resize(
                std::uniform_int_distribution<std::size_t>(0, out.text.size() - 1)(random_));
            ++counts.cut;
        }
        if (flight.garble && !out.text.empty()) {
            int changes = std::uniform_int_distribution<>(1, 8)(random_);
            for (int i = 0; i < changes; ++i) {
                std::size_t at =
                    std::uniform_int_distribution<std::size_t>(0, out.text.size() - 1)(random_);
                out.text[at] = static_cast<char>(std::uniform_int_distribution<>(0, 255)(random_));
            }
            ++counts.garbled;
        }
    }
    out.done = true;
}

void ChaosHttp::Poll() {
    inner_->Poll();
    for (Flight& flight : flights_) {
        if (flight.outer->result != HttpResult::InProgress && !flight.inner) {
            flight.outer->done = true;  // lost on the way out: fails at this poll
        } else if (!flight.inner) {
            if (!now || now() >= flight.releaseAt) {
                // Started after the inner poll above, so its reply is looked at on a later Poll at
                // the earliest.
                flight.inner = flight.get ? inner_->Get(flight.url)
                                          : inner_->PostForm(flight.url, flight.fields);
            }
        } else if (flight.inner->done) {
            Deliver(flight);
        }
    }
    std::erase_if(flights_, [](const Flight& f) { return f.outer->done; });
}

int ChaosHttp::pending() const {
    int n = 0;
    for (const Flight& flight : flights_) {
        // Held requests don't count; those already sent on or lost do, until Poll finishes them.
        n += flight.inner || flight.outer->result != HttpResult::InProgress ? 1 : 0;
    }
    return n;
}

void ChaosHttp::CancelAll() {
    inner_->CancelAll();
    for (Flight& flight : flights_) {
        flight.outer->cancelled = true;
    }
    flights_.clear();
}

}  // namespace lumera::play
