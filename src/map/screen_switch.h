#pragma once
// The one place where screens open and close, where the message widgets are fed, where the
// status screens show, and where the HUD counters are rewritten.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "map/map_types.h"
#include "map/screens_port.h"

namespace lumera {
namespace ui {
class Label;
class Button;
class Image;
}  // namespace ui

class TarvoGameManager;
class AssetLoader;
class Scene;
class ScreenSwitch;

// The warning line: one message at a time, hidden after its time. It stands where it covers no
// control a finger can reach, so the button that was refused stays in sight.
class WarningMessageBehaviour : public Component {
  public:
    Ref<ui::Label> WarningText;
    Ref<GameObject> WarningPanel;
    RoutineHandle warningRoutine;
    void SpawnWarningMessage(float duration, const std::string& message);
    // Placed again once the frame that raised it has run, in case it opened or closed a screen.
    void LateUpdate() override;

  private:
    Routine Display(float duration);
    void PlaceClearOfControls();
    bool placeAgain_ = false;
};

// The alert at the top with its go-to-city button. Like the warning, it stands clear of the
// buttons of the screen it shows over.
class TopAlertMessageBehaviour : public Component {
  public:
    Ref<ui::Label> WarningText;
    Ref<ui::Button> GotoCityButton;
    Ref<GameObject> AlertPanel;
    RoutineHandle warningRoutine;
    void SpawnTopAlertMessage(float duration, const std::string& message, Vec2 cityCoordinates);
    void LateUpdate() override;

  private:
    Routine Display(float duration);
    void PlaceClearOfControls();
    int gotoListener_ = 0;
    bool placeAgain_ = false;
};

// How the confirmation dialog is dressed: a plain question, or a battle's result.
enum class ConfirmationLook { Plain, Victory, Defeat };

class ConfirmationBehaviour : public Component {
  public:
    Ref<ui::Label> confirmationText;
    Ref<ui::Button> confirmationButton;
    Ref<ui::Button> closeButton;
    std::function<void()> currentAction;
    int currentListener = 0;
    bool CloseButtonState = true;
    // The dialog's panel and the emblems of a battle's result.
    Ref<GameObject> dialogPanel, victoryEmblem, defeatEmblem;

    void Start() override;
    void OnEnable() override;
    void SetLook(ConfirmationLook look);
    ConfirmationLook look() const { return look_; }

  private:
    ConfirmationLook look_ = ConfirmationLook::Plain;
};

// Builds the warning line, the top alert and the confirmation dialog and hands them to the
// screen switch.
void BuildMessageWidgets(Scene& scene, ScreenSwitch& s, AssetLoader& loader);

// A message widget on screen: which ("warning", "alert" or "confirmation"), its text, the
// rectangles of its panel and of its text in logical pixels, and for the dialog its look
// ("plain", "victory" or "defeat").
struct ShownMessage {
    std::string kind, text, look;
    Rect rect, textRect;
};

class ScreenSwitch {
  public:
    explicit ScreenSwitch(TarvoGameManager& manager) : gm_(manager) {}

    std::map<UIScreenType, Ref<GameObject>> allScreens;
    std::map<UIInteractionButtons, Ref<GameObject>> allInteractionPanels;
    std::map<UIShopPanels, Ref<GameObject>> allShopPanels;
    std::map<UISettingsPanels, Ref<GameObject>> allSettingsPanels;
    std::map<UISpecsPanels, Ref<GameObject>> allSpecsPanels;

    // Each key names one object: a second object under a key already taken is refused with an
    // error in the log (the first stays). False when refused.
    bool AddScreen(UIScreenType key, GameObject* screen);
    bool AddInteractionPanel(UIInteractionButtons key, GameObject* panel);
    bool AddShopPanel(UIShopPanels key, GameObject* panel);
    bool AddSettingsPanel(UISettingsPanels key, GameObject* panel);
    bool AddSpecsPanel(UISpecsPanels key, GameObject* panel);

    Ref<GameObject> WarningMessageScreen, TopAlertMessageScreen, confirmationScreen;
    Ref<GameObject> UnitSpecsCanvasScreen, BuildingDetailsCanvasScreen;
    Ref<GameObject> waitingForServerScreen, ConnectionLostScreen, AnotherLoginScreen;
    Ref<GameObject> LogInScreen, RegisterScreen, WheelPrizeScreen, prizeRewardImage;
    Ref<GameObject> LoggedINPartonUI, LoggedOutPartOnUI, questPendingImageMessage;
    Ref<ui::Label> loggedInEmailText, attackLogsButtonText;
    std::vector<Ref<ui::Label>> allCashReferences, allOilReferences, allGemReferences,
        allEXPReferences, allOneDayShieldReferences, allOneWeekShieldReferences,
        allAttackLevelReferences;
    bool rewardActive = false;
    // Set by the unit and building cards when they open.
    std::string thisUnit, thisBuilding;
    // The screens that redraw when shown (the attack log, the placement bar, the shop's city
    // price), handed over once when they are built; none before.
    void HandScreens(std::unique_ptr<ScreensPort> built);
    ScreensPort* built() const { return built_.get(); }

