/*
 * Builds the batch text by copying each change into an ordered object, which writes its members in
 * the order they are assigned here.
 */
#include "rules/pending_batch.h"

#include <nlohmann/json.hpp>

namespace lumera::rules {

std::string PendingBatchJson(const std::vector<Parametros>& changes) {
    // Starting from an explicit array makes an empty list come out as "[]" rather than "null".
    nlohmann::ordered_json batch = nlohmann::ordered_json::array();
    for (const Parametros& change : changes) {
        nlohmann::ordered_json entry;
        entry["type"] = change.type;
        entry["UserID"] = change.UserID;
        entry["uniqueCityID"] = change.uniqueCityID;
        entry["CurrentProduction"] = change.CurrentProduction;
        entry["ProductionAcitve"] = change.ProductionAcitve;
        entry["CurrentProductionTime"] = change.CurrentProductionTime;
        entry["ProductionAmount"] = change.ProductionAmount;
        batch.push_back(std::move(entry));
    }
    // The replace handler matters because the library's default one throws on invalid UTF-8.
    return batch.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace lumera::rules
