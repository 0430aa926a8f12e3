#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The local stand-in for the game's web service and its notification functions.
//
// Paths, as the game client speaks them (form POSTs, URL-encoded):
//   POST /tarvo/ws.asmx/<Path>       the 55 game operations
//   POST /tarvo/wslogin.asmx/<Path>  Login, Register, RecoveryPassword, ChangePassword,
//                                    SendEmailContacto
//   GET  /<function>?...             addUser, saveNotificationTwo, deleteNotification,
//                                    SendRPCtoPlayerBeingAttacked, SendRPCtoPlayerWhoDefended,
//                                    SendRPCtoPlayerWhoLostCity
// and one path for the desktop host, which stands in for the phone's push delivery:
//   GET  /host/notices?UserID=<device>[&token=<push token>]
//        answers {"notices":[{"method":..., "text":...}], "reminders":[{"type":..., "id":...,
//        "text":...}]} and hands each entry out once. A battle notice's `method` is the client
//        method that takes it (ReceiveRPCtoPlayerBeingAttacked, ReceiveRPCtoPlayerWhoDefended,
//        ReceiveRPCtoPlayerWhoLostCity) and its `text` the "*"-separated fields that method reads:
//        field 0 the notice's name, then the notice's query values in their order. Notices go to
//        the device that last signed in to the attacked account; reminders to the push token
//        (the device's own when none is given) once they are due.
//
// The protocol carries no credentials, so the service listens on 127.0.0.1 only.
namespace lumera::service {

using Clock = std::function<double()>;  // seconds since 1970
// The country at a point, or an empty text where there is no land.
using CountryLookup = std::function<std::string(double latitude, double longitude)>;
// Real town names of a country, most populous first (may be empty).
using CityNames = std::function<std::vector<std::string>(const std::string& country)>;

struct ServiceSettings {
    std::string databasePath = "lumera.db";
    int rivals = 300;             // rival players made for a new database
    std::uint32_t rivalSeed = 7;  // the same seed gives the same rivals
    Clock clock;                  // default: the system clock
    CountryLookup countryOf;      // default: the baked world data (service/world_lookup.h)
    CityNames cityNamesOf;        // names for rival cities; default: the world data
    // Cost of the password hash; tests may lower it to the library's minimum.
    unsigned long long passwordOpsLimit = 0;  // 0: the library's interactive setting
    size_t passwordMemLimit = 0;
    double initialShieldSeconds = 3600;  // the shield of a newly placed or conquered city
    std::string gameVersion = "0.6";     // the client version that may play
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
};

class Service {
  public:
    // Opens or creates the database. Throws std::runtime_error when the world data is needed and
    // cannot be read, and DatabaseError (service/database.h) for a file that
    // is damaged, newer or not a service database; such a file is left untouched.
    explicit Service(ServiceSettings settings);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Serves on 127.0.0.1 from a thread of its own; port 0 takes any free port. Returns the port
    // bound. Throws std::runtime_error when the port cannot be bound.
    int Start(int port = 0);
    void Stop();
    int Port() const;
    std::string Url() const;  // "http://127.0.0.1:<port>"

    // Runs one operation as the HTTP routes do: one transaction, committed before the reply.
    // `root` is "ws", "wslogin", "notify" or "host".
    Reply Call(const std::string& root, const std::string& path,
               std::map<std::string, std::string> fields);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lumera::service
