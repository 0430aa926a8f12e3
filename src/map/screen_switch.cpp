/*
 * Keeps the registries of screens, tabs and panels, switches them on and off, and builds and
 * drives the three message widgets: warning line, top alert and confirmation dialog. Binder
 * components enter canvases into ScreenSwitch the first time they are enabled, and button binders
 * turn clicks into calls on it through TarvoGameManager::gm. OpenPanel first closes the other main
 * screens, which also disarms any pending unit or building placement. Messages go from
 * ScreenSwitch to the widget on the shown object, which sets its text, finds a free place and
 * hides itself after its time. BuildMessageWidgets has to run before a message is sent, since the
 * sending methods pass over widgets that are not set.
 */
#include "map/screen_switch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/theme.h"
#include "engine/ui/tree.h"
#include "engine/ui/ui_system.h"
#include "map/tarvo_game_manager.h"
#include "rules/numbers.h"
#include "rules/support_functions.h"

namespace lumera {

namespace {
// An empty reference is passed over, so the callers can switch screens that were not built or
// registered without testing for them first.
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
    // A null object is refused without a log line; only a real clash of two objects is logged.
    if (object == nullptr) {
        return false;
    }
    // try_emplace leaves an existing entry untouched, so the first object keeps the key.
    // Registering the same object again counts as success.
    auto [it, added] = registry.try_emplace(key, Ref<GameObject>(object));
    if (added || it->second.get() == object) {
        return true;
    }
    // The key is taken but its reference is empty, so the new object may have the place.
    if (!it->second) {
        it->second = Ref<GameObject>(object);
        return true;
    }
    log::Error(std::string(what) + " " + std::to_string(static_cast<int>(key)) +
               " is already registered to \"" + it->second->name + "\"; \"" + object->name +
               "\" is not registered");
    return false;
}
// One value may be shown by several labels at once; empty references in the list are skipped.
void Write(const std::vector<Ref<ui::Label>>& labels, const std::string& text) {
    for (const Ref<ui::Label>& label : labels) {
        if (label) {
            label->text = text;
        }
    }
}
}  // namespace

// ---- Message widgets ----

namespace {
constexpr double kWarningHeight = 72;
constexpr double kAlertHeight = 76;
}  // namespace

// Stopping the earlier routine keeps its timer from hiding the new text. For example, with two
// 3-second messages sent at 0 s and 2 s, the first timer would otherwise close the second message
// after only one second.
void WarningMessageBehaviour::SpawnWarningMessage(float duration, const std::string& message) {
    if (warningRoutine) {
        StopRoutine(warningRoutine);
    }
    warningRoutine = {};
    if (WarningText) {
        WarningText->text = message;
    }
    PlaceClearOfControls();
    // The place is chosen at once and a second time in LateUpdate, so that screens shown or hidden
    // after this call are taken into account too.
    placeAgain_ = true;
    warningRoutine = StartRoutine(Display(duration));
}

void WarningMessageBehaviour::LateUpdate() {
    if (placeAgain_) {
        // Cleared first, so the panel is placed again once per message and then stays still while
        // it is read.
        placeAgain_ = false;
        PlaceClearOfControls();
    }
}

