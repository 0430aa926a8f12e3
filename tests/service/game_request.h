#pragma once
// A request as the game forms it, put to a service running in the test, and the rows of its
// JSON reply.

#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "service/service.h"

namespace lumera::testing {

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
