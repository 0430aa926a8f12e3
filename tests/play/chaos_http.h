#pragma once
// An HTTP client between the game and its service that, from a seed, delays, drops, fails with a
// server error, cuts, garbles and never answers replies. With every chance at zero it passes
// requests through.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/http.h"

namespace lumera::play {

struct Chaos {
    double delay = 0;      // held back for a while before it goes on to the service
    double lose = 0;       // never reaches the service: a connection error
    double lostReply = 0;  // reaches the service, but its reply is lost on the way back
    double fail500 = 0;    // the service's reply replaced by a 500
    double cut = 0;        // the reply's body cut short
    double garble = 0;     // bytes of the reply's body changed
    double hang = 0;       // never answered: the service keeps the connection and says nothing
    double maxDelaySeconds = 20;  // game seconds; past the game's own patience now and then

    static Chaos Healthy() { return {}; }
    static Chaos Stormy() { return {0.2, 0.05, 0.05, 0.05, 0.05, 0.05, 0.02, 20}; }
};

class ChaosHttp : public HttpClient {
  public:
    ChaosHttp(std::unique_ptr<HttpClient> inner, std::uint64_t seed)
        : inner_(std::move(inner)), random_(seed) {}

    HttpRequestPtr PostForm(const std::string& url, const FormFields& fields) override;
    HttpRequestPtr Get(const std::string& url) override;
    void Poll() override;
    void CancelAll() override;
    // Requests with the service, or failed and due: a delayed one is not on its way yet, so the
    // drive's clock does not stand still for it.
    int pending() const override;

    Chaos chaos;
    std::function<double()> now;  // game seconds, for delays
    // Changes the body of every reply that came through (the URL says which operation), as a
    // service would that sent something else: for replies no healthy service sends.
    std::function<void(const std::string& url, std::string& body)> rewrite;
    struct Counts {
        int sent = 0, delayed = 0, lost = 0, lostReplies = 0, failed = 0, cut = 0, garbled = 0,
            hung = 0;
    } counts;
    // Every request the game made, in order: its address and its form (empty for a GET).
    struct Sent {
        std::string url;
        FormFields fields;
    };
    std::vector<Sent> sent;

  private:
    struct Flight {
        std::string url;
        FormFields fields;
        bool get = false;
        double releaseAt = 0;
        bool held = false;
        bool lose = false, loseReply = false, fail500 = false, cut = false, garble = false;
        HttpRequestPtr outer, inner;
    };
    HttpRequestPtr Route(const std::string& url, const FormFields& fields, bool get);
    bool Chance(double p) { return p > 0 && std::uniform_real_distribution<>(0, 1)(random_) < p; }
    void Deliver(Flight& flight);

    std::unique_ptr<HttpClient> inner_;
    std::mt19937_64 random_;
    std::vector<Flight> flights_;
};

}  // namespace lumera::play
