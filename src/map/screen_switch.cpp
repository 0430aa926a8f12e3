#include "map/screen_switch.h"

#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "map/tarvo_game_manager.h"
#include "rules/numbers.h"
#include "rules/support_functions.h"

namespace lumera {

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}
// Enters an object under its key once; another object under a taken key is a fault of the
// scene's set-up and is told in the log.
template <class Key>
bool RegisterOnce(std::map<Key, Ref<GameObject>>& registry, Key key, GameObject* object,
                  const char* what) {
    if (object == nullptr) {
        return false;
    }
    auto [it, added] = registry.try_emplace(key, Ref<GameObject>(object));
    if (added || it->second.get() == object) {
        return true;
    }
    if (!it->second) {
        it->second = Ref<GameObject>(object);
        return true;
    }
    log::Error(std::string(what) + " " + std::to_string(static_cast<int>(key)) +
               " is already registered to \"" + it->second->name + "\"; \"" + object->name +
               "\" is not registered");
    return false;
}
void Write(const std::vector<Ref<ui::Label>>& labels, const std::string& text) {
    for (const Ref<ui::Label>& label : labels) {
        if (label) {
            label->text = text;
        }
    }
}
}  // namespace

// ---- Message widgets ----

void WarningMessageBehaviour::SpawnWarningMessage(float duration, const std::string& message) {
    if (warningRoutine) {
        StopRoutine(warningRoutine);
    }
    warningRoutine = {};
    if (WarningText) {
        WarningText->text = message;
    }
    warningRoutine = StartRoutine(Display(duration));
}

Routine WarningMessageBehaviour::Display(float duration) {
    co_await Seconds(duration);
    gameObject()->SetActive(false);
}

void TopAlertMessageBehaviour::SpawnTopAlertMessage(float duration, const std::string& message,
                                                    Vec2 cityCoordinates) {
    if (warningRoutine) {
        StopRoutine(warningRoutine);
    }
    warningRoutine = {};
    if (WarningText) {
        WarningText->text = message;
    }
    warningRoutine = StartRoutine(Display(duration));
    if (GotoCityButton) {
        if (gotoListener_ != 0) {
            GotoCityButton->onClick.RemoveListener(gotoListener_);
        }
        gotoListener_ = GotoCityButton->onClick.AddListener([cityCoordinates] {
            if (TarvoGameManager* gm = TarvoGameManager::gm) {
                CityData city;
                city.CityCoordinates = {static_cast<float>(cityCoordinates.x),
                                        static_cast<float>(cityCoordinates.y)};
                gm->placement.MoveCamToCity(city, true);
            }
        });
    }
}

Routine TopAlertMessageBehaviour::Display(float duration) {
    co_await Seconds(duration);
    gameObject()->SetActive(false);
}

void ConfirmationBehaviour::Start() {
    if (closeButton) {
        closeButton->onClick.AddListener([] {
            if (TarvoGameManager* gm = TarvoGameManager::gm) {
                gm->screens.SendConfirmationScreen(false, "", {}, true);
            }
        });
    }
}

void ConfirmationBehaviour::OnEnable() {
    bool shown = CloseButtonState;
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        if (gm->TutorialProgress() == gm->values().tutorialForCityAttack) {
            shown = false;
        }
    }
    if (closeButton) {
        closeButton->gameObject()->SetActive(shown);
    }
}

// ---- The switch ----

bool ScreenSwitch::AddScreen(UIScreenType key, GameObject* screen) {
    return RegisterOnce(allScreens, key, screen, "screen");
}
bool ScreenSwitch::AddInteractionPanel(UIInteractionButtons key, GameObject* panel) {
    return RegisterOnce(allInteractionPanels, key, panel, "interaction panel");
}
bool ScreenSwitch::AddShopPanel(UIShopPanels key, GameObject* panel) {
    return RegisterOnce(allShopPanels, key, panel, "shop panel");
}
bool ScreenSwitch::AddSettingsPanel(UISettingsPanels key, GameObject* panel) {
    return RegisterOnce(allSettingsPanels, key, panel, "settings panel");
}
bool ScreenSwitch::AddSpecsPanel(UISpecsPanels key, GameObject* panel) {
    return RegisterOnce(allSpecsPanels, key, panel, "specs panel");
}

bool ScreenSwitch::IsShown(UIScreenType screen) const {
    auto it = allScreens.find(screen);
    return it != allScreens.end() && it->second && it->second->activeSelf();
}

void ScreenSwitch::OpenPanel(UIScreenType thisScreen) {
    gm_.placement.ClearAllPreSpawns();
    if (thisScreen == UIScreenType::UnitsCanvas && IsShown(UIScreenType::UnitsCanvas)) {
        CloseALlPanels();
        return;
    }
    CloseALlPanels();
    auto it = allScreens.find(thisScreen);
    if (it != allScreens.end()) {
        Show(it->second, true);
    }
    if (thisScreen == UIScreenType::ShopCanvas) {
        ActualizeCityCostText();
    }
}

