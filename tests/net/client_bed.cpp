#include "client_bed.h"

#include <thread>

#include "engine/log.h"
#include "platform/curl_http_client.h"

namespace lumera::testing {
namespace {

// Stand-ins of the shared records, held only by identity: the client never looks inside them.
template <class T>
std::shared_ptr<T> Token(const std::shared_ptr<void>& owner, int index) {
    auto* bytes = static_cast<char*>(owner.get());
    return std::shared_ptr<T>(owner, reinterpret_cast<T*>(bytes + index));
}

}  // namespace

ClientBed::ClientBed()
    : logLines_(std::make_shared<std::vector<std::string>>()),
      tokens_(std::shared_ptr<char[]>(new char[8])) {
    city = Token<CityData>(tokens_, 0);
    building = Token<BuildingData>(tokens_, 1);
    townHall = Token<BuildingData>(tokens_, 2);
    wall = Token<BuildingData>(tokens_, 3);
    entry = Token<AttackLogDetails>(tokens_, 4);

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
    log::SetSink({});
    engine_.reset();
}

bool ClientBed::RunUntil(const std::function<bool()>& done, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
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