    void OpenPanel(UIScreenType thisScreen);
    void CloseALlPanels();
    void OpenShopPanel(UIShopPanels thisPanel);
    void OpenSettingsPanel(UISettingsPanels thisPanel);
    void CloseAllInteractionPanels();
    void OpenInteractionPanel(UIInteractionButtons thisPanel);
    void OpenCloseUnitDetailsScreen(bool type, const std::string& unitType);
    void OpenCloseBuildingDetailsScreen(bool type, const std::string& buidlingType);
    bool IsShown(UIScreenType screen) const;

    void SpawnWarningMessage(float duration, const std::string& message);
    void SpawnTopAlertMessage(float duration, const std::string& message, Vec2 cityCoordenates);
    void SendConfirmationScreen(bool type, const std::string& message,
                                std::function<void()> resultAction, bool closeButtonState,
                                ConfirmationLook look = ConfirmationLook::Plain);
    void CloseWarningMessage();
    // The message widgets now shown, as last laid out.
    std::vector<ShownMessage> ShownMessages() const;

    void WaitingForServerUI(bool type);
    void ConnectionLostUI();
    void AnotherLoginDetected();
    void OpenCloseRegisterScreen(bool type);
    void OpenCloseLoginScreen(bool type);
    void OpenCLosePrizeWheel(bool type);
    void TurnOnPRizeReward();
    void TurnOffPrizeReward();

    void ResetUIResourcesValues();
    void UpdateUserNetWorthLevel();
    void ResetUIExpValues();
    void ReloadShieldsAmountUI();
    void ActualizeCityCostText();
    void ReloadUserAttacksLog();
    std::string AttackLogsButtonLabel() const;

  private:
    TarvoGameManager& gm_;
    std::unique_ptr<ScreensPort> built_;
};

// Binders: small components that join scene objects to the screen switch when first enabled.
class AddCanvasToUIScreens : public Component {
  public:
    UIScreenType thisScreen = UIScreenType::ShopCanvas;
    void OnEnable() override;

  private:
    bool done_ = false;
};
class AddCanvasToInteractionButtons : public Component {
  public:
    UIInteractionButtons thisScreen = UIInteractionButtons::PlaceButtons;
    void OnEnable() override;

  private:
    bool done_ = false;
};
// A button's click, bound once when first enabled.
class ButtonBinder : public Component {
  public:
    void OnEnable() override;
    virtual void OnClick() = 0;

  private:
    bool done_ = false;
};
class AddCustomButtonListenerUIOpenMainPanel : public ButtonBinder {
  public:
    UIScreenType thisScreen = UIScreenType::ShopCanvas;
    void OnClick() override;
    void OpenPanel() { OnClick(); }
};
class AddOpenSHopPanelDirectly : public ButtonBinder {
  public:
    UIShopPanels thisPanel = UIShopPanels::BuildingsPanel;
    void OnClick() override;
};
class AddOpenSettingsPanelDirectly : public ButtonBinder {
  public:
    UISettingsPanels thisPanel = UISettingsPanels::SettingsPanel;
    void OnClick() override;
};
class AddOpenBuildingSpecsFunction : public ButtonBinder {
  public:
    std::string thisBuilding;
    void OnClick() override;
};
class AddOpenUnitSpecsFunction : public ButtonBinder {
  public:
    std::string thisUnit;
    void OnClick() override;
};
class AddCloseBuildingSpecsPanel : public ButtonBinder {
  public:
    void OnClick() override;
};
class AddCloseUnitSpecsFunction : public ButtonBinder {
  public:
    void OnClick() override;
};
class AddClosePanelsFunction : public ButtonBinder {
  public:
    void OnClick() override;
};
class AddCloseMessage : public ButtonBinder {
  public:
    void OnClick() override;
};
class AddSoundToButton : public ButtonBinder {
  public:
    std::string audioType;
    void OnClick() override;
};
// Any other click, for the HUD's own buttons.
class AddClickAction : public ButtonBinder {
  public:
    std::function<void()> action;
    void OnClick() override {
        if (action) {
            action();
        }
    }
};

}  // namespace lumera
