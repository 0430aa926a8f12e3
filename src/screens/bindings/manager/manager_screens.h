/*
 * Declares the component that gives the screens their view of the scene manager through the
 * ScreenManager interface, so screen code never needs the manager's own type. Screens register
 * their objects here first; ConnectHooks then passes the built screens on, so it belongs after
 * registration. From then on a screen uses the same object both to ask (pictures, levels,
 * selections, volumes) and to act (open panels, start an attack, pick something to place). The
 * questions are const methods and the actions mostly are not.
 */
#pragma once
// The main-scene manager as the screens see it: registrations go into its screen switch, the
// switch's operations and the map's (placement, battle, camera) are its own, and it hands the
// manager the screens it redraws (the attack log, the placement bar, the city price) and the
// video spin.

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "screens/screen_ports.h"
#include "screens/widgets/index_pictures.h"

namespace lumera {

// The header only holds a reference, so this declaration is enough and including files do not pull
// in the manager's definition.
class TarvoGameManager;

class ManagerScreens : public Component, public ScreenManager {
  public:
    // The manager is borrowed and must outlive this component, while the picture index is moved in
    // and owned.
    ManagerScreens(TarvoGameManager& manager, std::unique_ptr<IndexPictures> pictures);

    // Hands the built screens to the manager: its reload calls and the video spin reach them.
    void ConnectHooks();

    // MapServices, as the manager answers them.
    void SpawnWarningMessage(float seconds, const std::string& message) override;
    void ConnectionLostUI() override;
    float BuildingSoldCashBackFactor() const override;
    float CityLostCashBackFactor() const override;
    float BuildingsSpawnZoom() const override;
    // Returns a reference, as several getters here do, so the value must live in storage that
    // outlasts the call.
    const std::vector<float>& ViewLevelLimits() const override;
    int PracticeBattleStep() const override;
    // Decides what the placement bar lists: units while true, bought buildings and unplaced cities
    // while false. Its click handlers ask again before acting.
    bool IsUserAttacking() const override;
    const std::string& AttackedUserId() const override;
    const std::string& AttackedCityId() const override;
    float CameraZ() const override;
    Transform* WorldMapTransform() const override;
    // The Cities screen calls this while building each row and again on its one-second refresh, so
    // it should stay cheap.
    int TownHallLevel(const std::string& cityId) const override;
    std::vector<int> ScienceLabLevels(const std::string& cityId) const override;
    bool HasFlag(const std::string& countryKey) const override;
    const InsertionMap<std::string, std::vector<std::string>>& RandomCityNames() const override;
    SpritePtr CoinPicture() const override;
    SpritePtr ElixirPicture() const override;
    bool IsPointerOverInterface(ScreenPoint point) const override;
    AudioClipPtr FindAudio(const std::string& key) const override;
    AudioSource* EffectsSource() const override;
    AudioSource* MusicSource() const override;
    void SetQuestMarkerShown(bool shown) override;
    void ReloadQUestsPanel() override;

    // ScreenManager.
    bool gameStarted() const override;
    const ScreenValues& screenValues() const override;
    void RegisterScreen(UIScreenType key, GameObject* screen) override;
    void RegisterShopPanel(UIShopPanels key, GameObject* panel) override;
    void RegisterSettingsPanel(UISettingsPanels key, GameObject* panel) override;
    void RegisterSpecsPanel(UISpecsPanels key, GameObject* panel) override;
    void RegisterSingle(Single key, GameObject* screen) override;
    void RegisterTabImages(bool shop, std::vector<ui::Image*> images) override;
    void OpenPanel(UIScreenType screen) override;
    void CloseALlPanels() override;
    void OpenShopPanel(UIShopPanels panel) override;
    void OpenSettingsPanel(UISettingsPanels panel) override;
    void OpenCloseUnitDetailsScreen(bool shown, const std::string& unitType) override;
    void OpenCloseBuildingDetailsScreen(bool shown, const std::string& buildingType) override;
    void OpenCloseLoginScreen(bool shown) override;
    void OpenCloseRegisterScreen(bool shown) override;
    void OpenCLosePrizeWheel(bool shown) override;
    void TurnOffPrizeReward() override;
    void SendConfirmationScreen(bool shown, const std::string& text, Action action,
                                bool closeButtonState) override;
    BuildingPtr SelectedBuilding() const override;
    CityPtr NearbyCity(const std::string& cityId) const override;
    CityPtr PracticeCity() const override;
    void MoveCamToCity(const CityData& city, bool autofocus) override;
    void RequestAttackOnCity(const CityPtr& city, int cost) override;
    void SelecteABuidlingForSpawn(const std::string& type) override;
    void SelectUnitForSpawn(const std::string& type) override;
    void ReloadUnitPlacementButtons() override;
    // The placement bar compares this with a button's type to choose the selected colour.
    const std::string& SelectedButtonStringForBUildingSpawn() const override;
    const std::string& SelectedUnitButtonForAttackUnitSpawn() const override;
    bool RemoveScienceLab(const std::string& cityId, const std::string& labId) override;
    void AfterSaveAttackLogEntryCall(bool result) override;
    void RefreshCityLabels(const std::string& nickname) override;
    bool showCacheTiles() const override;
    void SetShowCacheTiles(bool shown) override;
    float MusicVolume() const override;
    float EffectsVolume() const override;
    void setMainMusicVolume(float volume) override;
    void setSFXvolume(float volume) override;
    void StorePreference(const std::string& key, float value) override;
    // This override has no default for index, so a call made on ManagerScreens itself must pass
    // all three arguments.
    SpritePtr Picture(const std::string& registry, const std::string& key,
                      int index) const override;
    SpritePtr Flag(const std::string& country) const override;
    std::vector<std::string> Countries() const override;

  private:
    TarvoGameManager& gm_;
    std::unique_ptr<IndexPictures> pictures_;
    // Mutable so that const methods can write to it; anyone holding a reference to it sees the new
    // values.
    mutable ScreenValues values_;
    // Borrowed pointers: they do not keep the images alive.
    std::vector<ui::Image*> shopTabs_, settingsTabs_;
};

}  // namespace lumera
