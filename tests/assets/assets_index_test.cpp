// Every key of the asset index resolves to a file that loads: pictures through SDL2_image, layered
// models with all their layer pictures, sounds through SDL's WAV reader. The keys the game's tables
// name are all present.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The environment variable wins when it is set, so the suite can be pointed at another asset tree;
// otherwise the source directory compiled in as LUMERA_SOURCE_DIR is used. It is read again on
// each call.
fs::path AssetsDir() {
    const char* env = std::getenv("LUMERA_ASSETS");
    return env ? fs::path(env) : fs::path(LUMERA_SOURCE_DIR) / "assets";
}

// A file that cannot be opened leaves the stream empty, so parse throws as it does for malformed
// text. The exception ends the running test.
json ReadJson(const fs::path& p) {
    std::ifstream f(p);
    return json::parse(f);
}

// The size test must come first: the sizes are unsigned, and a string shorter than the tail would
// make the subtraction wrap. Case counts, so ".PNG" does not match ".png".
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Walks the tree depth first and appends a (where, file) pair for each string that looks like a
// file name. The trail grows on the way down: the second entry of an array under unitModels, CTank
// is reported as "/unitModels/CTank[1]". Numbers, booleans and null fall through all three
// branches.
void CollectFiles(const json& node, const std::string& where,
                  std::vector<std::pair<std::string, std::string>>& out) {
    if (node.is_string()) {
        std::string v = node.get<std::string>();
        // These endings decide what gets tested at all. A string with another ending is passed
        // over without a failure, so a new file type has to be added here and to the dispatch in
        // EveryEntryResolvesToAFileThatLoads.
        if (EndsWith(v, ".svg") || EndsWith(v, ".png") || EndsWith(v, ".json") ||
            EndsWith(v, ".wav")) {
            out.emplace_back(where, v);
        }
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) {
            CollectFiles(node[i], where + "[" + std::to_string(i) + "]", out);
        }
    } else if (node.is_object()) {
        for (auto& [k, v] : node.items()) {
            CollectFiles(v, where + "/" + k, out);
        }
    }
}

