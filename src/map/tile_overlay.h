#pragma once
// The imagery overlay: web-map tiles laid over the map for the present view, downloaded at most
// five at a time in random order. Downloads and decoding never hold up a frame.

#include <functional>
#include <map>
#include <string>
#include <tuple>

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
    TarvoGameManager& gm_;
};

}  // namespace lumera
