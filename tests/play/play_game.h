#pragma once
// The whole game in-process, as lumera-drive runs it (offscreen, on the virtual clock, with its
// embedded local service on the data folder's database), with a ChaosHttp between the game and
// the service, and a seeded random player that acts only through the drive's commands.

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/drive/drive.h"
#include "app/first_scene.h"
#include "engine/engine.h"
#include "play/chaos_http.h"

namespace lumera::play {

// What the client holds of the player, in a form that compares.
struct Holdings {
    std::string userId;
    double cash = 0, oil = 0;
    int gems = 0;
    std::map<std::string, std::string> units;      // unit key: "type level amount"
    std::map<std::string, std::string> cities;     // city id: "name placed"
    std::map<std::string, std::string> buildings;  // building id: "city type level placed"
    bool operator==(const Holdings&) const = default;
};
std::string Describe(const Holdings& h);
// Lines that differ between two holdings, empty when equal.
std::vector<std::string> Differences(const Holdings& before, const Holdings& after);

class PlayGame {
  public:
    // dataDir: the device id, preferences and the local world; wallTime: the clock's start (0:
    // now).
    PlayGame(const std::string& dataDir, std::uint64_t seed, double wallTime = 0);
    ~PlayGame();

    drive::Drive& drive() { return *drive_; }
    Engine& engine() { return *engine_; }
    ChaosHttp& http() { return *http_; }
    // The local service the game plays on, for reading its records with its own operations.
    service::Service* service() const { return scene_.localService(); }
    bool ok() const { return error_.empty(); }
    // The address of the service the game plays on (its own local one on loopback).
    std::string serverUrl() const { return scene_.ServerUrl(); }
    const std::string& error() const { return error_; }

    // Runs until the player's state is loaded (false after the game seconds).
    bool WaitForLoad(double seconds);
    bool loaded() const;
    Holdings Hold() const;

  private:
    std::string error_;
    FirstScene scene_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<drive::Drive> drive_;
    ChaosHttp* http_ = nullptr;
};

struct PlayReport {
    int commands = 0, refused = 0, reloads = 0, restarts = 0, hostTexts = 0;
    int tutorialWalkedTo = -1;         // the progress the first walk through the tutorial reached
    int tutorialAtEnd = -1;            // the last client's progress
    double gameSeconds = 0;            // frames run
    double tutorialSeconds = 0;        // of them, the walk through the tutorial
    double awaySeconds = 0;            // skipped while paused
    double slowestCommandSeconds = 0;  // real time
    std::string slowestCommand;
    std::map<std::string, int> actions;
    ChaosHttp::Counts replies;  // what the service's replies went through, all clients together
    std::string held;           // what the last client held at the end
    std::vector<std::string> faults;  // broken promises: answers without "ok", lost state, hangs
    std::string Summary() const;
};

struct PlaySettings {
    std::uint64_t seed = 1;
    double gameSeconds = 120;  // frames to run at random, in game seconds, after the tutorial
    double maxAwaySeconds = 3 * 3600;
    Chaos chaos;
    bool restarts = true;   // whole new clients on the same data folder
    bool hostTexts = true;  // texts as the host would send them, some broken
    // A new profile starts in the tutorial: the player first goes through it by the game's own
    // controls, to its end for most seeds and part of the way for the others.
    bool tutorial = true;
    double commandLimitSeconds = 60;  // real time one command may take before it counts as a hang
    std::string dataDir;
    bool progress = false;  // a line on stderr every thousand commands
};

// Plays until the game seconds have run. With a healthy service it ends by comparing what a
// fresh client loads from the same data folder with what the last one held.
PlayReport PlayRandomly(const PlaySettings& settings);

}  // namespace lumera::play
