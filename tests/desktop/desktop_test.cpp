// The desktop host: its answers arrive between frames, its stand-in advert rewards only a full
// viewing, and its poller brings the local service's battle notices and due reminders. The
// desktop store: its own dialog, which charges nothing, and reports to the latest listener.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

#include "desktop/desktop_host.h"
#include "desktop/desktop_store.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "platform/curl_http_client.h"
#include "service/service.h"

namespace lumera::testing {
namespace {

// Records every host message it receives.
class Recorder : public Component, public HostMessageReceiver {
  public:
    std::vector<std::string> heard;
    bool OnHostMessage(const std::string& method, const std::string& text) override {
        // One space joins the two parts, so method "AfterVideoAdReward" with text "1" is kept as
        // "AfterVideoAdReward 1". The expectations rely on this form and on the order of arrival.
        heard.push_back(method + " " + text);
        return true;
    }
};

// Puts a running service, with a database of its own, next to an engine whose HTTP client can
// reach it, and builds the host on both. Two recorders stand in for the game objects the host
// reports to.
class Desktop : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        // The random suffix gives each test its own directory, so tests running side by side do
        // not share a database.
        dir_ =
            std::filesystem::temp_directory_path() / ("lumera-desktop-" + std::to_string(random()));
        std::filesystem::create_directories(dir_);
        // The mutex is shared with Logged, so a line may be written from another thread while the
        // test reads the log.
        log::SetSink([this](int, const std::string& line) {
            std::lock_guard lock(mutex_);
            log_.push_back(line);
        });
        service::ServiceSettings settings;
        settings.databasePath = (dir_ / "world.db").string();
        settings.rivals = 0;
        // The closure copies the shared pointer, not the number. A later store to now_ therefore
        // moves the service's clock, and the value lives as long as either side holds it.
        auto now = now_;
        settings.clock = [now] { return now->load(); };
        service_ = std::make_unique<service::Service>(settings);
        service_->Start(0);
        EngineServices services;
        services.http = std::make_unique<CurlHttpClient>();
        engine_ = std::make_unique<Engine>(std::move(services));
        engine_->SetAutoDraw(false);
        // The recorders belong to the scene. These raw pointers are good only while engine_ keeps
        // that scene.
        engine_->RegisterScene(0, [this](Scene& scene) {
            persistent_ = scene.CreateObject("PersistentObject")->AddComponent<Recorder>();
            main_ = scene.CreateObject("MainGame")->AddComponent<Recorder>();
        });
        engine_->LoadScene(0);
        // The two names must match the objects created above, or the recorders would hear nothing.
        // The service has to be started by now, as its URL is passed in.
        host_ = std::make_unique<DesktopHost>(*engine_, service_->Url(), "dev", "PersistentObject",
                                              "MainGame");
    }
    void TearDown() override {
        // Order matters: the engine and its HTTP client go while the service still answers, the
        // sink is dropped because it captures this fixture, and the directory goes after the
        // service has stopped using its database.
        engine_.reset();
        service_->Stop();
        log::SetSink({});
        std::filesystem::remove_all(dir_);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            const auto wait = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            // Waits in real time for open requests before each step, so a reply is in place by a
            // known frame however slow the machine is. After two seconds the frame runs
            // regardless, and a stuck request shows up as a failed expectation instead of a hang.
            while (engine_->http().pending() > 0 && std::chrono::steady_clock::now() < wait) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                engine_->http().Poll();
            }
            engine_->Step();
        }
    }
    bool Logged(const std::string& prefix) {
        std::lock_guard lock(mutex_);
        for (const std::string& line : log_) {
            // With start position 0, rfind can match only at the beginning of the line, which
            // makes this a prefix test.
            if (line.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    }
    // Goes to the service object directly, not through the engine's HTTP client. The map is taken
    // by value because the two common fields are added to it.
    std::string Call(const std::string& root, const std::string& path,
                     std::map<std::string, std::string> fields) {
        fields["version"] = "0.6";
        fields["ProductionServer"] = "Pro";
        return service_->Call(root, path, fields).body;
    }

    std::filesystem::path dir_;
    std::shared_ptr<std::atomic<double>> now_ = std::make_shared<std::atomic<double>>(1.8e9);
    std::unique_ptr<service::Service> service_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<DesktopHost> host_;
    Recorder* persistent_ = nullptr;
    Recorder* main_ = nullptr;
    std::mutex mutex_;
    std::vector<std::string> log_;
};

TEST_F(Desktop, TheHostAnswersBetweenFrames) {
    host_->Call("StartToken");
    host_->Call("LoadAd");
    host_->Call("CheckInternetConnectionType");
    EXPECT_TRUE(persistent_->heard.empty());  // nothing inside the call
    Frames(1);
    // The answers are split by receiver: two for the persistent object, in the order of the calls,
    // and one for the main object.
    EXPECT_EQ(persistent_->heard, (std::vector<std::string>{"FinishedLoggedIn desktop-dev*False",
                                                            "AfterVideoAdCheck 1"}));
    EXPECT_EQ(main_->heard, std::vector<std::string>{"SetInitialeTileStatus WiFi"});
}

TEST_F(Desktop, TheStandInAdvertRewardsOnlyAFullViewing) {
    host_->Call("PlayAd");
    Frames(2);
    GameObject* advert = engine_->scene()->Find("AdvertStandIn");
    ASSERT_NE(advert, nullptr);
    bool labelled = false;
    for (auto* label : advert->GetComponentsInChildren<ui::Label>()) {
        labelled = labelled || label->text == "Advert (stand-in)";
    }
    EXPECT_TRUE(labelled);
    // Counted at 60 frames a second. With the two frames above, this stops 28 frames before the
    // advert's full length; the next 60 carry it 32 frames past the end.
    Frames(static_cast<int>(DesktopHost::kAdvertSeconds * 60) - 30);
    EXPECT_TRUE(persistent_->heard.empty());
    Frames(60);
    EXPECT_EQ(persistent_->heard, std::vector<std::string>{"AfterVideoAdReward 1"});
    EXPECT_EQ(engine_->scene()->Find("AdvertStandIn"), nullptr);

    persistent_->heard.clear();
    host_->Call("PlayAd");
    Frames(60);
    // Closed after about one second. The six seconds of frames that follow would expose a second,
    // late answer, since exactly one message is expected.
    engine_->scene()->Find("AdvertStandIn")->GetComponent<AdvertStandIn>()->Close();
    Frames(6 * 60);
    EXPECT_EQ(persistent_->heard, std::vector<std::string>{"AfterVideoAdReward 0"});
}

TEST_F(Desktop, ThePollerBringsBattleNoticesAndDueReminders) {
    // Registers the user with the host's own token. The reminder below is saved under the same
    // token.
    Call("ws", "GetUserInfo",
         {{"UserID", "dev"},
          {"CurrentCountry", "none"},
          {"deviceUniqueIdentifier", "NONE"},
          {"TokenPush", host_->token()}});
    ASSERT_EQ(Call("notify", "SendRPCtoPlayerBeingAttacked",
                   {{"attackedCityID", "c1"},
                    {"attackerID", "rival"},
                    {"attackerNickname", "Bandit"},
                    {"attackedID", "dev"}}),
              "True");
    Call("notify", "saveNotificationTwo",
         {{"mensaje", "msj"},
          {"seg", "400"},
          {"type", "Production"},
          {"id_ciudad", "c1"},
          {"token", host_->token()}});
    // Added only now, with the notice and the reminder already stored, and given its host before
    // the first frame runs.
    persistent_->gameObject()->AddComponent<HostNoticePoller>()->host = host_.get();
    Frames(static_cast<int>(DesktopHost::kPollSeconds * 60) + 10);
    EXPECT_EQ(persistent_->heard,
              std::vector<std::string>{"ReceiveRPCtoPlayerBeingAttacked "
                                       "SendRPCtoPlayerBeingAttacked*c1*rival*Bandit*dev"});
    // Frames do not move the service's clock; only now_ does. The reminder, set for 400 seconds,
    // is not due until the store below adds 401.
    EXPECT_FALSE(Logged("Reminder:"));
    now_->store(now_->load() + 401);
    Frames(static_cast<int>(DesktopHost::kPollSeconds * 60) + 10);
    EXPECT_TRUE(Logged("Reminder: A production in one of your cities is ready to collect."));
    EXPECT_EQ(persistent_->heard.size(), 1u);  // each notice is handed out once
}

// Turns each callback into one line of text, so that a test can compare both the kind and the
// order of the reports.
class StoreListener : public PurchaseListener {
  public:
    std::vector<std::string> heard;
    void OnInitializeFailed(const std::string& r) override { heard.push_back("init failed " + r); }
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& p) override {
        heard.push_back("bought " + p.id);
        return PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const StoreProduct& p, const std::string& r) override {
        heard.push_back("failed " + p.id + " " + r);
    }
    void OnInitialized(StoreController*, StoreExtensionProvider*) override {
        heard.push_back("initialized");
    }
};