class AssetIndex : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The final 0 keeps a driver already chosen in the environment. Both are set before
        // SDL_Init, since SDL reads them when a subsystem starts.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // No subsystem is requested: pictures decode into surfaces in memory and WAV files into
        // buffers, so neither a window nor an audio device is needed.
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG);
    }
    static void TearDownTestSuite() {
        IMG_Quit();
        SDL_Quit();
    }
    // Parsed anew for each test. The tests look keys up with the non-const operator[], which
    // inserts null for an absent key, and a fresh copy keeps such insertions from reaching the
    // next test.
    void SetUp() override { index_ = ReadJson(AssetsDir() / "index.json"); }

    // Loads a picture and reports its size, or fails the test.
    void ExpectPicture(const std::string& where, const std::string& rel) {
        fs::path p = AssetsDir() / rel;
        SDL_Surface* s = IMG_Load(p.string().c_str());
        // ASSERT in a helper returns from the helper alone, so the caller goes on to its next file
        // or layer.
        ASSERT_NE(s, nullptr) << where << ": " << rel << ": " << IMG_GetError();
        EXPECT_GT(s->w, 0) << rel;
        EXPECT_GT(s->h, 0) << rel;
        SDL_FreeSurface(s);
        if (EndsWith(rel, ".svg")) {
            std::ifstream f(p);
            std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            // The SVG reader would silently drop these.
            for (const char* banned : {"<text", "clipPath", "<filter", "<use", "<mask"}) {
                // A plain text search, so a match inside an XML comment counts too. "clipPath"
                // carries no bracket and therefore matches anywhere in the file.
                EXPECT_EQ(text.find(banned), std::string::npos) << rel << " uses " << banned;
            }
        }
    }

    // Checks the shape of the model first, then its layers, then its clips, because the clip
    // tracks are compared with the layer names gathered on the way. A model without "clips"
    // passes: the lookup gives null, which has no items. Tests that need certain clips ask for
    // them by name.
    void ExpectModel(const std::string& where, const std::string& rel) {
        json m = ReadJson(AssetsDir() / rel);
        ASSERT_TRUE(m.contains("layers") && m["layers"].is_array() && !m["layers"].empty()) << rel;
        ASSERT_TRUE(m.contains("size") && m.contains("anchor")) << rel;
        std::set<std::string> names;
        for (auto& l : m["layers"]) {
            ASSERT_TRUE(l.contains("name") && l.contains("image") && l.contains("offset") &&
                        l.contains("pivot"))
                << rel;
            // insert().second is false when the name is already held. Names have to be unique
            // because tracks refer to layers by name alone.
            EXPECT_TRUE(names.insert(l["name"].get<std::string>()).second)
                << rel << " repeats a layer name";
            // Layer pictures are given relative to the asset root, not to the model's own
            // directory.
            ExpectPicture(where, l["image"].get<std::string>());
        }
        for (auto& [clip, c] : m["clips"].items()) {
            double length = c.at("length").get<double>();
            EXPECT_GT(length, 0.0) << rel << " " << clip;
            for (auto& [layer, keys] : c.at("tracks").items()) {
                EXPECT_TRUE(names.count(layer))
                    << rel << " " << clip << " animates a missing layer " << layer;
                // Starting below zero lets a first key at time 0 pass. Equal times are allowed: 0,
                // 0.5, 0.5, 1 passes in a clip of length 1, while 0.5, 0.25 fails.
                double last = -1.0;
                for (auto& k : keys) {
                    double t = k.at("time").get<double>();
                    EXPECT_GE(t, last)
                        << rel << " " << clip << " " << layer << ": keys out of order";
                    EXPECT_LE(t, length + 1e-9) << rel << " " << clip << " " << layer;
                    last = t;
                }
            }
        }
    }

    // SDL allocates the sample buffer, and it must go back through SDL_FreeWAV. When loading
    // fails, the ASSERT returns before there is anything to free.
    void ExpectSound(const std::string& where, const std::string& rel) {
        SDL_AudioSpec spec;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        fs::path p = AssetsDir() / rel;
        ASSERT_NE(SDL_LoadWAV(p.string().c_str(), &spec, &buf, &len), nullptr)
            << where << ": " << rel << ": " << SDL_GetError();
        EXPECT_EQ(spec.freq, 22050) << rel;
        EXPECT_EQ(spec.channels, 1) << rel;
        EXPECT_EQ(spec.format, AUDIO_S16LSB) << rel;
        EXPECT_GT(len, 0u) << rel;
        // Not clipped: no sample sits at full scale.
        const Sint16* s = reinterpret_cast<const Sint16*>(buf);
        int peak = 0;
        // len counts bytes and a sample takes two, so one second at 22050 Hz is 44100 bytes and
        // 22050 rounds of this loop.
        for (Uint32 i = 0; i < len / 2; ++i) {
            // Widening to int before abs matters for the lowest sample: -32768 has no positive
            // counterpart in 16 bits, but becomes 32768 here and fails the clipping check.
            peak = std::max(peak, std::abs(int(s[i])));
        }
        EXPECT_LT(peak, 32767) << rel << " clips";
        EXPECT_GT(peak, 3000) << rel << " is nearly silent";
        SDL_FreeWAV(buf);
    }

    json index_;
};

TEST_F(AssetIndex, EveryEntryResolvesToAFileThatLoads) {
    std::vector<std::pair<std::string, std::string>> files;
    CollectFiles(index_, "", files);
    // Without a floor on the count, an index that lost its sections would pass, as the loop below
    // would have nothing to check.
    ASSERT_GT(files.size(), 200u);
    for (auto& [where, rel] : files) {
        SCOPED_TRACE(where);
        // Here ASSERT stands in the test body, so the first absent file ends the whole test,
        // unlike a failure inside the helpers.
        ASSERT_TRUE(fs::exists(AssetsDir() / rel)) << where << " -> " << rel;
        if (EndsWith(rel, ".json")) {
            ExpectModel(where, rel);
        } else if (EndsWith(rel, ".wav")) {
            ExpectSound(where, rel);
        } else {
            // Just ".svg" and ".png" can arrive here, since CollectFiles lets no other ending
            // through.
            ExpectPicture(where, rel);
        }
    }
}