void ScreenSwitch::CloseALlPanels() {
    gm_.deployment.SpawnUnitOnTouch = false;
    gm_.deployment.SelectedUnitButtonForAttackUnitSpawn.clear();
    gm_.placement.SpawnBuildingOnTouch = false;
    gm_.placement.SelectedButtonStringForBUildingSpawn.clear();
    for (auto& [type, screen] : allScreens) {
        Show(screen, false);
    }
    for (auto& [type, panel] : allSpecsPanels) {
        Show(panel, false);
    }
    Show(UnitSpecsCanvasScreen, false);
}

void ScreenSwitch::OpenShopPanel(UIShopPanels thisPanel) {
    for (auto& [type, tab] : allShopPanels) {
        Show(tab, false);
    }
    if (auto it = allShopPanels.find(thisPanel); it != allShopPanels.end()) {
        Show(it->second, true);
    }
}

void ScreenSwitch::OpenSettingsPanel(UISettingsPanels thisPanel) {
    for (auto& [type, tab] : allSettingsPanels) {
        Show(tab, false);
    }
    if (auto it = allSettingsPanels.find(thisPanel); it != allSettingsPanels.end()) {
        Show(it->second, true);
    }
}

void ScreenSwitch::CloseAllInteractionPanels() {
    for (auto& [type, panel] : allInteractionPanels) {
        Show(panel, false);
    }
}

void ScreenSwitch::OpenInteractionPanel(UIInteractionButtons thisPanel) {
    CloseAllInteractionPanels();
    if (auto it = allInteractionPanels.find(thisPanel); it != allInteractionPanels.end()) {
        Show(it->second, true);
    }
}

void ScreenSwitch::OpenCloseUnitDetailsScreen(bool type, const std::string& unitType) {
    if (type) {
        thisUnit = unitType;
    }
    Show(UnitSpecsCanvasScreen, type);
}

void ScreenSwitch::OpenCloseBuildingDetailsScreen(bool type, const std::string& buidlingType) {
    if (type) {
        thisBuilding = buidlingType;
    }
    Show(BuildingDetailsCanvasScreen, type);
}

void ScreenSwitch::SpawnWarningMessage(float duration, const std::string& message) {
    gm_.pm().PlaySingleAudio("WarningSound");
    Show(WarningMessageScreen, true);
    if (WarningMessageScreen) {
        if (auto* widget = WarningMessageScreen->GetComponent<WarningMessageBehaviour>()) {
            widget->SpawnWarningMessage(duration, message);
        }
    }
}

void ScreenSwitch::SpawnTopAlertMessage(float duration, const std::string& message,
                                        Vec2 cityCoordenates) {
    Show(TopAlertMessageScreen, false);
    Show(TopAlertMessageScreen, true);
    if (TopAlertMessageScreen) {
        if (auto* widget = TopAlertMessageScreen->GetComponent<TopAlertMessageBehaviour>()) {
            widget->SpawnTopAlertMessage(duration, message, cityCoordenates);
        }
    }
}

void ScreenSwitch::SendConfirmationScreen(bool type, const std::string& message,
                                          std::function<void()> resultAction,
                                          bool closeButtonState) {
    if (!type) {
        Show(confirmationScreen, false);
        return;
    }
    auto* widget =
        confirmationScreen ? confirmationScreen->GetComponent<ConfirmationBehaviour>() : nullptr;
    if (widget == nullptr) {
        return;
    }
    widget->CloseButtonState = closeButtonState;
    // Re-shown, so that the close button follows the new state.
    Show(confirmationScreen, false);
    Show(confirmationScreen, true);
    if (widget->confirmationButton && widget->currentListener != 0) {
        widget->confirmationButton->onClick.RemoveListener(widget->currentListener);
    }
    widget->currentListener = 0;
    widget->currentAction = std::move(resultAction);
    if (widget->confirmationText) {
        widget->confirmationText->text = message;
    }
    if (widget->confirmationButton && widget->currentAction) {
        widget->currentListener =
            widget->confirmationButton->onClick.AddListener(widget->currentAction);
    }
}

void ScreenSwitch::CloseWarningMessage() {
    Show(WarningMessageScreen, false);
}

void ScreenSwitch::WaitingForServerUI(bool type) {
    Show(waitingForServerScreen, type);
}

void ScreenSwitch::ConnectionLostUI() {
    Show(waitingForServerScreen, false);
    Show(ConnectionLostScreen, true);
}

void ScreenSwitch::AnotherLoginDetected() {
    Show(AnotherLoginScreen, true);
}

void ScreenSwitch::OpenCloseRegisterScreen(bool type) {
    Show(RegisterScreen, type);
}

void ScreenSwitch::OpenCloseLoginScreen(bool type) {
    Show(LogInScreen, type);
}

void ScreenSwitch::OpenCLosePrizeWheel(bool type) {
    Show(WheelPrizeScreen, type);
}

