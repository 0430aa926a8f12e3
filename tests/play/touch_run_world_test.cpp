// A new player, after the tutorial, plays through the world around a city with the game's own
// controls alone: taps, drags, typing and keys, time away and closing the game. After each action
// the service's records are read through its own operations over loopback, and what the screen
// shows through `see`. A second player, Ivo, is a lumera-drive process of his own on the same
// service: his city is the shielded one, he attacks the first player's city and he signs in with
// her account from his device.
//
// The table at the end lists every row: what the player does, the part of the game it belongs
// to, and what is checked.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "play/drive_process.h"
#include "play/touch_run.h"
#include "play/tutorial_walk.h"
#include "rules/texts.h"
#include "service/service.h"

namespace lumera::play {
namespace {

namespace fs = std::filesystem;

// The visible texts that match a pattern, whole.
std::vector<std::string> Matching(const Json& see, const std::string& pattern) {
    std::vector<std::string> out;
    const std::regex re(pattern);
    if (see.contains("texts")) {
        for (const Json& t : see["texts"]) {
            if (t.is_string() && std::regex_match(t.get<std::string>(), re)) {
                out.push_back(t.get<std::string>());
            }
        }
    }
    return out;
}

int CountText(const Json& see, const std::string& text) {
    int n = 0;
    if (see.contains("texts")) {
        for (const Json& t : see["texts"]) {
            n += t.is_string() && t.get<std::string>() == text;
        }
    }
    return n;
}

// The countdown text of a number of seconds, as the game writes it.
std::string TimeText(int n) {
    return rules::GetDayHourMinuteSecondFromSeconds(static_cast<float>(n));
}

// A number as the game writes it into texts: no decimals when whole.
std::string Shortest(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", v);
    return buffer;
}

constexpr const char* kEmail = "mira@example.org";
constexpr const char* kPassword = "north-star";

class TouchRunWorld : public TouchRun {
  public:
    void SetUp() override {
        dir = lumera::testing::FreshRunFolder("touch-run");
        shots = dir;
        fs::create_directories(dir / "mira");
    }
    void TearDown() override {
        if (ivo) {
            ivo->Quit();
        }
        TouchRun::TearDown();
    }

    // ---- The first player's game, in this process ----

    // Starts her game; a player past the tutorial comes back to the map and its HUD.
    void StartGame(bool fresh = false) {
        game = std::make_unique<PlayGame>((dir / "mira").string(), 11);
        ASSERT_TRUE(game->ok()) << game->error();
        ASSERT_NE(game->service(), nullptr);
        ASSERT_TRUE(game->WaitForLoad(90));
        if (!fresh) {
            Do("until \"Shop\" 60");
            Do("wait 2");
        }
    }
    // The player closes the game.
    void CloseGame() { game.reset(); }

    void CloseScreens() {
        for (int i = 0; i < 3; ++i) {
            Json see = See();
            if (HasControl(see, "confirmationButton")) {
                Do("tap \"confirmationButton\"");
            } else if (HasControl(see, "CloseButton")) {
                Do("tap \"CloseButton\"");
            } else {
                return;
            }
            Do("wait 0.5");
        }
    }
    // Types into a field reached by its name.
    void Fill(const std::string& field, const std::string& text) {
        TapControl(field, 0.2);
        Do("type " + Quoted(text));
        Do("key enter");
        Do("wait 0.2");
    }
    // Where a slider's value lands when tapped: its track runs across its rectangle.
    void SetSlider(const std::string& name, double value) {
        Json see = See();
        auto slider = ControlNamed(see, name);
        ASSERT_TRUE(slider) << see.dump();
        const Json& r = (*slider)["rect"];
        const double x = r[0].get<double>() + value * r[2].get<double>();
        Do("tap " + At(x, r[1].get<double>() + r[3].get<double>() / 2));
        Do("wait 0.3");
    }
    double ControlValue(const Json& see, const std::string& name) {
        auto c = ControlNamed(see, name);
        return c && c->contains("value") ? (*c)["value"].get<double>() : -1;
    }
    int Sent(const std::string& path) {
        int n = 0;
        for (const auto& s : game->http().sent) {
            n += s.url.ends_with("/" + path);
        }
        return n;
    }
    std::map<std::string, std::string> LastSent(const std::string& path) {
        for (auto it = game->http().sent.rbegin(); it != game->http().sent.rend(); ++it) {
            if (it->url.ends_with("/" + path)) {
                return {it->fields.begin(), it->fields.end()};
            }
        }
        return {};
    }

    // ---- The service, over loopback, with its own operations ----

    // Her resources' update as this device sends it: the service's answer.
    std::string ResourcesUpdate() {
        return Post("ws", "SetDataUser",
                    {{"UserID", userId},
                     {"Cash", "0"},
                     {"Oil", "0"},
                     {"Gems", "0"},
                     {"userExperience", "0"},
                     {"UserNetWorth", "0"}});
    }
    nlohmann::json Log() { return Rows("GetAttackLog", {{"UserID", userId}}); }
    nlohmann::json MyCities() { return Rows("GetUserCities", {{"UserID", userId}}); }
    nlohmann::json CitiesNear(double lat, double lon, int km) {
        return Rows("GetDataZoomCities", {{"UserID", userId},
                                          {"lat", Shortest(lat)},
                                          {"lon", Shortest(lon)},
                                          {"maxDist", std::to_string(km)}});
    }
    nlohmann::json CityOnService(const std::string& cityId, double lat, double lon) {
        for (const auto& row : CitiesNear(lat, lon, 30)) {
            if (row["uniqueCityID"] == cityId) {
                return row;
            }
        }
        return nullptr;
    }

    // ---- Battles ----

