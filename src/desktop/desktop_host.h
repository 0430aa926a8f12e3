#pragma once
// The desktop's host activity. It answers the game's calls between frames, by calling a method of
// a named scene object with one text, as a phone's host does:
//   "StartToken"                  -> FinishedLoggedIn("<push token>*False") on the persistent
//   object "LoadAd"                      -> AfterVideoAdCheck("1") "PlayAd"                      ->
//   a short stand-in advert; AfterVideoAdReward("1") when it has
//                                    run to its end, "0" when it is closed early
//   "CheckInternetConnectionType" -> SetInitialeTileStatus("WiFi") on the main-game object
// Its poller asks the local service for the battle notices addressed to this device and hands
// them on in the "*" form; reminders that fall due go to the log.

#include <string>

#include "engine/object.h"
#include "engine/routine.h"
#include "state/host_activity.h"

namespace lumera {

class Engine;

class DesktopHost : public HostActivity {
  public:
    static constexpr double kAdvertSeconds = 5;
    static constexpr double kPollSeconds = 3;

    DesktopHost(Engine& engine, std::string serviceUrl, std::string deviceId,
                std::string persistentObject, std::string mainGameObject);

    void Call(const std::string& method) override;
    // Calls the method on the receivers of the named object of the scene then loaded, between
    // frames; nothing happens when no shown object has that name.
    void Deliver(const std::string& objectName, const std::string& method, const std::string& text);

    const std::string& token() const { return token_; }
    std::string NoticesUrl() const;
    const std::string& persistentObject() const { return persistentObject_; }
    Engine& engine() const { return engine_; }

  private:
    void ShowAdvert();
    Engine& engine_;
    std::string serviceUrl_;
    std::string deviceId_;
    std::string token_;
    std::string persistentObject_;
    std::string mainGameObject_;
};

// On the persistent object: polls the local service for notices while the game runs.
class HostNoticePoller : public Component {
  public:
    DesktopHost* host = nullptr;
    void Start() override;
    Routine Poll();
    // Hands on the notices of one reply; returns how many were delivered.
    int Read(const std::string& body);
};

// The stand-in advert on screen.
class AdvertStandIn : public Component {
  public:
    DesktopHost* host = nullptr;
    void Start() override;
    void Close();
    Routine Run();

  private:
    bool finished_ = false;
};

}  // namespace lumera
