#include "service/service.h"

#include <httplib.h>
#include <sodium.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include "service/ops.h"
#include "service/rivals.h"
#include "service/world_lookup.h"
#include "world/world_data.h"

namespace lumera::service {
namespace {
bool SendsVersion(const std::string& root, const std::string& path);
}  // namespace

struct Service::Impl {
    ServiceSettings settings;
    std::unique_ptr<Database> db;
    bool created = false;
    std::mutex mutex;  // one request at a time: each is one transaction on the one connection
    std::mt19937 random;
    std::unordered_map<std::string, Operation> operations;
    httplib::Server server;
    std::thread thread;
    int port = 0;

    Reply Run(const std::string& root, const std::string& path,
              std::map<std::string, std::string> fields);
    void Route();
};

Reply Service::Impl::Run(const std::string& root, const std::string& path,
                         std::map<std::string, std::string> fields) {
    auto it = operations.find(root + "/" + path);
    if (it == operations.end()) {
        return {404, "error"};
    }
    const Operation& op = it->second;
    // The client sends ProductionServer with every form and version with most: a form without
    // them is not the client's.
    if ((root == "ws" || root == "wslogin") &&
        (!fields.count("ProductionServer") ||
         (SendsVersion(root, path) && !fields.count("version")))) {
        return {200, "error"};
    }
    Form form(std::move(fields));
    std::lock_guard lock(mutex);
    Ctx ctx{*db, form, settings.clock(), settings, random};
    try {
        db->Exec("BEGIN IMMEDIATE");
        std::string body = op.handler(ctx);
        db->Exec("COMMIT");
        return {200, std::move(body),
                op.kind == ReplyKind::Text ? "text/plain; charset=utf-8" : "application/json"};
    } catch (const Refused& refused) {
        db->Exec("ROLLBACK");
        spdlog::debug("service: {} refused: {}", path, refused.what());
        return {200, "error"};
    } catch (const std::exception& failure) {
        try {
            db->Exec("ROLLBACK");
        } catch (const std::exception&) {
        }
        spdlog::error("service: {} failed: {}", path, failure.what());
        return {500, "error"};
    }
}

namespace {

// The forms that carry no `version` field.
bool SendsVersion(const std::string& root, const std::string& path) {
    static const std::set<std::string> without = {"GetDataZoomCities",
                                                  "GetDataZoomBuldings",
                                                  "GetCountryTotal",
                                                  "SetDataUserForAttack",
                                                  "UpdateUserCityUserID",
                                                  "UpdateUserUnitsForAttack",
                                                  "SetJson"};
    return root == "ws" && !without.count(path);
}

// Largest request body taken: the pending-production batch is the one large form.
constexpr size_t kMaxBody = 2 << 20;

int HexValue(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

// Decodes one URL-encoded value; false for a broken percent escape.
bool Decode(std::string_view in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '+') {
            out += ' ';
        } else if (in[i] == '%') {
            if (i + 2 >= in.size()) {
                return false;
            }
            int hi = HexValue(in[i + 1]), lo = HexValue(in[i + 2]);
            if (hi < 0 || lo < 0) {
                return false;
            }
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += in[i];
        }
    }
    return true;
}

// The fields of a URL-encoded form; false when it is broken or names a field twice.
bool ParseForm(std::string_view body, std::map<std::string, std::string>& fields) {
    while (!body.empty()) {
        auto end = body.find('&');
        auto pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (pair.empty()) {
            continue;
        }
        auto eq = pair.find('=');
        std::string key, value;
        if (!Decode(pair.substr(0, eq), key) ||
            !Decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1),
                    value) ||
            !fields.emplace(std::move(key), std::move(value)).second) {
            return false;
        }
    }
    return true;
}

void Send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
}

}  // namespace

