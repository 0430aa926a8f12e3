#pragma once
// The rules-and-services component of the persistent object. It keeps no game state of its own:
// it binds the live player state and the main-scene manager to the pure rules, and holds the
// asset cache, the sounds, the shared callbacks and what happens on pause, quit and resume.

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/assets.h"
#include "engine/object.h"
#include "engine/ordered_map.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "rules/asset_key.h"
#include "rules/catalogs/quests_catalog.h"
#include "rules/map_services.h"
#include "rules/player_state.h"
#include "rules/records.h"

namespace lumera {

class SupportFunctions : public Component, public QuestRewardServices {
  public:
    SupportFunctions();

    // Bound by the player state when the persistent object is made.
    void BindPlayer(PlayerState* player, PendingBatchService* batchService);
    // Bound by the main-scene manager when it wakes; it reads as none once the manager is gone.
    template <class Manager>
    void BindMap(Manager* manager) {
        mapServices_ = manager;
        mapOwner_ = Ref<Component>(manager);
    }
    MapServices* map() const { return mapOwner_ ? mapServices_ : nullptr; }
    PlayerState* player() const { return player_; }

    // The asset cache, keyed by asset key.
    InsertionMap<AssetKey, std::string, AssetKeyHash> AllAddressableReferences;
    InsertionMap<AssetKey, AssetHandlePtr, AssetKeyHash> LoadedAddressableHandles;
    InsertionMap<AssetKey, int, AssetKeyHash> ReferencesAssetsCount;
    std::optional<std::string> currentTrack;

    // The shared callbacks.
    BoolCallback WebcallResultCheck;  // false opens the connection-lost screen
    BoolCallback emptyAction;
    // The stun special attack: stuns the unit it hits.
    static void StunAttack(GameObject* hit);

    // --- Resources and prices ---
    bool validateResourcesCost(int CoinCost, int ElixirCost, int GemsCost);
    int GetGemCostFromTime(float timeRemaining) const;
    int RetreiveCityPurchaseCost() const;
    double GetUserNetWorthLevel(double netWorth) const;
    int GetGoldCityAttackCost(double attackerLevel, double defenderLevel) const;
    int GetIndividualUnitNetWorthCost(const std::string& unitType) const;
    void UnitFinishUpgradeIncreaseNetWorth(const std::string& unitType);
    CostClass BuildingSellCashback(const BuildingData& building) const;
    // (gold refund, oil refund, invested value)
    std::tuple<int, int, int> CalculateCityCashBack(const CityData& city) const;
    bool ValidateShieldForUse(const std::string& shieldType);

    // --- Production ---
    std::pair<float, float> RetrieveProductionValues(const CityData& thisCity,
                                                     const std::string& thisProduction) const;
    bool CheckIfBuildingForProduction(const CityData& thisCity,
                                      const std::string& ProductionType) const;
    void ClaimProductionReward(const CityData& thisCity);

    // --- Research, upgrades, placement ---
    int GetBuildingCurrentMesh(const std::string& buildingType, int buildingLevel) const;
    int GetUnitCurrentMesh(const std::string& unitType) const;
    bool CheckIfLevelForBuildingUpgrade(const BuildingData& thisBuilding) const;
    bool CheckIfLevelForUnitUpgrade(const CityData& thisCity, const std::string& UpgradeType) const;
    bool CheckingIfUnitUpgradeActiveOnACity(const std::string& UpgradeType) const;
    float RetrieveCityUnitUpgradeTime(const CityData& thisCity,
                                      const std::string& thisUpgrade) const;
    bool CheckIfAvailableToSpawnUnits() const;
    std::pair<bool, std::string> CheckIFavailableForSpawn(const std::string& thisBuilding) const;
    bool HasFinishedTutorial() const;
    // The action a missile's special attack does to what it hits; empty for none.
    std::function<void(GameObject*)> RetrieveSpecialAttack(const std::string& thisAttack) const;

