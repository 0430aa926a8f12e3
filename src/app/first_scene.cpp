/*
 * Builds the game's opening scene and starts what it stands on. Prepare reads the asset index and
 * the world, starts the embedded service when no server is given and begins making the map view on
 * another thread; Start then creates the host and store and registers the scene builders. The game
 * scene is built mostly inactive, with only the logo showing, and later stages are handed pointers
 * to the objects they switch on. One shared Data holds what the scene builder and the drive's
 * hooks need.
 */
#include "app/first_scene.h"

#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>
#include <unordered_map>

#include "app/launch.h"
#include "app/logo_clip.h"
#include "app/main_game.h"
#include "app/world_map_renderer.h"
#include "desktop/desktop_host.h"
#include "desktop/desktop_store.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/tree.h"
#include "map/tarvo_game_manager.h"
#include "net/web_server_manager.h"
#include "rules/support_functions.h"
#include "service/service.h"
#include "service/world_lookup.h"
#include "state/game_info.h"
#include "state/launch.h"
#include "state/purchase_google.h"
#include "world/geo.h"
#include "world/map_view.h"
#include "world/world_data.h"

namespace lumera {
namespace {

constexpr double kStartHeight = -4800;  // the whole world in view
constexpr const char* kPersistentName = "PersistentObject";

// The store page opens in the system's browser or store, where it has one.
class SystemPages : public PageOpener {
  public:
    void OpenPage(const std::string& url) override {
        log::Info("Opening the store page " + url);
        if (SDL_OpenURL(url.c_str()) != 0) {
            log::Warning(std::string("The store page cannot be opened here: ") + SDL_GetError());
        }
    }
};
constexpr const char* kMainGameName = "MainGame";
// The loader's no-connection and update screens: over the tutorial's guide, adverts and the
// store's dialog and the main game's status screens.
constexpr int kSystemLayer = 990;

// Asks for the first view's tiles while the logo plays, so that the map opens painted in full.
// Two frames at one height: the second asks for the tiles at the screen's own scale.
class MapPrefetch : public Component {
  public:
    // A copy of the shared future, so the view is the one the map's renderer uses.
    MapViewFuture view;
    Vec3 at;

