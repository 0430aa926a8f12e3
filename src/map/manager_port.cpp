// What the player's store asks of the manager: the timer displays on the map, the city labels
// and the map objects of the player's cities.

#include <algorithm>

#include "engine/ui/label.h"
#include "map/map_objects.h"
#include "map/tarvo_game_manager.h"
#include "rules/science_lab_specs.h"
#include "rules/support_functions.h"

namespace lumera {

namespace {
// Scales the bar along x by the share, held between 0 and 1: 0.25 gives a quarter of the full
// width, 1.3 gives the full width. A null bar is ignored, so callers can pass an empty reference's
// pointer.
void SetFill(SpriteRenderer* fill, float share) {
    if (fill != nullptr) {
        fill->transform()->localScale.x = std::clamp(static_cast<double>(share), 0.0, 1.0);
    }
}
}  // namespace

// The plate behind the text is the label's parent, and it is shown only while there is text. The
// HUD builds it inactive, so the first text that is not empty brings it up and an empty one hides
// it again.
void TarvoGameManager::SetDailyPrizeTimerText(const std::string& text) {
    ui::Label* label = DailyPrizeTimerText.get();
    if (label == nullptr) {
        return;
    }
    label->text = text;
    if (Transform* plate = label->transform()->parent()) {
        plate->gameObject()->SetActive(!text.empty());
    }
}

void TarvoGameManager::SetVideoAdButtonShown(bool shown) {
    if (VideoAdButton) {
        VideoAdButton->SetActive(shown);
    }
}

// The spin goes to the built screens when there are any; otherwise the screen switch opens the
// prize wheel itself.
void TarvoGameManager::OpenVideoSpin() {
    if (ScreensPort* built = screens.built()) {
        built->OpenVideoSpin();
    } else {
        screens.OpenCLosePrizeWheel(true);
    }
}

// An id without an entry, or an entry whose object is gone, is passed over without an error. The
// text and the bar are updated independently, so a display that has only one of them still works.
void TarvoGameManager::ShowBuildingUpgrade(const std::string& buildingId, const std::string& text,
                                           float fill) {
    auto it = spawning.UserSpawnedBuildings.find(buildingId);
    if (it == spawning.UserSpawnedBuildings.end() || !it->second) {
        return;
    }
    if (auto* specs = it->second->GetComponent<BuildingSpecs>()) {
        if (specs->UpgradingText) {
            specs->UpgradingText->text = text;
        }
        SetFill(specs->UpgradingFill.get(), fill);
    }
}

// Switches the parent of the text, not the text itself, so everything else placed under that
// parent appears and disappears with it.
void TarvoGameManager::SetBuildingUpgradeShown(const std::string& buildingId, bool shown) {
    auto it = spawning.UserSpawnedBuildings.find(buildingId);
    if (it == spawning.UserSpawnedBuildings.end() || !it->second) {
        return;
    }
    auto* specs = it->second->GetComponent<BuildingSpecs>();
    if (specs && specs->UpgradingText) {
        if (Transform* display = specs->UpgradingText->transform()->parent()) {
            display->gameObject()->SetActive(shown);
        }
    }
}

void TarvoGameManager::ShowBuildingLevel(const std::string& buildingId, int level) {
    auto it = spawning.UserSpawnedBuildings.find(buildingId);
    if (it == spawning.UserSpawnedBuildings.end() || !it->second) {
        return;
    }
    auto* specs = it->second->GetComponent<BuildingSpecs>();
    if (specs && specs->LevelText) {
        specs->LevelText->text = std::to_string(level);
    }
}

void TarvoGameManager::ShowCityProduction(const std::string& cityId, const std::string& text,
                                          float fill) {
    auto it = spawning.UserSpawnedCities.find(cityId);
    if (it == spawning.UserSpawnedCities.end() || !it->second) {
        return;
    }
    if (it->second->ProductionText) {
        it->second->ProductionText->text = text;
    }
    SetFill(it->second->ProductionImageFill.get(), fill);
}

void TarvoGameManager::SetCityProductionShown(const std::string& cityId, bool shown) {
    auto it = spawning.UserSpawnedCities.find(cityId);
    if (it != spawning.UserSpawnedCities.end() && it->second && it->second->CityProductionUI) {
        it->second->CityProductionUI->SetActive(shown);
    }
}

// The labs are kept by city id and then by building id. Every lab of the city gets the same text
// and fill, since research is reported here per city and not per lab.
void TarvoGameManager::ShowCityResearch(const std::string& cityId, const std::string& text,
                                        float fill) {
    auto it = spawning.UserScienceLabs.find(cityId);
    if (it == spawning.UserScienceLabs.end()) {
        return;
    }
    for (auto& [id, lab] : it->second) {
        if (lab) {
            if (lab->UpgradingText) {
                lab->UpgradingText->text = text;
            }
            SetFill(lab->UpgradingImageFill.get(), fill);
        }
    }
}

void TarvoGameManager::SetCityResearchShown(const std::string& cityId, bool shown) {
    auto it = spawning.UserScienceLabs.find(cityId);
    if (it == spawning.UserScienceLabs.end()) {
        return;
    }
    for (auto& [id, lab] : it->second) {
        if (lab) {
            lab->ShowResearchDisplay(shown);
        }
    }
}

// An entry alone is not enough: its object must still exist, which is the same test the label
// methods below make before they write.
bool TarvoGameManager::HasCityLabel(const std::string& cityId) const {
    auto it = spawning.UserSpawnedCityTexts.find(cityId);
    return it != spawning.UserSpawnedCityTexts.end() && it->second;
}

// An empty text also hides the shield part, so a caller ends the countdown display by passing an
// empty string.
void TarvoGameManager::SetCityShieldText(const std::string& cityId, const std::string& text) {
    auto it = spawning.UserSpawnedCityTexts.find(cityId);
    if (it == spawning.UserSpawnedCityTexts.end() || !it->second) {
        return;
    }
    if (auto* label = it->second->GetComponent<CityInfoTextsBehaviour>()) {
        if (label->CityShieldText) {
            label->CityShieldText->text = text;
        }
        if (label->shieldPart) {
            label->shieldPart->SetActive(!text.empty());
        }
    }
}

void TarvoGameManager::RefreshCityLabel(const CityData& city) {
    auto it = spawning.UserSpawnedCityTexts.find(city.uniqueCityID);
    if (it == spawning.UserSpawnedCityTexts.end() || !it->second) {
        return;
    }
    if (auto* label = it->second->GetComponent<CityInfoTextsBehaviour>()) {
        label->SetCityTextInfo(city.CityName, city.OwnerNickname, true, 0);
    }
}

// Puts the country's flag on all of the player's city labels. The HasFlag test comes first because
// at() throws when the country has no entry. FlagLoader delivers the flags over several frames, so
// a country may still be without one early on; the labels then keep the sprite they have.
void TarvoGameManager::ShowPlayerCountry(const std::string& country) {
    if (!HasFlag(country)) {
        return;
    }
    for (auto& [id, object] : spawning.UserSpawnedCityTexts) {
        if (!object) {
            continue;
        }
        if (auto* label = object->GetComponent<CityInfoTextsBehaviour>();
            label && label->CountryFlag) {
            label->CountryFlag->sprite = WorldFlags.at(country);
        }
    }
}

void TarvoGameManager::SpawnAndAssignCitySpecs(const CityPtr& city) {
    if (city) {
        spawning.SpawnAndAssignCitySpecs(city, WorldPointOf(city->CityCoordinates));
    }
}

void TarvoGameManager::SpawnCity(const CityPtr& city) {
    spawning.SpawnCity(city, SpawnTypeForList::ForUser);
}

// Destroys the object if it still exists, and drops the entry either way. The building id does not
// tell which city it belongs to, so the id is erased from every city's labs; where it is absent,
// that does nothing. An id that is not among the spawned buildings returns before the labs are
// touched.
void TarvoGameManager::DestroyBuildingObject(const std::string& buildingId) {
    auto it = spawning.UserSpawnedBuildings.find(buildingId);
    if (it == spawning.UserSpawnedBuildings.end()) {
        return;
    }
    if (it->second) {
        support_.DestroyGameobject(it->second.get());
    }
    spawning.UserSpawnedBuildings.erase(buildingId);
    for (auto& [cityId, labs] : spawning.UserScienceLabs) {
        labs.erase(buildingId);
    }
}

// Takes down the city's buildings, its label and its area, then forgets the city and its labs.
// Buildings are matched by the parent city id in their building data, because their map is keyed
// by building id only.
void TarvoGameManager::RemoveCityFromMap(const std::string& cityId) {
    // The ids are collected first and erased after the loop, since erasing an entry inside the
    // range loop would invalidate the iterator it stands on.
    std::vector<std::string> gone;
    for (auto& [id, object] : spawning.UserSpawnedBuildings) {
        auto* specs = object ? object->GetComponent<BuildingSpecs>() : nullptr;
        if (specs && specs->containedBuilding &&
            specs->containedBuilding->ParentCityUniqueID == cityId) {
            support_.DestroyGameobject(object.get());
            gone.push_back(id);
        }
    }
    for (const std::string& id : gone) {
        spawning.UserSpawnedBuildings.erase(id);
    }
    if (auto it = spawning.UserSpawnedCityTexts.find(cityId);
        it != spawning.UserSpawnedCityTexts.end()) {
        if (it->second) {
            support_.DestroyGameobject(it->second.get());
        }
        spawning.UserSpawnedCityTexts.erase(cityId);
    }
    // The test also does the destroying: a matching area is destroyed and its reference dropped in
    // one pass. References whose object is already gone are dropped too, whichever city they
    // belonged to.
    std::erase_if(spawning.cityAreas, [this, &cityId](const Ref<GameObject>& area) {
        auto* collider = area ? area->GetComponent<CityCollider>() : nullptr;
        if (collider && collider->ContainedCity &&
            collider->ContainedCity->uniqueCityID == cityId) {
            scene().Destroy(area.get());
            return true;
        }
        return !area;
    });
    spawning.UserSpawnedCities.erase(cityId);
    // One erase removes all of the city's labs, because they sit together under its id.
    spawning.UserScienceLabs.erase(cityId);
}

}  // namespace lumera
