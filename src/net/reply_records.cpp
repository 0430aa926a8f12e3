#include "net/reply_records.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>
#include <variant>

namespace lumera {
namespace {

using Json = nlohmann::json;

// A value of the wrong type for its key: the whole reply is refused.
struct WrongType : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Read(const Json& value, std::string& out) {
    if (!value.is_string()) {
        throw WrongType("text expected");
    }
    out = value.get<std::string>();
}

void Read(const Json& value, bool& out) {
    if (!value.is_boolean()) {
        throw WrongType("boolean expected");
    }
    out = value.get<bool>();
}

void Read(const Json& value, std::int32_t& out) {
    // A whole number that fits 32 bits; 3.0 is accepted as 3, 3.5 is not.
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                throw WrongType("integer out of range");
            }
            out = static_cast<std::int32_t>(v);
            return;
        }
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            throw WrongType("integer out of range");
        }
        out = static_cast<std::int32_t>(v);
        return;
    }
    if (value.is_number_float()) {
        double v = value.get<double>();
        if (std::trunc(v) != v || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            throw WrongType("integer expected");
        }
        out = static_cast<std::int32_t>(v);
        return;
    }
    throw WrongType("integer expected");
}

void Read(const Json& value, double& out) {
    if (!value.is_number()) {
        throw WrongType("number expected");
    }
    out = value.get<double>();
}

void Read(const Json& value, float& out) {
    double v = 0;
    Read(value, v);
    out = static_cast<float>(v);
}

void Read(const Json& value, std::vector<double>& out) {
    if (!value.is_array()) {
        throw WrongType("number list expected");
    }
    std::vector<double> list;
    list.reserve(value.size());
    for (const auto& element : value) {
        double v = 0;
        Read(element, v);
        list.push_back(v);
    }
    out = std::move(list);
}

void Read(const Json& value, std::optional<Datos_view>& out) {
    if (!value.is_object()) {
        throw WrongType("object expected");
    }
    Datos_view view;
    auto take = [&value](const char* key, auto& field) {
        auto it = value.find(key);
        if (it != value.end() && !it->is_null()) {
            Read(*it, field);
        }
    };
    take("UserNetWorth", view.UserNetWorth);
    take("UserID", view.UserID);
    take("UserNickname", view.UserNickname);
    take("TotalCities", view.TotalCities);
    out = std::move(view);
}

template <class T>
using Member = T ServerBridge::*;

using AnyMember =
    std::variant<Member<std::string>, Member<std::int32_t>, Member<bool>, Member<float>,
                 Member<double>, Member<std::vector<double>>, Member<std::optional<Datos_view>>>;

struct RowField {
    std::string_view key;
    AnyMember member;
};

#define LUMERA_ROW_FIELD(name)     \
    RowField {                     \
#name, &ServerBridge::name \
    }

