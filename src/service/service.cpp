#include "service/service.h"

#include <httplib.h>
#include <sodium.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "service/ops.h"
#include "service/rivals.h"
#include "service/world_lookup.h"
#include "world/world_data.h"

namespace lumera::service {
namespace {
bool SendsVersion(const std::string& root, const std::string& path);

// The HTTP server, with a longer queue of connections waiting to be accepted than the library's
// five: a burst of connects would otherwise lose some to a full queue, and each waits a second
// for its retry.
class HttpServer : public httplib::Server {
  public:
    void LengthenAcceptQueue() { ::listen(svr_sock_, 1024); }
};
}  // namespace

struct Service::Impl {
    ServiceSettings settings;
    std::unique_ptr<Database> db;
    bool created = false;
    std::mutex mutex;  // one request at a time: each is one transaction on the one connection
    std::mt19937 random;
    std::unordered_map<std::string, Operation> operations;
    HttpServer server;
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
    // The log line is written after the lock is released: a log stream that blocks must never
    // hold up the next request.
    Reply reply;
    std::string refusal, failure;
    {
        std::lock_guard lock(mutex);
        Ctx ctx{*db, form, settings.clock(), settings, random};
        try {
            db->Exec("BEGIN IMMEDIATE");
            std::string body = op.handler(ctx);
            db->Exec("COMMIT");
            reply = {200, std::move(body),
                     op.kind == ReplyKind::Text ? "text/plain; charset=utf-8" : "application/json"};
        } catch (const Refused& refused) {
            db->Exec("ROLLBACK");
            refusal = refused.what();
            reply = {200, "error"};
        } catch (const std::exception& error) {
            try {
                db->Exec("ROLLBACK");
            } catch (const std::exception&) {
            }
            failure = error.what();
            reply = {500, "error"};
        }
    }
    if (!refusal.empty()) {
        spdlog::info("service: {} refused: {}", path, refusal);
    } else if (!failure.empty()) {
        spdlog::error("service: {} failed: {}", path, failure);
    }
    return reply;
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

// How long a connection may take between two reads of its request, and may sit idle between
// requests, before it is closed; and how many requests it may carry. The game sends each request
// at once over loopback, so a second is ample.
constexpr time_t kReadTimeoutSeconds = 1;
constexpr time_t kKeepAliveSeconds = 2;
constexpr size_t kRequestsPerConnection = 100;

// The HTTP library serves each connection on one worker from first byte to close. With a fixed
// pool, a few connections that trickle their request or sit idle would take every worker and make
// all others wait. Here each connection gets a worker of its own, up to a cap; workers left
// without work for a while end, down to a few that stay.
class ConnectionWorkers : public httplib::TaskQueue {
  public:
    static constexpr size_t kKept = 8;
    static constexpr size_t kCap = 2048;  // beyond this many connections, new ones wait their turn
    static constexpr auto kLinger = std::chrono::seconds(10);

    ~ConnectionWorkers() override { shutdown(); }

    void enqueue(std::function<void()> job) override {
        std::lock_guard lock(mutex_);
        Reap();
        jobs_.push_back(std::move(job));
        if (idle_ < jobs_.size() && live_ < kCap && !stopping_) {
            try {
                auto& worker = workers_.emplace_back();
                worker.thread =
                    std::thread([this, self = std::prev(workers_.end())] { Work(self); });
                ++live_;
            } catch (const std::system_error&) {
                // No thread to be had: the job waits until a worker comes free.
                workers_.pop_back();
            }
        }
        wake_.notify_one();
    }

    void shutdown() override {
        std::list<Worker> workers;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            workers.splice(workers.end(), workers_);
        }
        wake_.notify_all();
        for (auto& worker : workers) {
            worker.thread.join();
        }
    }

  private:
    struct Worker {
        std::thread thread;
        bool ended = false;
    };

    void Work(std::list<Worker>::iterator self) {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            bool woken =
                wake_.wait_for(lock, kLinger, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (!jobs_.empty()) {
                auto job = std::move(jobs_.front());
                jobs_.pop_front();
                lock.unlock();
                job();
                lock.lock();
            } else if (stopping_ || (!woken && live_ > kKept)) {
                break;
            }
        }
        --live_;
        self->ended = true;
    }

    // Joins workers that have ended; called with the lock held. An ended worker only returns.
    void Reap() {
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (it->ended) {
                it->thread.join();
                it = workers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::list<Worker> workers_;
    size_t idle_ = 0, live_ = 0;
    bool stopping_ = false;
};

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
    impl_->server.new_task_queue = [] { return new ConnectionWorkers; };
    impl_->server.set_read_timeout(kReadTimeoutSeconds, 0);
    impl_->server.set_keep_alive_timeout(kKeepAliveSeconds);
    impl_->server.set_keep_alive_max_count(kRequestsPerConnection);
    int bound = port == 0 ? impl_->server.bind_to_any_port("127.0.0.1")
                          : (impl_->server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    impl_->port = bound;
    impl_->server.LengthenAcceptQueue();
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

Reply Service::Call(const std::string& root, const std::string& path,
                    std::map<std::string, std::string> fields) {
    return impl_->Run(root, path, std::move(fields));
}

}  // namespace lumera::service