TEST_F(AssetIndex, EveryBuildingAndUnitHasAPictureAndModelPerStage) {
    // Each type is paired with its number of stages. An absent type fails as well: the lookup
    // gives null, whose size is 0.
    const std::vector<std::pair<std::string, size_t>> buildings = {
        {"1TownHall", 4},   {"2Wall", 3},      {"3TowerMU", 3},   {"4GoldMine", 3},
        {"5ElixirMine", 3}, {"6UnitsCamp", 3}, {"7MechShop", 3},  {"8ScieneLab", 3},
        {"9AirShop", 3},    {"10TowerSU", 3},  {"11TowerAOE", 3}, {"12TowerAir", 3},
        {"13TowerStun", 3}};
    for (auto& [type, stages] : buildings) {
        EXPECT_EQ(index_["buildingImages"][type].size(), stages) << type;
        EXPECT_EQ(index_["buildingModels"][type].size(), stages) << type;
        EXPECT_TRUE(index_["buildingSpawnImages"].contains(type)) << type;
    }
    EXPECT_TRUE(index_["buildingSpawnImages"].contains("City"));
    for (const char* unit :
         {"ASoldier", "BSwordman", "CTank", "DMech", "EPlane", "FFemaleSoldier"}) {
        EXPECT_EQ(index_["unitImages"][unit].size(), 3u) << unit;
        EXPECT_EQ(index_["unitSpawnImages"][unit].size(), 3u) << unit;
        ASSERT_EQ(index_["unitModels"][unit].size(), 3u) << unit;
        EXPECT_TRUE(index_["productionImages"].contains(unit)) << unit;
        EXPECT_TRUE(index_["unitUpgradeImages"].contains(unit)) << unit;
        for (auto& model : index_["unitModels"][unit]) {
            json m = ReadJson(AssetsDir() / model.get<std::string>());
            for (const char* clip : {"Idle", "Run", "Attack", "Death"}) {
                EXPECT_TRUE(m["clips"].contains(clip)) << unit << " lacks " << clip;
            }
            // The flag has to be written out in the model. If "loop" is absent, the lookup gives
            // null and get<bool> throws.
            EXPECT_FALSE(m["clips"]["Death"]["loop"].get<bool>()) << unit;
        }
    }
    for (const char* p : {"none", "Gold", "Elixir"}) {
        EXPECT_TRUE(index_["productionImages"].contains(p)) << p;
    }
    for (const char* q : {"RewardExp", "CityReward", "GemsReward"}) {
        EXPECT_TRUE(index_["questImages"].contains(q)) << q;
    }
    for (const char* m : {"1regular", "2bullet", "3big", "4missile", "5fire", "6stun"}) {
        EXPECT_TRUE(index_["missiles"].contains(m)) << m;
    }
    for (const char* h : {"TouchHand", "PinchHand", "MoveHand", "TouchHandInGame",
                          "PinchHandInGame", "MoveHandInGame"}) {
        EXPECT_TRUE(index_["tutorialHands"].contains(h)) << h;
    }
}

TEST_F(AssetIndex, WallModelsHoldTwentySegmentsOnTheRing) {
    // An empty list would pass this loop unnoticed; the stage count for "2Wall" is held to 3 by
    // the test above.
    for (auto& model : index_["buildingModels"]["2Wall"]) {
        json m = ReadJson(AssetsDir() / model.get<std::string>());
        ASSERT_EQ(m["layers"].size(), 20u) << model;
        int corners = 0;
        for (auto& l : m["layers"]) {
            double x = l["cell"][0], y = l["cell"][1];
            // Every segment lies on the square of half-side 6.5c around the centre.
            EXPECT_NEAR(std::max(std::abs(x), std::abs(y)), 6.5, 1e-9) << l["name"];
            // The comparison adds 0 or 1. Four corners out of twenty leave sixteen segments for
            // the sides.
            corners += l["kind"] == "corner";
        }
        EXPECT_EQ(corners, 4);
    }
}

