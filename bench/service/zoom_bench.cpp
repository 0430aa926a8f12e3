// The zoom-band query must cost about the same in a crowded world as in a sparse one when it
// returns as many rows: a query among 100,000 cities may take at most twice as long as one that
// returns as many rows among 1,000.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>

#include "service/service.h"

namespace {

using lumera::service::Service;
using lumera::service::ServiceSettings;

constexpr int kRows = 200;

struct World {
    std::unique_ptr<Service> service;
    std::map<std::string, std::string> query;
    size_t cities = 0;
};

size_t RowsOf(Service& service, const std::map<std::string, std::string>& query) {
    auto reply = service.Call("ws", "GetDataZoomCities", query);
    return nlohmann::json::parse(reply.body)["UserInfo"].size();
}

// A world of about `cities` rival cities, and a query around Paris whose distance is chosen so
// that it returns kRows rows.
World& WorldOf(int cities) {
    static std::map<int, World> worlds;
    auto& world = worlds[cities];
    if (world.service) {
        return world;
    }
    auto path = std::filesystem::temp_directory_path() /
                ("lumera-zoom-bench-" + std::to_string(cities) + ".db");
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
    ServiceSettings settings;
    settings.databasePath = path.string();
    settings.rivals = cities * 3 / 4;  // a rival holds one or two cities
    settings.countryOf = [](double, double) { return std::string("Benchland"); };
    settings.cityNamesOf = [](const std::string&) { return std::vector<std::string>{"Benchtown"}; };
    world.service = std::make_unique<Service>(settings);
    // The number of cities placed, from the country totals.
    world.service->Call("ws", "GetUserInfo",
                        {{"UserID", "bench"},
                         {"CurrentCountry", "none"},
                         {"deviceUniqueIdentifier", "NONE"},
                         {"TokenPush", ""},
                         {"version", "0.6"},
                         {"ProductionServer", "Pro"}});
    auto totals = nlohmann::json::parse(
        world.service
            ->Call("ws", "GetCountryTotal", {{"UserID", "bench"}, {"ProductionServer", "Pro"}})
            .body);
    for (const auto& row : totals["UserInfo"]) {
        world.cities += row["count"].get<size_t>();
    }
    world.query = {
        {"lat", "48.86"}, {"lon", "2.35"}, {"maxDist", "20000"}, {"ProductionServer", "Pro"}};
    int low = 0, high = 20000;
    while (low < high) {
        int mid = (low + high) / 2;
        world.query["maxDist"] = std::to_string(mid);
        if (RowsOf(*world.service, world.query) >= kRows) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    world.query["maxDist"] = std::to_string(low);
    return world;
}

void BM_ZoomQuery(benchmark::State& state) {
    auto& world = WorldOf(static_cast<int>(state.range(0)));
    size_t rows = 0;
    for (auto _ : state) {
        auto reply = world.service->Call("ws", "GetDataZoomCities", world.query);
        benchmark::DoNotOptimize(reply.body.data());
        rows = nlohmann::json::parse(reply.body)["UserInfo"].size();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["cities"] = static_cast<double>(world.cities);
    state.counters["maxDist_km"] = std::stod(world.query["maxDist"]);
}

BENCHMARK(BM_ZoomQuery)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
