/*
 * Adapts GameInfo to the TutorialPlayer interface, so tutorial code can work without knowing the
 * store. It caches nothing: each answer is the store's state at the moment of the call.
 */
#pragma once
// The tutorial's view of the player's state store.

#include "tutorial/tutorial_ports.h"

namespace lumera {

class GameInfo;

class GameInfoTutorialPlayer final : public TutorialPlayer {
  public:
    explicit GameInfoTutorialPlayer(GameInfo& info) : info_(info) {}

    int tutorialCompleted() const override;
    int webcalls() const override;
    double Cash() const override;
    double Oil() const override;
    int Gems() const override;
    std::vector<CityPtr> UserCities() const override;
    std::vector<BuildingPtr> PurchasedBuildings() const override;
    std::optional<TimerEntry> CityProduction(const std::string& cityId) const override;
    std::optional<TimerEntry> BuildingUpgrade(const std::string& buildingId) const override;
    int UnitAmount(const std::string& unitType) const override;
    // Takes no callback, unlike the setters below, because the change is made at once in memory.
    void SetLocalUnitAmount(const std::string& unitType, int amount) override;
    void SetTutorialProgress(int progress, BoolCallback callback) override;
    void ModifyUserResources(double gold, double oil, int gems, double netWorth,
                             BoolCallback callback) override;
    void CheckAndSaveUserNickName(const std::string& nickname, BoolCallback callback) override;
    void SetCurrentCountry(const std::string& country, BoolCallback callback) override;
    BoolCallback WebcallResultCheck() const override;

  private:
    // Not owned, so the store must outlive this object. Const methods can still hand out a mutable
    // pointer to it, since const does not reach through a reference.
    GameInfo& info_;
};

}  // namespace lumera
