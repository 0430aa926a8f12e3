// The imagery overlay against a loopback tile server: tiles where the view is, at most five
// downloads at once, and a body that is not a picture counted as a failed download.

#include <httplib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "engine/engine_fixture.h"
#include "map_fixture.h"
#include "platform/curl_http_client.h"
#include "platform/sdl_render_device.h"
#include "world/imagery_tiles.h"

namespace lumera::testing {
namespace {

class TileServer {
  public:
    // Gives the body for a path, or nothing for the usual answer.
    using Answer = std::function<std::optional<std::string>(const std::string& path)>;

    explicit TileServer(std::chrono::milliseconds delay = std::chrono::milliseconds(150),
                        Answer answer = {}) {
        std::ifstream file("/usr/share/iso-flags-png-320x240/fr.png", std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        png_ = bytes.str();
        server_.Get(R"(/tiles/(\d+)/(\d+)/(\d+)\.png)",
                    [this, delay, answer](const httplib::Request& req, httplib::Response& res) {
                        const int now = ++inFlight;
                        int seen = most.load();
                        while (now > seen && !most.compare_exchange_weak(seen, now)) {
                        }
                        std::this_thread::sleep_for(delay);
                        ++served;
                        {
                            std::lock_guard<std::mutex> lock(pathsMutex);
                            paths.insert(req.path);
                        }
                        // Odd columns answer with something that is not a picture.
                        if (auto body = answer ? answer(req.path) : std::nullopt) {
                            res.set_content(*body, "image/png");
                        } else if (std::stoi(req.matches[2]) % 2 == 1) {
                            res.set_content("<html>no tile here</html>", "text/html");
                        } else {
                            res.set_content(png_, "image/png");
                        }
                        --inFlight;
                    });
        port = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~TileServer() {
        server_.stop();
        thread_.join();
    }
    int port = 0;
    std::atomic<int> inFlight{0}, most{0}, served{0};
    std::mutex pathsMutex;
    std::set<std::string> paths;  // every address asked for

  private:
    std::string png_;
    httplib::Server server_;
    std::thread thread_;
};

TEST(TileOverlay, TilesFromALoopbackServerLandInPlaceFiveAtMost) {
    TileServer server;
    std::string error;
    auto device = SdlRenderDevice::Offscreen(1280, 640, error);
    ASSERT_TRUE(device) << error;
    MapSceneValues values;
    values.tileUrl = "http://127.0.0.1:" + std::to_string(server.port) + "/tiles/{z}/{x}/{y}.png";
    MapWorld world(values, std::make_unique<CurlHttpClient>(), std::move(device));
    world.store.bypass = false;  // the host answers nothing: the overlay stays off until now
    world.Start();
    world.engine->SetAutoDraw(false);
    world.manager->tiles.setTileCacheSettings(true);
    LogCapture logs;
    world.Look({100, 50, -1000});
    TileOverlay& tiles = world.manager->tiles;
    tiles.recalculateTiles();
    const std::size_t expected = tiles.previousTiles.size();
    ASSERT_GT(expected, 9u);
    // Every tile is where the view's address scheme puts it: its column across the map, its
    // row an equal slice of its Web-Mercator row of zoom 4, counted from the top.
    const int zoom = ImageryZoomForHeight(-1000);
    const double edges[17] = {-472.50074, -459.30722, -439.83525, -411.21432, -369.51235,
                              -309.86407, -227.6603,  -121.9,     0,          121.9,
                              227.6603,   309.86407,  369.51235,  411.21432,  439.83525,
                              459.30722,  472.50074};
    const int n = 1 << (zoom - 4);
    const Vec3 centre{100, 50, 0};
    std::set<std::string> expectedPaths;
    bool coversCentre = false;
    for (const auto& [key, tile] : tiles.previousTiles) {
        const auto [x, y, z] = key;
        EXPECT_EQ(z, zoom);
        const Vec3 at = tile->transform()->position();
        const double w = ImageryTileWidth(zoom);
        EXPECT_NEAR(at.x, -1000 + (x + 0.5) * w, 1e-6);
        const int band = 15 - y / n;
        const double h = (edges[band + 1] - edges[band]) / n;
        EXPECT_NEAR(at.y, edges[band] + h * (n - y % n - 0.5), 1e-4) << x << "/" << y;
        coversCentre = coversCentre ||
                       (std::abs(at.x - centre.x) <= w / 2 && std::abs(at.y - centre.y) <= h / 2);
        expectedPaths.insert("/tiles/" + std::to_string(z) + "/" + std::to_string(x) + "/" +
                             std::to_string(y) + ".png");
    }
    EXPECT_TRUE(coversCentre);
    int mostLoading = 0;
    for (int i = 0; i < 3000 && (tiles.tileLoadCount > 0 || !tiles.pendingCalls.empty() ||
                                 !tiles.activeCoroutines.empty());
         ++i) {
        world.engine->Step();
        mostLoading = std::max(mostLoading, tiles.tileLoadCount);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(mostLoading, TileOverlay::kMaxDownloads);
    EXPECT_EQ(tiles.tileLoadCount, 0)
        << expected << " tiles, " << tiles.pendingCalls.size() << " pending, "
        << tiles.activeCoroutines.size() << " waiting, " << world.engine->http().pending()
        << " requests";
    EXPECT_EQ(server.served.load(), static_cast<int>(expected));
    {
        std::lock_guard<std::mutex> lock(server.pathsMutex);
        EXPECT_EQ(server.paths, expectedPaths);
    }
    EXPECT_LE(server.most.load(), TileOverlay::kMaxDownloads);
    // A tile keeps the pixels it shows at the nearest height of its zoom's band, where it is
    // drawn largest (the served flag is 320 x 240): no more, and no fewer.
    const double perUnit =
        640 / (2 * world.camera->HalfViewHeightAt(-ImageryNearestHeight(zoom, -0.6)));
    int pictures = 0, blanks = 0;
    for (const auto& [key, tile] : tiles.previousTiles) {
        const bool odd = std::get<0>(key) % 2 == 1;
        EXPECT_EQ(tile->sprite == nullptr, odd);
        (tile->sprite ? pictures : blanks) += 1;
        if (tile->sprite) {
            const Vec3 size = tile->transform()->localScale;
            EXPECT_EQ(tile->sprite->texture->width(), std::ceil(size.x * perUnit));
            EXPECT_EQ(tile->sprite->texture->height(),
                      std::min(240.0, std::ceil(size.y * perUnit)));
            EXPECT_LT(tile->sprite->texture->width(), 320);
        }
    }
    EXPECT_GT(pictures, 0);
    EXPECT_GT(blanks, 0);
    EXPECT_TRUE(logs.Contains("is not a picture"));
}

// A PNG file of the given header and deflated pixel rows, each chunk with its checksum.
std::string Png(std::uint32_t w, std::uint32_t h, int bitDepth, int colourType,
                const std::string& deflated) {
    auto big32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    auto chunk = [&big32](const std::string& type, const std::string& data) {
        std::string body = type + data;
        const auto crc =
            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
        return big32(static_cast<std::uint32_t>(data.size())) + body +
               big32(static_cast<std::uint32_t>(crc));
    };
    std::string header = big32(w) + big32(h);
    header += {static_cast<char>(bitDepth), static_cast<char>(colourType), 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", deflated) +
           chunk("IEND", "");
}

// rows x rowBytes zero bytes deflated at the level, a row at a time.
std::string DeflatedZeros(std::size_t rows, std::size_t rowBytes, int level) {
    z_stream z{};
    deflateInit(&z, level);
    const std::string row(rowBytes, '\0');
    std::string out;
    char buffer[1 << 16];
    for (std::size_t r = 0; r <= rows; ++r) {
        const bool last = r == rows;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

// The most memory the process has held, in MB.
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024;
        }
    }
    return 0;
}

TEST(TileOverlay, ABombAndAnOversizedBodyFailWhileTheOtherTilesArrive) {
    using Clock = std::chrono::steady_clock;
    // 20000 x 20000 one-bit grey pixels in a file of some 50 KB: 1.6 GB as RGBA.
    const std::string bomb = Png(20000, 20000, 1, 0, DeflatedZeros(20000, 1 + 2500, 9));
    ASSERT_LT(bomb.size(), 100u * 1024);
    // A true picture of 2300 x 2300 RGBA pixels, stored without compression: 20 MB.
    const std::string oversized = Png(2300, 2300, 8, 6, DeflatedZeros(2300, 1 + 2300 * 4, 0));
    ASSERT_GT(oversized.size(), 20u << 20);
    std::mutex hostileMutex;
    std::map<std::string, const std::string*> hostile;  // path -> body
    TileServer server(std::chrono::milliseconds(20), [&](const std::string& path) {
        std::lock_guard<std::mutex> lock(hostileMutex);
        auto it = hostile.find(path);
        return it == hostile.end() ? std::nullopt : std::optional<std::string>(*it->second);
    });
    std::string error;
    auto device = SdlRenderDevice::Offscreen(1280, 640, error);
    ASSERT_TRUE(device) << error;
    MapSceneValues values;
    values.tileUrl = "http://127.0.0.1:" + std::to_string(server.port) + "/tiles/{z}/{x}/{y}.png";
    MapWorld world(values, std::make_unique<CurlHttpClient>(), std::move(device));
    world.store.bypass = false;
    world.Start();
    world.engine->SetAutoDraw(false);
    TileOverlay& tiles = world.manager->tiles;
    tiles.setTileCacheSettings(true);
    world.Look({100, 50, -1000});
    tiles.recalculateTiles();
    ASSERT_GT(tiles.previousTiles.size(), 4u);
    // Two even columns (pictures otherwise) get the hostile bodies.
    std::map<TileOverlay::TileKey, std::string> refused;
    for (const auto& [key, tile] : tiles.previousTiles) {
        const auto [x, y, z] = key;
        if (x % 2 == 0 && refused.size() < 2) {
            const std::string path = "/tiles/" + std::to_string(z) + "/" + std::to_string(x) + "/" +
                                     std::to_string(y) + ".png";
            refused[key] = refused.empty() ? "declares 20000 x 20000 pixels"
                                           : TooLargeError(TileOverlay::kMaxTileBytes);
            std::lock_guard<std::mutex> lock(hostileMutex);
            hostile[path] = refused.size() == 1 ? &bomb : &oversized;
        }
    }
    ASSERT_EQ(refused.size(), 2u);

    LogCapture logs;
    const double peakBefore = PeakMegabytes();
    double slowest = 0;
    int frames = 0;
    for (int i = 0; i < 3000 && (tiles.tileLoadCount > 0 || !tiles.pendingCalls.empty() ||
                                 !tiles.activeCoroutines.empty());
         ++i) {
        const auto begin = Clock::now();
        world.engine->Step();
        slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - begin).count());
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double grown = PeakMegabytes() - peakBefore;
    std::printf("hostile tiles: peak memory grew by %.0f MB, slowest frame %.1f ms, %d frames\n",
                grown, slowest * 1000, frames);
    EXPECT_EQ(tiles.tileLoadCount, 0);
    EXPECT_EQ(server.served.load(), static_cast<int>(tiles.previousTiles.size()));
    for (const auto& [key, tile] : tiles.previousTiles) {
        const bool odd = std::get<0>(key) % 2 == 1;
        const bool expectPicture = !odd && !refused.contains(key);
        EXPECT_EQ(tile->sprite != nullptr, expectPicture)
            << std::get<0>(key) << "/" << std::get<1>(key);
    }
    for (const auto& [key, why] : refused) {
        EXPECT_TRUE(logs.Contains(why)) << why;
    }
    // The slowest frame is printed as a figure, not judged: speed is the benchmarks' business.
    EXPECT_LT(grown, 200) << "MB";
}

TEST(TileOverlay, AZoomChangeReplacesEveryTile) {
    MapSceneValues values;
    values.tileUrl = "http://127.0.0.1:9/{z}/{x}/{y}";
    MapWorld world(values);
    world.store.bypass = true;
    world.Start();
    world.Look({0, 0, -1000});
    world.manager->tiles.recalculateTiles();
    ASSERT_FALSE(world.manager->tiles.previousTiles.empty());
    world.Look({0, 0, -100});
    world.manager->tiles.recalculateTiles();
    for (const auto& [key, tile] : world.manager->tiles.previousTiles) {
        EXPECT_EQ(std::get<2>(key), ImageryZoomForHeight(-100));
    }
    world.manager->tiles.CleanAllCacheTiles();
    EXPECT_TRUE(world.manager->tiles.previousTiles.empty());
    EXPECT_TRUE(world.manager->tiles.pendingCalls.empty());
}

// A copy of the art in which one model is a pipe that gives its bytes only after a while: every
// read of the asset loader's worker waits behind it, as behind a slow disk.
class SlowArt {
  public:
    explicit SlowArt(std::chrono::milliseconds delay) {
        namespace fs = std::filesystem;
        root = (fs::temp_directory_path() / ("lumera-slow-art-" + std::to_string(::getpid())))
                   .string();
        fs::remove_all(root);
        fs::copy(std::string(LUMERA_SOURCE_DIR) + "/assets", root, fs::copy_options::recursive);
        const std::string model = root + "/art/buildings/1townhall/stage1.model.json";
        std::ifstream in(model, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        in.close();
        fs::remove(model);
        EXPECT_EQ(::mkfifo(model.c_str(), 0600), 0);
        writer_ = std::thread([this, model, delay, text = bytes.str()] {
            std::this_thread::sleep_for(delay);
            // Until a reader has the pipe open, opening it to write fails at once.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            int fd = -1;
            while (fd < 0 && std::chrono::steady_clock::now() < until) {
                fd = ::open(model.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd < 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            }
            if (fd >= 0) {
                ::fcntl(fd, F_SETFL, 0);
                for (std::size_t at = 0; at < text.size();) {
                    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
                    if (n <= 0) {
                        break;
                    }
                    at += static_cast<std::size_t>(n);
                }
                ::close(fd);
            }
            released = true;
        });
    }
    ~SlowArt() {
        writer_.join();
        std::filesystem::remove_all(root);
    }
    std::string root;
    std::atomic<bool> released{false};

  private:
    std::thread writer_;
};

// While the tile server takes over a second to answer and the disk holds back a model for two,
// pans and pinches move the camera on the frame the fingers move, and no frame waits for
// either: the gestures' ends with their new tiles and band requests included.
TEST(TileOverlay, PanningAndZoomingNeverWaitForTheNetworkOrTheDisk) {
    using Clock = std::chrono::steady_clock;
    TileServer server(std::chrono::milliseconds(1500));
    SlowArt art(std::chrono::milliseconds(2500));
    MapSceneValues values;
    values.tileUrl = "http://127.0.0.1:" + std::to_string(server.port) + "/tiles/{z}/{x}/{y}.png";
    MapWorld world(values, std::make_unique<CurlHttpClient>(), nullptr, false, art.root);
    world.Start();
    TileOverlay& tiles = world.manager->tiles;
    tiles.setTileCacheSettings(true);
    world.Look({100, 50, -3});
    tiles.recalculateTiles();
    // Rival cities of the nearest band arrive, so that their models load while the map moves.
    world.store.zoomLevel = 0;
    for (int i = 0; i < 3; ++i) {
        CityPtr city = world.RivalCity("r" + std::to_string(i),
                                       MapWorld::Geo({100 + i * 0.3, 50, 0}), {"4GoldMine"});
        world.store.cacheFull.insert_or_assign(city->uniqueCityID, city);
    }
    world.manager->zoomBands.SpawnCacheData(true);

    double slowest = 0;
    auto step = [&] {
        const auto begin = Clock::now();
        world.engine->Step();
        slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - begin).count());
    };
    Input& input = world.engine->input();
    int moves = 0, followed = 0;
    for (int gesture = 0; gesture < 3; ++gesture) {
        // A drag to the right takes the camera west.
        ScreenPoint finger{500, 300};
        input.FingerDown(0, finger);
        step();
        for (int i = 0; i < 20; ++i) {
            finger.x += 6;
            input.FingerMove(0, finger);
            const Vec3 before = world.CameraAt();
            step();
            ++moves;
            followed += world.CameraAt().x < before.x ? 1 : 0;
        }
        input.FingerUp(0, finger);
        step();
        step();
        // Spreading two fingers takes it down.
        ScreenPoint a{600, 320}, b{680, 320};
        input.FingerDown(0, a);
        input.FingerDown(1, b);
        step();
        for (int i = 0; i < 15; ++i) {
            a.x -= 3;
            b.x += 3;
            input.FingerMove(0, a);
            input.FingerMove(1, b);
            const Vec3 before = world.CameraAt();
            step();
            ++moves;
            followed += world.CameraAt().z > before.z ? 1 : 0;
        }
        input.FingerUp(1, b);
        input.FingerUp(0, a);
        step();
        step();
    }
    // The slow answers and the held-back model were still on their way when the gestures ended.
    EXPECT_GT(tiles.tileLoadCount, 0);
    EXPECT_FALSE(art.released.load());
    EXPECT_GT(world.engine->assets().pendingCount(), 0);
    EXPECT_EQ(followed, moves);
    EXPECT_LT(slowest, 0.5) << "a frame took " << slowest << " s";
    // Let the loads under way end before the server and the art go; the tiles not yet begun
    // are dropped.
    tiles.CleanAllCacheTiles();
    for (int i = 0; i < 4000 && (tiles.tileLoadCount > 0 || !art.released.load() ||
                                 world.engine->assets().pendingCount() > 0);
         ++i) {
        world.engine->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(world.engine->assets().pendingCount(), 0);
}

}  // namespace
}  // namespace lumera::testing
