// Sounds, and what happens when the app is paused, comes back or quits.

#include <chrono>
#include <thread>

#include "engine/engine.h"
#include "engine/log.h"
#include "rules/pending_batch.h"
#include "rules/support_functions.h"

namespace lumera {

void SupportFunctions::PlaySingleAudio(const std::string& key) {
    MapServices* manager = map();
    if (manager == nullptr) {
        return;  // the sounds belong to the main scene
    }
    AudioClipPtr clip = manager->FindAudio(key);
    if (!clip) {
        log::Error("Audio " + key + " not found on Dictionary!");
        return;
    }
    if (AudioSource* effects = manager->EffectsSource()) {
        effects->PlayOneShot(clip);
    }
}

void SupportFunctions::PlayMusic(const std::string& key) {
    if (currentTrack == key) {
        return;  // the track keeps playing
    }
    MapServices* manager = map();
    if (manager == nullptr) {
        return;
    }
    if (!manager->FindAudio(key)) {
        // The music that plays goes on; the key is not remembered, so a later call may retry.
        log::Error("Audio " + key + " not found on Dictionary!");
        return;
    }
    loadTrack(key);
    currentTrack = key;
}

void SupportFunctions::loadTrack(const std::string& key) {
    MapServices* manager = map();
    AudioSource* music = manager ? manager->MusicSource() : nullptr;
    if (music == nullptr) {
        return;
    }
    music->clip = manager->FindAudio(key);
    music->Play();
}

void SupportFunctions::OnApplicationPause(bool paused) {
    if (paused) {
        SendPendingWebcalls();
    } else {
        ResumeAfterPause();
    }
}

void SupportFunctions::OnApplicationQuit() {
    SendPendingWebcalls();
    // Give the batch and the changes still on their way a moment to reach the service.
    HttpClient& http = engine().http();
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(kQuitWaitSeconds);
    while (http.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        if (http.pending() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

void SupportFunctions::SendPendingWebcalls() {
    if (player_ == nullptr || batchService_ == nullptr) {
        return;
    }
    const std::vector<Parametros> changes = player_->TakePendingProductionChanges();
    if (changes.empty()) {
        return;  // an empty array is never sent
    }
    batchService_->SetJson(rules::PendingBatchJson(changes));
}

void SupportFunctions::ResumeAfterPause() {
    MapServices* manager = map();
    if (manager == nullptr || player_ == nullptr) {
        return;  // start-up and loading reload nothing
    }
    player_->ReloadUpgradingBuildings(WebcallResultCheck);
    player_->ReloadCityProductions(WebcallResultCheck);
    player_->ReloadUnitsUpgrades(WebcallResultCheck);
    player_->ReloadShields(WebcallResultCheck);
    player_->ActualizeDailyPrizeRewardTimer(WebcallResultCheck);
    player_->CityCountCheck(WebcallResultCheck);
    player_->ReloadBatteryInfo(WebcallResultCheck);
    player_->CheckForAvailableVideoAds();
    if (manager->IsUserAttacking()) {
        player_->FetchAttackTimer(manager->AttackedUserId(), manager->AttackedCityId(),
                                  WebcallResultCheck);
    }
}

}  // namespace lumera
