#pragma once
// TutorialBehaviour: the guided first game of 26 steps, on the tutorial overlay. From the saved
// progress it picks the step to run, switches the HUD to what that step allows and starts the
// step's routine; the routine waits for the player's action while a hand points at the next
// thing to touch and the officer explains it in a speech bubble, then hands over to the next step
// and saves the progress. After the last step a closing screen ends the tutorial.
//
// The overlay (hands, bubble, officer, the nickname form, the pre-attack panel, the closing
// screen) is built by the component itself on its object; none of it takes touches except its
// own buttons.

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "rules/records.h"
#include "tutorial/tutorial_parts.h"
#include "tutorial/tutorial_ports.h"

namespace lumera::ui {
class Button;
class Dropdown;
class InputField;
class Label;
class RectTransform;
}  // namespace lumera::ui

namespace lumera::ui::tree {
class Node;
}

namespace lumera {

struct GuidedStepRow;
enum class GuidedKind;

class TutorialBehaviour : public Component {
  public:
    TutorialBehaviour(TutorialPlayer& player, TutorialScene& scene);

    // Maps a step number to the routine that runs for it (the identity: each step saves its own
    // number + 1).
    std::vector<TutorialParts> TutorialSegments;
    bool waitForTask = false;
    std::string selectedCountry;
    CityPtr tutorialAttackCity;
    float initialBUildingsPanelButtonsRatio = 0;

    // --- Driver ---
    void SetTutorial(int tutorialPhase);
    void DeterminElementsToOn(int tutorialPhase);
    void AllElementsOn();
    void AdvanceTask() { waitForTask = false; }
    Routine tutorialENd();
    // The step whose routine runs now, -1 before the first and after the last.
    int runningStep() const { return runningStep_; }

    // --- Overlay ---
    // Hand kinds: "TouchHand", "PinchHand", "MoveHand" point into the anchor rectangle
    // min..max; "TouchHandInGame", "PinchHandInGame", "MoveHandInGame" stand at the world point.
    void ActivateTutorialHand(const std::string& HandType, Vec2 minPos, Vec2 maxPos, Vec3 worldPos);
    // A screen hand on the control of a hint; it follows the control while it moves.
    void PointTutorialHand(const std::string& HandType, HandTarget target);
    void DisableTutorialHands();
    void ResetHandPos(Vec2 min, Vec2 max);
    void SetTutorialTextMessage(const CityPtr& spotLocation, const std::string& message,
                                const std::string& TextPos);
    void ResetCharacterPos(const std::string& type);
    // Where the hand's fingertip is on the logical screen, or none while no hand is shown.
    std::optional<ScreenPoint> Fingertip() const;
    // The bubble's text and whether the go-to-spot button is shown, for tests.
    std::string bubbleText() const;
    bool goToSpotShown() const;
    // The hand shown now ("" for none).
    const std::string& handKind() const { return handKind_; }

    // --- Queries ---
    int GetBuildingsCount() const;
    CityPtr activeCity() const;
    BuildingPtr GetActiveTownHall(const CityPtr& thisCity) const;
    BuildingPtr GetActiveGoldMine(const CityPtr& thisCity) const;

    // --- Nickname and country ---
    Routine AssigningCountryAndNickname(int tutorialPhase);
    void SelectUsernameAndCountry();
    void AfterNicknameCheck(bool type);

    // --- Practice battle ---
    Routine AttackADummyCity(int tutorialPhase);
    void StartDummyAttack();
    Routine TutorialBattleTimeRoutine();
    void TutorialFinishedAttackingCity();

    // --- Guided steps: one routine per kind over the step table, entered by name ---
    Routine ShopPurchaseStep(int step);
    Routine ReturnToBaseStep(int step);
    Routine PlacementStep(int step);
    Routine PanelStep(int step);

