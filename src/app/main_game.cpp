#include "app/main_game.h"

#include <fmt/format.h>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "rules/support_functions.h"
#include "state/game_info.h"
#include "state/launch.h"
#include "state/purchase_google.h"

namespace lumera {
namespace {

std::string Whole(double value) {
    return fmt::format("{:.0f}", value);
}

}  // namespace

GameInfo* MainGame::info() const {
    return PersistentManager::gameInfo();
}

void MainGame::Awake() {
    if (GameInfo* game = info()) {
        game->BindGameManager(this);
    }
    if (SupportFunctions* support = PersistentManager::support()) {
        support->BindMap(this);
    }
}

void MainGame::Start() {
    GameInfo* game = info();
    ResetUIResourcesValues();
    if (game != nullptr) {
        game->CheckForAvailableVideoAds();
        game->CallHost("CheckInternetConnectionType");
        log::Info(fmt::format(
            "Main game: {} cities, {} buildings bought and not placed, {} unit "
            "types, {} attack-log entries, {} quests",
            game->UserCities.size(), game->PurchasedBuildings.size(), game->UserUnits.size(),
            game->AttackResultsLog.size(), game->ActiveQuests.size()));
        for (const auto& [id, city] : game->UserCities) {
            if (city->ElementActive) {
                SpawnAndAssignCitySpecs(city);
            }
        }
        // The timer routine runs on the main-game object for as long as the game runs.
        StartRoutine(game->UpgradingBuildingTimers(), "UpgradingBuildingTimers");
    }
    if (SupportFunctions* support = PersistentManager::support()) {
        support->PlayMusic("MainMusic");
    }
}

float MainGame::CameraZ() const {
    Camera* camera = engine().mainCamera();
    return camera != nullptr ? static_cast<float>(camera->transform()->position().z) : 0.0f;
}

Transform* MainGame::WorldMapTransform() const {
    GameObject* map = mapObject.get();
    return map != nullptr ? &map->transform() : nullptr;
}

int MainGame::TownHallLevel(const std::string& cityId) const {
    const GameInfo* game = info();
    const CityData* city = game != nullptr ? game->FindCity(cityId) : nullptr;
    if (city != nullptr) {
        for (const BuildingPtr& b : city->ContainedBuildings) {
            if (b->BuildingType == "1TownHall") {
                return b->BuildingLevel;
            }
        }
    }
    return 0;
}

std::vector<int> MainGame::ScienceLabLevels(const std::string& cityId) const {
    std::vector<int> levels;
    const GameInfo* game = info();
    const CityData* city = game != nullptr ? game->FindCity(cityId) : nullptr;
    if (city != nullptr) {
        for (const BuildingPtr& b : city->ContainedBuildings) {
            if (b->BuildingType == "8ScieneLab") {
                levels.push_back(b->BuildingLevel);
            }
        }
    }
    return levels;
}

bool MainGame::IsPointerOverInterface(ScreenPoint point) const {
    return engine().IsPointerOverUI(point);
}

AudioClipPtr MainGame::FindAudio(const std::string& key) const {
    if (auto it = audios_.find(key); it != audios_.end()) {
        return it->second;
    }
    AudioClipPtr clip = engine().audio().Load(assetRoot + "/sound/" + key + ".wav");
    if (clip) {
        clip->key = key;
        audios_.insert_or_assign(key, clip);
    }
    return clip;
}

void MainGame::ResetUIResourcesValues() {
    const GameInfo* game = info();
    if (ui::Label* text = resourcesText.get(); text != nullptr && game != nullptr) {
        text->text = "Gold " + Whole(game->Cash) + "   Oil " + Whole(game->Oil) + "   Gems " +
                     std::to_string(game->Gems) + "   Net worth " + Whole(game->UserNetWorth);
    }
}

void MainGame::SpawnWarningMessage(float seconds, const std::string& message) {
    if (ui::Label* text = messageText.get()) {
        text->text = message;
        text->gameObject()->SetActive(true);
        StopRoutine("HideWarning");
        StartRoutine(HideAfter(Ref<GameObject>(text->gameObject()), seconds), "HideWarning");
    }
}

void MainGame::SpawnTopAlertMessage(float seconds, const std::string& message, GeoPosition place) {
    log::Info(fmt::format("Top alert: {} ({}, {})", message, place.x, place.y));
    if (ui::Label* text = alertText.get()) {
        text->text = message;
        text->gameObject()->SetActive(true);
        StopRoutine("HideAlert");
        StartRoutine(HideAfter(Ref<GameObject>(text->gameObject()), seconds), "HideAlert");
    }
}

Routine MainGame::HideAfter(Ref<GameObject> holder, double seconds) {
    co_await Seconds(seconds);
    if (GameObject* object = holder.get()) {
        object->SetActive(false);
    }
}

void MainGame::WaitingForServerUI(bool shown) {
    if (GameObject* screen = waitingScreen.get()) {
        screen->SetActive(shown);
    }
}

void MainGame::ConnectionLostUI() {
    WaitingForServerUI(false);
    if (GameObject* screen = connectionLostScreen.get()) {
        screen->SetActive(true);
    }
}

void MainGame::AnotherLoginDetected() {
    if (GameObject* screen = anotherLoginScreen.get()) {
        screen->SetActive(true);
    }
}

void MainGame::OpenVideoSpin() {
    log::Info("The advert earned a spin of the prize wheel");
}

void MainGame::ShowBuildingLevel(const std::string& buildingId, int level) {
    log::Info(fmt::format("Building {} reached level {}", buildingId, level));
}

void MainGame::RefreshCityLabel(const CityData& city) {
    log::Info("City " + city.uniqueCityID + " is now called " + city.CityName);
}

void MainGame::SpawnAndAssignCitySpecs(const CityPtr& city) {
    log::Info(fmt::format("City {} '{}' stands at ({}, {})", city->uniqueCityID, city->CityName,
                          city->CityCoordinates.x, city->CityCoordinates.y));
}

void MainGame::SpawnCity(const CityPtr& city) {
    SpawnAndAssignCitySpecs(city);
}

void MainGame::DestroyBuildingObject(const std::string& buildingId) {
    log::Info("Building " + buildingId + " left the map");
}

void MainGame::RemoveCityFromMap(const std::string& cityId) {
    log::Info("City " + cityId + " left the map");
}

void MainGame::SaveAttackLog(const std::string& logId, const AttackLogPtr& entry) {
    GameInfo* game = info();
    if (game == nullptr) {
        return;
    }
    game->AddDeferred(
        [game, logId, entry] { game->AttackResultsLog.insert_or_assign(logId, entry); });
}

bool MainGame::OnHostMessage(const std::string& method, const std::string& text) {
    if (method != "SetInitialeTileStatus") {
        return false;
    }
    tileStatus = text;
    log::Info("Network: " + text);
    return true;
}

}  // namespace lumera