namespace {
// Over the tutorial's forms (890) and guide (900), under adverts and the store's dialog.
constexpr int kWarningLayer = 920;
constexpr double kMessageWidth = 720;
constexpr double kMessageMargin = 8;
// The resource bar along the top; messages prefer to stand just below it.
constexpr double kBelowResourceBar = 80;
// A control a finger can reach weighs this much more than a button shown beneath a screen.
constexpr double kReachableWeight = 1000;

// The shared area of two rectangles. Both sides must be positive, as two negative ones would
// multiply to a false overlap. {0, 0, 10, 10} and {6, 8, 10, 10} share 4 by 2, which gives 8;
// rectangles that only touch give 0.
double Overlap(const Rect& a, const Rect& b) {
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Walks up the parents from the object. The root counts as within itself, and a null object is
// within nothing.
bool Within(const GameObject* object, const GameObject* root) {
    for (const GameObject* o = object; o != nullptr;
         o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr) {
        if (o == root) {
            return true;
        }
    }
    return false;
}

// Places a message panel, centred across the screen, at the first height from just below the
// resource bar downwards where it covers no button (those a finger can reach, then those shown
// beneath a screen) and none of the rectangles to keep clear; where every height covers one, at
// the height that covers the least, reachable controls first.
void PlaceClearOfButtons(Engine& e, GameObject& panel, double height,
                         const std::vector<Rect>& keepClear) {
    ui::RectTransform* rect = ui::RectOf(&panel);
    if (rect == nullptr) {
        return;
    }
    // Without a UI system the layout falls back to a screen of 1280 by 640. The width is 720
    // there, and shrinks on narrow screens to leave 8 on either side.
    const Vec2 screen = e.hasUi() ? e.ui().logicalSize() : Vec2{1280, 640};
    const double width = std::min(kMessageWidth, screen.x - 2 * kMessageMargin);
    std::vector<std::pair<Rect, double>> obstacles;
    for (const Rect& r : keepClear) {
        obstacles.push_back({r, kReachableWeight});
    }
    if (e.hasUi()) {
        for (const ui::ControlInfo& control : e.ui().ReachableControls()) {
            // The panel's own controls, such as the alert's button, must not count as obstacles,
            // or the panel would flee from itself.
            if (!Within(control.object, &panel)) {
                obstacles.push_back({control.rect, kReachableWeight});
            }
        }
    }
    // This pass adds the enabled buttons of the whole scene with weight 1. A reachable button is
    // therefore listed twice and weighs 1001 in total, which leaves the order of preference as it
    // is.
    if (Scene* scene = e.scene()) {
        for (GameObject* root : scene->roots()) {
            for (ui::Button* button : root->GetComponentsInChildren<ui::Button>()) {
                ui::RectTransform* at = ui::RectOf(button->gameObject());
                if (at != nullptr && button->isActiveAndEnabled() &&
                    !Within(button->gameObject(), &panel)) {
                    obstacles.push_back({at->rect(), 1});
                }
            }
        }
    }
    // On a screen 640 high, a panel of 72 tries the tops from 80 to 560 in steps of 4. On one only
    // 120 high, both limits become 40, so the loop still runs once.
    const double first = std::min(kBelowResourceBar, screen.y - height - kMessageMargin);
    const double lowest = std::max(first, screen.y - height - kMessageMargin);
    double best = first, bestCover = std::numeric_limits<double>::max();
    for (double top = first; top <= lowest; top += 4) {
        const Rect at{(screen.x - width) / 2, top, width, height};
        double cover = 0;
        for (const auto& [r, weight] : obstacles) {
            // The cost is area times weight: covering 100 square units of a reachable control
            // costs as much as covering 100000 of a button beneath.
            cover += weight * Overlap(at, r);
        }
        // The strict comparison keeps the higher place when two cost the same.
        if (cover < bestCover) {
            best = top;
            bestCover = cover;
        }
        // The tops are tried downwards, so the first free one is also the nearest to the resource
        // bar and the search can end.
        if (cover == 0) {
            break;
        }
    }
    // Anchor and pivot sit at the top centre, where y grows upwards, while the search measured
    // downwards from the top. Hence the minus sign: a top of 80 becomes y = -80.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5, 1};
    rect->anchoredPosition = {0, -best};
    rect->sizeDelta = {width, height};
}

// The rectangle of a message's panel while its widget is shown.
std::vector<Rect> ShownPanel(const Ref<GameObject>& screen, const char* panel) {
    // The result holds one rectangle or none. activeInHierarchy is used because a message under a
    // hidden parent covers nothing.
    if (!screen || !screen->activeInHierarchy()) {
        return {};
    }
    // The panel is found by the name its builder gave it. If the two names differ, the other
    // message no longer keeps clear of it.
    Transform* face = screen->transform().Find(panel);
    ui::RectTransform* rect = face ? ui::RectOf(face->gameObject()) : nullptr;
    return rect ? std::vector<Rect>{rect->rect()} : std::vector<Rect>{};
}
}  // namespace

// The warning keeps clear of the buttons and of a top alert on screen.
void WarningMessageBehaviour::PlaceClearOfControls() {
    if (!WarningPanel) {
        return;
    }
    std::vector<Rect> keepClear;
    // Only the warning is moved here; an alert on screen is treated as an obstacle as heavy as a
    // reachable control.
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        keepClear = ShownPanel(gm->screens.TopAlertMessageScreen, "AlertPanel");
    }
    PlaceClearOfButtons(engine(), *WarningPanel, kWarningHeight, keepClear);
}

