/*
 * Runs the whole game without a window or sound, over an HTTP client that can spoil replies, and
 * plays it at random from a seed. A game is built from services, engine, scene and drive in that
 * order, and what the player owns can be taken as a snapshot of texts and compared with a later
 * one. The random player sends its commands through one checked path, which times them, counts
 * refusals and collects faults in a report. Along the way, and once more at the end, it replaces
 * the game with a fresh one on the same data folder. While the service answers faithfully, both
 * must hold the same things.
 */
#include "play/play_game.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <thread>

#include "app/interface.h"
#include "app/launch.h"
#include "app/options.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "platform/sdl_render_device.h"
#include "play/tutorial_walk.h"
#include "state/game_info.h"
#include "state/host_activity.h"
#include "state/launch.h"
#include "tutorial/tutorial_drive.h"

namespace lumera::play {
namespace {

using Clock = std::chrono::steady_clock;

// Seventeen significant digits are enough to tell any two doubles apart, so comparing the texts is
// as strict as comparing the numbers. 0.1 comes out as 0.10000000000000001.
std::string Fixed(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

}  // namespace

std::string Describe(const Holdings& h) {
    std::ostringstream out;
    out << "user " << h.userId << ", gold " << Fixed(h.cash) << ", oil " << Fixed(h.oil)
        << ", gems " << h.gems << ", " << h.units.size() << " units, " << h.cities.size()
        << " cities, " << h.buildings.size() << " buildings";
    return out.str();
}

// Takes a as the earlier state and b as the later one. Gold of 100 and then 90 gives "gold: 100
// then 90"; equal holdings give an empty list.
std::vector<std::string> Differences(const Holdings& a, const Holdings& b) {
    std::vector<std::string> out;
    auto scalar = [&](const char* what, const std::string& x, const std::string& y) {
        if (x != y) {
            out.push_back(std::string(what) + ": " + x + " then " + y);
        }
    };
    scalar("user", a.userId, b.userId);
    scalar("gold", Fixed(a.cash), Fixed(b.cash));
    scalar("oil", Fixed(a.oil), Fixed(b.oil));
    scalar("gems", std::to_string(a.gems), std::to_string(b.gems));
    auto table = [&](const char* what, const std::map<std::string, std::string>& x,
                     const std::map<std::string, std::string>& y) {
        // The first pass finds entries gone or changed, the second those only the later state has.
        // An entry in both is looked at for changes just once.
        for (const auto& [key, value] : x) {
            auto it = y.find(key);
            if (it == y.end()) {
                out.push_back(std::string(what) + " " + key + " (" + value + ") gone");
            } else if (it->second != value) {
                out.push_back(std::string(what) + " " + key + ": " + value + " then " + it->second);
            }
        }
        for (const auto& [key, value] : y) {
            if (!x.contains(key)) {
                out.push_back(std::string(what) + " " + key + " (" + value + ") new");
            }
        }
    };
    table("unit", a.units, b.units);
    table("city", a.cities, b.cities);
    table("building", a.buildings, b.buildings);
    return out;
}

// A step that fails returns before engine_ is made, and error_ is what the caller reads for the
// reason. The other methods use engine_ and drive_ without a check, so callers ask ok() first.
PlayGame::PlayGame(const std::string& dataDir, std::uint64_t seed, double wallTime) {
    AppOptions options;
    options.dataDir = dataDir;
    options.seed = seed;
    options.seedGiven = true;
    EngineServices services;
    if (!PrepareServices(options, services, error_)) {
        return;
    }
    scene_.SetOptions(options, true);
    if (!scene_.Prepare(services.assetRoot, error_)) {
        return;
    }
    auto device = SdlRenderDevice::Offscreen(options.width, options.height, error_);
    if (!device) {
        return;
    }
    device->SetFontFolder(services.assetRoot + "/fonts");
    services.render = std::move(device);
    services.audio = MakeSilentAudioDevice();
    // The chaos gets a number of its own worked out from the game's seed: seed 1 gives 7936, seed
    // 2 gives 15855. The same seed therefore brings the same sequence of chances.
    auto http = std::make_unique<ChaosHttp>(std::move(services.http), seed * 7919 + 17);
    // The plain pointer is taken before the client is moved on. Moving a unique_ptr leaves the
    // object where it is, so http_ stays good for as long as the client lives.
    http_ = http.get();
    services.http = std::move(http);

    engine_ = std::make_unique<Engine>(std::move(services));
    Engine* engine = engine_.get();
    http_->now = [engine] { return engine->clock().time(); };
    InstallInterface(*engine_);
    engine_->SetAutoDraw(false);
    // A restarted game is given the last one's wall time, so the time spent away is not undone.
    // Zero or less means the machine's own time. It is set before the scene starts, so that the
    // start already runs at that time.
    engine_->clock().SetWallTime(wallTime > 0 ? wallTime : static_cast<double>(std::time(nullptr)));
    scene_.Start(*engine_);
    drive_ = std::make_unique<drive::Drive>(*engine_);
    scene_.AddDriveHooks(drive_->hooks());
    scene_.AddDriveFields(drive_->see());
    AddTutorialSeeFields([this](const std::string& name, SeeField field) {
        drive_->see().Set(name, std::move(field));
    });
    AddInterfaceDriveHooks(drive_->hooks());
    drive_->Frame();
}

PlayGame::~PlayGame() {
    if (engine_) {
        // The player closes the game: what is still on its way is sent, the preferences kept.
        engine_->Quit();
    }
    // The drive was built on a reference to the engine, so it goes first.
    drive_.reset();
    engine_.reset();
}

bool PlayGame::loaded() const {
    GameInfo* info = PersistentManager::gameInfo();
    return info != nullptr && info->loadComplete();
}

// The limit is in game seconds, not real ones, and is looked at after every six frames, so the
// wait can run a few frames over. A game that quits ends it early.
bool PlayGame::WaitForLoad(double seconds) {
    double until = engine_->clock().time() + seconds;
    while (!loaded() && engine_->clock().time() < until && !drive_->quit()) {
        drive_->Frames(6);
    }
    return loaded();
}

// Turns each unit, city and building into a short text under its key, so that Differences needs to
// compare only strings. Without a GameInfo the result is empty, which looks the same as a player
// with nothing; callers that care ask loaded() as well.
Holdings PlayGame::Hold() const {
    Holdings h;
    GameInfo* info = PersistentManager::gameInfo();
    if (info == nullptr) {
        return h;
    }
    h.userId = info->UserID;
    h.cash = info->Cash;
    h.oil = info->Oil;
    h.gems = info->Gems;
    for (const auto& [key, unit] : info->UserUnits) {
        h.units[key] = unit->UnitType + " level " + std::to_string(unit->UnitLevel) + " x" +
                       std::to_string(unit->UnitAmount);
    }
    for (const auto& [id, city] : info->UserCities) {
        h.cities[id] = city->CityName + (city->ElementActive ? " placed" : " unplaced");
    }
    for (const auto& [cityId, list] : info->PurchasedBuildings) {
        for (const BuildingPtr& b : list) {
            // The city's id is part of the text, so a building that moved to another city shows as
            // changed rather than as one gone and one new.
            h.buildings[b->uniqueBuildingID] = cityId + " " + b->BuildingType + " level " +
                                               std::to_string(b->BuildingLevel) +
                                               (b->ElementActive ? " placed" : " unplaced");
        }
    }
    return h;
}

std::string PlayReport::Summary() const {
    std::ostringstream out;
    out << commands << " commands (" << refused << " refused), " << reloads << " reloads, "
        << restarts << " restarts, " << hostTexts << " host texts, " << gameSeconds
        << " game s run, " << awaySeconds << " s away; slowest command " << slowestCommandSeconds
        << " s real (" << slowestCommand << ")";
    for (const auto& [name, count] : actions) {
        out << "; " << name << " " << count;
    }
    out << "\n  tutorial: walked to step " << tutorialWalkedTo << " in " << tutorialSeconds
        << " game s, at step " << tutorialAtEnd << " at the end";
    out << "\n  replies: " << replies.sent << " sent, " << replies.delayed << " delayed, "
        << replies.lost << " lost, " << replies.lostReplies << " lost on the way back, "
        << replies.failed << " failed with 500, " << replies.cut << " cut, " << replies.garbled
        << " garbled, " << replies.hung << " never answered";
    out << "\n  held at the end: " << held;
    for (const std::string& f : faults) {
        out << "\n  fault: " << f;
    }
    return out.str();
}

namespace {

// A text as the host might send one: well formed, with the player's own ids, or broken.
std::string HostText(std::mt19937_64& random, const Holdings& held, const std::string& method) {
    // Gives 0 to n - 1 and needs n of at least 1, which is why anyOf deals with an empty map
    // before it picks.
    auto pick = [&](int n) { return std::uniform_int_distribution<>(0, n - 1)(random); };
    auto anyOf = [&](const std::map<std::string, std::string>& m) -> std::string {
        if (m.empty()) {
            return "city" + std::to_string(pick(100));
        }
        auto it = m.begin();
        std::advance(it, pick(static_cast<int>(m.size())));
        return it->first;
    };
    // Values on the edge of what a reader expects: empty, signed zero, one past the largest int
    // (2147483648), a number too long for 64 bits, bytes that are not UTF-8, and the separator
    // itself.
    static const char* words[] = {
        "",  "1",  "0",  "-5",        "True", "False",    "99999999999999999999",
        "*", "**", "x",  "nan",       "1e9",  "\xff\xfe", "\n",
        "ü", " ",  "-0", "2147483648"};
    auto word = [&] { return std::string(words[pick(sizeof(words) / sizeof(words[0]))]); };
    std::vector<std::string> fields;
    int count = pick(11);
    for (int i = 0; i < count; ++i) {
        switch (pick(4)) {
            case 0:
                fields.push_back(anyOf(held.cities));
                break;
            case 1:
                fields.push_back("log" + std::to_string(pick(1000)));
                break;
            case 2:
                fields.push_back(std::to_string(pick(100000)));
                break;
            default:
                fields.push_back(word());
                break;
        }
    }
    // These two methods get a single word instead of a list. The fields have been drawn by then,
    // so the random sequence has moved on by those draws too.
    if (method == "AfterVideoAdReward" || method == "AfterVideoAdCheck") {
        return word();
    }
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Joins with a star between fields and none before the first. A word that is itself a star
        // adds fields: "x", "*" and "1" become "x***1", which splits into four.
        text += (i ? "*" : "") + fields[i];
    }
    return text;
}

void SendHostText(Engine& engine, const std::string& object, const std::string& method,
                  const std::string& text) {
    Engine* e = &engine;
    // The work runs later inside the engine, so the texts are copied and the scene is looked up
    // only then; a reload in between may have changed it. The first receiver that returns true
    // ends the search, and a missing scene or object drops the text.
    engine.Post([e, object, method, text] {
        Scene* scene = e->scene();
        GameObject* target = scene != nullptr ? scene->Find(object) : nullptr;
        if (target == nullptr) {
            return;
        }
        for (const auto& component : target->components()) {
            if (auto* receiver = dynamic_cast<HostMessageReceiver*>(component.get())) {
                if (receiver->OnHostMessage(method, text)) {
                    return;
                }
            }
        }
    });
}

// Aborts the process when one command runs past its limit: a hang must not pass as slow.
class Watchdog {
  public:
    // The thread is the last member, so it starts when all that Watch reads has been set up.
    // Moving it up among the members would let it read them too early.
    explicit Watchdog(double seconds) : seconds_(seconds), thread_([this] { Watch(); }) {}
    ~Watchdog() {
        // Watch sees this at its next turn, so the join can take about a tenth of a second.
        stop_ = true;
        thread_.join();
    }
    void Arm(const std::string& what) {
        {
            std::lock_guard lock(mutex_);
            what_ = what;
        }
        // The start time is stored before armed_ is set. The other way round, Watch could measure
        // a new command from an old start and abort at once.
        since_ = Clock::now().time_since_epoch().count();
        armed_ = true;
    }
    void Disarm() { armed_ = false; }