    // --- Quests ---
    void CheckIfAddPointsToQuests(const std::vector<std::string>& questKeys, int amount);
    // A quest the player does not hold, or none when every quest is held.
    std::optional<std::string> GetAnewQUest();
    std::string GetAmainQuestReward();
    void AddUnitSpecificOnAttackToQuest(const std::string& unitType);
    void AddUnitSpecificOnProduceToQuest(const std::string& unitType, int amount);
    void AddToQuestPointsTownHallUpgrade(const std::string& buildingType, int level);
    void DeterminIfQuestCompletedForImageMessage();
    int cancelQuestGemCost() const;

    // What the quest reward actions do (handed to the catalogs' actions).
    void ClaimQuestSmallRewardExp(const std::string& questKey) override;
    void GrantRewardCity() override;
    void GrantRewardGems(int gems) override;
    void AssignNewMainQuestReward() override;
    void ReloadQUestsPanel() override;

    // --- Small services ---
    std::string GetDayHourMinuteSecondFromSeconds(float amount) const;
    Vec3 GetWorldPointFromLatLong(float latitude, float longitude) const;
    std::pair<float, float> GetLatLongFromWorldPoint(const Vec3& worldPoint) const;
    int GetZoomLevelFromCamPoint(float cameraZ) const;
    std::string GenerateUniqueID();
    int ElementsCountForTimerRoutine() const;
    std::string sanitizeTextField(const std::string& text) const;
    bool CheckForFlagSprite(const std::string& countryKey) const;
    bool IsTouchOverUI(ScreenPoint position) const;
    void ResizeCityTextForMiddleZoom(Transform* holder) const;
    void ResizeTopCacheViewCoutnryInfo(Transform* label) const;
    std::string GetRandomCityName();
    void WaitForServer(std::function<void()> callback);
    Routine WaitForServerRoutine(std::function<void()> callback);

    // --- Asset cache ---
    using TemplateCallback = std::function<void(const TemplatePtr&)>;
    using SpriteCallback = std::function<void(const SpritePtr&)>;
    Routine LoadGameObjectAsset(Transform* sender, AssetKey key, TemplateCallback callback);
    Routine LoadSpriteAsset(Transform* sender, AssetKey key, SpriteCallback callback);
    void CheckWaitAndReleaseHandle(const std::optional<AssetKey>& key);
    Routine waitForAddressableToRelease(AssetKey key);
    void CheckIfObjectHasAddressableAndRequest(GameObject* object, const AssetKey& key);
    void DestroyGameobject(GameObject* object);
    bool IsRegistered(const AssetKey& key) const { return AllAddressableReferences.contains(key); }
    // Pause before retry n (from 1) of a load that keeps failing: 0.5 s, doubling, at most 30 s.
    static double RetryPause(int retry);

    // --- Sounds ---
    void PlaySingleAudio(const std::string& key);
    void PlayMusic(const std::string& key);
    void loadTrack(const std::string& key);

    // --- Pause, quit and resume ---
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void SendPendingWebcalls();
    // How long quitting waits for the batch and the requests still on their way.
    static constexpr double kQuitWaitSeconds = 2.0;

    // Finds the component on a root object of the scene (the persistent object), or null.
    static SupportFunctions* Find(Scene& scene);

  private:
    enum class AssetKind { Template, Sprite };
    struct LoadRequest {
        Ref<GameObject> sender;
        AssetKey key;
        AssetKind kind;
        TemplateCallback onTemplate;
        SpriteCallback onSprite;
    };
    Routine LoadAsset(LoadRequest request, int retry);
    void ReleaseStoredHandle(const AssetKey& key);
    void ResumeAfterPause();

    PlayerState* player_ = nullptr;
    PendingBatchService* batchService_ = nullptr;
    MapServices* mapServices_ = nullptr;
    Ref<Component> mapOwner_;
};

}  // namespace lumera