void Service::Impl::Route() {
    // Forms are read here rather than by the HTTP library, which caps them at 8 KiB.
    server.Post(R"(/tarvo/(ws|wslogin)\.asmx/([A-Za-z]+))",
                [this](const httplib::Request& req, httplib::Response& res,
                       const httplib::ContentReader& reader) {
                    std::string body;
                    bool tooLarge = false;
                    reader([&](const char* data, size_t length) {
                        tooLarge = body.size() + length > kMaxBody;
                        if (!tooLarge) {
                            body.append(data, length);
                        }
                        return !tooLarge;
                    });
                    std::map<std::string, std::string> fields;
                    if (tooLarge) {
                        Send(res, {413, "error"});
                    } else if (!ParseForm(body, fields)) {
                        Send(res, {200, "error"});
                    } else {
                        Send(res, Run(req.matches[1], req.matches[2], std::move(fields)));
                    }
                });
    server.Get(R"(/(host/)?([A-Za-z]+))",
               [this](const httplib::Request& req, httplib::Response& res) {
                   std::map<std::string, std::string> fields;
                   for (const auto& [key, value] : req.params) {
                       if (!fields.emplace(key, value).second) {
                           Send(res, {200, "error"});
                           return;
                       }
                   }
                   std::string root = req.matches[1].length() ? "host" : "notify";
                   Send(res, Run(root, req.matches[2], std::move(fields)));
               });
}

Service::Service(ServiceSettings settings) : impl_(std::make_unique<Impl>()) {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium cannot start");
    }
    if (!settings.clock) {
        settings.clock = [] {
            using namespace std::chrono;
            return duration<double>(system_clock::now().time_since_epoch()).count();
        };
    }
    if (!settings.countryOf || !settings.cityNamesOf) {
        auto world = WorldData::Load(FindWorldFolder());
        if (!settings.countryOf) {
            settings.countryOf = CountryLookupFrom(world);
        }
        if (!settings.cityNamesOf) {
            settings.cityNamesOf = CityNamesFrom(world);
        }
    }
    if (settings.passwordOpsLimit == 0) {
        settings.passwordOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    }
    if (settings.passwordMemLimit == 0) {
        settings.passwordMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    }
    impl_->settings = std::move(settings);
    impl_->random.seed(static_cast<std::uint32_t>(impl_->settings.clock() * 1000));
    impl_->db = Database::Open(impl_->settings.databasePath, impl_->created);

    std::vector<Operation> table;
    AddAccountOperations(table);
    AddCityOperations(table);
    AddBuildingOperations(table);
    AddArmyOperations(table);
    AddBattleOperations(table);
    AddWorldOperations(table);
    AddQuestOperations(table);
    AddNoticeOperations(table);
    for (const auto& op : table) {
        impl_->operations.emplace(std::string(op.root) + "/" + op.path, op);
    }

    if (impl_->created && impl_->settings.rivals > 0) {
        std::lock_guard lock(impl_->mutex);
        Form none({});
        Ctx ctx{*impl_->db, none, impl_->settings.clock(), impl_->settings, impl_->random};
        impl_->db->Exec("BEGIN IMMEDIATE");
        try {
            CreateRivals(ctx, impl_->settings.rivals, impl_->settings.rivalSeed);
            impl_->db->Exec("COMMIT");
        } catch (...) {
            impl_->db->Exec("ROLLBACK");
            throw;
        }
    }
    impl_->Route();
}

Service::~Service() {
    Stop();
}

int Service::Start(int port) {
    if (impl_->thread.joinable()) {
        return impl_->port;
    }
    // Replies are small: without this each one waits for the peer's delayed acknowledgement.
    impl_->server.set_tcp_nodelay(true);
    int bound = port == 0 ? impl_->server.bind_to_any_port("127.0.0.1")
                          : (impl_->server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    impl_->port = bound;
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // A stop that comes before the listening loop has begun is lost, and joining would then
    // wait for ever: return only once the loop runs.
    for (int waited = 0; !impl_->server.is_running() && waited < 5000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return bound;
}

void Service::Stop() {
    if (impl_->thread.joinable()) {
        impl_->server.stop();
        impl_->thread.join();
    }
}

int Service::Port() const {
    return impl_->port;
}
std::string Service::Url() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}
bool Service::CreatedDatabase() const {
    return impl_->created;
}

Reply Service::Call(const std::string& root, const std::string& path,
                    std::map<std::string, std::string> fields) {
    return impl_->Run(root, path, std::move(fields));
}

}  // namespace lumera::service