  private:
    void Watch() {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            auto limit = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(seconds_));
            if (armed_ && Clock::now().time_since_epoch().count() - since_ > limit.count()) {
                // what_ is a string that the playing thread writes, so both sides take the lock;
                // the flags and the time are atomic and need none.
                std::lock_guard lock(mutex_);
                std::fprintf(stderr, "play: hang: '%s' ran past %.0f s\n", what_.c_str(), seconds_);
                std::abort();
            }
        }
    }
    double seconds_;
    std::atomic<bool> stop_{false}, armed_{false};
    std::atomic<Clock::rep> since_{0};
    std::mutex mutex_;
    std::string what_;
    std::thread thread_;
};

}  // namespace

// Plays in stages: load, tutorial if asked for, random actions until the game time is used up,
// recovery from the storm, and a last restart. Faults are gathered rather than thrown, so one run
// can report several; only a game that cannot start, or one that quits, ends the random play
// early. All choices come from one generator, so adding or moving a draw changes everything a seed
// does after it.
PlayReport PlayRandomly(const PlaySettings& s) {
    PlayReport report;
    std::mt19937_64 random(s.seed);
    auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<>(a, b)(random);
    };
    auto pick = [&](int n) { return std::uniform_int_distribution<>(0, n - 1)(random); };
    // maxDelaySeconds is left out because it is no chance: with delay at zero, nothing is held
    // back.
    const bool healthy = s.chaos.delay == 0 && s.chaos.lose == 0 && s.chaos.lostReply == 0 &&
                         s.chaos.fail500 == 0 && s.chaos.cut == 0 && s.chaos.garble == 0 &&
                         s.chaos.hang == 0;
    Watchdog watchdog(s.commandLimitSeconds);
    // Starts out true only for a run without chaos, and becomes true for the others once the storm
    // has ended. Only while it holds may a restart expect a load and equal holdings.
    bool calm = healthy;      // the service answers faithfully
    Chaos weather = s.chaos;  // what the replies go through

    // Counts start at zero with each new game, so they have to be added up before a game is let
    // go.
    auto tally = [&](const ChaosHttp::Counts& c) {
        report.replies.sent += c.sent;
        report.replies.delayed += c.delayed;
        report.replies.lost += c.lost;
        report.replies.lostReplies += c.lostReplies;
        report.replies.failed += c.failed;
        report.replies.cut += c.cut;
        report.replies.garbled += c.garbled;
        report.replies.hung += c.hung;
    };
    std::uint64_t clientSeed = s.seed;
    auto game = std::make_unique<PlayGame>(s.dataDir, clientSeed);
    if (!game->ok()) {
        report.faults.push_back("the game did not start: " + game->error());
        return report;
    }
    game->http().chaos = s.chaos;

    // Runs one drive command, checking its answer and its time.
    auto run = [&](const std::string& line) {
        watchdog.Arm(line);
        auto start = Clock::now();
        double before = game->engine().clock().time();
        drive::Json answer = game->drive().Run(line);
        double real = std::chrono::duration<double>(Clock::now() - start).count();
        watchdog.Disarm();
        // Only time that passes in here is counted. Loading through WaitForLoad does not use up
        // the time given for play.
        report.gameSeconds += game->engine().clock().time() - before;
        ++report.commands;
        if (real > report.slowestCommandSeconds) {
            report.slowestCommandSeconds = real;
            report.slowestCommand = line;
        }
        // An answer without a true or false "ok" is a fault. A plain refusal is only counted,
        // since random input is bound to ask for things that cannot be done.
        if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean()) {
            report.faults.push_back("'" + line + "' answered " + answer.dump());
        } else if (!answer["ok"].get<bool>()) {
            ++report.refused;
        }
        // Every answer must be one line of JSON, whatever the texts on screen hold.
        std::string text = game->drive().Answer("see");
        if (text.find('\n') != std::string::npos || !drive::Json::accept(text)) {
            report.faults.push_back("'see' after '" + line + "' is not one line of JSON");
        }
        return answer;
    };
    // Puts a backslash before quotes and backslashes, so a name like a"b goes out as "a\"b" and
    // stays one word of the command.
    auto quote = [](const std::string& text) {
        std::string out = "\"";
        for (char c : text) {
            if (c == '"' || c == '\\') {
                out += '\\';
            }
            out += c;
        }
        return out + "\"";
    };

    // A fresh client on the same data folder, at the clock's time; with a healthy service what
    // it loads must equal what the last one held.
    auto restart = [&](const char* why) {
        bool compare = calm && game->loaded();
        Holdings before;
        if (compare) {
            run("wait 5");  // what is on its way lands
            // Asked again because the five seconds may have changed it. With a request still
            // pending, the service might not yet have what the game shows, and the comparison
            // would blame the restart for it.
            compare = game->loaded() && game->http().pending() == 0;
            before = game->Hold();
        }
        // The wall time and the counts have to be read while the old game still exists.
        double wall = game->engine().clock().wallTime();
        tally(game->http().counts);
        watchdog.Arm(std::string("restart after ") + why);
        // The old game must be gone before the new one is built. Assigning alone would construct
        // the new one first, and two games would share one data folder.
        game.reset();
        game = std::make_unique<PlayGame>(s.dataDir, ++clientSeed, wall);
        watchdog.Disarm();
        ++report.restarts;
        if (!game->ok()) {
            report.faults.push_back("the game did not start again: " + game->error());
            // False means there is no playable game. The pointer still holds the one that failed,
            // so the code after the loop asks ok() before using it.
            return false;
        }
        // A new client starts without chaos. It gets weather and not s.chaos, because a restart
        // after the storm has to stay calm.
        game->http().chaos = weather;
        watchdog.Arm("load after restart");
        bool loaded = game->WaitForLoad(120);
        watchdog.Disarm();
        if (calm && !loaded) {
            report.faults.push_back("a fresh client did not load on a healthy service");
        }
        if (compare && loaded) {
            // A fault here reads like "after a restart, gold: 100 then 90". It does not stop the
            // play, and the function still returns true.
            for (const std::string& d : Differences(before, game->Hold())) {
                report.faults.push_back(std::string("after ") + why + ", " + d);
            }
        }
        return true;
    };

    // The storm, if any, begins once the tutorial is behind the player, so that stormy seeds too
    // play the whole game.
    if (s.tutorial) {
        game->http().chaos = Chaos::Healthy();
    }
    game->WaitForLoad(60);
    // Without the tutorial the first load goes through the storm, so not loading is no fault then.
    if (s.tutorial && !game->loaded()) {
        report.faults.push_back("a new profile did not load on a healthy service");
    }
    if (s.tutorial && game->loaded()) {
        TutorialWalk walk;
        walk.nickname = "Player" + std::to_string(s.seed % 100000);
        // First letters of countries; an S would pick the list's "Select a Country".
        static const char letters[] = "ABCDEFGIKLMNPRTUVZ";
        // sizeof counts the closing zero, hence the minus one: 18 letters, picked by 0 to 17.
        walk.countryLetter = std::string(1, letters[pick(sizeof letters - 1)]);
        // One walk in four stops at a random step before the end, so that the random play also
        // starts from a half-done tutorial.
        walk.stopAt = pick(4) == 0 ? pick(kTutorialEnd) : kTutorialEnd;
        Json last;
        std::string why;
        // Each step of the walk goes through run, so it is timed, checked and counted like any
        // other command.
        auto step = [&](const std::string& line) { return run(line); };
        const double before = report.gameSeconds;
        bool walked = WalkTutorial(step, walk, last, why);
        report.tutorialSeconds = report.gameSeconds - before;
        if (GameInfo* info = PersistentManager::gameInfo()) {
            report.tutorialWalkedTo = info->tutorialCompleted;
        }
        if (!walked) {
            report.faults.push_back("the walk through the tutorial: " + why);
        }
        ++report.actions["tutorial walk"];
    }
    game->http().chaos = s.chaos;
    static const char* keys[] = {"enter", "escape", "backspace"};
    static const char* typed[] = {"Avalon",
                                  "",
                                  "x",
                                  "Zoë",
                                  "\"quoted\"",
                                  "1234567890",
                                  "a very long name that goes on and on past any field's width",
                                  "\xf0\x9f\x8f\xb0",
                                  "\xc3"};
    static const char* hostMethods[] = {"FinishedLoggedIn",
                                        "AfterVideoAdReward",
                                        "AfterVideoAdCheck",
                                        "ReceiveRPCtoPlayerBeingAttacked",
                                        "ReceiveRPCtoPlayerWhoDefended",
                                        "ReceiveRPCtoPlayerWhoLostCity"};
    auto point = [&] {
        return std::to_string(uniform(0, 1280)) + " " + std::to_string(uniform(0, 640));
    };
    int lastProgress = 0;
    // gameSeconds already includes the walk, so its time is added to the limit. With 600 seconds
    // asked for and 200 spent in the tutorial, play goes on until 800.
    while (report.gameSeconds < s.gameSeconds + report.tutorialSeconds) {
        if (game->drive().quit()) {
            report.faults.push_back("the game quit");
            break;
        }
        // The bounds below add up, so the difference between two neighbours is an action's share
        // in percent. A roll of 50 passes 28 and 48 and lands under 56, a drag, which gets 8.
        // Changing one bound changes the share of the next action too.
        int roll = pick(100);
        std::string action;
        if (roll < 28) {
            action = "tap control";
            game->drive().Observe();
            auto controls = game->drive().ReachableControls();
            if (!controls.empty()) {
                const drive::Control& c = controls[pick(static_cast<int>(controls.size()))];
                // A control without a name is addressed by the text it shows.
                run("tap " + quote(c.name.empty() ? c.text : c.name));
            } else {
                run("tap " + point());
            }
        } else if (roll < 48) {
            action = "tap";
            run("tap " + point());
        } else if (roll < 56) {
            action = "drag";
            run("drag " + point() + " " + point());
        } else if (roll < 60) {
            action = "hold";
            run("hold " + point() + " " + std::to_string(uniform(0.2, 3)) +
                (pick(2) ? " " + point() : ""));
        } else if (roll < 65) {
            action = "pinch";
            // Drawing the exponent makes shrinking as likely as growing: the factor runs from
            // about 0.14 to 7.4, with 1 in the middle.
            run("pinch " + point() + " " + std::to_string(std::exp(uniform(-2, 2))));
        } else if (roll < 69) {
            action = "type";
            run("type " + quote(typed[pick(sizeof(typed) / sizeof(typed[0]))]));
        } else if (roll < 74) {
            action = "key";
            run(std::string("key ") + keys[pick(3)]);
        } else if (roll < 84) {
            action = "wait";
            run("wait " + std::to_string(uniform(0.1, 12)));
        } else if (roll < 87) {
            action = "away";
            // One absence in four may be as long as the settings allow; the others stay within two
            // minutes.
            double away = pick(4) == 0 ? uniform(0, s.maxAwaySeconds) : uniform(0, 120);
            drive::Json answer = run("away " + std::to_string(away));
            report.awaySeconds += away;
        } else if (roll < 89) {
            action = "look";
            // The last number is negative and spread by its exponent, from about -2.7 to -4447, so
            // near values come up as often as far ones.
            run("look " + std::to_string(uniform(-70, 70)) + " " +
                std::to_string(uniform(-180, 180)) + " " +
                std::to_string(-std::exp(uniform(1, 8.4))));
        } else if (roll < 91) {
            action = "see";
            run("see");
        } else if (roll < 93) {
            action = "reload";
            // The game's own whole reload: the bounce scene loads the first scene again.
            if (GameInfo* info = PersistentManager::gameInfo()) {
                info->ReloadGame();
                ++report.reloads;
            }
            run("wait 1");
        } else if (roll < 98) {
            if (!s.hostTexts) {
                // Rolls again without counting an action. No game time has passed, so the play is
                // not cut short.
                continue;
            }
            action = "host text";
            const char* method = hostMethods[pick(6)];
            SendHostText(game->engine(), "PersistentObject", method,
                         HostText(random, game->Hold(), method));
            ++report.hostTexts;
            // Gives the engine frames in which to run the posted text.
            run("wait 0.1");
        } else {
            if (!s.restarts) {
                continue;
            }
            action = "restart";
            if (!restart("a restart")) {
                break;
            }
        }
        ++report.actions[action];
        // Compares whole thousands, because one action can run several commands and step over a
        // round number. From 2999 to 3001 the quotient goes from 2 to 3, and one line is printed.
        if (s.progress && report.commands / 1000 != lastProgress) {
            lastProgress = report.commands / 1000;
            std::fprintf(stderr, "play: %d commands, %.0f game s run, %.0f s away, %zu faults\n",
                         report.commands, report.gameSeconds, report.awaySeconds,
                         report.faults.size());
        }
    }
    if (!healthy && game->ok() && !game->drive().quit()) {
        // The storm ends: the player must be able to get back into the game, and from then on
        // a fresh client must load what this one holds.
        calm = true;
        // Set along with the running client's chaos, so that the restart at the end is healthy as
        // well.
        weather = Chaos::Healthy();
        game->http().chaos = weather;
        // Longer than the 20 game seconds that maxDelaySeconds has by default.
        run("wait 25");  // replies still held back arrive
        static const char* ways[] = {"RetryButton", "ReconnectButton", "ReloadButton"};
        bool back = false;
        std::string way;
        // At most 30 rounds with four game seconds between them, so the player has about two
        // minutes to get back.
        for (int i = 0; i < 30 && !back; ++i) {
            game->drive().Observe();
            // Cleared in each round, so that after the loop it names the button of the last look,
            // which the fault text uses.
            way.clear();
            for (const drive::Control& c : game->drive().ReachableControls()) {
                if (std::find(std::begin(ways), std::end(ways), c.name) != std::end(ways)) {
                    way = c.name;
                }
            }
            if (!way.empty()) {
                run("tap " + quote(way));
            }
            // way is from before the tap, so a round that tapped never counts as back. The next
            // round has to find the game loaded and none of these buttons left.
            back = way.empty() && game->loaded();
            if (!back) {
                run("wait 4");
            }
        }
        if (!back) {
            report.faults.push_back("the game did not get back once the service was healthy (" +
                                    (way.empty()
                                         ? std::string(game->loaded() ? "loaded" : "not loaded")
                                         : "still showing " + way) +
                                    ")");
        }
    }
    if (calm && game->ok()) {
        // The last check of the run: what was held at the end must load again in a fresh client.
        restart(healthy ? "the run" : "the storm");
    }
    if (game->ok()) {
        // The restarts have added the counts of the games before, so only those of the last one
        // are still to come.
        tally(game->http().counts);
        report.held = (game->loaded() ? "" : "(not loaded) ") + Describe(game->Hold());
        if (GameInfo* info = PersistentManager::gameInfo()) {
            report.tutorialAtEnd = info->tutorialCompleted;
        }
    }
    return report;
}

}  // namespace lumera::play
