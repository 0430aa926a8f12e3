// The imagery overlay against a loopback tile server: tiles where the view is, at most five
// downloads at once, and a body that is not a picture counted as a failed download.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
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
    TileServer() {
        std::ifstream file("/usr/share/iso-flags-png-320x240/fr.png", std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        png_ = bytes.str();
        server_.Get(R"(/tiles/(\d+)/(\d+)/(\d+)\.png)",
                    [this](const httplib::Request& req, httplib::Response& res) {
                        const int now = ++inFlight;
                        int seen = most.load();
                        while (now > seen && !most.compare_exchange_weak(seen, now)) {
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(40));
                        ++served;
                        // Odd columns answer with something that is not a picture.
                        if (std::stoi(req.matches[2]) % 2 == 1) {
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
    // Every tile is where the view's address scheme puts it.
    const int zoom = ImageryZoomForHeight(-1000);
    for (const auto& [key, tile] : tiles.previousTiles) {
        const auto [x, y, z] = key;
        EXPECT_EQ(z, zoom);
        const Vec3 at = tile->transform()->position();
        const double w = ImageryTileWidth(zoom);
        EXPECT_NEAR(at.x, -1000 + (x + 0.5) * w, 1e-6);
    }
    for (int i = 0; i < 3000 && (tiles.tileLoadCount > 0 || !tiles.pendingCalls.empty() ||
                                 !tiles.activeCoroutines.empty());
         ++i) {
        world.engine->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(tiles.tileLoadCount, 0)
        << expected << " tiles, " << tiles.pendingCalls.size() << " pending, "
        << tiles.activeCoroutines.size() << " waiting, " << world.engine->http().pending()
        << " requests";
    EXPECT_EQ(server.served.load(), static_cast<int>(expected));
    EXPECT_LE(server.most.load(), TileOverlay::kMaxDownloads);
    int pictures = 0, blanks = 0;
    for (const auto& [key, tile] : tiles.previousTiles) {
        const bool odd = std::get<0>(key) % 2 == 1;
        EXPECT_EQ(tile->sprite == nullptr, odd);
        (tile->sprite ? pictures : blanks) += 1;
    }
    EXPECT_GT(pictures, 0);
    EXPECT_GT(blanks, 0);
    EXPECT_TRUE(logs.Contains("is not a picture"));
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

}  // namespace
}  // namespace lumera::testing