    struct Target {
        std::string cityId, name, owner, ownerNickname;
        double lat = 0, lon = 0;
        int buildings = 0;
        bool towers = false;
    };
    // Unshielded rival cities near the player's own, nearest first.
    std::vector<Target> RivalsNear() {
        std::vector<Target> out;
        for (const auto& row : CitiesNear(homeLat, homeLon, 3000)) {
            const std::string owner = row["UserID"];
            if (!owner.starts_with("rival-") || row["ShieldActive"].get<bool>()) {
                continue;
            }
            Target t{row["uniqueCityID"], row["CityName"],    owner,
                     row["UserNickname"], row["location"][1], row["location"][0]};
            for (const auto& b : Rows("GetCitiesBuildingsOnlyOne", {{"uniqueCityID", t.cityId}})) {
                ++t.buildings;
                const std::string type = b["BuildingType"];
                t.towers = t.towers || type.find("Tower") != std::string::npos;
            }
            out.push_back(t);
        }
        return out;
    }
    // The nearest of the rival cities that fits, or null.
    static const Target* FirstOf(const std::vector<Target>& rivals,
                                 const std::function<bool(const Target&)>& fits) {
        for (const Target& t : rivals) {
            if (fits(t)) {
                return &t;
            }
        }
        return nullptr;
    }
    // Flies to a city and taps around its middle until its town hall's panel offers the attack.
    Json OpenEnemyTownHall(const std::function<Json(const std::string&)>& run, double lat,
                           double lon) {
        run("look " + Shortest(lat) + " " + Shortest(lon) + " -1.3");
        run("wait 2");
        return TapAroundMiddle(run, "attackCityButton");
    }
    Json OpenEnemyTownHall(const Target& t) {
        return OpenEnemyTownHall([this](const std::string& line) { return Do(line); }, t.lat,
                                 t.lon);
    }
    // Attacks a city: its town hall's attack button, the confirmation; the battle is on.
    void StartBattle(const Target& t) {
        Json see = OpenEnemyTownHall(t);
        ASSERT_TRUE(HasControl(see, "attackCityButton")) << t.name << ": " << see.dump();
        EXPECT_TRUE(ShowsText(see, t.name + " - " + t.ownerNickname)) << see.dump();
        Do("tap \"attackCityButton\"");
        Do("wait 1");
        TapControl("confirmationButton", 1);
        see = Until("Battle Time Remaining", 10);
        Shot("battle-" + t.cityId);
    }
    // Sends soldiers in from the west, outside the wall, by touches on the map.
    void Deploy(int soldiers) {
        TapControl("UnitsButton", 1);
        TapControl("DeployASoldier", 0.3);
        for (int i = 0; i < soldiers; ++i) {
            Do("tap " + At(380 + i % 4, 200 + (i * 5) % 240));
            Do("wait 0.1");
        }
    }
    // The HUD after a battle: the place, world and video buttons can be reached again.
    void ExpectHudBack() {
        Json see = See();
        for (const char* name :
             {"UnitsButton", "ZoomoutButton", "VideoAdButton", "ShopButton", "AttackLogsButton"}) {
            EXPECT_TRUE(HasControl(see, name)) << name << " cannot be reached: " << see.dump();
        }
    }
    nlohmann::json LogEntryAbout(const std::string& cityName, std::size_t& count) {
        auto log = Log();
        count = log.size();
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            if ((*it)["CityName"] == cityName) {
                return *it;
            }
        }
        return nullptr;
    }

    // ---- The rows ----

    void DailySpin() {
        const auto before = Me();
        ASSERT_TRUE(before.contains("Gems")) << before.dump();
        TapControl("wheelPRizeButton", 1);
        Json see = See();
        ASSERT_TRUE(ShowsText(see, "Claim daily spin")) << see.dump();
        TapControl("dailyPRizeButton", 2);
        see = See();
        // A daily spin shows "x1" on its three special sectors.
        EXPECT_EQ(CountText(see, "x1"), 3) << see.dump();
        Shot("daily-wheel");
        Do("tap 640 320");  // a touch anywhere starts the wheel
        see = Until("You have Won 3 gems and ", 20);
        Shot("daily-won");
        auto won = Matching(see, "You have Won 3 gems and (.*)");
        ASSERT_EQ(won.size(), 1u) << see.dump();
        const std::string prize = won[0].substr(std::string("You have Won 3 gems and ").size());
        ExpectPrizeStored(prize, before, 3);
        // The countdown starts again on the service and on the rewards screen.
        const int left = std::stoi(Post("ws", "GetDailyTimer", {{"UserID", userId}}));
        EXPECT_GT(left, 86300);
        EXPECT_LE(left, 86400);
        TapControl("confirmationButton", 1.5);
        see = See();
        EXPECT_TRUE(HasControl(see, "dailyPRizeButton")) << see.dump();
        EXPECT_FALSE(ShowsText(see, "Claim daily spin")) << see.dump();
        EXPECT_EQ(Matching(see, "2[23]h[0-9]+m[0-9]+s remaining").size(), 1u) << see.dump();
        if (auto button = ControlNamed(see, "dailyPRizeButton")) {
            EXPECT_FALSE((*button)["enabled"].get<bool>()) << see.dump();
        }
        // Back on the map, the HUD shows the same countdown.
        CloseScreens();
        see = See();
        // (The label may word it as it likes around the countdown.)
        EXPECT_EQ(Matching(see, ".*\\b2[23]h[0-9]+m[0-9]+s\\b.*").size(), 1u)
            << "the HUD shows no daily-prize countdown: " << see.dump();
    }

