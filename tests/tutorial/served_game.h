#pragma once
// The real game in-process through the drive, as in real_game.h, against a service that runs in
// the test, so that the test reads what the service stored through the service's own replies and
// can set up a player there before the game loads it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "service/game_request.h"
#include "service/service.h"
#include "tutorial/real_game.h"

namespace lumera::testing {

class ServedGame : public RealGamePlay {
  protected:
    void SetUp() override {
        dir = FreshRunFolder("served-game");
        world = StartLocalWorld(dir, 0);
        options.dataDir = (dir / "device").string();
        options.noHost = true;
        options.server = world->Url();
        Launch();
        ASSERT_TRUE(WaitForPlayer());
    }
    void TearDown() override {
        Stop();
        world->Stop();
        world.reset();
        fs::remove_all(dir);
    }

    // Runs until the player's state has loaded; false after a minute of game time.
    bool WaitForPlayer() {
        for (int i = 0; i < 60; ++i) {
            const Json see = game->Run("see");
            if (see["player"].is_object()) {
                userId = see["player"]["UserID"].get<std::string>();
                return true;
            }
            game->Run("wait 1");
        }
        return false;
    }

    // The service's reply to one of the game's own operations: the rows of a list reply, or the
    // text of a text reply as a JSON string.
    nlohmann::json Ask(const std::string& path, std::map<std::string, std::string> fields) {
        fields.emplace("UserID", userId);
        const service::Reply reply = CallAsTheGame(*world, path, std::move(fields));
        auto parsed = nlohmann::json::parse(reply.body, nullptr, false);
        if (parsed.is_object() && parsed.contains("UserInfo")) {
            return parsed["UserInfo"];
        }
        return nlohmann::json(reply.body);
    }
    // The player's row as the service holds it.
    nlohmann::json StoredPlayer() {
        const nlohmann::json rows = Ask(
            "GetUserInfo",
            {{"CurrentCountry", "none"}, {"deviceUniqueIdentifier", "NONE"}, {"TokenPush", ""}});
        return rows.is_array() && !rows.empty() ? rows[0] : nlohmann::json::object();
    }
    // The stock of a unit type as the service holds it, -1 when it holds none.
    int StoredUnits(const std::string& type) {
        for (const auto& row : Ask("GetUserUnits", {})) {
            if (row.value("UnitType", "") == type) {
                return row.value("UnitAmount", -1);
            }
        }
        return -1;
    }

    // A control the drive can reach, or null.
    static Json Control(const Json& see, const std::string& name) {
        for (const Json& c : see["controls"]) {
            if (c["name"] == name) {
                return c;
            }
        }
        return nullptr;
    }

    std::unique_ptr<service::Service> world;
    std::string userId;
};

}  // namespace lumera::testing