    void Update() override {
        using namespace std::chrono_literals;
        // Polls without blocking, so the logo keeps moving while the view is still being made. The
        // check repeats on each update until the future is ready.
        if (view.wait_for(0s) != std::future_status::ready) {
            return;
        }
        const MapViewport viewport = ViewportAt(engine(), at, engine().pixelScale());
        view.get()->Frame(viewport);
        view.get()->Frame(viewport);
        // The work is done once, so the object removes itself and later updates cost nothing.
        scene().Destroy(gameObject());
    }
};

// Plays its object's sound once the object is shown.
class PlayOnEnable : public Component {
  public:
    void OnEnable() override {
        if (auto* source = gameObject()->GetComponent<AudioSource>()) {
            source->Play();
        }
    }
};

// Keeps the embedded service's clock on the game's, for the drive's virtual time.
class ServiceClockFeed : public Component {
  public:
    std::shared_ptr<std::atomic<double>> now;
    void Awake() override { Update(); }
    void Update() override {
        // Null until BuildPersistent hands over the shared value; the service's clock function
        // reads the same atomic.
        if (now) {
            now->store(engine().clock().wallTime());
        }
    }
};

TextStyle Style(double size, bool bold = false, TextAlign align = TextAlign::Center) {
    TextStyle s = bold ? ui::theme::Title() : ui::theme::Body();
    s.size = size;
    s.align = align;
    return s;
}

// A full screen that blocks the map: an icon, a title, a line of text and, when given, a button.
GameObject* SystemScreen(Scene& scene, const std::string& name, SpritePtr icon,
                         const std::string& title, const std::string& text,
                         const std::string& buttonName, const std::string& buttonText,
                         std::function<void()> onTap, int order) {
    using namespace ui::tree;
    // Build fills this pointer through Get, so it can be read only after the Build call below. It
    // stays null when no button was asked for.
    ui::Button* button = nullptr;
    std::vector<Node> children{
        Box("Icon").Corner({0.5, 1}, {0, -24}, {96, 96}).SpriteImage(icon),
        Text("Title", title, Style(ui::theme::kTitleSize, true)).Top(40, 130),
        Text("Text", text, Style(ui::theme::kTextSize)).Top(60, 176),
    };
    // An empty function means a screen without a button, and then buttonName and buttonText go
    // unused.
    if (onTap) {
        children.push_back(
            TextButton(buttonName, buttonText).Corner({0.5, 0}, {0, 50}, {220, 56}).Get(button));
    }
    GameObject* screen = Build(scene, nullptr,
                               CanvasLayer(name, order, true)
                                   .Paint(ui::theme::kShade)
                                   .Child(Panel("Panel").Center(620, 340).Children(children)));
    if (button != nullptr) {
        button->onClick.AddListener(std::move(onTap));
    }
    // Built hidden; the caller keeps the pointer to show it later.
    screen->SetActive(false);
    return screen;
}

// Looks up a text in the asset index. With {"icons": {"update": "a.png"}}, the group "icons" and
// key "update" give "a.png"; an absent group, an absent key or a value that is not a string gives
// an empty string.
std::string IndexKey(const nlohmann::json& index, const std::string& group,
                     const std::string& key) {
    // The order matters: operator[] on a const json object must not be given a key it lacks, so
    // each contains comes before the access it guards.
    if (index.contains(group) && index[group].contains(key) && index[group][key].is_string()) {
        return index[group][key].get<std::string>();
    }
    return {};
}

}  // namespace

// Held by shared_ptr because the scene builder and some drive hooks capture it too. It can
// therefore outlive FirstScene, for as long as the engine or the hooks keep those functions.
struct FirstScene::Data {
    AppOptions options;
    bool virtualClock = false;
    std::string assetRoot;
    nlohmann::json index;
    std::unique_ptr<service::Service> service;
    std::string serverUrl, notifyUrl;
    // Wall time in seconds, shared by the service's clock function, ServiceClockFeed and the
    // drive's away hook. It is atomic so that the service can read it from another thread, and
    // shared so that each holder keeps it alive.
    std::shared_ptr<std::atomic<double>> serviceNow = std::make_shared<std::atomic<double>>(0);
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<DesktopStore> store;
    std::shared_ptr<const WorldData> world;
    // Not valid until StartMapView has run; ready once the worker has made the view.
    MapViewFuture view;

