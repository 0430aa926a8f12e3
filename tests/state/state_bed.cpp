/*
 * Runs the game's state in a real engine against a service started in the same process, with an
 * HTTP client between them that can fail, replace or hold requests by path. The bed builds the
 * service first, because the scenes need its address, and takes the engine down before the
 * service. Time moves only in RunUntil and Away, which copy the engine's wall time into the clock
 * the service reads, so both sides agree on every countdown. Nearly all the other helpers come
 * down to RunUntil, and Settle uses it to wait until no request or web call is open.
 */
#include "state_bed.h"

#include <chrono>
#include <random>
#include <thread>

#include "engine/log.h"
#include "net/web_server_manager.h"
#include "platform/curl_http_client.h"
#include "state/purchase_google.h"

namespace lumera::testing {
namespace {

// Cuts the query first, since it may contain a slash: "host/api/GetX?id=1/2" gives "GetX". Without
// a "?" or a slash, npos makes the two steps keep the whole text.
std::string PathOf(const std::string& url) {
    std::string path = url.substr(0, url.find('?'));
    return path.substr(path.rfind('/') + 1);
}

// Held while the log sink appends, so lines logged from different threads cannot damage the
// vector.
std::mutex logMutex;

}  // namespace

// --- FaultyHttp ---

HttpRequestPtr FaultyHttp::Route(const std::string& url, const FormFields& fields, bool get) {
    Held flight;
    flight.path = PathOf(url);
    flight.url = url;
    flight.fields = fields;
    flight.get = get;
    // The caller keeps this outer request. The inner one, if there is one, stays private to this
    // class and is copied over in Poll.
    flight.outer = std::make_shared<HttpRequest>();
    // Recorded before any fault is looked up, so Count includes failed, replaced and held requests
    // as well.
    sent.push_back({flight.path, get ? url.substr(url.find('?') + 1) : EncodeForm(fields)});
    auto fault = faults_.find(flight.path);
    // A count of 0 is a spent fault and lets the request through; a negative count never runs out.
    // With 1, the first request uses it up and the second goes to the service.
    if (fault != faults_.end() && fault->second.times != 0) {
        Fault& f = fault->second;
        if (f.times > 0) {
            --f.times;
        }
        // Only the result is set here. The done flag waits for Poll, so the caller has the request
        // in hand before it completes, as with a real one.
        if (f.kind == Fault::Kind::Fail) {
            flight.outer->result = HttpResult::ConnectionError;
            flight.outer->error = "injected failure";
        } else if (f.kind == Fault::Kind::Replace) {
            flight.outer->result = HttpResult::Success;
            flight.outer->status = 200;
            flight.outer->text = f.body;
        }
        if (f.kind == Fault::Kind::Hold) {
            flights_.push_back(flight);  // no inner request until released
            return flight.outer;
        }
        flights_.push_back(flight);
        return flight.outer;
    }
    flight.inner = get ? inner_->Get(url) : inner_->PostForm(url, fields);
    flights_.push_back(flight);
    return flight.outer;
}

HttpRequestPtr FaultyHttp::PostForm(const std::string& url, const FormFields& fields) {
    return Route(url, fields, false);
}

HttpRequestPtr FaultyHttp::Get(const std::string& url) {
    return Route(url, {}, true);
}

// Starts the held requests of one path. The test for InProgress skips those already failed or
// replaced, which also have no inner request. The fault itself stays, so later requests on the
// path are held while its count lasts.
void FaultyHttp::Release(const std::string& path) {
    for (Held& flight : flights_) {
        if (flight.path == path && !flight.inner &&
            flight.outer->result == HttpResult::InProgress) {
            flight.inner =
                flight.get ? inner_->Get(flight.url) : inner_->PostForm(flight.url, flight.fields);
        }
    }
}

void FaultyHttp::Poll() {
    // The inner client goes first, so a transfer that finishes in this poll is passed on in the
    // same one.
    inner_->Poll();
    for (Held& flight : flights_) {
        if (flight.inner) {
            if (flight.inner->done) {
                *flight.outer = *flight.inner;
            }
        } else if (flight.outer->result != HttpResult::InProgress) {
            flight.outer->done = true;  // failed or replaced: completes on the next poll
        }
    }
    // The outer request lives on through the caller's pointer. Held requests are not done, so they
    // stay in the list.
    std::erase_if(flights_, [](const Held& f) { return f.outer->done; });
}

void FaultyHttp::CancelAll() {
    inner_->CancelAll();
    for (Held& flight : flights_) {
        // Dropped from the list without being marked done, so a cancelled request is never
        // completed by a later Poll.
        flight.outer->cancelled = true;
    }
    flights_.clear();
}

// Counts only requests really under way. Held, failed and replaced ones have no inner request and
// so do not stop the game's time in RunUntil.
int FaultyHttp::toService() const {
    int n = 0;
    for (const Held& flight : flights_) {
        n += flight.inner && !flight.inner->done ? 1 : 0;
    }
    return n;
}

// Moves the transfers along without copying anything to the outer requests, so the game sees no
// reply until the next full Poll.
void FaultyHttp::PollInner() {
    inner_->Poll();
}

int FaultyHttp::pending() const {
    return static_cast<int>(flights_.size());
}

int FaultyHttp::Count(const std::string& path) const {
    int n = 0;
    for (const Sent& s : sent) {
        n += s.path == path ? 1 : 0;
    }
    return n;
}

// --- FakeManager ---

void FakeManager::Awake() {
    if (GameInfo* info = PersistentManager::gameInfo()) {
        info->BindGameManager(this);
    }
    if (SupportFunctions* support = PersistentManager::support()) {
        support->BindMap(this);
    }
}

void FakeManager::Start() {
    if (GameInfo* info = PersistentManager::gameInfo()) {
        StartRoutine(info->UpgradingBuildingTimers(), "UpgradingBuildingTimers");
    }
}

bool FakeManager::Saw(const std::string& prefix) const {
    for (const std::string& e : events) {
        // Starting the search backwards from position 0 makes this a prefix test: "alert" finds
        // "alert Bandit is attacking".
        if (e.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

void FakeManager::SaveAttackLog(const std::string& id, const AttackLogPtr& entry) {
    events.push_back("log " + id);
    GameInfo* info = PersistentManager::gameInfo();
    // The event is recorded at once but the map changes only when GameInfo runs its deferred work,
    // so a test must let a frame pass before looking for the id. An entry with the same id is
    // replaced.
    info->AddDeferred([info, id, entry] { info->AttackResultsLog.insert_or_assign(id, entry); });
}

// --- StateBed ---

StateBed::StateBed(bool withLoader) : now_(std::make_shared<std::atomic<double>>(1.8e9)) {
    std::random_device random;
    // A random name gives each bed its own database, so beds in parallel test processes do not
    // share a world.
    dir_ = std::filesystem::temp_directory_path() /
           ("lumera-state-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(dir_);
    // The sink captures this bed, so the destructor has to remove it before the log goes away. It
    // is set before the service starts, to catch the lines of its start too.
    log::SetSink([this](int, const std::string& line) {
        std::lock_guard lock(logMutex);
        log.push_back(line);
    });

    service::ServiceSettings settings;
    settings.databasePath = (dir_ / "world.db").string();
    settings.rivals = 3;
    settings.initialShieldSeconds = 60;
    // The lambda holds its own share of the clock value and does not need the bed. The value is
    // atomic because the service may read it while the test stores a new one.
    auto now = now_;
    settings.clock = [now] { return now->load(); };
    settings.countryOf = [](double, double) { return std::string("France"); };
    service_ = std::make_unique<service::Service>(settings);
    service_->Start(0);

    EngineServices services;
    auto http = std::make_unique<FaultyHttp>(std::make_unique<CurlHttpClient>());
    // Ownership moves to the engine on the next line; this plain pointer is valid only as long as
    // the engine lives.
    http_ = http.get();
    services.http = std::move(http);
    services.system.deviceUniqueIdentifier = "bed-device";
    services.system.systemMemorySize = 4096;
    engine_ = std::make_unique<Engine>(std::move(services));
    engine_->SetAutoDraw(false);
    // Starts the engine at the service's time, or the first timers loaded would be off by the
    // difference.
    engine_->clock().SetWallTime(now_->load());

    const std::string url = service_->Url();
    // This builder runs at each load of the scene, so after a reload the members it sets point to
    // the new objects.
    engine_->RegisterScene(kGameSceneIndex, [this, url, withLoader](Scene& scene) {
        GameObject* persistent = scene.CreateObject("PersistentObject");
        persistent->AddComponent<PersistentManager>();
        persistent->AddComponent<SupportFunctions>();
        auto* web = persistent->AddComponent<WebServerManager>();
        web->serverAddress = url;
        web->notificationServerAddress = url;
        GameObject* screen = scene.CreateObject("NoConnectionScreen");
        screen->SetActive(false);
        noConnection_ = screen;
        GameObject* main = scene.CreateObject("MainGame");
        main->SetActive(false);
        manager_ = main->AddComponent<FakeManager>();
        main->AddComponent<PurchaseGoogle>();
        mainObject_ = main;
        if (withLoader) {
            auto* loader = scene.CreateObject("Loader")->AddComponent<LoadManager>();
            loader->LoadingParts = {"PlayGamesLoad", "RetreivingDatabaseInfo"};
            // One zero for each loading part; the size is taken from the list so that the two stay
            // equal.
            loader->loadingValues.assign(loader->LoadingParts.size(), 0.0f);
            loader->MainGame = main;
        }
        auto* info = persistent->AddComponent<GameInfo>();
        info->BypassAndroidStudio = true;
        info->noConnectionScreen = screen;
        GameObject* update = scene.CreateObject("NewUpdateScreen");
        update->SetActive(false);
        info->newUpdateScreen = update;
    });
    engine_->RegisterScene(kBounceSceneIndex, [](Scene& scene) {
        scene.CreateObject("ClearCache")->AddComponent<ClearCacheReloadGame>();
    });
}

StateBed::~StateBed() {
    // The engine owns the client that talks to the service, so it goes first. The service must
    // have stopped before its database folder is removed.
    engine_.reset();
    service_->Stop();
    service_.reset();
    log::SetSink({});
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

bool StateBed::noConnectionShown() const {
    // Empty before the first load or once the old scene is gone, which counts as not shown.
    GameObject* screen = noConnection_.get();
    return screen != nullptr && screen->activeSelf();
}

bool StateBed::mainGameShown() const {
    GameObject* main = mainObject_.get();
    return main != nullptr && main->activeSelf();
}

// Steps the engine until done is true, testing it before each step, so a condition that already
// holds costs no frame. Gives false when the game seconds run out or after 60 real seconds, which
// ends a run whose game time has stalled.
bool StateBed::RunUntil(const std::function<bool()>& done, double gameSeconds) {
    const double until = engine_->clock().time() + gameSeconds;
    const auto realLimit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (engine_->clock().time() >= until || std::chrono::steady_clock::now() > realLimit) {
            return false;
        }
        // Requests on their way to the service hold the game's time still, as in the drive.
        const auto wait = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // Otherwise many game frames could pass during one short transfer, and countdowns would
        // depend on the speed of the machine. After two real seconds the step is taken anyway.
        while (http_->toService() > 0 && std::chrono::steady_clock::now() < wait) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            http_->PollInner();
        }
        // Stored before the step, so requests sent during it are answered with the time the game
        // has.
        now_->store(engine_->clock().wallTime());
        engine_->Step();
    }
    return true;
}

void StateBed::RunSeconds(double gameSeconds) {
    // The condition is never true, so the run ends at its time limit and the false result means
    // nothing here.
    RunUntil([] { return false; }, gameSeconds);
}

bool StateBed::Launch() {
    engine_->LoadScene(kGameSceneIndex);
    // The wait ends on a finished load or on the no-connection screen. The second check turns the
    // latter into a failure.
    return RunUntil([this] {
               GameInfo* info = PersistentManager::gameInfo();
               return (info != nullptr && info->loadComplete()) || noConnectionShown();
           }) &&
           !noConnectionShown();
}

bool StateBed::Reload() {
    // Turns empty when the old GameInfo is destroyed. Without it the wait would end at once,
    // because the old object is still there with its load complete.
    Ref<GameInfo> before(&info());
    before->ReloadGame();
    return RunUntil([before] {
        GameInfo* now = PersistentManager::gameInfo();
        return !before && now != nullptr && now->loadComplete();
    });
}

CityPtr StateBed::MakeCity(const std::string& id, float lat, float lon) {
    GameInfo& game = info();
    // Taken before the purchase, so the new city is not in its own count.
    const int owned = game.CityCount();
    auto city = std::make_shared<CityData>(NewUnplacedCity(id, "City " + id, game.UserID, owned));
    game.PurchaseCity(city, {});
    // The service must know the city before it is asked to place it, and requests sent together
    // may arrive in either order.
    Settle();
    auto hall = std::make_shared<BuildingData>(NewPurchasedBuilding(id + "-hall", "1TownHall"));
    // The hall stands a little off the city's point and the wall right on it: for 46.5, 2.5 the
    // hall is at 46.5125, 2.5125.
    hall->buildingCoordinates = {lat + 0.0125f, lon + 0.0125f};
    hall->ElementActive = true;
    hall->ParentCityUniqueID = id;
    auto wall = std::make_shared<BuildingData>(NewPurchasedBuilding(id + "-wall", "2Wall"));
    wall->buildingCoordinates = {lat, lon};
    wall->ElementActive = true;
    wall->ParentCityUniqueID = id;
    game.PlaceCity(id, {lat, lon}, hall, wall, {});
    Settle();
    return city;
}

void StateBed::EnterMainGame() {
    if (GameObject* main = mainObject_.get()) {
        // Needed again after each reload, since the scene builder leaves the new main object
        // inactive.
        main->SetActive(true);
    }
    Settle();
}

void StateBed::Settle() {
    RunUntil(
        [this] {
            GameInfo* game = PersistentManager::gameInfo();
            // Both tests are needed: a finished transfer may still have a web call working on its
            // reply. During a reload there may be no GameInfo, and then the requests alone decide.
            return http_->pending() == 0 &&
                   (game == nullptr || (!game->executingWebCalls && game->webcalls == 0));
        },
        10);
    // A few more frames for work that the last replies deferred. If the wait above ran into its
    // limit, as with a held request, Settle still returns without reporting it.
    RunSeconds(0.1);
}

void StateBed::Away(double seconds) {
    engine_->Pause(true);
    // One step while paused lets the game take notice of the pause before the time jumps.
    engine_->Step();
    engine_->clock().Skip(seconds);
    // The service must have the later time before the game resumes, or the requests made on return
    // would be answered as if no time had passed.
    now_->store(engine_->clock().wallTime());
    engine_->Pause(false);
    Settle();
}

}  // namespace lumera::testing