TEST_F(Desktop, TheStoreAsksFirstChargesNothingAndReportsToTheLatestListener) {
    DesktopStore store(*engine_);
    StoreListener first, second;
    store.Initialize(&first, {"com.kovessa.lumera.gems500", "com.kovessa.lumera.gems80"});
    EXPECT_TRUE(first.heard.empty());
    Frames(1);
    EXPECT_EQ(first.heard, std::vector<std::string>{"initialized"});
    ASSERT_NE(store.WithID("com.kovessa.lumera.gems500"), nullptr);
    // An id that was not in the list given to Initialize yields null.
    EXPECT_EQ(store.WithID("com.example.other"), nullptr);

    // The listener is changed after initialization and before the purchase, so the results below
    // must reach the second one, while the first keeps its single "initialized".
    store.SetListener(&second);
    store.InitiatePurchase(*store.WithID("com.kovessa.lumera.gems500"));
    Frames(1);
    GameObject* dialog = engine_->scene()->Find("StoreDialog");
    ASSERT_NE(dialog, nullptr);
    std::string texts;
    for (auto* label : dialog->GetComponentsInChildren<ui::Label>()) {
        texts += label->text + "|";
    }
    EXPECT_NE(texts.find("Buy 500 gems?"), std::string::npos);
    EXPECT_NE(texts.find("nothing is charged"), std::string::npos);
    EXPECT_TRUE(second.heard.empty());  // nothing before the player answers
    store.Confirm("com.kovessa.lumera.gems500");
    // No purchase was started for this id, yet the cancellation is reported too. Both answers
    // arrive in the same frame, in the order of the calls.
    store.Cancel("com.kovessa.lumera.gems80");
    Frames(1);
    EXPECT_EQ(second.heard,
              (std::vector<std::string>{"bought com.kovessa.lumera.gems500",
                                        "failed com.kovessa.lumera.gems80 UserCancelled"}));
    EXPECT_EQ(first.heard.size(), 1u);
}

}  // namespace
}  // namespace lumera::testing