// Tests the presence of the keys, which must match to the letter. Whether the files load is
// settled by the walk over the whole index.
TEST_F(AssetIndex, EverySoundKeyTheGamePlaysIsThere) {
    const std::vector<std::string> keys = {
        "RegularClick",       "BuildingClick",        "Build",
        "BuildingPurchase",   "UpgradeBuilding",      "SellBuilding",
        "CollectGold",        "CoinsPurchase",        "OilPurchase",
        "GemsPurchase",       "GemsFinish",           "ShieldPurchase",
        "GoToCity",           "WarningSound",         "RouletteSpin",
        "RouletteWin",        "3TowerMUAttack",       "10TowerSUAttack",
        "11TowerAOEAttack",   "12TowerAirAttack",     "13TowerStunAttack",
        "BuildingDeath",      "TowerDeath",           "ASoldierAttack",
        "BSwordmanAttacknew", "CTankAttack",          "DMechAttack",
        "EPlaneAttack",       "FFemaleSoldierAttack", "ASoldierDeath",
        "BSwordmanDeath",     "CTankDeath",           "DMechDeath",
        "EPlaneDeath",        "FFemaleSoldierDeath",  "UpgradeBarracks",
        "UpgradeMech",        "UpgradeSpecial",       "ProduceGold",
        "ProduceOil",         "ProduceBarracks",      "ProduceMech",
        "ProduceSpecial",     "CollectElixir",        "CollectBarracks",
        "CollectMech",        "CollectSpecial"};
    for (auto& k : keys) {
        EXPECT_TRUE(index_["sounds"].contains(k)) << k;
    }
    for (const char* k : {"MainMusic", "AttackMusic", "LoadingMusic", "LogoSound"}) {
        EXPECT_TRUE(index_["music"].contains(k)) << k;
    }
}

TEST_F(AssetIndex, MusicLoopsLastHalfAMinuteAndJoinWithoutASeam) {
    for (const char* k : {"MainMusic", "AttackMusic", "LoadingMusic"}) {
        SDL_AudioSpec spec;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        fs::path p = AssetsDir() / index_["music"][k].get<std::string>();
        ASSERT_NE(SDL_LoadWAV(p.string().c_str(), &spec, &buf, &len), nullptr) << k;
        const Sint16* s = reinterpret_cast<const Sint16*>(buf);
        size_t n = len / 2;
        // Counts samples as 16-bit mono, the format ExpectSound demands. At 22050 Hz, thirty
        // seconds are 661500 samples.
        EXPECT_GE(double(n) / spec.freq, 30.0) << k;
        double meanStep = 0, maxStep = 0;
        for (size_t i = 1; i < n; ++i) {
            double d = std::abs(int(s[i]) - int(s[i - 1]));
            meanStep += d;
            maxStep = std::max(maxStep, d);
        }
        meanStep /= double(n - 1);
        // The jump from the last sample back to the first is no bigger than an ordinary step.
        double seam = std::abs(int(s[0]) - int(s[n - 1]));
        // Two limits, so that both smooth and uneven tracks are judged fairly. With a mean step of
        // 200 and a largest step of 4000 the limit is max(800, 1000) = 1000.
        EXPECT_LE(seam, std::max(4.0 * meanStep, 0.25 * maxStep)) << k;
        SDL_FreeWAV(buf);
    }
}

TEST_F(AssetIndex, AssetsStayUnderTwentyFiveMegabytes) {
    uintmax_t total = 0;
    // Counts each regular file below the root, also those the index does not name. The limit is
    // decimal: 25,000,000 bytes, not 25 times 1024 squared.
    for (auto& e : fs::recursive_directory_iterator(AssetsDir())) {
        if (e.is_regular_file()) {
            total += e.file_size();
        }
    }
    EXPECT_LT(total, 25u * 1000u * 1000u);
}

}  // namespace