    // A prize of the wheel is on the service and in the HUD.
    void ExpectPrizeStored(const std::string& prize, const nlohmann::json& before, int gemsBonus) {
        Do("wait 1");
        const auto after = Me();
        Json see = See();
        std::smatch m;
        int gold = 0, gems = gemsBonus;
        if (std::regex_match(prize, m, std::regex("([0-9]+) Gold!"))) {
            gold = std::stoi(m[1]);
        } else if (std::regex_match(prize, m, std::regex("([0-9]+) Gems!"))) {
            gems += std::stoi(m[1]);
        } else if (prize == "1 City!") {
            EXPECT_EQ(MyCities().size(), see["player"]["cities"].size()) << see.dump();
        } else if (prize == "1 One Day Shield!") {
            EXPECT_EQ(after["OneDayShields"].get<int>(), before["OneDayShields"].get<int>() + 1);
        } else {
            // Units: the stock on the service holds them.
            ASSERT_TRUE(std::regex_match(prize, m, std::regex("([0-9]+) (.+)!"))) << prize;
            int amount = 0;
            for (const auto& unit : Rows("GetUserUnits", {{"UserID", userId}})) {
                amount += unit["UnitAmount"].get<int>();
            }
            EXPECT_GE(amount, std::stoi(m[1])) << prize;
        }
        EXPECT_DOUBLE_EQ(after["Cash"].get<double>(), before["Cash"].get<double>() + gold) << prize;
        EXPECT_EQ(after["Gems"].get<int>(), before["Gems"].get<int>() + gems) << prize;
        EXPECT_DOUBLE_EQ(see["player"]["Cash"].get<double>(), after["Cash"].get<double>());
        EXPECT_EQ(see["player"]["Gems"].get<int>(), after["Gems"].get<int>());
        EXPECT_TRUE(ShowsText(see, Shortest(after["Cash"].get<double>()))) << see.dump();
        EXPECT_TRUE(ShowsText(see, std::to_string(after["Gems"].get<int>()))) << see.dump();
    }

    void VideoSpin() {
        const auto before = Me();
        TapControl("wheelPRizeButton", 1);
        Json see = See();
        ASSERT_TRUE(ShowsText(see, "10/10")) << see.dump();
        TapControl("videoForAdsButton", 1);
        // The stand-in advert plays to its end, then the wheel opens for a video spin.
        see = Until("Advert (stand-in)", 5);
        Shot("advert");
        Do("wait 6");
        see = See();
        ASSERT_FALSE(ShowsText(see, "Advert (stand-in)")) << see.dump();
        Do("tap 640 320");
        see = Until("You have won ", 20);
        Shot("video-won");
        auto won = Matching(see, "You have won (.*)");
        ASSERT_EQ(won.size(), 1u) << see.dump();
        ExpectPrizeStored(won[0].substr(std::string("You have won ").size()), before, 0);
        const std::string battery = Post("ws", "GetBatteryTime", {{"UserID", userId}});
        EXPECT_TRUE(battery.starts_with("9*")) << battery;
        TapControl("confirmationButton", 1.5);
        see = See();
        EXPECT_TRUE(ShowsText(see, "9/10")) << see.dump();
        CloseScreens();
    }

    // The rows a leaderboard page shows match the service's ranking from `first` (0-based).
    void ExpectRankRows(const Json& see, const nlohmann::json& ranking, const std::string& what) {
        auto ranks = Matching(see, "#[0-9]+");
        // The first is the player's own position; the others open the page's rows.
        ASSERT_GE(ranks.size(), 4u) << what << ": " << see.dump();
        const std::vector<std::string> texts = see["texts"];
        int checked = 0;
        for (std::size_t i = 0; i + 4 < texts.size(); ++i) {
            if (!std::regex_match(texts[i], std::regex("#[0-9]+")) || texts[i + 1] == "Top") {
                continue;
            }
            const int rank = std::stoi(texts[i].substr(1));
            const nlohmann::json* row = nullptr;
            for (const auto& r : ranking) {
                if (r["rownum"].get<int>() + 1 == rank) {
                    row = &r;
                }
            }
            ASSERT_NE(row, nullptr) << what << ": rank " << rank << " is not on the page asked";
            EXPECT_EQ(texts[i + 1], (*row)["DatosView"]["UserNickname"]) << what;
            EXPECT_EQ(texts[i + 3], Shortest((*row)["DatosView"]["UserNetWorth"].get<double>()))
                << what;
            EXPECT_EQ(texts[i + 4], std::to_string((*row)["DatosView"]["TotalCities"].get<int>()))
                << what;
            ++checked;
        }
        EXPECT_GE(checked, 3) << what << ": " << see.dump();
    }
    nlohmann::json RankingPage(int page) {
        return Rows("GetLeaderboard", {{"UserID", "none"}, {"page", std::to_string(page)}});
    }

    void Leaderboard() {
        TapControl("LeaderboardButton", 2);
        Json see = See();
        Shot("leaderboard");
        // The player's own standing against the service's.
        const std::string place = Post("ws", "GetDataPercentile", {{"UserID", userId}});
        const int position = std::stoi(place.substr(0, place.find('*')));
        const int total = std::stoi(place.substr(place.find('*') + 1));
        EXPECT_TRUE(ShowsText(see, "#" + std::to_string(position))) << see.dump();
        const int quotient = position * 100 / total;
        EXPECT_TRUE(ShowsText(see, (quotient ? std::to_string(quotient) : "") + ".00%"))
            << see.dump();
        const int myPage = (position - 1) / 50;
        ExpectRankRows(see, RankingPage(myPage), "the page around the player");
        EXPECT_EQ(Matching(see, "Mira").size(), 2u) << see.dump();  // the header and her row
        // Next, previous and previous again: the pages either side.
        TapControl("moreButton", 2);
        ExpectRankRows(See(), RankingPage(myPage + 1), "the next page");
        TapControl("lessButton", 2);
        TapControl("lessButton", 2);
        ExpectRankRows(See(), RankingPage(myPage - 1), "the page before the player's");
        // The world tab starts at the top; before its first page there is none.
        TapControl("WorldTab", 2);
        see = See();
        ExpectRankRows(see, RankingPage(0), "the world's first page");
        EXPECT_TRUE(ShowsText(see, "#1")) << see.dump();
        const int asked = Sent("GetLeaderboard");
        TapControl("lessButton", 1);
        EXPECT_EQ(Sent("GetLeaderboard"), asked) << "a page before the first was asked for";
        ExpectRankRows(See(), RankingPage(0), "the world's first page, still");
        Shot("leaderboard-world");
        CloseScreens();
    }

    void Settings() {
        TapControl("settingsButton", 1);
        SetSlider("MusicSlider", 0.2);
        SetSlider("SFXslider", 0.7);
        Json see = See();
        ASSERT_EQ(ControlValue(see, "TileCacheToggle"), 1) << see.dump();
        TapControl("TileCacheToggle", 0.5);
        see = See();
        Shot("settings");
        music = ControlValue(see, "MusicSlider");
        effects = ControlValue(see, "SFXslider");
        EXPECT_NEAR(music, 0.2, 0.02) << see.dump();
        EXPECT_NEAR(effects, 0.7, 0.02) << see.dump();
        EXPECT_EQ(ControlValue(see, "TileCacheToggle"), 0) << see.dump();
        CloseScreens();
    }

