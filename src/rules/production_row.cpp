/*
 * Fills one production row from a city and the slider multiplier. The producer check sets the
 * button and the lock, then one computed offer supplies the time, cost and amount, so these agree
 * with each other. Controls that are not set are skipped.
 */
#include "rules/production_row.h"

#include "rules/catalogs/production_catalog.h"
#include "rules/production.h"
#include "rules/support_functions.h"
#include "rules/texts.h"

namespace lumera {

void CheckIfAvailableToProduce::CheckIfAvaiableForProduction(const CityData& thisCity,
                                                             float selectedUserAmount) {
    // The lookup result is kept in the member, so later calls search again only while it is empty.
    if (!support) {
        support = Ref<SupportFunctions>(SupportFunctions::Find(scene()));
    }
    SupportFunctions* cache = support.get();
    const bool producer = rules::CheckIfBuildingForProduction(thisCity, ProductionType);
    if (SubmitProductionButton) {
        SubmitProductionButton->interactable = producer;
    }
    if (lockProduction) {
        lockProduction->SetActive(!producer);
    }
    if (!producer && lockProductionText) {
        const auto* row = ProductionCatalog::Find(ProductionType);
        lockProductionText->text = row ? row->ProductionLockText : std::string();
    }

    // Without a player or a stock of this type, the offer is priced at unit level 0.
    const UnitData* unit =
        cache && cache->player() ? cache->player()->FindUnit(ProductionType) : nullptr;
    const rules::ProductionOffer offer = rules::ProductionOfferFor(
        thisCity, ProductionType, unit ? unit->UnitLevel : 0, selectedUserAmount);

    if (timecostText) {
        timecostText->text =
            rules::GetDayHourMinuteSecondFromSeconds(static_cast<float>(offer.seconds));
    }
    if (CostPart) {
        CostPart->SetActive(true);
    }
    MapServices* manager = cache ? cache->map() : nullptr;
    // The row shows a single currency: any oil cost hides the gold cost, and the picture follows
    // the same choice.
    const bool oil = offer.oilCost > 0;
    if (costText) {
        costText->text = std::to_string(oil ? offer.oilCost : offer.goldCost);
    }
    if (CostImage && manager != nullptr) {
        CostImage->sprite = oil ? manager->ElixirPicture() : manager->CoinPicture();
    }
    if (ProductionAmountText) {
        ProductionAmountText->text = std::to_string(offer.amount);
    }
}

}  // namespace lumera
