#pragma once
// What the rules and the support services need of the main-scene manager and of the map objects.
// The map layer implements these; the manager exists only while the main game runs.

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ordered_map.h"
#include "engine/render.h"

namespace lumera {

class MapServices {
  public:
    virtual ~MapServices() = default;

    // Plays the warning sound and shows the message for that long, replacing any on screen.
    virtual void SpawnWarningMessage(float seconds, const std::string& message) = 0;
    // Hides the waiting-for-server screen and shows the connection-lost screen.
    virtual void ConnectionLostUI() = 0;

    // Scene values.
    virtual float BuildingSoldCashBackFactor() const = 0;           // BuildingSoldCashBack
    virtual float CityLostCashBackFactor() const = 0;               // cityLostCashBack
    virtual float BuildingsSpawnZoom() const = 0;                   // zoomForBuildingsSpawn
    virtual const std::vector<float>& ViewLevelLimits() const = 0;  // LoadViewLevelsLimits
    virtual int PracticeBattleStep() const = 0;                     // tutorialForCityAttack

    // The battle under way: UserAttacking, attckedUserId and AtteckerCityId.
    virtual bool IsUserAttacking() const = 0;
    virtual const std::string& AttackedUserId() const = 0;
    virtual const std::string& AttackedCityId() const = 0;

    // The main camera's world z: negative, nearer 0 when closer to the map.
    virtual float CameraZ() const = 0;
    // WorldMapForConversions: the object on which the world map is drawn.
    virtual Transform* WorldMapTransform() const = 0;

    // The level of the town hall spawned for the city (UserSpawnedCities), or 0 when none is.
    virtual int TownHallLevel(const std::string& cityId) const = 0;
    // The levels of the city's science labs on the map (UserScienceLabs).
    virtual std::vector<int> ScienceLabLevels(const std::string& cityId) const = 0;

    virtual bool HasFlag(const std::string& countryKey) const = 0;  // WorldFlags
    // allRandomCityNames: country key -> names, in the scene's order.
    virtual const InsertionMap<std::string, std::vector<std::string>>& RandomCityNames() const = 0;
    // CoinSprite and ElixirSprite: the pictures beside gold and oil prices.
    virtual SpritePtr CoinPicture() const = 0;
    virtual SpritePtr ElixirPicture() const = 0;
    // The interface's hit test finds an element under the point.
    virtual bool IsPointerOverInterface(ScreenPoint point) const = 0;

    // Sounds: allAudios, mainAudio and musicAudio.
    virtual AudioClipPtr FindAudio(const std::string& key) const = 0;
    virtual AudioSource* EffectsSource() const = 0;
    virtual AudioSource* MusicSource() const = 0;

    // questPendingImageMessage shown or hidden.
    virtual void SetQuestMarkerShown(bool shown) = 0;
    // ReloadQUestsPanel of the quests screen.
    virtual void ReloadQUestsPanel() = 0;
};

// A building's map object that takes a loaded wall model's pieces into its wall parts.
class WallPiecesHolder {
  public:
    virtual ~WallPiecesHolder() = default;
    virtual void FinishWallAddressable(const std::vector<GameObject*>& pieces) = 0;
};

// A deployed unit's map object, as its loaded model and the stun see it.
class UnitModelHolder {
  public:
    virtual ~UnitModelHolder() = default;
    virtual void SetAnimator(Animator* animator) = 0;  // anim
    virtual bool IsUnitActive() const = 0;             // UnitActive
    virtual const std::string& CurrentUnitState() const = 0;
    virtual void SwitchAnimationState(const std::string& state) = 0;
    virtual void StunUnit() = 0;
};

}  // namespace lumera