    void SettingsStored() {
        // An army for the battles to come: hours of production, handed out by the service
        // while the game is closed, as it would be after them.
        ASSERT_EQ(Post("ws", "UpdateUserUnits",
                       {{"UserID", userId},
                        {"UnitType", "ASoldier"},
                        {"UnitLevel", "1"},
                        {"UnitAmount", "60"}}),
                  "True");
        CloseGame();
        std::ifstream file(dir / "mira" / "preferences.json");
        auto prefs = nlohmann::json::parse(file, nullptr, false);
        ASSERT_TRUE(prefs.is_object()) << "no preferences file";
        EXPECT_NEAR(prefs.value("MainMusicLevel", -1.0), music, 1e-6) << prefs.dump();
        EXPECT_NEAR(prefs.value("SFXsoundLevel", -1.0), effects, 1e-6) << prefs.dump();
        EXPECT_EQ(prefs.value("TileCache", -1.0), 0) << prefs.dump();
        StartGame();
        TapControl("settingsButton", 1);
        Json see = See();
        EXPECT_NEAR(ControlValue(see, "MusicSlider"), music, 1e-6) << see.dump();
        EXPECT_NEAR(ControlValue(see, "SFXslider"), effects, 1e-6) << see.dump();
        EXPECT_EQ(ControlValue(see, "TileCacheToggle"), 0) << see.dump();
        CloseScreens();
    }

    void Registration() {
        TapControl("settingsButton", 1);
        TapControl("OpenRegisterButton", 1);
        struct Case {
            std::string email, password, confirmation, warning;
        };
        for (const Case& c : std::vector<Case>{
                 {kEmail, kPassword, "",
                  "Email, password and password confirmation must not be "
                  "empty."},
                 {kEmail, kPassword, "north-stars",
                  "Password and password confirmation do not match."},
                 {kEmail, "ab", "ab", "Password must be at least 3 characters long."},
             }) {
            ClearField("EmailRegister");
            ClearField("PasswordRegister");
            ClearField("ConfirmPasswordRegister");
            Fill("EmailRegister", c.email);
            Fill("PasswordRegister", c.password);
            if (!c.confirmation.empty()) {
                Fill("ConfirmPasswordRegister", c.confirmation);
            }
            TapControl("RegisterButton", 0.3);
            EXPECT_TRUE(ShowsText(See(), c.warning)) << c.warning << ": " << See().dump();
            EXPECT_EQ(Sent("Register"), 0) << c.warning;
        }
        ClearField("EmailRegister");
        ClearField("PasswordRegister");
        ClearField("ConfirmPasswordRegister");
        Fill("EmailRegister", kEmail);
        Fill("PasswordRegister", kPassword);
        Fill("ConfirmPasswordRegister", kPassword);
        TapControl("RegisterButton", 1);
        Json see = See();
        Shot("registered");
        EXPECT_TRUE(ShowsText(see, "e-mail")) << "no note about the e-mail: " << see.dump();
        auto sent = LastSent("Register");
        EXPECT_EQ(sent["Email"], kEmail);
        EXPECT_EQ(sent["Password"], kPassword);
        EXPECT_EQ(sent["deviceUniqueIdentifier"], userId);
        // The service holds the address: registering it again answers "0".
        EXPECT_EQ(
            Post("wslogin", "Register",
                 {{"Email", kEmail}, {"Password", "other"}, {"deviceUniqueIdentifier", userId}}),
            "0");
        CloseScreens();
    }

    void ClearField(const std::string& name) {
        Json see = See();
        auto field = ControlNamed(see, name);
        ASSERT_TRUE(field) << see.dump();
        const std::size_t length = (*field)["text"].get<std::string>().size();
        if (length == 0) {
            return;
        }
        Do("tap " + Quoted(name));
        for (std::size_t i = 0; i < length; ++i) {
            Do("key backspace");
        }
        Do("key enter");
    }

    void SignInForm() {
        TapControl("settingsButton", 1);
        TapControl("OpenLogInButton", 1);
        TapControl("LogInButton", 0.3);
        EXPECT_TRUE(
            ShowsText(See(), "Email, passowrd and password confirmation must not be empty."))
            << See().dump();
        EXPECT_EQ(Sent("Login"), 0);
        Fill("EmailLogin", kEmail);
        Fill("PasswrodLogin", "wrong-star");
        TapControl("LogInButton", 1);
        Json see = See();
        EXPECT_TRUE(ShowsText(see, "Incorrect email or password!")) << see.dump();
        auto sent = LastSent("Login");
        EXPECT_EQ(sent["Email"], kEmail);
        EXPECT_EQ(sent["Password"], "wrong-star");
        // The account is still this device's: its own resources update goes through.
        EXPECT_EQ(ResourcesUpdate(), "True");
        CloseScreens();
    }

    void PasswordForms() {
        TapControl("settingsButton", 1);
        TapControl("OpenLogInButton", 1);
        ClearField("EmailLogin");
        TapControl("RememberPasswordButton", 0.3);
        EXPECT_TRUE(ShowsText(See(), "Type the email on the input field.")) << See().dump();
        EXPECT_EQ(Sent("RecoveryPassword"), 0);
        Fill("EmailLogin", kEmail);
        TapControl("RememberPasswordButton", 1);
        EXPECT_TRUE(ShowsText(See(), "Look in your e-mail")) << See().dump();
        EXPECT_EQ(LastSent("RecoveryPassword")["Email"], kEmail);
        TapControl("ChangePasswordButton", 1);
        EXPECT_EQ(LastSent("ChangePassword")["Email"], kEmail);
        // The service knows the address it was asked about.
        EXPECT_EQ(Post("wslogin", "RecoveryPassword", {{"Email", "nobody@example.org"}}), "0");
        Shot("password-forms");
        CloseScreens();
    }

