#include "net/reply_records.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "engine/log.h"

namespace lumera {
namespace {

using Json = nlohmann::json;

// A value of the wrong type for its key: the whole reply is refused.
struct WrongType : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The largest whole number a double counts exactly; gold, oil and net worth are whole amounts.
constexpr double kDoubleLimit = 9007199254740992.0;  // 2^53
// The same for a float (the upgrade times are whole seconds).
constexpr double kFloatLimit = 16777216.0;  // 2^24

// The numbers of a reply that their fields cannot hold, by key: each is read as the nearest value
// the field can hold, and the reply is logged once per key rather than refused.
class Clamps {
  public:
    void Note(std::string_view key, const Json& value, const std::string& readAs) {
        auto [it, fresh] = byKey_.try_emplace(std::string(key));
        if (fresh) {
            order_.push_back(it->first);
            it->second.value = value.dump();
            it->second.readAs = readAs;
        }
        ++it->second.rows;
    }
    void Log() const {
        for (const std::string& key : order_) {
            const Entry& e = byKey_.at(key);
            std::string line = "Reply key '" + key + "' held " + e.value +
                               ", which it cannot hold; read as " + e.readAs;
            if (e.rows > 1) {
                line += " (in " + std::to_string(e.rows) + " rows)";
            }
            log::Warning(line);
        }
    }

  private:
    struct Entry {
        std::string value;
        std::string readAs;
        int rows = 0;
    };
    std::map<std::string, Entry> byKey_;
    std::vector<std::string> order_;
};

std::string Text(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

// A number clamped into [-limit, limit]; beyond it, noted under its key.
double Bounded(const Json& value, double limit, std::string_view key, Clamps& clamps) {
    double v = value.get<double>();
    if (v > limit || v < -limit) {
        v = v > 0 ? limit : -limit;
        clamps.Note(key, value, Text(v));
    }
    return v;
}

void Read(const Json& value, std::string& out, std::string_view, Clamps&) {
    if (!value.is_string()) {
        throw WrongType("text expected");
    }
    out = value.get<std::string>();
}

void Read(const Json& value, bool& out, std::string_view, Clamps&) {
    if (!value.is_boolean()) {
        throw WrongType("boolean expected");
    }
    out = value.get<bool>();
}

void Read(const Json& value, std::int32_t& out, std::string_view key, Clamps& clamps) {
    // A whole number; 3.0 is accepted as 3, 3.5 is not. One beyond 32 bits is clamped.
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    std::int32_t v = 0;
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        v = u > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<std::int32_t>(u);
    } else if (value.is_number_integer()) {
        v = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(value.get<std::int64_t>(), kMin, kMax));
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::trunc(d) != d) {
            throw WrongType("integer expected");
        }
        v = d >= kMax ? kMax : d <= kMin ? kMin : static_cast<std::int32_t>(d);
    } else {
        throw WrongType("integer expected");
    }
    if (value != Json(v)) {
        clamps.Note(key, value, std::to_string(v));
    }
    out = v;
}

void Read(const Json& value, double& out, std::string_view key, Clamps& clamps) {
    if (!value.is_number()) {
        throw WrongType("number expected");
    }
    out = Bounded(value, kDoubleLimit, key, clamps);
}

void Read(const Json& value, float& out, std::string_view key, Clamps& clamps) {
    if (!value.is_number()) {
        throw WrongType("number expected");
    }
    out = static_cast<float>(Bounded(value, kFloatLimit, key, clamps));
}

void Read(const Json& value, std::vector<double>& out, std::string_view key, Clamps& clamps) {
    if (!value.is_array()) {
        throw WrongType("number list expected");
    }
    std::vector<double> list;
    list.reserve(value.size());
    for (const auto& element : value) {
        double v = 0;
        Read(element, v, key, clamps);
        list.push_back(v);
    }
    out = std::move(list);
}

// A null where a number belongs leaves the field at zero, and is noted; a null text or flag is
// only a missing key.
template <class T>
void ReadNull(T&, std::string_view key, Clamps& clamps) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        clamps.Note(key, Json(nullptr), "0");
    }
}

template <class T>
void ReadValue(const Json& value, T& out, std::string_view key, Clamps& clamps) {
    if (value.is_null()) {
        ReadNull(out, key, clamps);
    } else {
        Read(value, out, key, clamps);
    }
}

void Read(const Json& value, std::optional<Datos_view>& out, std::string_view key, Clamps& clamps) {
    if (!value.is_object()) {
        throw WrongType("object expected");
    }
    Datos_view view;
    auto take = [&](const char* name, auto& field) {
        auto it = value.find(name);
        if (it != value.end()) {
            ReadValue(*it, field, std::string(key) + "." + name, clamps);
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

ServerBridge ReadRow(const Json& element, Clamps& clamps) {
    if (!element.is_object()) {
        throw WrongType("row object expected");
    }
    ServerBridge row;
    const auto& byKey = FieldsByKey();
    for (const auto& item : element.items()) {
        auto it = byKey.find(item.key());
        if (it == byKey.end()) {
            continue;
        }
        std::visit([&](auto member) { ReadValue(item.value(), row.*member, it->first, clamps); },
                   it->second);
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
    Clamps clamps;
    try {
        if (auto it = reply.find("UserInfo"); it != reply.end() && !it->is_null()) {
            if (!it->is_array()) {
                return "error";
            }
            rows.reserve(it->size());
            for (const auto& element : *it) {
                rows.push_back(ReadRow(element, clamps));
            }
        }
        if (auto it = reply.find("infoReady"); it != reply.end() && !it->is_null()) {
            bool value = false;
            Read(*it, value, "infoReady", clamps);
            infoReady = value;
        }
        if (auto it = reply.find("response"); it != reply.end() && !it->is_null()) {
            std::string value;
            Read(*it, value, "response", clamps);
            response = std::move(value);
        }
    } catch (const WrongType&) {
        return "error";
    } catch (const nlohmann::json::exception&) {
        return "error";
    }
    clamps.Log();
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
