/*
 * Declares the adapter through which tutorial code reads and drives the main scene without
 * touching the manager itself. The public members are filled in from outside and may stay empty:
 * the methods that use them check each reference first. The manager is held by reference and owns
 * the actual screens, battle and camera.
 */
#pragma once
// The tutorial's view of the main-scene manager and its screens.

#include <map>
#include <string>

#include "engine/ref.h"
#include "tutorial/hand_targets.h"
#include "tutorial/tutorial_ports.h"

namespace lumera {

class GameObject;
class TarvoGameManager;
namespace ui {
class AspectRatioFitter;
}

class ManagerTutorialScene final : public TutorialScene {
  public:
    // Takes the country list by value and moves it into values_. It also sets targets.zoomArea, so
    // replacing targets later drops the search for land.
    ManagerTutorialScene(TarvoGameManager& manager, std::vector<std::string> countries);

    // The HUD and shop buttons the tutorial switches, by the field that holds each.
    std::map<TutorialControl, Ref<GameObject>> controls;
    // Switched together by SetAllShopPurchasesShown, whereas controls are switched one at a time.
    std::vector<Ref<GameObject>> ShopButtons;
    Ref<ui::AspectRatioFitter> BuildingsPartARF;
    // Answers HandTargetRect; its row of names can differ from the default.
    NamedHandTargets targets;

    const TutorialValues& values() const override { return values_; }
    bool IsShown(TutorialScreen screen) const override;
    void CloseALlPanels() override;
    void SetControlShown(TutorialControl control, bool shown) override;
    void SetAllShopPurchasesShown(bool shown) override;
    float BuildingsAreaRatio() const override;
    void SetBuildingsAreaRatio(float ratio) override;
    std::optional<Rect> HandTargetRect(HandTarget target) const override;
    void SpawnWarningMessage(float seconds, const std::string& message) override;
    void SendConfirmationScreen(const std::string& text, std::function<void()> onConfirm,
                                bool closable) override;
    void HideConfirmationScreen() override;
    double CameraZ() const override;
    void MoveCamToCity(const CityData& city, bool autofocus) override;
    Vec3 WorldPointOf(GeoPosition place) const override;
    GeoPosition GeoOf(Vec3 world) const override;
    std::optional<ScreenPoint> WorldToScreen(Vec3 world) const override;
    std::string SelectedSpawnType() const override;
    bool placedBuildingForTutorial() const override;
    int UserSpawnedCitiesCount() const override;
    int UserSpawnedBuildingsCount() const override;
    BuildingPtr SelectedBuilding() const override;
    bool UserAttacking() const override;
    bool SpawnUnitOnTouch() const override;
    void SpawnTrainingCity(const CityPtr& city) override;
    void BeginPracticeBattle(const CityPtr& city) override;
    void SetBattleTimeText(const std::string& text) override;
    void SetRemainingBattleTime(int seconds) override;
    bool VictoryReached() const override;
    void EndPracticeBattle() override;
    void FinishTutorial() override;

  private:
    // Not owned: the manager has to outlive this object.
    TarvoGameManager& gm_;
    TutorialValues values_;
    // Stands in for the fitter's ratio while BuildingsPartARF is empty.
    float ratio_ = 1;
    std::optional<Rect> zoomCache_;
    Vec3 zoomCacheCamera_{0, 0, 0};
    // Needed because the cached camera position starts at the origin, where a real camera could
    // also stand.
    bool zoomCacheValid_ = false;
};

}  // namespace lumera
