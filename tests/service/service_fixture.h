#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "service/service.h"

namespace lumera::service::testing {

using Fields = std::map<std::string, std::string>;

// A service on a fresh database in a temporary folder, on a clock the test moves, reached over
// real HTTP on loopback.
class ServiceTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts (or restarts) the service on the same database file.
    void StartService(int rivals = 0);
    void StopService();

    // Posts a form to /tarvo/ws.asmx/<path> (or wslogin.asmx for the account calls), with
    // version and ProductionServer added as the client adds them.
    std::string Post(const std::string& path, Fields fields);
    std::string PostRaw(const std::string& fullPath, const std::string& body);
    // A row reply's rows; fails the test when the reply is not a row reply.
    nlohmann::json Rows(const std::string& path, Fields fields);
    std::string Get(const std::string& pathAndQuery);

    // A new player with a nickname and one placed city (and its town hall and wall).
    struct Player {
        std::string id, nickname, cityId, townHallId, wallId;
        double lat = 0, lon = 0;
    };
    Player NewPlayer(const std::string& id, const std::string& nickname, double lat, double lon);
    nlohmann::json UserInfo(const std::string& id);
    nlohmann::json Unit(const std::string& id, const std::string& type);

    void Advance(double seconds) { now_ = now_ + seconds; }
    double Now() const { return now_; }

    std::filesystem::path dir_;
    std::string dbPath_;
    std::unique_ptr<Service> service_;
    std::unique_ptr<httplib::Client> client_;
    std::shared_ptr<std::atomic<double>> clock_ = std::make_shared<std::atomic<double>>(1.8e9);
    std::atomic<double>& now_ = *clock_;
};

}  // namespace lumera::service::testing
