/*
 * Plays the part of the host activity on the desktop: it takes calls by method name and answers
 * with messages to named scene objects. Answers, advert results and polled notices all go through
 * Deliver, which posts the work to the engine, finds the object there and offers the message to
 * its components until one takes it. An advert is a panel with a countdown that reports its
 * outcome when it ends or is closed. The advert and the poller hold plain pointers to the host, so
 * it must outlive them.
 */
#include "desktop/desktop_host.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/tree.h"

namespace lumera {

// token_ is built from the member deviceId_, as the parameter has been moved from. This relies on
// deviceId_ being declared before token_, because members are initialised in the order of
// declaration.
DesktopHost::DesktopHost(Engine& engine, std::string serviceUrl, std::string deviceId,
                         std::string persistentObject, std::string mainGameObject)
    : engine_(engine),
      serviceUrl_(std::move(serviceUrl)),
      deviceId_(std::move(deviceId)),
      token_("desktop-" + deviceId_),
      persistentObject_(std::move(persistentObject)),
      mainGameObject_(std::move(mainGameObject)) {}

// Both values are encoded, so an "&" or "=" inside them cannot break up the query.
std::string DesktopHost::NoticesUrl() const {
    return serviceUrl_ + "/host/notices?UserID=" + UrlEncode(deviceId_) +
           "&token=" + UrlEncode(token_);
}

void DesktopHost::Deliver(const std::string& objectName, const std::string& method,
                          const std::string& text) {
    Engine* engine = &engine_;
    // The strings are captured by value, since the caller's may be gone when the work runs. The
    // object is looked up at that point too, so what counts is the scene of that moment.
    engine_.Post([engine, objectName, method, text] {
        Scene* scene = engine->scene();
        GameObject* target = scene != nullptr ? scene->Find(objectName) : nullptr;
        if (target == nullptr) {
            log::Warning("Host: no object " + objectName + " for " + method);
            return;
        }
        for (const auto& component : target->components()) {
            if (auto* receiver = dynamic_cast<HostMessageReceiver*>(component.get())) {
                // Several receivers can sit on one object; the first to return true ends the
                // search, and the warning below means that none did.
                if (receiver->OnHostMessage(method, text)) {
                    return;
                }
            }
        }
        log::Warning("Host: " + objectName + " has no method " + method);
    });
}

void DesktopHost::Call(const std::string& method) {
    if (method == "StartToken") {
        // For the device id "abc" the text is "desktop-abc*False".
        Deliver(persistentObject_, "FinishedLoggedIn", token_ + "*False");
    } else if (method == "LoadAd") {
        Deliver(persistentObject_, "AfterVideoAdCheck", "1");
    } else if (method == "PlayAd") {
        Engine* engine = &engine_;
        DesktopHost* self = this;
        // Posted like the answers to the other calls, so the panel is not built inside the
        // caller's own call.
        engine->Post([self] { self->ShowAdvert(); });
    } else if (method == "CheckInternetConnectionType") {
        Deliver(mainGameObject_, "SetInitialeTileStatus", "WiFi");
    } else {
        log::Warning("Host: unknown call " + method);
    }
}

void DesktopHost::ShowAdvert() {
    using namespace ui::tree;
    Scene* scene = engine_.scene();
    if (scene == nullptr) {
        return;
    }
    // Filled in by Get while the tree is built, so it can be used only after Build returns.
    ui::Button* close = nullptr;
    TextStyle title = ui::theme::Title();
    TextStyle body = ui::theme::Body();
    body.align = TextAlign::Center;
    GameObject* screen =
        Build(*scene, nullptr,
              CanvasLayer("AdvertStandIn", 950, true)
                  .Paint(ui::theme::kShade)
                  .Child(Panel("Panel").Center(640, 320).Children({
                      Text("Title", "Advert (stand-in)", title).Top(40, 30),
                      Text("Text",
                           "A video advert would play here. Watch to the end for the reward.", body)
                          .Top(60, 90),
                      Text("Countdown", "", body).Top(40, 160),
                      TextButton("CloseAdvertButton", "Close", ui::theme::kDanger)
                          .Corner({0.5, 0}, {0, 44}, {200, 56})
                          .Get(close),
                  })));
    auto* advert = screen->AddComponent<AdvertStandIn>();
    advert->host = this;
    // The listener keeps a Ref and tests it at the click, so it does not rely on the advert still
    // being there.
    Ref<AdvertStandIn> ref(advert);
    close->onClick.AddListener([ref] {
        if (AdvertStandIn* a = ref.get()) {
            a->Close();
        }
    });
}

void AdvertStandIn::Start() {
    StartRoutine(Run(), "advert");
}

Routine AdvertStandIn::Run() {
    ui::Label* countdown = nullptr;
    // The name must match the one given in ShowAdvert. Without the label the countdown runs unseen
    // and the reward is still sent.
    for (ui::Label* label : gameObject()->GetComponentsInChildren<ui::Label>()) {
        if (label->gameObject()->name == "Countdown") {
            countdown = label;
        }
    }
    // Any fraction of a second is dropped. A length of 5 would show 5 down to 1 and end after five
    // waits.
    for (int left = static_cast<int>(DesktopHost::kAdvertSeconds); left > 0; --left) {
        if (countdown != nullptr) {
            countdown->text = "Ends in " + std::to_string(left) + " s";
        }
        co_await Seconds(1);
    }
    // Set before the message goes out, so a Close that arrives before the object is gone does not
    // add a "0" to the "1".
    finished_ = true;
    if (countdown != nullptr) {
        countdown->text = "Reward earned";
    }
    if (host != nullptr) {
        host->Deliver(host->persistentObject(), "AfterVideoAdReward", "1");
    }
    scene().Destroy(gameObject());
}

void AdvertStandIn::Close() {
    // Closing early reports "0"; once the countdown has finished, Run has reported already and
    // nothing more is sent.
    if (!finished_ && host != nullptr) {
        host->Deliver(host->persistentObject(), "AfterVideoAdReward", "0");
    }
    finished_ = true;
    // Stops the countdown, which could otherwise go on to send its "1" after the "0".
    StopAllRoutines();
    scene().Destroy(gameObject());
}

void HostNoticePoller::Start() {
    StartRoutine(Poll(), "poll notices");
}

// The wait comes first in each round, so a missing host does not make the loop spin. The next wait
// begins after the reply is in, so requests do not overlap, and a failed one is simply followed by
// the next round.
Routine HostNoticePoller::Poll() {
    for (;;) {
        co_await Seconds(DesktopHost::kPollSeconds);
        if (host == nullptr) {
            continue;
        }
        HttpRequestPtr request = engine().http().Get(host->NoticesUrl());
        // The raw pointer stays valid because request, a local of this routine, holds the object
        // across the wait.
        const HttpRequest* pending = request.get();
        Until done([pending] { return pending->done; });
        co_await done;
        if (request->succeeded()) {
            Read(request->text);
        }
    }
}

int HostNoticePoller::Read(const std::string& body) {
    // With exceptions turned off, broken JSON gives a discarded value; that is not an object, so
    // it takes the same way out as a reply of the wrong kind.
    nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (!reply.is_object()) {
        log::Warning("Host: the notices reply is not an object");
        return 0;
    }
    int delivered = 0;
    for (const auto& notice : reply.value("notices", nlohmann::json::array())) {
        // The types are checked first because get would throw on anything but a string; one
        // malformed notice is skipped and the others still go through.
        if (!notice.is_object() || !notice.value("method", nlohmann::json()).is_string() ||
            !notice.value("text", nlohmann::json()).is_string()) {
            continue;
        }
        const std::string method = notice["method"].get<std::string>();
        // rfind from position 0 can match only at the start, so this tests the prefix and lets any
        // ending through.
        if (method.rfind("ReceiveRPCtoPlayer", 0) != 0) {
            continue;  // only battle notices come this way
        }
        host->Deliver(host->persistentObject(), method, notice["text"].get<std::string>());
        // Counts notices handed to Deliver, whether or not a component takes them later.
        ++delivered;
    }
    // Reminders are written to the log and do not add to the count.
    for (const auto& reminder : reply.value("reminders", nlohmann::json::array())) {
        if (reminder.is_object()) {
            log::Info("Reminder: " + reminder.value("text", std::string()) + " (" +
                      reminder.value("type", std::string()) + " " +
                      reminder.value("id", std::string()) + ")");
        }
    }
    return delivered;
}

}  // namespace lumera
