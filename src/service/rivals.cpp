#include "service/rivals.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "rules/catalogs/buildings_catalog.h"
#include "service/figures.h"
#include "service/places.h"

namespace lumera::service {
namespace {

// Half a map tile in degrees: the city grid's unit, as the client lays cities out.
constexpr double kHalfTile = 0.0125 * 0.18;

// The buildings of a rival city of the tier, from the catalog's rows: the weakest rivals build a
// first mine half the time.
std::vector<std::pair<std::string, int>> Layout(int tier, std::mt19937& random) {
    const int strength = tier == 0 ? (random() % 2 ? 1 : 0) : tier + 1;
    return BuildingsCatalog::RivalCityBuildings(strength);
}

int DrawTier(std::mt19937& random) {
    int roll = static_cast<int>(random() % 100);
    return roll < 35 ? 0 : roll < 60 ? 1 : roll < 80 ? 2 : roll < 92 ? 3 : 4;
}

// A unique nickname of at most 11 characters, as players' own are.
std::string Nickname(std::mt19937& random, std::set<std::string>& used, int index) {
    static const char* const first[] = {"Iron", "Red",  "Storm", "Night", "Steel", "Dust", "Frost",
                                        "Sun",  "Wolf", "Stone", "Ash",   "Sky",   "Grim", "Bold"};
    static const char* const second[] = {"fang", "hawk",  "lord", "rider", "blade", "born", "guard",
                                         "wing", "heart", "king", "fist",  "watch", "crow", "bear"};
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string name =
            std::string(first[random() % std::size(first)]) + second[random() % std::size(second)];
        if (attempt > 0) {
            name += std::to_string(random() % 100);
        }
        if (name.size() <= 11 && used.insert(name).second) {
            return name;
        }
    }
    // A crowded world runs out of names: number the rest.
    std::string name = "Rival" + std::to_string(index + 1);
    used.insert(name);
    return name;
}

// A free spot on land near the place, or false when none is found.
bool FindSpot(Ctx& ctx, const Place& place, double spread, std::mt19937& random, double& lat,
              double& lon, std::string& country) {
    std::uniform_real_distribution<double> jitter(-spread, spread);
    double stretch = 1 / std::max(0.2, std::cos(place.lat * std::numbers::pi / 180));
    for (int attempt = 0; attempt < 40; ++attempt) {
        lat = std::clamp(place.lat + jitter(random), -89.9, 89.9);
        lon = place.lon + jitter(random) * stretch;
        lon = lon > 180 ? lon - 360 : lon < -180 ? lon + 360 : lon;
        country = ctx.settings.countryOf(lat, lon);
        if (!country.empty() && PositionFree(ctx, lat, lon)) {
            return true;
        }
    }
    return false;
}

// A real town of the city's country, one of its larger ones, or else the place's own name.
std::string CityName(Ctx& ctx, const Place& place, const std::string& country,
                     std::mt19937& random) {
    auto names =
        ctx.settings.cityNamesOf ? ctx.settings.cityNamesOf(country) : std::vector<std::string>{};
    if (names.empty()) {
        return place.name;
    }
    return names[random() % std::min<size_t>(names.size(), 60)];
}

}  // namespace

void CreateRivals(Ctx& ctx, int count, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::set<std::string> nicknames;
    const auto& places = RivalPlaces();
    // Around each place the rivals keep to a few tenths of a degree, and spread wider when a
    // world holds so many that they would not fit.
    double spread = std::max(0.35, std::sqrt(count / static_cast<double>(places.size())) * 0.07);
    for (int i = 0; i < count; ++i) {
        const Place& home = places[random() % places.size()];
        std::string ownerId = "rival-" + std::to_string(i + 1);
        int tier = DrawTier(random);
        ctx.db
            .Prepare(
                "INSERT INTO accounts(owner_id, nickname, country, cash, oil, gems, tutorial, "
                "main_reward, rival) VALUES (?, ?, ?, ?, ?, 0, 26, 'GemsReward', 1)")
            .BindAll(ownerId, Nickname(random, nicknames, i), home.country,
                     1000.0 * (tier + 1) * (tier + 1), 500.0 * (tier + 1) * (tier + 1))
            .Run();
        std::int64_t account = ctx.db.LastInsertId();
        int cities = random() % 3 == 0 ? 2 : 1;
        double netWorth = 0;
        for (int c = 0; c < cities; ++c) {
            const Place& place = c == 0 ? home : places[random() % places.size()];
            double lat = 0, lon = 0;
            std::string country;
            if (!FindSpot(ctx, place, spread, random, lat, lon, country)) {
                continue;
            }
            std::string cityId = ownerId + "-city-" + std::to_string(c + 1);
            ctx.db
                .Prepare(
                    "INSERT INTO cities(city_id, account_id, name, is_capital, lat, lon, placed, "
                    "country_name) VALUES (?, ?, ?, ?, ?, ?, 1, ?)")
                .BindAll(cityId, account, CityName(ctx, place, country, random), c == 0, lat, lon,
                         country)
                .Run();
            IndexCity(ctx, ctx.db.LastInsertId(), lat, lon);
            // Buildings stand on the city's grid cells, at odd multiples of half a tile; the
            // town hall takes the cell at (+1, +1) and the wall stands on the centre.
            std::vector<std::pair<int, int>> cells;
            for (int y = -5; y <= 5; y += 2) {
                for (int x = -5; x <= 5; x += 2) {
                    if (x != 1 || y != 1) {
                        cells.emplace_back(x, y);
                    }
                }
            }
            std::shuffle(cells.begin(), cells.end(), random);
            int b = 0;
            for (const auto& [type, level] : Layout(c == 0 ? tier : std::min(tier, 2), random)) {
                double blat = lat, blon = lon;
                if (type == kTownHallType) {
                    blat += kHalfTile;
                    blon += kHalfTile;
                } else if (type != kWallType) {
                    blat += cells[static_cast<size_t>(b)].second * kHalfTile;
                    blon += cells[static_cast<size_t>(b)].first * kHalfTile;
                    ++b;
                }
                AddBuilding(ctx, account, cityId + "-" + std::to_string(b) + "-" + type, cityId,
                            type, blat, blon, level, true);
                netWorth += figures::BuildingInvestedValue(type, level);
            }
        }
        ctx.db.Prepare("UPDATE accounts SET net_worth = ? WHERE id = ?")
            .BindAll(netWorth, account)
            .Run();
    }
}

}  // namespace lumera::service
