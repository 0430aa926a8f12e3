/*
 * Sets up a headless engine whose one scene holds the web client and the shared request slot, with
 * both server addresses pointing at the loopback service. A test starts an operation on the
 * client, then steps frames until its reply has come through. The constructor loads the scene and
 * runs one frame, so the client is in place before the test's first call.
 */
#include "client_bed.h"

#include <thread>

#include "engine/log.h"
#include "platform/curl_http_client.h"

namespace lumera::testing {

ClientBed::ClientBed()
    : city(std::make_shared<CityData>()),
      building(std::make_shared<BuildingData>()),
      townHall(std::make_shared<BuildingData>()),
      wall(std::make_shared<BuildingData>()),
      entry(std::make_shared<AttackLogDetails>()),
      logLines_(std::make_shared<std::vector<std::string>>()) {
    // The sink shares ownership of the list, so the list stays valid for as long as the sink is
    // set.
    log::SetSink(
        [lines = logLines_](int, const std::string& message) { lines->push_back(message); });
    EngineServices services;
    services.http = std::make_unique<CurlHttpClient>();
    engine_ = std::make_unique<Engine>(std::move(services));
    engine_->SetAutoDraw(false);
    engine_->RegisterScene(0, [this](Scene& scene) {
        GameObject* persistent = scene.CreateObject("Persistent");
        slot_ = persistent->AddComponent<SlotHolder>();
        WebServerManager* manager = persistent->AddComponent<WebServerManager>();
        manager->serverAddress = service_.url();
        manager->notificationServerAddress = service_.url() + "/fn";
        manager_ = manager;
        cityObject = scene.CreateObject("city object");
    });
    engine_->LoadScene(0);
    RunFrames(1);
}

ClientBed::~ClientBed() {
    // The sink goes first, so lines logged while the engine is torn down are not collected.
    log::SetSink({});
    engine_.reset();
}

bool ClientBed::RunUntil(const std::function<bool()>& done, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one that already holds returns true without
    // running a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        engine_->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ClientBed::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        engine_->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void ClientBed::ReloadScene() {
    engine_->LoadScene(0);
    RunFrames(1);
}

// Each record gets one row, so a record left alone reads "stale" while an emptied one reads "<no
// rows>".
void ClientBed::ResetRecords() {
    ServerBridge stale;
    stale.uniqueCityID = "stale";
    for (ReplyHolder* holder : std::initializer_list<ReplyHolder*>{
             &manager().UserInfo_ref, &manager().UserInfo_ref2, &manager().UserInfo_ref3}) {
        holder->UserInfo = {stale};
        holder->response = "stale";
    }
}

std::string ClientBed::FirstRow(const ReplyHolder& holder) {
    return holder.UserInfo.empty() ? "<no rows>" : holder.UserInfo.front().uniqueCityID;
}

}  // namespace lumera::testing
