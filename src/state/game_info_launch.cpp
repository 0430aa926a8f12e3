// The launch: the version check, the sign-in (with the host or without it) and the chain of six
// loads that fills the store, each reported to the loader.

#include <set>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/quests_catalog.h"
#include "rules/catalogs/units_catalog.h"
#include "state/game_info.h"
#include "state/launch.h"
#include "state/reply_rows.h"

namespace lumera {
namespace {

// Runs the launch as a chain of callbacks in which each reply handler fills its part of the store
// and then sends the next request. The order is fixed by the data: cities are stamped with the
// nickname from the user row, and placed buildings are looked up among the cities already loaded.
// A bad row is skipped and the chain goes on, while a bad reply ends it. The handlers and the
// watchdog share launchEnded_, loadComplete_ and launchStepAt_, so a launch that has ended stays
// ended and a silent one is noticed.
constexpr const char* kStorePage = "market://details?id=com.Kovessa.Lumera";

// Takes the text by value so that it can lower its own copy: "True" and "TRUE" both pass, while
// "1" or "true " with a trailing space does not.
bool ReadsTrue(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char can hold for non-ASCII bytes.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text == "true";
}

// A row that cannot be taken into the store is logged and left out.
void Skip(const std::string& what, const std::string& why) {
    log::Warning("Skipped " + what + ": " + why);
}

// Tests only the count, not the range of the values; a row with three entries also passes.
bool HasLocation(const ServerBridge& row) {
    return row.location.size() >= 2;
}

}  // namespace

void GameInfo::Report(int element, float value, const std::string& text) const {
    // Every report restarts the watchdog's countdown. It is stamped before the loader is looked
    // up, so the launch is timed correctly even when there is no loader to show it.
    launchStepAt_ = engine().clock().time();
    if (LoadManager* loader = LoadManager::lm) {
        loader->UpdateLoadingElement(static_cast<LoadingPartsClass>(element), value, text);
    }
}

// A load's reply after the launch has ended is dropped; any reply but "finish" ends the launch on
// the no-connection screen.
bool GameInfo::LoadArrived(const std::string& result) {
    // Tested before the result, so that a late failure does not raise the no-connection screen a
    // second time or cover the update screen.
    if (launchEnded_) {
        return false;
    }
    if (result != "finish") {
        NoConnection();
        return false;
    }
    return true;
}

void GameInfo::Start() {
    WebServerManager* w = web();
    if (w == nullptr) {
        NoConnection();
        return;
    }
    w->GetGameVersion([this](const std::string& result) { AfterCheckVersion(result); });
    StartRoutine(WatchLaunch(), "WatchLaunch");
}

// Measures the silence since the last Report, not the length of the whole launch: a slow launch
// may take longer than kConnectionLostSeconds in total as long as no single gap between reports
// reaches it.
Routine GameInfo::WatchLaunch() {
    launchStepAt_ = engine().clock().time();
    auto over = [this] {
        return loadComplete_ || launchEnded_ ||
               engine().clock().time() - launchStepAt_ >= kConnectionLostSeconds;
    };
    co_await Until(over);
    // The wait ends for any of three reasons, so the flags are read again to single out the
    // timeout. A launch that finished or already ended leaves without a second error.
    if (!loadComplete_ && !launchEnded_) {
        log::Error("The service stopped answering during the launch.");
        NoConnection();
    }
}

// The launch ends with the update or the no-connection screen (the watchdog's included): a reply
// or a host answer that arrives after that changes nothing and sends nothing.
void GameInfo::AfterCheckVersion(const std::string& result) {
    if (launchEnded_) {
        return;
    }
    if (result == "1") {
        // The bypass signs in at once and goes straight to the user request. The other route only
        // calls the host, and the chain resumes when FinishedLoggedIn is called with the answer.
        if (BypassAndroidStudio) {
            AuthenticationGoogle();
        } else {
            CallHost("StartToken");
        }
    } else if (result == "0") {
        UpdatedDetected();
    } else {
        NoConnection();
    }
}

// Makes no request of its own: the device's identifier becomes the UserID and the separate device
// field is set to "NONE", the same pair FinishedLoggedIn chooses when its flag is not true.
// TokenPush is left as it was.
void GameInfo::AuthenticationGoogle() {
    Report(1, 0, "logging in...");
    deviceUniqueIdentifier = "NONE";
    UserID = engine().system().deviceUniqueIdentifier;
    Report(1, 1, "");
    setVariables();
}

// Expects the push token and a flag joined by a star: "abc*True" gives the token "abc" and a true
// flag. Only the first star splits, so "a*b*true" gives the flag "b*true", which does not count as
// true. The flag decides which of the two request fields takes the device's identifier.
void GameInfo::FinishedLoggedIn(const std::string& param) {
    if (launchEnded_) {
        return;
    }
    const std::size_t star = param.find('*');
    TokenPush = param.substr(0, star);
    // Without a star, find returns npos and the whole text is the token. The test is needed
    // because npos + 1 wraps to 0, which would make the whole text the flag as well.
    const std::string flag = star == std::string::npos ? "" : param.substr(star + 1);
    if (ReadsTrue(flag)) {
        UserID = "";
        deviceUniqueIdentifier = engine().system().deviceUniqueIdentifier;
    } else {
        deviceUniqueIdentifier = "NONE";
        UserID = engine().system().deviceUniqueIdentifier;
    }
    Report(1, 1, "");
    setVariables();
}

// Does not look at launchEnded_ itself, so callers that may run late have to test it first.
// Setting it also lets WatchLaunch finish quietly and makes LoadArrived drop the replies still on
// their way.
void GameInfo::NoConnection() {
    launchEnded_ = true;
    if (GameObject* screen = noConnectionScreen.get()) {
        screen->SetActive(true);
    }
    log::Error("Error Retreiving database info.");
}

// Counts as an end of the launch too; otherwise the watchdog would time out behind the update
// screen and raise the no-connection screen over it.
void GameInfo::UpdatedDetected() {
    launchEnded_ = true;
    if (GameObject* screen = newUpdateScreen.get()) {
        screen->SetActive(true);
    }
}

// Takes ownership of the opener. The first one stays for good; a second is destroyed when this
// call returns.
void GameInfo::HandPageOpener(std::unique_ptr<PageOpener> opener) {
    if (!opener) {
        log::Error("The page opener was handed to the store without an implementation");
        return;
    }
    if (pageOpener_) {
        log::Error("The page opener was handed to the store twice; the first stays");
        return;
    }
    pageOpener_ = std::move(opener);
}

// Does nothing until an opener has been handed over.
void GameInfo::GoToUpdate() {
    if (pageOpener_) {
        pageOpener_->OpenPage(kStorePage);
    }
}

void GameInfo::ReloadGame() {
    engine().LoadScene(kBounceSceneIndex);
}

// Both sign-in routes meet here, so UserID, deviceUniqueIdentifier and TokenPush must be set
// before the call.
void GameInfo::setVariables() {
    Report(2, 0, "retreiving database info...");
    web()->getUserInfo(UserID, "none", deviceUniqueIdentifier, TokenPush,
                       [this](const std::string& result) { setVariablesBD(result); });
}

void GameInfo::setVariablesBD(const std::string& result) {
    if (!LoadArrived(result)) {
        return;
    }
    const std::vector<ServerBridge>& rows = web()->UserInfo_ref.UserInfo;
    // A "finish" reply can still be empty. The launch ends here because front() on an empty vector
    // is undefined and the later loads build on this row.
    if (rows.empty()) {
        log::Error("The user reply holds no row");
        NoConnection();
        return;
    }
    // This refers into the web manager's reply buffer, which the cities, units and quests are read
    // from as well, so everything needed is copied out before the next request is sent.
    const ServerBridge& row = rows.front();
    tutorialCompleted = row.tutorialCompleted;
    // From here on TokenPush holds the row's value, and that is the one InitialUserFirebase sends
    // at the end.
    TokenPush = row.TokenPush;
    Cash = row.Cash;
    Oil = row.Oil;
    Gems = row.Gems;
    userExperience = row.userExperience;
    CurrentCountry = row.CurrentCountry;
    UserNickname = row.UserNickname;
    OneDayShields = row.OneDayShields;
    OneWeekShields = row.OneWeekShields;
    UserNetWorth = row.UserNetWorth;
    currentQuestReward = row.currentQuestReward;
    QuestProgress = row.QuestProgress;
    BatteryLife = row.BatteryLife;
    LoggedIn = row.VerifiedEmail;
    LoggedInEmail = row.Email;
    DailyPrizeTimer = row.CurrentDailyTimer;
    RemainingBatteryRefillTime = row.CurrentBattetyTime;
    Report(2, 0.2f, "Variables loaded...");
    // Has to come after UserNickname is stored, since getUserCitiesBD copies it into each city.
    getUserCities();
}

void GameInfo::getUserCities() {
    web()->GetUserCities(UserID, [this](const std::string& result) { getUserCitiesBD(result); });
}

void GameInfo::getUserCitiesBD(const std::string& result) {
    if (!LoadArrived(result)) {
        return;
    }
    for (const ServerBridge& row : web()->UserInfo_ref.UserInfo) {
        // Built before the checks so that each warning can name its row; a row without an id is
        // logged as city ''.
        const std::string what = "city '" + row.uniqueCityID + "'";
        if (row.uniqueCityID.empty()) {
            Skip(what, "it has no id");
            continue;
        }
        if (!HasLocation(row)) {
            Skip(what, "its location is not a pair");
            continue;
        }
        // The first row with an id wins. This also means that the insert_or_assign calls below
        // never replace a city loaded earlier in this loop.
        if (UserCities.contains(row.uniqueCityID)) {
            Skip(what, "its id is repeated");
            continue;
        }
        // CityFromRow supplies the base and the lines below add to it. UnitUpgradeActive is not
        // assigned here, so the test further down sees it as CityFromRow left it.
        CityPtr city = CityFromRow(row);
        city->ProductionAcitve = row.ProductionAcitve;
        city->CurrentUnitUpgradeTime = row.CurrentUnitUpgradeTime;
        city->CurrentUnitUpgradeSpeed = row.CurrentUnitUpgradeSpeed;
        city->ShieldActive = row.ShieldActive;
        city->CurrentProductionTime = static_cast<float>(row.CurrentProductionTime);
        city->ProductionSpeed = static_cast<float>(row.ProductionSpeed);
        city->ProductionAmount = static_cast<float>(row.ProductionAmount);
        city->CurrentShieldTime = static_cast<float>(row.CurrentShieldTime);
        city->MaxShieldTime = static_cast<float>(row.MaxShieldTime);
        city->CityCountry = row.CountryName;
        city->OwnerNetWorth = row.UserNetWorth;
        // The owner's id and nickname come from the signed-in player in the store, not from the
        // row.
        city->OwnerUniqueID = UserID;
        city->OwnerNickname = UserNickname;
        UserCities.insert_or_assign(city->uniqueCityID, city);
        // Only a running production, unit upgrade or shield gets a timer, so an idle city has no
        // entry in these three maps.
        if (city->ProductionAcitve) {
            CitiesProductions.insert_or_assign(
                city->uniqueCityID, TimerEntry{city->CurrentProductionTime, city->ProductionSpeed});
        }
        if (city->UnitUpgradeActive) {
            CitiesUnitsUpgrades.insert_or_assign(
                city->uniqueCityID,
                TimerEntry{city->CurrentUnitUpgradeTime, city->CurrentUnitUpgradeSpeed});
        }
        if (city->ShieldActive) {
            CitiesShield.insert_or_assign(city->uniqueCityID,
                                          TimerEntry{city->CurrentShieldTime, city->MaxShieldTime});
        }
    }
    Report(2, 0.4f, "Cities loaded...");
    GetCitiesBuildings();
}

void GameInfo::GetCitiesBuildings() {
    web()->GetCitiesBuildings(UserID,
                              [this](const std::string& result) { GetCitiesBuildingsBD(result); });
}

// The estatus flag splits the rows: a building with it set goes into its city's list, one without
// it goes into PurchasedBuildings under its type. The rows come from UserInfo_ref2, not from the
// buffer the cities used.
void GameInfo::GetCitiesBuildingsBD(const std::string& result) {
    if (!LoadArrived(result)) {
        return;
    }
    // Buildings end up spread over city lists and purchase lists, so there is no single map to ask
    // whether an id was already taken.
    std::set<std::string> seen;
    for (const ServerBridge& row : web()->UserInfo_ref2.UserInfo) {
        const std::string what = "building '" + row.uniqueBuildingID + "'";
        const BuildingsCatalogDetail* type = BuildingsCatalog::Find(row.BuildingType);
        if (row.uniqueBuildingID.empty()) {
            Skip(what, "it has no id");
            continue;
        }
        // The id is recorded before the checks that follow, so a row refused for its type or level
        // still makes a later row with the same id a repeat.
        if (!seen.insert(row.uniqueBuildingID).second) {
            Skip(what, "its id is repeated");
            continue;
        }
        // Must stay ahead of the level test, which reads Maxlevel through this pointer.
        if (type == nullptr) {
            Skip(what, "its type '" + row.BuildingType + "' is unknown");
            continue;
        }
        // Both ends are allowed: with a Maxlevel of 10, levels 1 and 10 are taken, 0 and 11 are
        // skipped.
        if (row.BuildingLevel < 1 || row.BuildingLevel > type->Maxlevel) {
            Skip(what, "level " + std::to_string(row.BuildingLevel) + " is impossible");
            continue;
        }
        if (row.estatus && !HasLocation(row)) {
            Skip(what, "its location is not a pair");
            continue;
        }
        // For a building without estatus this may be end(). It is dereferenced only in the estatus
        // branch below, after the missing city has been ruled out.
        auto cityIt = UserCities.find(row.uniqueCityID);
        if (row.estatus && cityIt == UserCities.end()) {
            Skip(what, "its city '" + row.uniqueCityID + "' is missing");
            continue;
        }
        BuildingPtr building = BuildingFromRow(row);
        building->BuildingUpgrading = row.BuildingUpgrading;
        if (row.estatus) {
            cityIt->second->ContainedBuildings.push_back(building);
        } else {
            // operator[] creates the empty list when the first building of a type arrives.
            PurchasedBuildings[building->BuildingType].push_back(building);
        }
        // Applies to placed and purchased buildings alike. The remaining time comes from the row,
        // the full length is worked out from the type and level.
        if (building->BuildingUpgrading) {
            UpgradingBuildings.insert_or_assign(
                building->uniqueBuildingID,
                TimerEntry{static_cast<float>(row.UpgradeRemainingTime),
                           UpgradeSeconds(building->BuildingType, building->BuildingLevel)});
        }
    }
    Report(2, 0.6f, "Buildings loaded...");
    GetUserUnits();
}

void GameInfo::GetUserUnits() {
    web()->GetUserUnits(UserID, [this](const std::string& result) { GetUserUnitsBD(result); });
}

// Keeps one stock per unit type, with the type as the key; a second row for a type is skipped, not
// added to the first amount.
void GameInfo::GetUserUnitsBD(const std::string& result) {
    if (!LoadArrived(result)) {
        return;
    }
    for (const ServerBridge& row : web()->UserInfo_ref.UserInfo) {
        const std::string what = "unit stock '" + row.UnitType + "'";
        const UnitsCatalogDetails* type = UnitsCatalog::Find(row.UnitType);
        if (type == nullptr) {
            Skip(what, "the type is unknown");
            continue;
        }
        if (UserUnits.contains(row.UnitType)) {
            Skip(what, "the type is repeated");
            continue;
        }
        if (row.UnitLevel < 1 || row.UnitLevel > type->Maxlevel) {
            Skip(what, "level " + std::to_string(row.UnitLevel) + " is impossible");
            continue;
        }
        auto unit = std::make_shared<UnitData>();
        unit->UnitType = row.UnitType;
        unit->UnitLevel = row.UnitLevel;
        unit->UnitAmount = row.UnitAmount;
        unit->finishedUpgrade = row.finishedUpgrade;
        UserUnits.insert_or_assign(unit->UnitType, unit);
    }
    Report(2, 0.8f, "Units loaded...");
    GetAttackLog();
}

void GameInfo::GetAttackLog() {
    web()->GetAttackLog(UserID, [this](const std::string& result) { GetAttackLogBD(result); });
}

// Reads a third buffer, UserInfo_ref3. An entry needs both an id, which is its key, and a
// location, which GeoPositionFromLocation turns into the city's coordinates.
void GameInfo::GetAttackLogBD(const std::string& result) {
    if (!LoadArrived(result)) {
        return;
    }
    for (const ServerBridge& row : web()->UserInfo_ref3.UserInfo) {
        const std::string what = "attack-log entry '" + row.UniqueID + "'";
        if (row.UniqueID.empty()) {
            Skip(what, "it has no id");
            continue;
        }
        if (AttackResultsLog.contains(row.UniqueID)) {
            Skip(what, "its id is repeated");
            continue;
        }
        if (!HasLocation(row)) {
            Skip(what, "its location is not a pair");
            continue;
        }
        auto entry = std::make_shared<AttackLogDetails>();
        entry->UniqueID = row.UniqueID;
        entry->CityName = row.CityName;
        entry->CityCountry = row.CityCountry;
        entry->CityLost = row.CityLost;
        entry->isNew = row.isNew;
        entry->CityLevel = row.CityLevel;
        entry->cashBackGold = row.cashBackGold;
        entry->cashBackElixir = row.cashBackElixir;
        entry->AttackerNickname = row.AttackerNickname;
        entry->DefenderNickname = row.DefenderNickname;
        entry->CityCoordenates = GeoPositionFromLocation(row.location);
        AttackResultsLog.insert_or_assign(entry->UniqueID, entry);
    }
    Report(2, 0.9f, "");
    GetUserQuest();
}

void GameInfo::GetUserQuest() {
    web()->GetUserQuest(UserID, [this](const std::string& result) { GetUserQuestBD(result); });
}

void GameInfo::GetUserQuestBD(const std::string& result) {
    if (!LoadArrived(result)) {
        return;
    }
    for (const ServerBridge& row : web()->UserInfo_ref.UserInfo) {
        const std::string what = "quest '" + row.QuestType + "'";
        // The catalog result is used only as a test of existence; nothing from it is stored.
        if (QuestsCatalog::Find(row.QuestType) == nullptr) {
            Skip(what, "the quest is unknown");
            continue;
        }
        if (ActiveQuests.contains(row.QuestType)) {
            Skip(what, "the quest is repeated");
            continue;
        }
        ActiveQuests.insert_or_assign(row.QuestType, ActiveQuestDetails{row.questProgress});
    }
    // Releases the watchdog: once this is set, WatchLaunch ends without an error however long the
    // game then runs.
    loadComplete_ = true;
    Report(2, 1, "");
    InitialUserFirebase();
}

// Sent without a callback, so its outcome cannot undo a finished launch.
void GameInfo::InitialUserFirebase() {
    web()->SetUserFirebase(UserID, TokenPush);
}

}  // namespace lumera