    void ContactForm() {
        TapControl("settingsButton", 1);
        TapControl("ContactTab", 1);
        TapControl("SendCommentButton", 0.3);
        EXPECT_TRUE(ShowsText(See(), "Comment cannot be empty!")) << See().dump();
        const std::string comment = "The wheel is lovely";
        Fill("CommentText", comment);
        TapControl("SendCommentButton", 1);
        Json see = See();
        EXPECT_TRUE(ShowsText(see, "Your comment has been sent succesfully!")) << see.dump();
        EXPECT_EQ(LastSent("SendEmailContacto")["comment"], comment);
        auto field = ControlNamed(see, "CommentText");
        ASSERT_TRUE(field) << see.dump();
        EXPECT_EQ((*field)["text"], "") << see.dump();
        Fill("CommentText", "And again");
        TapControl("SendCommentButton", 1);
        see = See();
        EXPECT_TRUE(ShowsText(see, "You can only send one comment per day!")) << see.dump();
        field = ControlNamed(see, "CommentText");
        ASSERT_TRUE(field);
        EXPECT_EQ((*field)["text"], "And again");
        // The service counts today's comment: a third is refused there too.
        EXPECT_EQ(Post("wslogin", "SendEmailContacto", {{"UserID", userId}, {"comment", "x"}}),
                  "0");
        Shot("contact");
        CloseScreens();
    }

    void BattleWon() {
        auto rivals = RivalsNear();
        const Target* pick = FirstOf(rivals, [](const Target& t) { return t.buildings == 2; });
        ASSERT_NE(pick, nullptr) << "no rival city with a town hall and a wall only";
        const Target target = *pick;
        StartBattle(target);
        ASSERT_FALSE(HasFatalFailure());
        Deploy(40);
        Json see = Until("You have won the battle! You have conquered " + target.name, 240);
        Shot("battle-won");
        Do("wait 2");
        TapControl("confirmationButton", 1);
        Shot("after-won");
        // The service: the city is hers, the rival's no more, and both logs hold the battle.
        bool hers = false;
        for (const auto& city : MyCities()) {
            hers = hers || city["uniqueCityID"] == target.cityId;
        }
        EXPECT_TRUE(hers) << MyCities().dump();
        auto row = CityOnService(target.cityId, target.lat, target.lon);
        ASSERT_TRUE(row.is_object());
        EXPECT_EQ(row["UserID"], userId) << row.dump();
        std::size_t count = 0;
        auto entry = LogEntryAbout(target.name, count);
        ASSERT_TRUE(entry.is_object()) << Log().dump();
        EXPECT_TRUE(entry["CityLost"].get<bool>());
        EXPECT_EQ(entry["AttackerNickname"], "Mira");
        EXPECT_EQ(entry["DefenderUniqueID"], target.owner);
        logCount = count;
        see = See();
        EXPECT_EQ(see["player"]["cities"].size(), 2u) << see.dump();
        ExpectHudBack();
    }

    void BattleLostOnTime() {
        auto rivals = RivalsNear();
        const Target* pick = FirstOf(rivals, [](const Target& t) { return t.towers; });
        ASSERT_NE(pick, nullptr) << "no rival city with a tower";
        const Target target = *pick;
        StartBattle(target);
        ASSERT_FALSE(HasFatalFailure());
        Deploy(1);
        Json see = See();
        EXPECT_EQ(Matching(see, "Battle Time Remaining: [0-9.]+").size(), 1u) << see.dump();
        see = Until("You have lost the battle! Regroup your forces and try again.", 320);
        Shot("battle-lost");
        TapControl("confirmationButton", 1);
        nlohmann::json entry;
        ExpectCityKept(target, entry);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(entry["cashBackGold"], 0);
    }

    void BattleAborted() {
        auto rivals = RivalsNear();
        const Target* pick =
            FirstOf(rivals, [](const Target& t) { return t.buildings > 2 && !t.towers; });
        if (pick == nullptr) {
            pick = &rivals.back();
        }
        const Target target = *pick;
        StartBattle(target);
        ASSERT_FALSE(HasFatalFailure());
        Deploy(2);
        TapControl("AbortButton", 0.5);
        EXPECT_TRUE(ShowsText(See(), "Abort city attack?")) << See().dump();
        TapControl("confirmationButton", 0.5);
        Json see = Until("You have lost the battle! Regroup your forces and try again.", 5);
        TapControl("confirmationButton", 1);
        nlohmann::json entry;
        ExpectCityKept(target, entry);
    }

    // After a battle she did not win: the city is still its owner's on the service, the attack
    // log holds one more entry about it, not lost (in `entry`), and the HUD is back.
    void ExpectCityKept(const Target& target, nlohmann::json& entry) {
        auto row = CityOnService(target.cityId, target.lat, target.lon);
        ASSERT_TRUE(row.is_object());
        EXPECT_EQ(row["UserID"], target.owner) << row.dump();
        std::size_t count = 0;
        entry = LogEntryAbout(target.name, count);
        ASSERT_TRUE(entry.is_object()) << Log().dump();
        EXPECT_FALSE(entry["CityLost"].get<bool>());
        EXPECT_EQ(count, logCount + 1);
        logCount = count;
        ExpectHudBack();
    }

    // ---- Ivo, the second player ----

