#pragma once
// The imagery overlay: web-map tiles laid over the map for the present view, downloaded at most
// five at a time in random order. Downloads and decoding never hold up a frame.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "engine/http.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite.h"

namespace lumera {

class TarvoGameManager;

class TileOverlay {
  public:
    using TileKey = std::tuple<int, int, int>;  // x, y, zoom
    static constexpr int kMaxDownloads = 5;
    // Imagery tiles are 256 or 512 pixels a side, tens of kilobytes as PNG or JPEG; even a 512
    // tile kept raw (RGBA, no compression) is 1 MB. A body over 4 MB is no tile and stops
    // downloading when it passes the bound.
    static constexpr std::size_t kMaxTileBytes = 4u << 20;
    // A picture declaring a side over this is refused from its header, before it is decoded: a
    // small file can declare 20000 x 20000 pixels, gigabytes once unpacked.
    static constexpr int kMaxTileSide = 1024;

    explicit TileOverlay(TarvoGameManager& manager) : gm_(manager) {}

    bool showCacheTiles = false;
    float systemMemory = 0;
    std::string selectedTileServer;  // the address template
    std::map<TileKey, Ref<SpriteRenderer>> previousTiles;
    std::map<TileKey, std::function<void()>> pendingCalls;
    std::map<TileKey, RoutineHandle> activeCoroutines;
    bool playingActions = false;
    int tileLoadCount = 0;
    int lastZoomLevel = 0;
    int downloadsStarted = 0;  // for tests and the drive: every download begun

    void SetInitialeTileStatus(const std::string& type);
    void recalculateTiles();
    void spawnTiles(Vec2 fetchLimitsX, Vec2 fetchLimitsY);
    void spawnTile(Vec3 spot, double factorX, double factorY, int zoomLevel, int x, int y);
    void CleanAllCacheTiles();
    void setTileCacheSettings(bool type) { showCacheTiles = type; }
    static int GetCacheZoomLevel(float camPosZ);

  private:
    Routine LoadTileContent(Ref<SpriteRenderer> tile, int zoomLevel, int x, int y);
    Routine playActions();
    void DestroyTile(const Ref<SpriteRenderer>& tile);
    // The most real pixels a tile of this world size and zoom is drawn across and down: its size
    // at the nearest camera height that still shows its zoom. No more of the picture is kept.
    std::pair<int, int> LargestDrawnSize(Vec3 worldSize, int zoomLevel);
    TarvoGameManager& gm_;
};

}  // namespace lumera
