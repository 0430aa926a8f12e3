#pragma once
// A service running in the test on a folder of its own, a request put to it as the game forms
// it, and the rows of its JSON reply.

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "service/service.h"

namespace lumera::testing {

// An empty folder for one run, named after it and this process, in the temporary folder.
inline std::filesystem::path FreshRunFolder(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("lumera-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A service on loopback with its world in `folder` and `rivals` computer players around; a new
// city comes with no shield, so that the test's players can fight at once.
inline std::unique_ptr<service::Service> StartLocalWorld(const std::filesystem::path& folder,
                                                         int rivals) {
    service::ServiceSettings settings;
    settings.databasePath = (folder / "world.db").string();
    settings.rivals = rivals;
    settings.initialShieldSeconds = 0;
    auto world = std::make_unique<service::Service>(settings);
    world->Start(0);
    return world;
}

// The reply's body to one of the game's own operations, with the fields every request carries.
inline service::Reply CallAsTheGame(service::Service& world, const std::string& path,
                                    std::map<std::string, std::string> fields) {
    fields.emplace("version", "0.6");
    fields.emplace("ProductionServer", "Pro");
    service::Reply reply = world.Call("ws", path, std::move(fields));
    EXPECT_EQ(reply.status, 200) << path << ": " << reply.body;
    return reply;
}

// The rows (`UserInfo`) of a JSON reply; none when the reply holds none.
inline nlohmann::json ReplyRows(const std::string& body) {
    auto parsed = nlohmann::json::parse(body, nullptr, false);
    return parsed.is_object() && parsed.contains("UserInfo") ? parsed["UserInfo"]
                                                             : nlohmann::json::array();
}

}  // namespace lumera::testing