// The alert keeps clear of the buttons and of a warning on screen.
void TopAlertMessageBehaviour::PlaceClearOfControls() {
    if (!AlertPanel) {
        return;
    }
    std::vector<Rect> keepClear;
    // The counterpart of the warning's placing: the alert moves and a shown warning stays where it
    // is.
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        keepClear = ShownPanel(gm->screens.WarningMessageScreen, "WarningPanel");
    }
    PlaceClearOfButtons(engine(), *AlertPanel, kAlertHeight, keepClear);
}

void TopAlertMessageBehaviour::LateUpdate() {
    if (placeAgain_) {
        placeAgain_ = false;
        PlaceClearOfControls();
    }
}

// Hides the whole widget object, not just the panel, once the time is up. A newer message stops
// this routine before starting its own.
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
    PlaceClearOfControls();
    placeAgain_ = true;
    warningRoutine = StartRoutine(Display(duration));
    if (GotoCityButton) {
        // The listener of the previous alert is taken off first, or one tap would run the camera
        // moves of older alerts as well. An id of 0 means that none has been added yet.
        if (gotoListener_ != 0) {
            GotoCityButton->onClick.RemoveListener(gotoListener_);
        }
        // The coordinates are captured by value because the tap comes long after this call has
        // returned.
        gotoListener_ = GotoCityButton->onClick.AddListener([cityCoordinates] {
            if (TarvoGameManager* gm = TarvoGameManager::gm) {
                // A temporary city with only its coordinates filled in is enough to direct the
                // camera; it is not looked up among the player's cities.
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

// The close button only hides the dialog. The action stored for the confirm button is not run.
void ConfirmationBehaviour::Start() {
    if (closeButton) {
        closeButton->onClick.AddListener([] {
            if (TarvoGameManager* gm = TarvoGameManager::gm) {
                gm->screens.SendConfirmationScreen(false, "", {}, true);
            }
        });
    }
}

// Runs each time the dialog is shown and reads CloseButtonState afresh, so that field must be set
// before the object is activated.
void ConfirmationBehaviour::OnEnable() {
    bool shown = CloseButtonState;
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        // At this tutorial step (23 by default) the close button is hidden whatever the caller
        // asked for, which leaves the confirm button as the way on.
        if (gm->TutorialProgress() == gm->values().tutorialForCityAttack) {
            shown = false;
        }
    }
    if (closeButton) {
        closeButton->gameObject()->SetActive(shown);
    }
}

// Every look sets all the properties that differ, including the plain one, because the same dialog
// is reused: a plain question after a victory must lose the emblem, the gold text and the thick
// edge.
void ConfirmationBehaviour::SetLook(ConfirmationLook look) {
    look_ = look;
    const bool won = look == ConfirmationLook::Victory, lost = look == ConfirmationLook::Defeat;
    if (victoryEmblem) {
        victoryEmblem->SetActive(won);
    }
    if (defeatEmblem) {
        defeatEmblem->SetActive(lost);
    }
    if (dialogPanel) {
        if (auto* face = dialogPanel->GetComponent<ui::Image>()) {
            face->outlineColor = won    ? ui::theme::kVictory
                                 : lost ? ui::theme::kDefeat
                                        : ui::theme::kPanelEdge;
            face->outlineWidth = look == ConfirmationLook::Plain ? 2 : 4;
        }
    }
    if (confirmationText) {
        confirmationText->color = won ? ui::theme::kGold : ui::theme::kText;
        confirmationText->fontSize = look == ConfirmationLook::Plain ? 20 : 24;
        // Below the emblem, which stands over the dialog's top edge.
        if (auto* rect = ui::RectOf(confirmationText->gameObject())) {
            // An emblem is 112 high and stands 52 above the dialog's edge, so it reaches 60 into
            // it; a top inset of 68 leaves 8 between it and the text. The plain look needs only
            // 40.
            rect->Stretch(72, look == ConfirmationLook::Plain ? 40 : 68, 72, 100);
        }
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

// An unregistered screen counts as not shown. activeSelf looks at the screen's own switch and not
// at its parents.
bool ScreenSwitch::IsShown(UIScreenType screen) const {
    auto it = allScreens.find(screen);
    return it != allScreens.end() && it->second && it->second->activeSelf();
}

// The units screen works as a toggle: asking for it while it is open closes it. Any other screen
// is closed and shown again.
void ScreenSwitch::OpenPanel(UIScreenType thisScreen) {
    gm_.placement.ClearAllPreSpawns();
    // This test has to come before CloseALlPanels, which hides the screen and would make it look
    // closed every time.
    if (thisScreen == UIScreenType::UnitsCanvas && IsShown(UIScreenType::UnitsCanvas)) {
        CloseALlPanels();
        return;
    }
    CloseALlPanels();
    // An unregistered screen still closes the others, so the result is then that no main screen is
    // open.
    auto it = allScreens.find(thisScreen);
    if (it != allScreens.end()) {
        Show(it->second, true);
    }
    // Done on each opening, so that the shop does not show a city cost from an earlier visit.
    if (thisScreen == UIScreenType::ShopCanvas) {
        ActualizeCityCostText();
    }
}

// Disarming comes with closing: otherwise the next touch on the map could still place the unit or
// building chosen in a panel that is gone. Shop and settings tabs, interaction panels and messages
// are left as they are.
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

// Changes the tab only. The shop screen itself must be opened through OpenPanel, as
// AddOpenSHopPanelDirectly does.
void ScreenSwitch::OpenShopPanel(UIShopPanels thisPanel) {
    for (auto& [type, tab] : allShopPanels) {
        Show(tab, false);
    }
    if (auto it = allShopPanels.find(thisPanel); it != allShopPanels.end()) {
        Show(it->second, true);
    }
}

// Works as OpenShopPanel does, for the tabs inside the info screen: an unregistered key leaves no
// tab shown.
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

// Closing all first keeps at most one interaction panel open. An unregistered key amounts to
// closing them all.
void ScreenSwitch::OpenInteractionPanel(UIInteractionButtons thisPanel) {
    CloseAllInteractionPanels();
    if (auto it = allInteractionPanels.find(thisPanel); it != allInteractionPanels.end()) {
        Show(it->second, true);
    }
}

void ScreenSwitch::OpenCloseUnitDetailsScreen(bool type, const std::string& unitType) {
    // The unit type is stored before the panel is shown, so code that runs as the panel is enabled
    // already finds it. On closing, the argument is ignored and the last type stays.
    if (type) {
        thisUnit = unitType;
    }
    Show(UnitSpecsCanvasScreen, type);
}

void ScreenSwitch::OpenCloseBuildingDetailsScreen(bool type, const std::string& buidlingType) {
    // Follows the same order as the unit details: first the type, then the panel.
    if (type) {
        thisBuilding = buidlingType;
    }
    Show(BuildingDetailsCanvasScreen, type);
}

// A warning already on screen is not switched off first; the widget replaces its text and restarts
// its time. The sound plays even when no warning widget is set.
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
    // Switched off and on, so that the alert's components are enabled anew for every message, even
    // while an earlier alert is still showing.
    Show(TopAlertMessageScreen, false);
    Show(TopAlertMessageScreen, true);
    if (TopAlertMessageScreen) {
        if (auto* widget = TopAlertMessageScreen->GetComponent<TopAlertMessageBehaviour>()) {
            widget->SpawnTopAlertMessage(duration, message, cityCoordenates);
        }
    }
}

// With type false it only hides the dialog and ignores the other arguments; the earlier action
// stays stored and is not run. With type true it prepares the dialog for one question, replacing
// the one before.
void ScreenSwitch::SendConfirmationScreen(bool type, const std::string& message,
                                          std::function<void()> resultAction, bool closeButtonState,
                                          ConfirmationLook look) {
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
    // Without this, confirming a second question would also carry out the action of the first, for
    // instance one that had been closed unanswered.
    if (widget->confirmationButton && widget->currentListener != 0) {
        widget->confirmationButton->onClick.RemoveListener(widget->currentListener);
    }
    widget->currentListener = 0;
    // resultAction is empty-handed after this move; the code below must use currentAction.
    widget->currentAction = std::move(resultAction);
    if (widget->confirmationText) {
        widget->confirmationText->text = message;
    }
    widget->SetLook(look);
    // An empty action gets no listener. What is added is the caller's action alone, so confirming
    // does not hide the dialog unless the action does so.
    if (widget->confirmationButton && widget->currentAction) {
        widget->currentListener =
            widget->confirmationButton->onClick.AddListener(widget->currentAction);
    }
}

void ScreenSwitch::CloseWarningMessage() {
    Show(WarningMessageScreen, false);
}

// Takes a snapshot of the messages on screen, in the order warning, alert, confirmation. Hidden
// ones are left out, so the list may be empty.
std::vector<ShownMessage> ScreenSwitch::ShownMessages() const {
    std::vector<ShownMessage> out;
    auto add = [&out](const char* kind, const Ref<GameObject>& screen, const char* panel,
                      const Ref<ui::Label>& text, const char* look = "") {
        if (!screen || !screen->activeInHierarchy()) {
            return;
        }
        // The names passed below must match those used by the builders, since a message whose
        // panel is not found is dropped from the list.
        Transform* face = screen->transform().Find(panel);
        ui::RectTransform* rect = face ? ui::RectOf(face->gameObject()) : nullptr;
        ui::RectTransform* textRect = text ? ui::RectOf(text->gameObject()) : nullptr;
        if (rect != nullptr) {
            // A missing label gives an empty text and an empty text rectangle, but the message
            // itself is still listed.
            out.push_back({kind, text ? text->text : "", look, rect->rect(),
                           textRect ? textRect->rect() : Rect{}});
        }
    };
    if (WarningMessageScreen) {
        auto* w = WarningMessageScreen->GetComponent<WarningMessageBehaviour>();
        add("warning", WarningMessageScreen, "WarningPanel", w ? w->WarningText : Ref<ui::Label>());
    }
    if (TopAlertMessageScreen) {
        auto* a = TopAlertMessageScreen->GetComponent<TopAlertMessageBehaviour>();
        add("alert", TopAlertMessageScreen, "AlertPanel", a ? a->WarningText : Ref<ui::Label>());
    }
    if (confirmationScreen) {
        auto* c = confirmationScreen->GetComponent<ConfirmationBehaviour>();
        const ConfirmationLook look = c ? c->look() : ConfirmationLook::Plain;
        add("confirmation", confirmationScreen, "Dialog",
            c ? c->confirmationText : Ref<ui::Label>(),
            look == ConfirmationLook::Victory  ? "victory"
            : look == ConfirmationLook::Defeat ? "defeat"
                                               : "plain");
    }
    return out;
}

void ScreenSwitch::WaitingForServerUI(bool type) {
    Show(waitingForServerScreen, type);
}

void ScreenSwitch::ConnectionLostUI() {
    // The waiting screen goes first, so that the player is not shown both states at once.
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

// The flag is held both here and in the manager. Change it through this pair of methods, or the
// two will disagree.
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

// Copies the player's current amounts into the labels. Nothing here watches the player, so it must
// be called after an amount changes.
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
    // The work is passed to the handed-over screens. Until HandScreens has run, or if there is no
    // shop, the call does nothing.
    if (allScreens.contains(UIScreenType::ShopCanvas) && built_) {
        built_->ActualizeCityCostText();
    }
}

// Takes ownership of the implementation and accepts it once. A second one is destroyed when this
// call returns, so no pointer to it may be kept.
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
        // Null entries count as not new. With one new, one old and one null entry, the label reads
        // "1 new." on its second line.
        fresh += entry && entry->isNew ? 1 : 0;
    }
    return "Attack logs:\n" + std::to_string(fresh) + " new.";
}

void ScreenSwitch::ReloadUserAttacksLog() {
    // The button's count is refreshed even when the log screen is not registered or the screens
    // have not been handed over.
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
    // Later enablings come from the screen being opened. Without this mark the canvas would hide
    // itself each time it was shown. The manager must exist at the first enabling, because
    // registration is not tried again.
    done_ = true;
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        gm->screens.AddScreen(thisScreen, gameObject());
    }
    if (auto* rect = gameObject()->GetComponent<ui::RectTransform>()) {
        // With the anchors in opposite corners and no size difference, the canvas takes exactly
        // its parent's rectangle.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->sizeDelta = {0, 0};
        rect->anchoredPosition = {0, 0};
    }
    gameObject()->SetActive(false);
}

// Registers once and hides itself like the main screens, but keeps the position and size it was
// laid out with.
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
    // Marks the listener as added; without it, each hiding and showing of the button would add
    // another and one click would act several times.
    done_ = true;
    if (auto* button = gameObject()->GetComponent<ui::Button>()) {
        // The listener may outlive this component, so it holds a reference it can test rather than
        // a bare this.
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
        // OpenPanel brings up the shop and closes the rest, but leaves the tabs alone, so the
        // wanted tab is chosen in a second step.
        gm->screens.OpenPanel(UIScreenType::ShopCanvas);
        gm->screens.OpenShopPanel(thisPanel);
    }
}