    void StartIvo() {
        ivo = std::make_unique<DriveProcess>(LUMERA_DRIVE_BIN, game->service()->Url(), dir / "ivo",
                                             23, dir / "ivo.log");
        ASSERT_TRUE(ivo->running());
        ivoWalk = std::thread([this] {
            TutorialWalk walk;
            walk.nickname = "Ivo";
            walk.countryLetter = "G";
            walk.cityAside = 400;
            Json last;
            auto run = [this](const std::string& line) { return ivo->Run(line); };
            ivoReady = WalkTutorial(run, walk, last, ivoWhy);
            if (ivoReady) {
                ivoId = last["player"]["UserID"];
            }
        });
    }
    Json IvoDo(const std::string& line) {
        Json answer = ivo->Run(line);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false))
            << "Ivo: " << line << ": " << answer;
        return answer.is_object() ? answer : Json::object();
    }
    void JoinIvo() {
        if (ivoWalk.joinable()) {
            ivoWalk.join();
        }
        ASSERT_TRUE(ivoReady) << "Ivo's tutorial: " << ivoWhy;
        auto cities = Rows("GetUserCities", {{"UserID", ivoId}});
        ASSERT_EQ(cities.size(), 1u) << cities.dump();
        ivoCity = Target{cities[0]["uniqueCityID"], cities[0]["CityName"],   ivoId, "Ivo",
                         cities[0]["location"][1],  cities[0]["location"][0]};
    }

    void ShieldedRefused() {
        JoinIvo();
        ASSERT_FALSE(HasFatalFailure());
        auto row = CityOnService(ivoCity.cityId, ivoCity.lat, ivoCity.lon);
        ASSERT_TRUE(row.is_object());
        ASSERT_TRUE(row["ShieldActive"].get<bool>()) << row.dump();
        const int asked = Sent("GetUserCitiesOnlyOne");
        Json see = OpenEnemyTownHall(ivoCity);
        ASSERT_TRUE(HasControl(see, "attackCityButton")) << see.dump();
        Do("tap \"attackCityButton\"");
        Do("wait 1");
        if (HasControl(See(), "confirmationButton")) {
            Do("tap \"confirmationButton\"");
            Do("wait 0.3");
        }
        see = See();
        Shot("shielded");
        EXPECT_TRUE(ShowsText(see, "City " + ivoCity.name +
                                       " from Ivo has shield active, wait for its shield to run "
                                       "out before attacking!"))
            << see.dump();
        EXPECT_FALSE(ShowsText(see, "Battle Time Remaining")) << see.dump();
        EXPECT_EQ(Sent("GetUserCitiesOnlyOne"), asked) << "the shielded city was asked for";
        row = CityOnService(ivoCity.cityId, ivoCity.lat, ivoCity.lon);
        EXPECT_EQ(row["UserID"], ivoId);
        EXPECT_FALSE(row["IsAttack"].get<bool>()) << row.dump();
        EXPECT_EQ(Log().size(), logCount);
        CloseScreens();
    }

    void PauseAndResume() {
        // Both her cities are shielded now: the tutorial's and the conquered one.
        auto shielded = Rows("GetUserCitiesShield", {{"UserID", userId}});
        EXPECT_EQ(shielded.size(), 2u) << shielded.dump();
        const int dailyBefore = std::stoi(Post("ws", "GetDailyTimer", {{"UserID", userId}}));
        // Her city's label counts its shield down.
        const std::string label = homeCityName + "\nMira";
        Do("look " + Shortest(homeLat) + " " + Shortest(homeLon) + " -1.3");
        Do("wait 1");
        Json see = See();
        ASSERT_TRUE(ShowsText(see, label)) << see.dump();
        EXPECT_EQ(Matching(see, "[0-9]+m[0-9]+s").size(), 1u) << see.dump();
        const double away = 4000;
        Do("away " + Shortest(away));
        Do("wait 2");
        // The shields ran out while she was away, on the service and on the map.
        EXPECT_TRUE(Rows("GetUserCitiesShield", {{"UserID", userId}}).empty());
        see = See();
        EXPECT_TRUE(ShowsText(see, label)) << see.dump();
        EXPECT_TRUE(Matching(see, "[0-9]+m[0-9]+s").empty()) << see.dump();
        // The daily countdown and the battery caught up with the time away.
        const int dailyAfter = std::stoi(Post("ws", "GetDailyTimer", {{"UserID", userId}}));
        EXPECT_NEAR(dailyAfter, dailyBefore - away, 5);
        TapControl("wheelPRizeButton", 1);
        see = See();
        auto shown = Matching(see, "[0-9hms]+ remaining");
        ASSERT_EQ(shown.size(), 1u) << see.dump();
        bool matches = false;
        for (int s = dailyAfter - 3; s <= dailyAfter + 1; ++s) {
            matches = matches || shown[0] == TimeText(s) + " remaining";
        }
        EXPECT_TRUE(matches) << shown[0] << " against " << TimeText(dailyAfter);
        EXPECT_TRUE(ShowsText(see, "10/10")) << "the battery refilled: " << see.dump();
        EXPECT_TRUE(Post("ws", "GetBatteryTime", {{"UserID", userId}}).starts_with("10*"));
        Shot("after-away");
        CloseScreens();
    }

    void AttackLogEntry() {
        // Ivo flies to her city and attacks it; he gives up, so she keeps it.
        auto mine = MyCities();
        ASSERT_FALSE(mine.empty());
        // He looks at the whole world first, so that his view of her city is fetched anew.
        IvoDo("look 0 0 -4800");
        IvoDo("wait 2");
        Json see = OpenEnemyTownHall([this](const std::string& line) { return IvoDo(line); },
                                     homeLat, homeLon);
        ASSERT_TRUE(HasControl(see, "attackCityButton")) << "Ivo: " << see.dump();
        IvoDo("tap \"attackCityButton\"");
        IvoDo("wait 1");
        IvoDo("tap \"confirmationButton\"");
        IvoDo("wait 2");
        see = IvoDo("see");
        ASSERT_TRUE(ShowsText(see, "Battle Time Remaining")) << "Ivo: " << see.dump();
        // She is told at once.
        see = Until("Ivo is attacking your city " + homeCityName, 15);
        Shot("being-attacked");
        IvoDo("tap \"AbortButton\"");
        IvoDo("wait 0.5");
        IvoDo("tap \"confirmationButton\"");
        IvoDo("until \"You have lost the battle!\" 10");
        IvoDo("tap \"confirmationButton\"");
        IvoDo("wait 1");
        see = Until("You won the battle against Ivo on your city " + homeCityName, 20);
        Do("wait 1");
        see = See();
        EXPECT_TRUE(ShowsText(see, NewEntriesText())) << see.dump();
        std::size_t count = 0;
        auto entry = LogEntryAbout(homeCityName, count);
        ASSERT_TRUE(entry.is_object()) << Log().dump();
        EXPECT_FALSE(entry["CityLost"].get<bool>());
        EXPECT_TRUE(entry["isNew"].get<bool>());
        EXPECT_EQ(entry["AttackerNickname"], "Ivo");
        EXPECT_EQ(entry["DefenderUniqueID"], userId);
        const std::string entryId = entry["UniqueID"];
        // She opens the log: the entry is there, new, kept; then she deletes it.
        TapControl("AttackLogsButton", 1);
        see = See();
        Shot("attack-log");
        EXPECT_TRUE(ShowsText(see, homeCityName + "\nMira")) << see.dump();
        EXPECT_EQ(CountText(see, "Ivo"), 1) << see.dump();
        EXPECT_TRUE(ShowsText(see, "new")) << see.dump();
        int kept = 0;
        for (const auto& e : Log()) {
            kept += !e["CityLost"].get<bool>();
        }
        EXPECT_EQ(CountText(see, "False"), kept) << see.dump();
        const int rows = static_cast<int>(Matching(see, "Gold:[0-9]+\n Oil:[0-9]+").size());
        EXPECT_EQ(rows, static_cast<int>(count)) << see.dump();
        // The newest entry comes first, and with it the first delete button.
        TapControl("DeleteLogButton", 1.5);
        see = See();
        Shot("attack-log-deleted");
        bool gone = true;
        for (const auto& e : Log()) {
            gone = gone && e["UniqueID"] != entryId;
        }
        EXPECT_TRUE(gone) << Log().dump();
        EXPECT_EQ(Log().size(), count - 1);
        EXPECT_EQ(CountText(see, "Ivo"), 0) << see.dump();
        EXPECT_EQ(static_cast<int>(Matching(see, "Gold:[0-9]+\n Oil:[0-9]+").size()), rows - 1);
        CloseScreens();
        EXPECT_TRUE(ShowsText(See(), NewEntriesText())) << See().dump();
    }

    // The attack-log button's label: the entries the service keeps as new.
    std::string NewEntriesText() {
        int fresh = 0;
        for (const auto& e : Log()) {
            fresh += e["isNew"].get<bool>();
        }
        return "Attack logs:\n" + std::to_string(fresh) + " new.";
    }

    void AnotherLogin() {
        // Ivo signs in on his device with her account, through his own sign-in form.
        IvoDo("tap \"settingsButton\"");
        IvoDo("wait 1");
        IvoDo("tap \"OpenLogInButton\"");
        IvoDo("wait 1");
        for (const auto& [field, text] : {std::pair<std::string, std::string>{"EmailLogin", kEmail},
                                          {"PasswrodLogin", kPassword}}) {
            IvoDo("tap " + Quoted(field));
            IvoDo("type " + Quoted(text));
            IvoDo("key enter");
        }
        IvoDo("tap \"LogInButton\"");
        IvoDo("wait 1");
        IvoDo("until \"Shop\" 60");
        Json ivoSee = IvoDo("see");
        bool hers = false;
        for (const auto& city : ivoSee["player"]["cities"]) {
            hers = hers || city["uniqueCityID"] == homeCityId;
        }
        EXPECT_TRUE(hers) << "Ivo's device does not play her account: " << ivoSee.dump();
        // Her next change is refused by the service, and her game says why.
        EXPECT_EQ(ResourcesUpdate(), "LoginDetected");
        // In her game, a soldier sent into a battle lowers her net worth on the service.
        auto rivals = RivalsNear();
        ASSERT_FALSE(rivals.empty());
        StartBattle(rivals.back());
        ASSERT_FALSE(HasFatalFailure());
        Deploy(1);
        Json see = Until("Signed in elsewhere", 30);
        Shot("another-login");
        EXPECT_TRUE(ShowsText(see, "Your account has just been opened on another device."))
            << see.dump();
        EXPECT_TRUE(HasControl(see, "ReloadButton")) << see.dump();
        EXPECT_EQ(ivo->Quit(), 0);
        ivo.reset();
    }

    void SignInAgain() {
        // She reloads and takes her account back with her own sign-in form, which reloads her
        // game; on the way she has her password sent again, once.
        TapControl("ReloadButton", 3);
        Do("until \"Shop\" 60");
        Do("wait 2");
        TapControl("settingsButton", 1);
        Json see = See();
        EXPECT_TRUE(ShowsText(see, std::string("Signed in as ") + kEmail)) << see.dump();
        TapControl("OpenLogInButton", 1);
        const int reminders = Sent("RecoveryPassword");
        TapControl("ResendPasswordButton", 1);
        EXPECT_EQ(Sent("RecoveryPassword"), reminders + 1);
        EXPECT_EQ(LastSent("RecoveryPassword")["Email"], kEmail);
        TapControl("ResendPasswordButton", 1);
        EXPECT_EQ(Sent("RecoveryPassword"), reminders + 1) << "the password was sent twice";
        Fill("EmailLogin", kEmail);
        Fill("PasswrodLogin", kPassword);
        TapControl("LogInButton", 1);
        Do("until \"Shop\" 60");
        Do("wait 2");
        see = See();
        EXPECT_FALSE(HasControl(see, "ReloadButton")) << see.dump();
        EXPECT_EQ(see["player"]["cities"].size(), 2u) << see.dump();
        // Her device holds the account again.
        EXPECT_EQ(ResourcesUpdate(), "True");
        Shot("signed-in-again");
    }

    void QuitWithChange() {
        // On a slow network she starts gold in her first city, thinks better of it, cancels and
        // starts oil instead: the first request is held on its way, so the two later changes
        // wait in the game's queue when she closes the game.
        nlohmann::json home;
        for (const auto& city : MyCities()) {
            if (city["uniqueCityID"] == homeCityId) {
                home = city;
            }
        }
        ASSERT_TRUE(home.is_object()) << MyCities().dump();
        EXPECT_EQ(home["CurrentProduction"], "none") << home.dump();
        Json see = OpenOwnTownHall(home["location"][1], home["location"][0]);
        ASSERT_TRUE(HasControl(see, "ProduceGold")) << see.dump();
        game->http().chaos.delay = 1;
        game->http().chaos.maxDelaySeconds = 600;
        for (const char* control : {"ProduceGold", "cancelproductionButton", "ProduceElixir"}) {
            TapControl(control, 0.5);
            TapControl("confirmationButton", 0.5);  // each asks first
        }
        see = See();
        Shot("produce-changed");
        EXPECT_TRUE(HasControl(see, "cancelproductionButton")) << see.dump();
        const int sentBefore = Sent("updateUserCityProduction");
        EXPECT_EQ(sentBefore, 1) << "the first change is the one on its way";
        // The network is back as she closes the game.
        game->http().chaos.delay = 0;
        CloseGame();
        StartGame();
        bool found = false;
        for (const auto& city : MyCities()) {
            if (city["uniqueCityID"] == home["uniqueCityID"]) {
                found = true;
                EXPECT_EQ(city["CurrentProduction"], "Elixir")
                    << "the queued changes did not reach the service: " << city.dump();
                EXPECT_TRUE(city["ProductionAcitve"].get<bool>()) << city.dump();
            }
        }
        EXPECT_TRUE(found);
        see = See();
        EXPECT_FALSE(HasControl(see, "ReloadButton")) << see.dump();
    }

    // Flies to one of her cities and taps around its middle until its town hall's panel opens.
    Json OpenOwnTownHall(double lat, double lon) {
        Do("look " + Shortest(lat) + " " + Shortest(lon) + " -1.3");
        Do("wait 2");
        return TapAroundMiddle([this](const std::string& line) { return Do(line); }, "ProduceGold");
    }

    std::unique_ptr<DriveProcess> ivo;
    std::thread ivoWalk;
    bool ivoReady = false;
    std::string ivoWhy, ivoId;
    Target ivoCity;
    std::string homeCityId, homeCityName;
    double homeLat = 0, homeLon = 0;
    double music = -1, effects = -1;
    std::size_t logCount = 0;
};