// The row's fields in order, each under the key that names it.
const std::vector<RowField>& RowFields() {
    static const std::vector<RowField> fields = {
        LUMERA_ROW_FIELD(_id),
        LUMERA_ROW_FIELD(UserID),
        LUMERA_ROW_FIELD(TokenPush),
        LUMERA_ROW_FIELD(CurrentCountry),
        LUMERA_ROW_FIELD(Cash),
        LUMERA_ROW_FIELD(Oil),
        LUMERA_ROW_FIELD(Gems),
        LUMERA_ROW_FIELD(userExperience),
        LUMERA_ROW_FIELD(tutorialCompleted),
        LUMERA_ROW_FIELD(UserNickname),
        LUMERA_ROW_FIELD(VerifiedEmail),
        LUMERA_ROW_FIELD(Email),
        LUMERA_ROW_FIELD(uniqueBuildingID),
        LUMERA_ROW_FIELD(BuildingType),
        LUMERA_ROW_FIELD(BuildingLevel),
        LUMERA_ROW_FIELD(BuildingHP),
        LUMERA_ROW_FIELD(location),
        LUMERA_ROW_FIELD(estatus),
        LUMERA_ROW_FIELD(BuildingUpgrading),
        LUMERA_ROW_FIELD(UpgradeRemainingTime),
        LUMERA_ROW_FIELD(uniqueCityID),
        LUMERA_ROW_FIELD(CityName),
        LUMERA_ROW_FIELD(OwnerUniqueID),
        LUMERA_ROW_FIELD(isCapital),
        LUMERA_ROW_FIELD(CurrentProduction),
        LUMERA_ROW_FIELD(CityLevel),
        LUMERA_ROW_FIELD(ProductionAcitve),
        LUMERA_ROW_FIELD(CurrentProductionTime),
        LUMERA_ROW_FIELD(ProductionSpeed),
        LUMERA_ROW_FIELD(ProductionAmount),
        LUMERA_ROW_FIELD(CountryName),
        LUMERA_ROW_FIELD(UnitUpgradeActive),
        LUMERA_ROW_FIELD(CurrentIdUnitUpgrade),
        LUMERA_ROW_FIELD(CurrentUnitUpgradeTime),
        LUMERA_ROW_FIELD(CurrentUnitUpgradeSpeed),
        LUMERA_ROW_FIELD(UnitType),
        LUMERA_ROW_FIELD(UnitLevel),
        LUMERA_ROW_FIELD(UnitAmount),
        LUMERA_ROW_FIELD(TimeAttack),
        LUMERA_ROW_FIELD(IsAttack),
        LUMERA_ROW_FIELD(NickNameAttack),
        LUMERA_ROW_FIELD(UniqueID),
        LUMERA_ROW_FIELD(CityCountry),
        LUMERA_ROW_FIELD(CityLost),
        LUMERA_ROW_FIELD(isNew),
        LUMERA_ROW_FIELD(cashBackGold),
        LUMERA_ROW_FIELD(cashBackElixir),
        LUMERA_ROW_FIELD(AttackerUniqueID),
        LUMERA_ROW_FIELD(AttackerNickname),
        LUMERA_ROW_FIELD(DefenderUniqueID),
        LUMERA_ROW_FIELD(DefenderNickname),
        LUMERA_ROW_FIELD(ShieldActive),
        LUMERA_ROW_FIELD(CurrentShieldTime),
        LUMERA_ROW_FIELD(MaxShieldTime),
        LUMERA_ROW_FIELD(OneDayShields),
        LUMERA_ROW_FIELD(OneWeekShields),
        LUMERA_ROW_FIELD(CurrentDailyTimer),
        LUMERA_ROW_FIELD(count),
        LUMERA_ROW_FIELD(UserNetWorth),
        LUMERA_ROW_FIELD(finishedUpgrade),
        LUMERA_ROW_FIELD(ownersTotalResources),
        LUMERA_ROW_FIELD(CurrentUnitUpgradeLevel),
        LUMERA_ROW_FIELD(currentQuestReward),
        LUMERA_ROW_FIELD(QuestProgress),
        LUMERA_ROW_FIELD(QuestType),
        LUMERA_ROW_FIELD(questProgress),
        LUMERA_ROW_FIELD(rownum),
        LUMERA_ROW_FIELD(DatosView),
        LUMERA_ROW_FIELD(BatteryLife),
        LUMERA_ROW_FIELD(CurrentBattetyTime),
    };
    return fields;
}

#undef LUMERA_ROW_FIELD

const std::unordered_map<std::string_view, AnyMember>& FieldsByKey() {
    static const auto byKey = [] {
        std::unordered_map<std::string_view, AnyMember> map;
        for (const auto& field : RowFields()) {
            map.emplace(field.key, field.member);
        }
        return map;
    }();
    return byKey;
}

ServerBridge ReadRow(const Json& element) {
    if (!element.is_object()) {
        throw WrongType("row object expected");
    }
    ServerBridge row;
    const auto& byKey = FieldsByKey();
    for (const auto& item : element.items()) {
        auto it = byKey.find(item.key());
        const nlohmann::json& value = item.value();
        if (it == byKey.end() || value.is_null()) {
            continue;
        }
        std::visit([&](auto member) { Read(value, row.*member); }, it->second);
    }
    return row;
}

}  // namespace

const std::vector<std::string_view>& ServerBridgeKeys() {
    static const auto keys = [] {
        std::vector<std::string_view> list;
        for (const auto& field : RowFields()) {
            list.push_back(field.key);
        }
        return list;
    }();
    return keys;
}

std::string ReadRowReply(std::string_view body, ReplyHolder& holder) {
    if (body.empty()) {
        holder.UserInfo.clear();
        return "finish";
    }
    Json reply = Json::parse(body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        return "error";
    }
    // Everything is read into copies first, so that a refused reply leaves the holder untouched.
    std::vector<ServerBridge> rows;
    std::optional<bool> infoReady;
    std::optional<std::string> response;
    try {
        if (auto it = reply.find("UserInfo"); it != reply.end() && !it->is_null()) {
            if (!it->is_array()) {
                return "error";
            }
            rows.reserve(it->size());
            for (const auto& element : *it) {
                rows.push_back(ReadRow(element));
            }
        }
        if (auto it = reply.find("infoReady"); it != reply.end() && !it->is_null()) {
            bool value = false;
            Read(*it, value);
            infoReady = value;
        }
        if (auto it = reply.find("response"); it != reply.end() && !it->is_null()) {
            std::string value;
            Read(*it, value);
            response = std::move(value);
        }
    } catch (const WrongType&) {
        return "error";
    } catch (const nlohmann::json::exception&) {
        return "error";
    }
    holder.UserInfo = std::move(rows);
    if (infoReady) {
        holder.infoReady = *infoReady;
    }
    if (response) {
        holder.response = std::move(*response);
    }
    return "finish";
}

}  // namespace lumera