    // Returns null when the index names no such picture, so callers must allow for a null sprite.
    SpritePtr Picture(Engine& engine, const std::string& group, const std::string& key) {
        const std::string ref = IndexKey(index, group, key);
        return ref.empty() ? nullptr : engine.assets().LoadSpriteNow(ref);
    }
    // Unlike Picture, this falls back to a conventional path: "LogoSound" without an index entry
    // loads "sound/LogoSound.wav" under the asset root.
    AudioClipPtr Sound(Engine& engine, const std::string& key) {
        const std::string ref = IndexKey(index, "music", key);
        return engine.audio().Load(assetRoot + "/" + (ref.empty() ? "sound/" + key + ".wav" : ref));
    }
    // Starts making the map view, once.
    void StartMapView() {
        // Prepare and BuildMainObject both call this. The valid() check makes later calls do
        // nothing, so a rebuilt scene reuses the view already made.
        if (!view.valid()) {
            // The worker captures its own reference to the world, not this object. As the future
            // comes from std::async, dropping its last copy waits for the worker to finish.
            view = std::async(std::launch::async, [data = world] {
                       return std::make_shared<MapView>(data);
                   }).share();
        }
    }
    // The game scene, built part by part.
    void BuildGameScene(Scene& scene);
    GameObject* BuildMainObject(Scene& scene);
    GameObject* BuildPersistent(Scene& scene);
    void AddLaunchScreens(Scene& scene, GameInfo* info);
    GameObject* BuildLoader(Scene& scene, GameObject* persistent, GameObject* mainObject);
    void BuildLoadingCanvas(Scene& scene, GameObject* loaderObject, LoadManager* loader);
    void AddLoadingMusic(Scene& scene, GameObject* loaderObject, LoadManager* loader);
    void BuildLogo(Scene& scene, GameObject* loaderObject);
};

FirstScene::FirstScene() : data_(std::make_shared<Data>()) {}

FirstScene::~FirstScene() {
    // PurchaseGoogle::service is a raw pointer into the store that Data owns, so it is dropped
    // before Data can go.
    PurchaseGoogle::ForgetStore();
    if (data_->service) {
        // Stopped here explicitly, because captured references may keep Data, and the service with
        // it, alive after this destructor.
        data_->service->Stop();
    }
}

// Call this before Prepare, which reads the server, the data directory and the clock choice from
// here.
void FirstScene::SetOptions(const AppOptions& options, bool virtualClock) {
    data_->options = options;
    data_->virtualClock = virtualClock;
}

// The steps depend on each other: the world must be loaded before the service and the map view,
// which both use it. A failure returns at once, with the reason in error.
bool FirstScene::Prepare(const std::string& assetRoot, std::string& error) {
    data_->assetRoot = assetRoot;
    try {
        std::ifstream file(std::filesystem::path(assetRoot) / "index.json");
        // A file that cannot be opened reads as empty input, on which parse throws, so an absent
        // index and a malformed one both end in the catch below.
        data_->index = nlohmann::json::parse(file);
    } catch (const std::exception& e) {
        error = std::string("cannot read the asset index: ") + e.what();
        return false;
    }
    try {
        data_->world = WorldData::Load(std::filesystem::path(assetRoot) / "world");
    } catch (const std::exception& e) {
        error = std::string("cannot read the world map: ") + e.what();
        return false;
    }
    const AppOptions& o = data_->options;
    data_->serverUrl = o.server;
    // An empty server option selects the embedded service. With an address given, no service is
    // made and localService() returns null.
    if (o.server.empty()) {
        std::string dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
        service::ServiceSettings settings;
        settings.databasePath = (std::filesystem::path(dataDir) / "local_world.db").string();
        // The service reads the same borders and names: one copy in memory, read once.
        settings.countryOf = service::CountryLookupFrom(data_->world);
        settings.cityNamesOf = service::CityNamesFrom(data_->world);
        if (data_->virtualClock) {
            auto now = data_->serviceNow;
            // Seeds the clock with real time, so the service does not read 0 before
            // ServiceClockFeed first stores the game's time.
            now->store(static_cast<double>(std::time(nullptr)));
            // The function holds its own reference to the value, so it does not depend on Data's
            // lifetime.
            settings.clock = [now] { return now->load(); };
        }
        try {
            data_->service = std::make_unique<service::Service>(settings);
            data_->service->Start(0);
        } catch (const std::exception& e) {
            error = std::string("cannot start the local service: ") + e.what();
            return false;
        }
        // Read only after Start has succeeded; the web client, the host and the notice address
        // below all take it from serverUrl.
        data_->serverUrl = data_->service->Url();
    }
    // Notices come from the game's own server unless another is named. This must follow the block
    // above, which may have just set serverUrl.
    data_->notifyUrl = o.notifyServer.empty() ? data_->serverUrl : o.notifyServer;
    // Started before any scene exists, to give the worker a head start on the logo.
    data_->StartMapView();
    return true;
}

std::string FirstScene::ServerUrl() const {
    return data_->serverUrl;
}

service::Service* FirstScene::localService() const {
    return data_->service.get();
}

// Needs a successful Prepare first: the host takes serverUrl, and the scene builder uses the index
// and the world.
void FirstScene::Start(Engine& engine) {
    std::shared_ptr<Data> data = data_;
    if (data->service) {
        log::Info("Local service at " + data->serverUrl);
    }
    if (!data->options.noHost) {
        // With noHost set, host stays null, and BuildPersistent then adds neither the host nor its
        // notice poller.
        data->host = std::make_unique<DesktopHost>(engine, data->serverUrl,
                                                   engine.system().deviceUniqueIdentifier,
                                                   kPersistentName, kMainGameName);
    }
    data->store = std::make_unique<DesktopStore>(engine);
    // The store must be set before the scene loads, as the main object carries a PurchaseGoogle
    // component.
    PurchaseGoogle::service = data->store.get();
    // The builder runs again each time this scene is loaded, so it must make fresh objects while
    // the world, the view, the host and the store in Data are reused.
    engine.RegisterScene(kGameSceneIndex, [data](Scene& scene) { data->BuildGameScene(scene); });
    engine.RegisterScene(kBounceSceneIndex, [](Scene& scene) {
        scene.CreateObject("ClearCache")->AddComponent<ClearCacheReloadGame>();
    });
    engine.LoadScene(kGameSceneIndex);
}

void FirstScene::Data::BuildGameScene(Scene& scene) {
    // The main and persistent objects come first because the loader stores pointers to both; the
    // logo comes last because it needs the loader.
    GameObject* mainObject = BuildMainObject(scene);
    GameObject* persistent = BuildPersistent(scene);

    // The main game: the manager, its HUD and every screen, built when the loader activates
    // this object, so that the manager starts over a filled store.
    mainObject->AddComponent<PurchaseGoogle>();
    auto* mainGame = mainObject->AddComponent<MainGameAssembly>();
    mainGame->world = world;
    mainGame->values.tileUrl = options.tileUrl;

    GameObject* loaderObject = BuildLoader(scene, persistent, mainObject);
    BuildLogo(scene, loaderObject);
}

// The main-game object, hidden until loading completes, with the camera and the map, whose view
// is prepared off the frame meanwhile.
GameObject* FirstScene::Data::BuildMainObject(Scene& scene) {
    Engine& engine = scene.engine();
    GameObject* mainObject = scene.CreateObject(kMainGameName);
    // Hidden before anything is added, so the camera, the map and the main game stay inactive
    // while their fields are filled in.
    mainObject->SetActive(false);
    GameObject* cameraObject = scene.CreateObject("Main Camera", &mainObject->transform());
    cameraObject->transform().localPosition = {0, 0, kStartHeight};
    engine.SetMainCamera(cameraObject->AddComponent<Camera>());
    GameObject* map = scene.CreateObject("WorldMap", &mainObject->transform());
    StartMapView();
    auto* renderer = map->AddComponent<WorldMapRenderer>();
    renderer->view = view;
    // Far below zero, to draw the map beneath sprites of ordinary order.
    renderer->sortingOrder = -1000;
    // A separate object at the scene's root: as a child of the hidden main object it would get no
    // updates while the logo plays.
    auto* prefetch = scene.CreateObject("MapPrefetch")->AddComponent<MapPrefetch>();
    prefetch->view = view;
    // Taken from the camera's start position, so the tiles asked for are those of the first view.
    // If the two differed, the map would open on tiles nobody had requested.
    prefetch->at = cameraObject->transform().localPosition;
    return mainObject;
}

// The persistent object: player state, support services, web client.
GameObject* FirstScene::Data::BuildPersistent(Scene& scene) {
    GameObject* persistent = scene.CreateObject(kPersistentName);
    // Inactive while the addresses, the host and the page opener are set below, so that the
    // components find them in place when the object is activated.
    persistent->SetActive(false);
    persistent->AddComponent<PersistentManager>();
    persistent->AddComponent<SupportFunctions>();
    auto* web = persistent->AddComponent<WebServerManager>();
    web->serverAddress = serverUrl;
    web->notificationServerAddress = notifyUrl;
    auto* info = persistent->AddComponent<GameInfo>();
    info->BypassAndroidStudio = options.noHost;
    DesktopHost* hostPtr = host.get();
    // The pointer is borrowed: Data owns the host. It is null when the options ask for no host.
    if (hostPtr != nullptr) {
        info->HandHost(*hostPtr);
        persistent->AddComponent<HostNoticePoller>()->host = hostPtr;
    }
    info->HandPageOpener(std::make_unique<SystemPages>());
    // Only the drive needs this feed. In normal play settings.clock is left unset in Prepare, and
    // nothing reads serviceNow.
    if (virtualClock) {
        persistent->AddComponent<ServiceClockFeed>()->now = serviceNow;
    }
    AddLaunchScreens(scene, info);
    return persistent;
}

// The screens the launch shows when the service cannot be reached or the version is too old.
void FirstScene::Data::AddLaunchScreens(Scene& scene, GameInfo* info) {
    Engine& engine = scene.engine();
    // The buttons hold a Ref rather than a raw pointer, and each tap checks it, so a tap after the
    // GameInfo is gone does nothing.
    Ref<GameInfo> infoRef(info);
    auto reload = [infoRef] {
        if (GameInfo* game = infoRef.get()) {
            game->ReloadGame();
        }
    };
    // Both screens share kSystemLayer, 990, which puts them above the logo's layer at 600 and the
    // loading canvas at 500.
    info->noConnectionScreen = SystemScreen(
        scene, "NoConnectionScreen", Picture(engine, "icons", "noconnection"), "No connection",
        "The game service cannot be reached.", "RetryButton", "Retry", reload, kSystemLayer);
    info->newUpdateScreen = SystemScreen(
        scene, "NewUpdateScreen", Picture(engine, "icons", "update"), "Update needed",
        "A new version of Lumera is out.", "UpdateButton", "Update",
        [infoRef] {
            if (GameInfo* game = infoRef.get()) {
                game->GoToUpdate();
            }
        },
        kSystemLayer);
}

// The loader, hidden until the logo ends.
GameObject* FirstScene::Data::BuildLoader(Scene& scene, GameObject* persistent,
                                          GameObject* mainObject) {
    Engine& engine = scene.engine();
    GameObject* loaderObject = scene.CreateObject("LoadManager");
    loaderObject->SetActive(false);
    auto* loader = loaderObject->AddComponent<LoadManager>();
    loader->LoadingParts = {"PlayGamesLoad", "RetreivingDatabaseInfo"};
    // One progress value for each part, all starting at zero: two parts give {0, 0}. Sized from
    // LoadingParts, so a part added above gets its value too.
    loader->loadingValues.assign(loader->LoadingParts.size(), 0.0f);
    loader->PersistentManager = persistent;
    loader->MainGame = mainObject;
    // These must be set before BuildLoadingCanvas, which reads them back from the loader. A
    // picture the index does not name is null.
    loader->IntroLogo = Picture(engine, "launch", "IntroLogo");
    loader->Vignette = Picture(engine, "launch", "Vignette");
    loader->fillBarBack = Picture(engine, "launch", "fillBarBack");
    loader->fillBar = Picture(engine, "launch", "fillBar");
    BuildLoadingCanvas(scene, loaderObject, loader);
    AddLoadingMusic(scene, loaderObject, loader);
    return loaderObject;
}

// The loader's picture: the background, the logo, the bar and its texts.
void FirstScene::Data::BuildLoadingCanvas(Scene& scene, GameObject* loaderObject,
                                          LoadManager* loader) {
    using namespace ui::tree;
    Engine& engine = scene.engine();
    // Get fills these three while Build runs; they are passed to the loader at the end, which
    // moves the bar and writes the texts through them.
    ui::Image* barFill = nullptr;
    ui::Label* statusLine = nullptr;
    ui::Label* percent = nullptr;
    const SpritePtr background = Picture(engine, "launch", "LoadingBackground");
    // The fill sits inside the bar's back with a margin: it starts 8 in from the left and is 624
    // wide, so 640 - 8 - 624 leaves 8 on the right too.
    GameObject* canvas = Build(
        scene, &loaderObject->transform(),
        CanvasLayer("LoadingUICanvas", 500, true)
            .Children({
                Box("Background").Fill().SpriteImage(background, false),
                Box("Vignette").Fill().SpriteImage(loader->Vignette, false),
                Box("Logo").Corner({0.5, 1}, {0, -190}, {512, 256}).SpriteImage(loader->IntroLogo),
                Box("BarBack")
                    .Corner({0.5, 0}, {0, 90}, {640, 48})
                    .SpriteImage(loader->fillBarBack, false)
                    .Child(Box("BarFill")
                               .Corner({0, 1}, {8, -8}, {624, 28})
                               .SpriteImage(loader->fillBar, false)
                               .Do([](GameObject& g) {
                                   // Filled and Horizontal make the picture show only a share of
                                   // its width, so progress uncovers the bar without stretching
                                   // it. It starts at 0, matching the "0%" text.
                                   auto* image = g.GetComponent<ui::Image>();
                                   image->type = ui::ImageType::Filled;
                                   image->fillMethod = ui::FillMethod::Horizontal;
                                   image->SetFillAmount(0);
                               })
                               .Get(barFill)),
                Text("LoadingText", "", Style(ui::theme::kTextSize, true))
                    .Do([](GameObject& g) { g.GetComponent<ui::Label>()->outline = true; })
                    .Bottom(32, 146)
                    .Get(statusLine),
                Text("LoadingProgressText", "0%", Style(ui::theme::kTextSize, true))
                    .Do([](GameObject& g) { g.GetComponent<ui::Label>()->outline = true; })
                    .Bottom(32, 40)
                    .Get(percent),
            }));
    // Hidden on its own, apart from the loader object: activating the loader does not show it, and
    // the loader must switch it on through LoadingUICanvas.
    canvas->SetActive(false);
    // Its pictures are rasterised while the logo plays, so that it shows at once.
    const Rect window = engine.logicalViewport();
    const double scale = engine.pixelScale();
    RenderDevice& device = engine.render();
    for (const SpritePtr& fill : {background, loader->Vignette}) {
        // Picture gives null for an entry the index lacks, and there is then nothing to prepare.
        if (fill && fill->texture) {
            device.PrepareDraw(*fill->texture, window.w, window.h);
        }
    }
    // The size follows the Logo box above, 512 by 256 logical pixels, times the pixel scale: at a
    // scale of 2 that is 1024 by 512. Change both together, or the prepared raster will not fit
    // the draw.
    if (loader->IntroLogo && loader->IntroLogo->texture) {
        device.PrepareDraw(*loader->IntroLogo->texture, 512 * scale, 256 * scale);
    }
    loader->LoadingUICanvas = canvas;
    loader->loadingBarFill = barFill;
    loader->loadingText = statusLine;
    loader->loadingProgressText = percent;
}

// The loader's music, which plays until the game starts.
void FirstScene::Data::AddLoadingMusic(Scene& scene, GameObject* loaderObject,
                                       LoadManager* loader) {
    Engine& engine = scene.engine();
    // A child of the hidden loader, so it stays inactive until the loader is activated. The loader
    // gets the source itself and can stop it.
    GameObject* loadingMusic = scene.CreateObject("LoadingMusic", &loaderObject->transform());
    auto* loadingSource = loadingMusic->AddComponent<AudioSource>();
    loadingSource->isMusic = true;
    loadingSource->loop = true;
    loader->IntroMusicAsset = Sound(engine, "LoadingMusic");
    loadingSource->clip = loader->IntroMusicAsset;
    loader->loadingMusic = loadingSource;
}

// The logo, the one object shown when the scene opens.
void FirstScene::Data::BuildLogo(Scene& scene, GameObject* loaderObject) {
    using namespace ui::tree;
    Engine& engine = scene.engine();
    // BuildLoader has added this component already; the fallback logo below takes its picture from
    // it.
    LoadManager* loader = loaderObject->GetComponent<LoadManager>();
    GameObject* logoObject = scene.CreateObject("LogoManager");
    auto* logo = logoObject->AddComponent<LogoManager>();
    logo->loadManager = loaderObject;
    // Layer 600 lies above the loading canvas at 500, so the logo covers it if both are shown.
    GameObject* introLogo = Build(scene, &logoObject->transform(),
                                  CanvasLayer("IntroLogo", 600, true).Paint(Color::Hex(0x0d1826)));
    GameObject* animated = BuildAnimatedLogo(scene, &introLogo->transform(), assetRoot,
                                             IndexKey(index, "launch", "IntroLogoModel"));
    // Without an animated model, the still picture stands in. Its clip carries an
    // AllowSceneActivation event at 2.0, so the launch can move on from the still logo as well.
    if (animated == nullptr) {
        animated = Build(scene, &introLogo->transform(),
                         Box("AnimatedLogo").Center(512, 256).SpriteImage(loader->IntroLogo));
        animated->AddComponent<LogoClip>()->clip.events.emplace_back(2.0, "AllowSceneActivation");
    }
    // Added to whichever logo was made, so both take the same path from here.
    auto* behaviour = animated->AddComponent<LogoSceneBehaviour>();
    GameObject* initialAudio = scene.CreateObject("InitialAudio", &logoObject->transform());
    // Switched off before its components are added, so PlayOnEnable cannot fire until the clip is
    // set. The sound starts when the object is activated, which the behaviour can do through
    // initialAudio.
    initialAudio->SetActive(false);
    logo->IntroSound = Sound(engine, "LogoSound");
    initialAudio->AddComponent<AudioSource>()->clip = logo->IntroSound;
    initialAudio->AddComponent<PlayOnEnable>();
    behaviour->initialAudio = initialAudio;
    logo->IntroLogo = introLogo;
}

// Sets the away, camera, look and busy hooks and leaves texts and controls alone, so those can be
// set separately. The two that capture data keep it alive as long as the hooks exist.
void FirstScene::AddDriveHooks(drive::Hooks& hooks) {
    std::shared_ptr<Data> data = data_;
    hooks.away = [data](Engine& engine, double seconds) {
        engine.clock().Skip(seconds);
        // Stored at once, after the skip, so the service sees the new time without waiting for the
        // next ServiceClockFeed update.
        data->serviceNow->store(engine.clock().wallTime());
    };
    hooks.camera = [](Engine& engine) -> drive::Json {
        Camera* camera = engine.mainCamera();
        // The camera belongs to the main object, which is hidden until loading completes, so
        // during the logo and loading the answer is null.
        if (camera == nullptr || !camera->isActiveAndEnabled()) {
            return nullptr;
        }
        Vec3 at = camera->transform()->position();
        // The position is turned back into latitude and longitude, while z stays in world units;
        // these are the same three values that look accepts.
        LatLon place = LatLonFromWorldPoint(WorldPoint::From(at));
        return drive::Json::array({place.lat, place.lon, at.z});
    };
    hooks.look = [](Engine& engine, double lat, double lon, double z, std::string& error) {
        Camera* camera = engine.mainCamera();
        if (camera == nullptr || !camera->isActiveAndEnabled()) {
            error = "there is no camera";
            return false;
        }
        // Checked before anything moves, so a refused look leaves the camera where it was. A z of
        // 0 is refused too; the start height, -4800, passes.
        if (z >= 0) {
            error = "the height z must be negative (the camera looks down from negative z)";
            return false;
        }
        WorldPoint at = WorldPointFromLatLon({lat, lon});
        camera->transform()->SetPosition({at.x, at.y, z});
        // As a lifted finger would: the map asks for what the new view shows.
        if (TarvoGameManager* manager = TarvoGameManager::gm) {
            // Runs after SetPosition, so that the levels are chosen for the new place. Before the
            // main game exists there is no manager and only the camera moves.
            manager->zoomBands.LoadLevelViews(manager->camera.CamPos());
        }
        // The camera was moved from code, not by input, so a redraw is asked for explicitly.
        engine.RequestRedraw();
        return true;
    };
    hooks.busy = [data](Engine&) {
        using namespace std::chrono_literals;
        // No view has been started, so there is nothing to wait for.
        if (!data->view.valid()) {
            return false;
        }
        // A view still being made counts as busy. The order matters: get() would block on an
        // unready future, and || reaches it only once the view is ready.
        return data->view.wait_for(0s) != std::future_status::ready || data->view.get()->Busy();
    };
}

void FirstScene::AddDriveFields(drive::SeeRegistry& see) {
    // Answers an empty array, not null, while there is no game manager, so a reader can loop over
    // it either way.
    see.Set("messages", [](Engine&) -> drive::Json {
        drive::Json out = drive::Json::array();
        if (TarvoGameManager* gm = TarvoGameManager::gm) {
            for (const ShownMessage& m : gm->screens.ShownMessages()) {
                // The JSON library reads a list of pairs that start with a string as an object,
                // and four plain numbers as an array. So each message is an object whose rect is
                // [x, y, w, h].
                drive::Json message{
                    {"kind", m.kind},
                    {"text", m.text},
                    {"rect", {m.rect.x, m.rect.y, m.rect.w, m.rect.h}},
                    {"textRect", {m.textRect.x, m.textRect.y, m.textRect.w, m.textRect.h}}};
                // The look key is present only when it has text, so readers must test for it.
                if (!m.look.empty()) {
                    message["look"] = m.look;
                }
                out.push_back(std::move(message));
            }
        }
        return out;
    });
    see.Set("player", [](Engine&) -> drive::Json {
        GameInfo* info = PersistentManager::gameInfo();
        // Null until the player's data has fully loaded, so a half-filled state is never reported.
        if (info == nullptr || !info->loadComplete()) {
            return nullptr;
        }
        drive::Json cities = drive::Json::array();
        for (const auto& [id, city] : info->UserCities) {
            // Each row is a summary: buildings is the number of buildings in the city, not a list
            // of them.
            cities.push_back({{"uniqueCityID", id},
                              {"CityName", city->CityName},
                              {"placed", city->ElementActive},
                              {"buildings", city->ContainedBuildings.size()}});
        }
        return {{"UserID", info->UserID},
                {"Cash", info->Cash},
                {"Oil", info->Oil},
                {"Gems", info->Gems},
                {"UserNetWorth", info->UserNetWorth},
                {"tutorialCompleted", info->tutorialCompleted},
                {"cities", cities}};
    });
}

}  // namespace lumera