void ScreenSwitch::TurnOnPRizeReward() {
    Show(prizeRewardImage, true);
    rewardActive = true;
    gm_.rewardActive = true;
}

void ScreenSwitch::TurnOffPrizeReward() {
    Show(prizeRewardImage, false);
    rewardActive = false;
    gm_.rewardActive = false;
}

void ScreenSwitch::ResetUIResourcesValues() {
    MapPlayer& player = gm_.player();
    Write(allCashReferences, FormatDouble(player.PlayerCash()));
    Write(allOilReferences, FormatDouble(player.PlayerOil()));
    Write(allGemReferences, std::to_string(player.PlayerGems()));
    UpdateUserNetWorthLevel();
}

void ScreenSwitch::UpdateUserNetWorthLevel() {
    Write(allAttackLevelReferences,
          FormatDouble(gm_.pm().GetUserNetWorthLevel(gm_.player().PlayerNetWorth())));
}

void ScreenSwitch::ResetUIExpValues() {
    Write(allEXPReferences, FormatDouble(gm_.player().PlayerExperience()));
}

void ScreenSwitch::ReloadShieldsAmountUI() {
    Write(allOneDayShieldReferences, std::to_string(gm_.player().DayShieldStock()));
    Write(allOneWeekShieldReferences, std::to_string(gm_.player().WeekShieldStock()));
}

void ScreenSwitch::ActualizeCityCostText() {
    if (allScreens.contains(UIScreenType::ShopCanvas) && built_) {
        built_->ActualizeCityCostText();
    }
}

void ScreenSwitch::HandScreens(std::unique_ptr<ScreensPort> built) {
    if (!built) {
        log::Error("The screens were handed to the screen switch without an implementation");
        return;
    }
    if (built_) {
        log::Error("The screens were handed to the screen switch twice; the first stay");
        return;
    }
    built_ = std::move(built);
}

std::string ScreenSwitch::AttackLogsButtonLabel() const {
    int fresh = 0;
    for (const auto& [id, entry] : gm_.player().AttackLog()) {
        fresh += entry && entry->isNew ? 1 : 0;
    }
    return "Attack logs:\n" + std::to_string(fresh) + " new.";
}

void ScreenSwitch::ReloadUserAttacksLog() {
    if (attackLogsButtonText) {
        attackLogsButtonText->text = AttackLogsButtonLabel();
    }
    if (allScreens.contains(UIScreenType::AttacksLogCanvas) && built_) {
        built_->ReloadLogs();
    }
}

// ---- Binders ----

void AddCanvasToUIScreens::OnEnable() {
    if (done_) {
        return;
    }
    done_ = true;
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        gm->screens.AddScreen(thisScreen, gameObject());
    }
    if (auto* rect = gameObject()->GetComponent<ui::RectTransform>()) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->sizeDelta = {0, 0};
        rect->anchoredPosition = {0, 0};
    }
    gameObject()->SetActive(false);
}

void AddCanvasToInteractionButtons::OnEnable() {
    if (done_) {
        return;
    }
    done_ = true;
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        gm->screens.AddInteractionPanel(thisScreen, gameObject());
    }
    gameObject()->SetActive(false);
}

void ButtonBinder::OnEnable() {
    if (done_) {
        return;
    }
    done_ = true;
    if (auto* button = gameObject()->GetComponent<ui::Button>()) {
        Ref<ButtonBinder> self(this);
        button->onClick.AddListener([self] {
            if (self) {
                self->OnClick();
            }
        });
    }
}

void AddCustomButtonListenerUIOpenMainPanel::OnClick() {
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        gm->screens.OpenPanel(thisScreen);
    }
}

void AddOpenSHopPanelDirectly::OnClick() {
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        gm->screens.OpenPanel(UIScreenType::ShopCanvas);
        gm->screens.OpenShopPanel(thisPanel);
    }
}

void AddOpenSettingsPanelDirectly::OnClick() {
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        gm->screens.OpenPanel(UIScreenType::InfoCanvas);
        gm->screens.OpenSettingsPanel(thisPanel);
    }
}

void AddOpenBuildingSpecsFunction::OnClick() {
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        gm->screens.OpenCloseBuildingDetailsScreen(true, thisBuilding);
    }
}

void AddOpenUnitSpecsFunction::OnClick() {
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        gm->screens.OpenCloseUnitDetailsScreen(true, thisUnit);
    }
}

void AddCloseBuildingSpecsPanel::OnClick() {
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        gm->screens.OpenCloseBuildingDetailsScreen(false, "");
    }
}

void AddCloseUnitSpecsFunction::OnClick() {
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        gm->screens.OpenCloseUnitDetailsScreen(false, "");
    }
}

void AddClosePanelsFunction::OnClick() {
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        gm->screens.CloseALlPanels();
    }
}

void AddCloseMessage::OnClick() {
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        gm->screens.SendConfirmationScreen(false, "", {}, true);
    }
}

void AddSoundToButton::OnClick() {
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        gm->pm().PlaySingleAudio(audioType);
    }
}

}  // namespace lumera