void AddOpenSettingsPanelDirectly::OnClick() {
    if (TarvoGameManager* gm = TarvoGameManager::gm) {
        // The settings tabs belong to the info screen, which is why that one is opened first.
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
        // Besides hiding the panels, this gives up a unit or building selected for placing.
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

// ---- The message widgets ----

namespace {

using namespace ui::tree;
namespace theme = ui::theme;

// Starts from the theme's button style, so whatever is not set here follows the theme.
TextStyle Bold(double size, Color color, TextAlign align) {
    TextStyle s = theme::ButtonText();
    s.size = size;
    s.color = color;
    s.align = align;
    return s;
}

// An icon of the asset index, by its key among the icons.
SpritePtr Icon(AssetLoader& loader, const std::string& key, int size) {
    std::ifstream file(std::filesystem::path(loader.root()) / "index.json");
    const nlohmann::json index = nlohmann::json::parse(file, nullptr, false);
    if (index.is_discarded() || !index.contains("icons") || !index["icons"].contains(key)) {
        return nullptr;
    }
    return loader.LoadSpriteNow(index["icons"][key].get<std::string>(), size, size);
}

// Only for text nodes: the label is used without a test for null.
Node Wrapped(Node node) {
    node.Do([](GameObject& go) { go.GetComponent<ui::Label>()->wrap = true; });
    return node;
}

// Returns the node it was given, not a copy, so the calls chained after it also change the
// caller's node. That is why the builders can go on using face and dialog afterwards.
Node& Edged(Node& node, Color edge, double width) {
    return node.Do([edge, width](GameObject& go) {
        auto* face = go.GetComponent<ui::Image>();
        face->outlineColor = edge;
        face->outlineWidth = width;
    });
}

// The warning line: amber, with its sign, over the tutorial's forms and guide too, so that a
// refusal during the tutorial is read. Where it stands is chosen each time it is shown.
void BuildWarningLine(Scene& scene, ScreenSwitch& s, AssetLoader& loader) {
    ui::Label* warningText = nullptr;
    GameObject* panel = nullptr;
    Node face = Panel("WarningPanel", theme::kWarning, 14);
    // The position is only a start, replaced at each showing. The icon ends at 62 and the text
    // begins at 72; the same inset on the right keeps the text centred in the panel.
    Edged(face, theme::kOutline, 3)
        .Corner({0.5, 1}, {0, -64}, {720, 72})
        .Children({
            Box("WarningIcon")
                .Corner({0, 0.5}, {14, 0}, {48, 48})
                .SpriteImage(Icon(loader, "warning", 96)),
            Wrapped(Text("WarningText", "", Bold(20, theme::kWarningText, TextAlign::Center)))
                .Fill(72, 6, 72, 6)
                .Get(warningText),
        })
        .Get(panel);
    // The pointers handed to Get are null until the tree has been built here, so the widget can be
    // wired up only after this call.
    GameObject* warning =
        Build(scene, nullptr, CanvasLayer("WarningMessageScreen", kWarningLayer).Child(face));
    // The warning only tells: a touch on it reaches what lies beneath, so that a refused form
    // can be corrected while its warning shows.
    for (ui::Graphic* g : warning->GetComponentsInChildren<ui::Graphic>(true)) {
        g->raycastTarget = false;
    }
    auto* widget = warning->AddComponent<WarningMessageBehaviour>();
    widget->WarningText = Ref<ui::Label>(warningText);
    widget->WarningPanel = Ref<GameObject>(panel);
    s.WarningMessageScreen = Ref<GameObject>(warning);
    warning->SetActive(false);
}

// The top alert: what happened to one of the player's cities, in red with crossed swords, and
// the way there.
void BuildTopAlert(Scene& scene, ScreenSwitch& s, AssetLoader& loader) {
    ui::Label* alertText = nullptr;
    ui::Button* gotoCity = nullptr;
    GameObject* panel = nullptr;
    Node face = Panel("AlertPanel", theme::kAlert, 14);
    // The right inset of 160 makes room for the button: 12 from the edge, 136 wide and 12 of gap.
    // On the left, the icon ends at 62 and the text starts at 74.
    Edged(face, theme::kOutline, 3)
        .Corner({0.5, 1}, {0, -110}, {720, 76})
        .Children({
            Box("AlertIcon")
                .Corner({0, 0.5}, {14, 0}, {48, 48})
                .SpriteImage(Icon(loader, "alert", 96)),
            Wrapped(Text("WarningText", "", Bold(18, theme::kText, TextAlign::Left)))
                .Fill(74, 6, 160, 6)
                .Get(alertText),
            TextButton("GotoCityButton", "Go to city", theme::kGo)
                .Corner({1, 0.5}, {-12, 0}, {136, 52})
                .Get(gotoCity),
        })
        .Get(panel);
    // Layer 41 puts the alert below the confirmation dialog at 50 and well below the warning line
    // at 920.
    GameObject* alert = Build(scene, nullptr, CanvasLayer("TopAlertMessageScreen", 41).Child(face));
    auto* alertWidget = alert->AddComponent<TopAlertMessageBehaviour>();
    alertWidget->WarningText = Ref<ui::Label>(alertText);
    alertWidget->GotoCityButton = Ref<ui::Button>(gotoCity);
    alertWidget->AlertPanel = Ref<GameObject>(panel);
    s.TopAlertMessageScreen = Ref<GameObject>(alert);
    alert->SetActive(false);
}

// A battle's emblem: its picture on a glow, standing over the dialog's top edge.
Node Emblem(const std::string& name, SpritePtr picture, Color glow) {
    // Built inactive, so that a plain question shows no emblem; SetLook switches on the one that
    // fits. The picture is inset by 12 on each side and is thus 88 wide, half the 176 its icon is
    // loaded at.
    return Box(name)
        .Corner({0.5, 1}, {0, 52}, {112, 112})
        .Active(false)
        .Children({
            Panel("Glow", Color{glow.r, glow.g, glow.b, 0.35f}, 56).Fill(),
            Box("Picture").Fill(12, 12, 12, 12).SpriteImage(picture),
        });
}

// The confirmation dialog. Its text keeps clear of the close button in the top right corner.
void BuildConfirmationDialog(Scene& scene, ScreenSwitch& s, AssetLoader& loader) {
    ui::Label* question = nullptr;
    ui::Button *confirm = nullptr, *close = nullptr;
    GameObject *panel = nullptr, *won = nullptr, *lost = nullptr;
    Node dialog = Panel("Dialog");
    // The text's bottom inset of 100 clears the confirm button, which takes up 24 to 80 from the
    // bottom. The right inset of 72 clears the close button, which ends 60 in from the edge.
    Edged(dialog, theme::kPanelEdge, 2)
        .Center(600, 280)
        .Children({
            Wrapped(Text("confirmationText", "", Bold(20, theme::kText, TextAlign::Center)))
                .Fill(72, 40, 72, 100)
                .Get(question),
            TextButton("confirmationButton", "Confirm", theme::kGo)
                .Corner({0.5, 0}, {0, 24}, {220, 56})
                .Get(confirm),
            TextButton("closeButton", "X", theme::kDanger)
                .Corner({1, 1}, {-12, -12}, {48, 48})
                .Get(close),
            Emblem("VictoryEmblem", Icon(loader, "victory", 176), theme::kVictory).Get(won),
            Emblem("DefeatEmblem", Icon(loader, "defeat", 176), theme::kDefeat).Get(lost),
        })
        .Get(panel);
    // The shade is listed before the dialog so that it lies behind it and covers the rest of the
    // screen.
    GameObject* screen = Build(scene, nullptr,
                               CanvasLayer("confirmationScreen", 50, true)
                                   .Children({Box("Shade").Fill().Paint(theme::kShade), dialog}));
    auto* confirmation = screen->AddComponent<ConfirmationBehaviour>();
    confirmation->confirmationText = Ref<ui::Label>(question);
    confirmation->confirmationButton = Ref<ui::Button>(confirm);
    confirmation->closeButton = Ref<ui::Button>(close);
    confirmation->dialogPanel = Ref<GameObject>(panel);
    confirmation->victoryEmblem = Ref<GameObject>(won);
    confirmation->defeatEmblem = Ref<GameObject>(lost);
    s.confirmationScreen = Ref<GameObject>(screen);
    screen->SetActive(false);
}

}  // namespace

// Each builder stores its widget in the ScreenSwitch and leaves it hidden. Calling this twice
// would build a second set and point the switch at that one.
void BuildMessageWidgets(Scene& scene, ScreenSwitch& s, AssetLoader& loader) {
    BuildWarningLine(scene, s, loader);
    BuildTopAlert(scene, s, loader);
    BuildConfirmationDialog(scene, s, loader);
}

}  // namespace lumera
