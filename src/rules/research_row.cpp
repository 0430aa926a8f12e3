/*
 * Fills one research row on screen from the state of a city. It collects facts from the player,
 * the map services and the buildings catalog into a ResearchCityState, lets rules::ResearchRowFor
 * decide, and writes the lock, price and level text to the controls. Controls that are not set are
 * skipped, and a missing player or map leaves the defaults in place, so the row can still be
 * drawn.
 */
#include "rules/research_row.h"

#include <algorithm>

#include "rules/catalogs/buildings_catalog.h"
#include "rules/production.h"
#include "rules/research.h"
#include "rules/support_functions.h"

namespace lumera {

void CheckIfAvailableToUpgrade::LockUpgradeVoid(const std::string& message) {
    if (SubmitUpgradeButton) {
        SubmitUpgradeButton->interactable = false;
    }
    if (LockUpgrade) {
        LockUpgrade->SetActive(true);
    }
    if (lockUpgradeText) {
        lockUpgradeText->text = message;
    }
}

void CheckIfAvailableToUpgrade::CheckIfAvaiableForUpgrade(const CityData& thisCity) {
    if (!support) {
        support = Ref<SupportFunctions>(SupportFunctions::Find(scene()));
    }
    SupportFunctions* cache = support.get();
    PlayerState* player = cache ? cache->player() : nullptr;
    MapServices* manager = cache ? cache->map() : nullptr;

    rules::ResearchCityState city;
    city.hasProducer = rules::CheckIfBuildingForProduction(thisCity, UpgradeType);
    // NoBuildingLockText is a catalog key, not text to display. If the catalog lacks it, the
    // producer name in the message stays empty.
    if (const auto* producer = BuildingsCatalog::Find(NoBuildingLockText)) {
        city.producerName = producer->BuildingName;
    }
    if (player != nullptr) {
        const auto researching = player->ResearchingCityIds();
        city.cityResearching = std::find(researching.begin(), researching.end(),
                                         thisCity.uniqueCityID) != researching.end();
    }
    city.typeResearchedElsewhere = cache && cache->CheckingIfUnitUpgradeActiveOnACity(UpgradeType);
    if (manager != nullptr) {
        city.labLevels = manager->ScienceLabLevels(thisCity.uniqueCityID);
    }
    // A unit type the player has no record of is judged as level 0.
    const UnitData* unit = player ? player->FindUnit(UpgradeType) : nullptr;
    const rules::ResearchRow row =
        rules::ResearchRowFor(UpgradeType, unit ? unit->UnitLevel : 0, city);

    if (row.lockMessage) {
        LockUpgradeVoid(*row.lockMessage);
    } else {
        // Both controls are reset here because the same row may have been locked by an earlier
        // call.
        if (SubmitUpgradeButton) {
            SubmitUpgradeButton->interactable = true;
        }
        if (LockUpgrade) {
            LockUpgrade->SetActive(false);
        }
    }

    // A row at the highest level has no step to price.
    const bool priced = row.price && (row.price->CoinAmount > 0 || row.price->ElixirAmount > 0);
    if (CostPart) {
        CostPart->SetActive(priced);
    }
    if (priced) {
        // One cost is shown, and elixir takes precedence: 100 coins with 50 elixir displays 50 and
        // the elixir picture.
        const bool oil = row.price->ElixirAmount > 0;
        if (costText) {
            costText->text = std::to_string(oil ? row.price->ElixirAmount : row.price->CoinAmount);
        }
        if (CostImage && manager != nullptr) {
            CostImage->sprite = oil ? manager->ElixirPicture() : manager->CoinPicture();
        }
    }
    // Written even when empty, which clears the text of an earlier level once no step is left.
    if (lvlText) {
        lvlText->text = row.levelText;
    }
}

}  // namespace lumera