TEST_F(TouchRunWorld, EveryRowByTouch) {
    StartGame(true);
    ASSERT_FALSE(HasFatalFailure());
    // A normal player first: through the tutorial by its own controls.
    TutorialWalk walk;
    Json last;
    std::string why;
    auto run = [this](const std::string& line) { return game->drive().Run(line); };
    ASSERT_TRUE(WalkTutorial(run, walk, last, why)) << why;
    userId = last["player"]["UserID"];
    auto cities = MyCities();
    ASSERT_EQ(cities.size(), 1u) << cities.dump();
    homeCityId = cities[0]["uniqueCityID"];
    homeCityName = cities[0]["CityName"];
    homeLat = cities[0]["location"][1];
    homeLon = cities[0]["location"][0];
    Do("wait 2");

    const std::vector<TouchRow<TouchRunWorld>> rows = {
        {"daily spin of the prize wheel", "rewards",
         "3 gems and the prize on the service and the HUD; the countdown restarts on the "
         "service, the rewards screen and the HUD",
         &TouchRunWorld::DailySpin},
        {"video spin of the prize wheel", "rewards",
         "the advert plays, the prize is on the service and the HUD, one battery spent",
         &TouchRunWorld::VideoSpin},
        {"leaderboard pages", "leaderboard",
         "position and percentile, the rows of the page around the player, the next and the "
         "previous page and the world's first against the service's ranking; no page before "
         "the first",
         &TouchRunWorld::Leaderboard},
        {"music, effects and tile overlay set", "settings",
         "the sliders and the toggle hold what the finger set", &TouchRunWorld::Settings},
        {"settings kept over a restart", "settings",
         "the preferences file and the restarted game's settings screen",
         &TouchRunWorld::SettingsStored},
        {"registration form", "settings",
         "the three refusals send nothing; a good form sends the address and password and the "
         "service holds the address",
         &TouchRunWorld::Registration},
        {"sign-in form", "settings",
         "empty fields refused unsent; a wrong password sent and answered 'Incorrect'; the "
         "account stays this device's",
         &TouchRunWorld::SignInForm},
        {"password reminder and change", "settings",
         "an empty address refused; the reminder and the change sent with the address, the "
         "note shown",
         &TouchRunWorld::PasswordForms},
        {"contact form", "settings",
         "an empty comment refused; one sent and the field emptied; a second refused and kept, "
         "also by the service",
         &TouchRunWorld::ContactForm},
        {"attack won on a rival city", "battle",
         "the city hers on the service, the attack log 'lost' for the rival, the HUD back",
         [](TouchRunWorld& run) {
             run.StartIvo();  // his tutorial runs beside the battles
             if (!HasFatalFailure()) {
                 run.BattleWon();
             }
         }},
        {"attack lost on time", "battle",
         "the timer runs out; the city stays the rival's, a log entry not lost, the HUD back",
         &TouchRunWorld::BattleLostOnTime},
        {"attack aborted", "battle",
         "the abort asks first and ends the battle as lost; the city stays, a log entry",
         &TouchRunWorld::BattleAborted},
        {"attack on a shielded city refused", "battle",
         "the shield warning, no request for the city, no lock and no log entry",
         &TouchRunWorld::ShieldedRefused},
        {"pause and resume", "life cycle",
         "the shields ran out on the service and the map; the daily countdown and the battery "
         "caught up",
         &TouchRunWorld::PauseAndResume},
        {"attack-log entry opened and deleted", "attack log",
         "Ivo's real attack: her alert, the entry on the service and the screen, deleted on "
         "both",
         &TouchRunWorld::AttackLogEntry},
        {"another device signs in with the account", "life cycle",
         "the service answers LoginDetected and the another-login screen shows",
         &TouchRunWorld::AnotherLogin},
        {"signing in again on her own device", "settings",
         "the sign-in form reachable while signed in; the password sent again once; the "
         "account hers again on the service",
         &TouchRunWorld::SignInAgain},
        {"quit with a change on its way", "life cycle",
         "the changes queued behind one held on its way reach the service as the game "
         "closes: the city produces what she chose last",
         &TouchRunWorld::QuitWithChange},
    };
    PlayRows(rows, [] { return HasFatalFailure() || IsSkipped(); });
    if (ivoWalk.joinable()) {
        ivoWalk.join();
    }
}

}  // namespace
}  // namespace lumera::play