    Routine PurchasingCity(int step) { return ShopPurchaseStep(step); }
    Routine PlacingCity(int step) { return PlacementStep(step); }
    Routine ReturningToFirstBase(int step) { return ReturnToBaseStep(step); }
    Routine PurchasingGoldMine(int step) { return ShopPurchaseStep(step); }
    Routine PlacingGoldMine(int step) { return PlacementStep(step); }
    Routine ProducingGold(int step) { return PanelStep(step); }
    Routine FinishWithGemsProducingGold(int step) { return PanelStep(step); }
    Routine CollectingGold(int step) { return PanelStep(step); }
    Routine PurchasingElixirMine(int step) { return ShopPurchaseStep(step); }
    Routine PlacingElixirMine(int step) { return PlacementStep(step); }
    Routine ProducingElixir(int step) { return PanelStep(step); }
    Routine FinishWithGemsProducingElixir(int step) { return PanelStep(step); }
    Routine CollectingElixir(int step) { return PanelStep(step); }
    Routine UpgradingTownHall(int step) { return PanelStep(step); }
    Routine FinishWithGemsUpgradingTownHall(int step) { return PanelStep(step); }
    Routine UpgradingGoldMine(int step) { return PanelStep(step); }
    Routine FinishWithGemsUpgradingGoldMine(int step) { return PanelStep(step); }
    Routine PurchaseBarracksRoutine(int step) { return ShopPurchaseStep(step); }
    Routine PlaceBarracks(int step) { return PlacementStep(step); }
    Routine ProduceUnits(int step) { return PanelStep(step); }
    Routine FinishWithGemsProducingUnits(int step) { return PanelStep(step); }
    Routine CollectUnits(int step) { return PanelStep(step); }
    Routine PurchaseTowerOne(int step) { return ShopPurchaseStep(step); }
    Routine PlaceTowerOne(int step) { return PlacementStep(step); }

    // Overlay pieces, for the drive and tests.
    GameObject* nicknameForm() const { return CountriesNicknameSelect.get(); }
    GameObject* preAttackPanel() const { return PreAttackPanel.get(); }
    GameObject* endScreen() const { return endTutorialScreen.get(); }
    ui::InputField* nicknameField() const { return nicknameText; }
    ui::Dropdown* countryChoice() const { return CountriesDropDown; }
    ui::RectTransform* bubbleRect() const { return tutorialTextRect; }
    ui::RectTransform* characterRect() const { return CharacterRect; }

    // The prompt option of the country list.
    static constexpr const char* kCountryPrompt = "Select a Country";

    void Awake() override;
    void LateUpdate() override;

  private:
    friend struct GuidedStepRun;
    Routine RunStep(int step, TutorialParts part);
    Routine GuidedStep(int step, GuidedKind kind);
    Routine WaitForHandModel(bool onMap, std::string kind);
    // The overlay and its parts (tutorial_overlay.cpp).
    struct GuideParts;
    void BuildOverlay();
    void BuildGuide(GameObject& root, GuideParts& g);
    ui::tree::Node Officer(GuideParts& g);
    ui::tree::Node Bubble(GuideParts& g);
    ui::tree::Node BubbleText();
    ui::tree::Node GoToSpot(GuideParts& g);
    ui::tree::Node ScreenHand(GuideParts& g);
    ui::tree::Node MapHand(GuideParts& g);
    void LoadGuidePictures(const GuideParts& g);
    void BuildNicknameForm(GameObject& root);
    void BuildPracticePanel(GameObject& root);
    void BuildEndScreen(GameObject& root);
    void PlaceScreenHand();
    void PlaceMapHand();
    void ShowHand(bool onMap, const std::string& kind);
    // The end of a step: screens closed if asked, hands hidden, the next step started and its
    // number saved; after the last, the closing screen.
    void HandOver(int step, bool closeScreens);
    void SaveProgress(int progress);

    TutorialPlayer& player_;
    TutorialScene& world_;

    // Overlay objects.
    Ref<GameObject> tutorialHand;        // holder of the screen hand
    Ref<GameObject> tutorialInGameHand;  // holder of the map hand
    Ref<GameObject> endTutorialScreen;
    Ref<GameObject> GoToSpotButton;
    Ref<GameObject> PreAttackPanel;
    Ref<GameObject> CountriesNicknameSelect;
    Ref<GameObject> wheelHint;
    ui::Label* TutorialText = nullptr;
    ui::Button* goToSpot_ = nullptr;
    ui::RectTransform* tutorialHandRect = nullptr;
    ui::RectTransform* tutorialTextRect = nullptr;
    ui::RectTransform* CharacterRect = nullptr;
    ui::RectTransform* textRect_ = nullptr;
    ui::RectTransform* spotIconRect_ = nullptr;
    ui::InputField* nicknameText = nullptr;
    ui::Dropdown* CountriesDropDown = nullptr;

    // The hand now shown.
    std::string handKind_;
    std::optional<HandTarget> handTarget_;
    Vec3 handWorld_{0, 0, 0};
    int runningStep_ = -1;
    bool overlayShown_ = false;
    bool practiceRunning_ = false;
    bool coveredReported_ = false;
};

}  // namespace lumera
