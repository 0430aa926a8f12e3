#pragma once
// A web client on a persistent object of a headless engine, talking over real HTTP (the
// platform's client) to a loopback stand-in of the service.

#include <fmt/format.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "loopback_service.h"
#include "net/shared_request_slot.h"
#include "net/web_server_manager.h"

namespace lumera::testing {

// Stands in for the player state, which owns the shared request slot.
class SlotHolder : public Component, public SharedRequestSlot {};

class ClientBed {
  public:
    ClientBed();
    ~ClientBed();

    WebServerManager& manager() { return *manager_.get(); }
    bool managerAlive() const { return manager_.alive(); }
    SharedRequestSlot& slot() { return *slot_.get(); }
    LoopbackService& service() { return service_; }
    Engine& engine() { return *engine_; }

    // Runs frames until done() holds; false after the time is up (real seconds).
    bool RunUntil(const std::function<bool()>& done, double seconds = 10);
    void RunFrames(int count);
    // Loads the scene again, as a reload of the game does.
    void ReloadScene();

    // Marks every reply record with one "stale" row and a "stale" response.
    void ResetRecords();
    static std::string FirstRow(const ReplyHolder& holder);

    // The engine log since the bed was made.
    const std::vector<std::string>& logLines() const { return *logLines_; }

    // Records handed through operations; compared by identity.
    CityPtr city;
    BuildingPtr building, townHall, wall;
    AttackLogPtr entry;
    Ref<GameObject> cityObject;

    BoolCallback callback() const {
        return [](bool) {};
    }
    PlacementCallback placementCallback() const {
        return [](Ref<GameObject>, std::string, bool) {};
    }
    CityCallback cityCallback() const {
        return [](bool, CityPtr) {};
    }
    LeaderboardCallback leaderboardCallback() const {
        return [](bool, std::vector<RankingItemSpecs>, std::int32_t) {};
    }
    PercentileCallback percentileCallback() const {
        return [](bool, std::int32_t, std::int32_t) {};
    }

    // How a handed value reads in a test's expectation.
    std::string Describe(const std::string& v) const { return v; }
    std::string Describe(std::int32_t v) const { return std::to_string(v); }
    std::string Describe(float v) const { return fmt::format("{}f", v); }
    std::string Describe(double v) const { return fmt::format("{}", v); }
    std::string Describe(const GeoPosition& p) const {
        return "(" + Describe(p.x) + "," + Describe(p.y) + ")";
    }
    std::string Describe(const Ref<GameObject>& o) const { return o ? o->name : "gone"; }
    std::string Describe(const CityPtr& p) const { return p == city ? "city" : "another city"; }
    std::string Describe(const BuildingPtr& p) const {
        return p == building ? "building" : p == townHall ? "town hall" : p == wall ? "wall" : "?";
    }
    std::string Describe(const AttackLogPtr& p) const { return p == entry ? "entry" : "?"; }
    template <class... Args>
    std::string Describe(const std::function<void(Args...)>& f) const {
        return f ? "cb" : "no callback";
    }

  private:
    LoopbackService service_;
    std::unique_ptr<Engine> engine_;
    Ref<WebServerManager> manager_;
    Ref<SlotHolder> slot_;
    std::shared_ptr<std::vector<std::string>> logLines_;
};

// A result handler that writes what it receives into `handed`, values joined by '|'.
inline auto Show(std::string& handed, const ClientBed& bed) {
    return [&handed, &bed](const std::string& reply, const auto&... echoed) {
        handed = reply;
        ((handed += "|" + bed.Describe(echoed)), ...);
    };
}
inline auto Show(std::string& handed) {
    return [&handed](const std::string& reply) { handed = reply; };
}

}  // namespace lumera::testing
