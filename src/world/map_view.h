#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "world/map_camera.h"
#include "world/map_tile.h"

namespace lumera {

class WorldData;

// Pixels on the screen, from its top left; edges fall on whole pixels so that tiles meet exactly.
struct MapScreenRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// The part of a picture to draw, in its pixels.
struct MapSourceRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// One picture to draw. A renderer may keep a texture per (id, version): the pixels under an id do
// not change while its version stays the same.
struct MapDrawItem {
    std::uint64_t id = 0;
    std::uint32_t version = 0;
    std::shared_ptr<const MapImage> image;
    MapSourceRect source;
    MapScreenRect dest;
    // Tiles are opaque, so a renderer may draw them without blending (much the cheaper on a
    // software renderer).
    float opacity = 1;
};

struct MapViewOptions {
    int workers = 2;  // threads that paint tiles
    // Bytes of painted pictures kept beyond the whole-world levels (a pyramid tile is 256 KB,
    // a tile at the screen's scale 1 MB), the least recently shown going first. What the last
    // frame showed or asked for as margin always stays, so the bound may be passed while a
    // view needs more. The default keeps a 1280 x 640 view, its margin and the coarser tiles
    // it falls back on, and the last view or two around it, so panning back finds them.
    std::size_t cacheBytes = 16u << 20;
};

// The drawn world map. Tiles are painted by worker threads, off the frame's path, and kept;
// until a tile is ready the view shows the matching part of the nearest coarser one.
//
// Two sets of tiles serve it. The pyramid has fixed levels, each half the last, and is drawn
// scaled while the height changes. Once the height holds still (panning, or no touch at all),
// tiles painted at exactly the screen's scale follow, and these are copied without scaling,
// which costs a software renderer about what copying the screen once does.
class MapView {
  public:
    explicit MapView(std::shared_ptr<const WorldData> world, MapViewOptions options = {});
    ~MapView();
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    // What to draw for this view: opaque tiles that together cover the part of the screen the
    // map is under (the rest is the background colour of map_style.h). Tiles the view lacks are
    // asked of the workers; requests of earlier frames that this one no longer needs are dropped.
    std::vector<MapDrawItem> Frame(const MapViewport& viewport);

    // The tile level whose texels best match the screen's pixels at this view.
    static int LevelFor(const MapViewport& viewport);
    // Whether the view's tiles cover every pixel of the screen: its view lies within the map,
    // whose coarsest tiles are always there.
    static bool Covers(const MapViewport& viewport);

    // Whether tiles asked for by the last frame are still being painted.
    bool Busy() const;
    // Whether the last frame showed every part of its view at the view's own detail (the tiles
    // of its level, or those at the screen's scale), with no coarser stand-in and no gap.
    bool DrawnInFull() const;
    // How many tiles have been painted so far: a renderer need draw again only when this changed
    // (read it before Frame(), so that a tile painted meanwhile is not missed).
    std::uint64_t Painted() const;
    // Blocks until every tile asked for is painted (for screenshots, tests and benchmarks).
    void WaitIdle();

    // Bytes of the pictures kept, the whole-world levels left out (what cacheBytes bounds).
    std::size_t cachedBytes() const;
    // Whether the picture of a drawn item's id is still kept.
    bool Holds(std::uint64_t id) const;

  private:
    struct Entry {
        std::shared_ptr<const MapImage> image;
        std::uint64_t lastFrame = 0;
    };
    struct Request {
        std::uint64_t id = 0;
        MapArea area;
        double priority = 0;  // smaller first
    };

    void Work();
    void Evict();
    std::shared_ptr<const MapImage> Ready(MapTileKey key);
    // Adds the tiles at the screen's own scale; false if some of them are not painted yet.
    // Those in view are asked before the pyramid's tiles of the view's level: they are what the
    // view will show, the pyramid's only a stand-in meanwhile.
    bool AddExact(const MapViewport& vp, int level, std::vector<MapDrawItem>& items,
                  std::vector<Request>& wanted);

    std::shared_ptr<const WorldData> world_;
    MapViewOptions options_;
    std::uint32_t version_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::unordered_map<std::uint64_t, Entry> tiles_;  // the pyramid
    // Tiles at one exact scale: that of the last views, while their height stays the same.
    std::unordered_map<std::uint64_t, Entry> exact_;
    double exactScale_ = 0;  // screen pixels per world unit of exact_
    double lastScale_ = 0;   // of the last frame
    MapViewport lastViewport_;
    bool movedAtScale_ = false;  // whether the view moved since its height last changed
    std::uint32_t exactSerial_ = 0;
    std::vector<Request> queue_;
    // Where the last frame's view lacks exact tiles, on the screen.
    std::vector<MapScreenRect> missing_;
    // The pyramid's entries this frame drew from, with the frame each was last shown in before.
    std::vector<std::pair<Entry*, std::uint64_t>> touched_;
    std::unordered_set<std::uint64_t> painting_;
    bool stop_ = false;
    bool drawnInFull_ = false;  // of the last frame
    std::uint64_t painted_ = 0;
    std::uint64_t frame_ = 0;
    std::vector<std::thread> workers_;
};

// Textures a renderer makes of a view's pictures, kept within a bound of bytes: the least
// recently drawn go first, and what the present frame drew always stays. A texture let go is
// made again from the view's picture when it is drawn again. Texture is a handle the renderer
// owns (a shared pointer), null when making it failed.
template <class Texture>
class MapTextureCache {
  public:
    explicit MapTextureCache(std::size_t boundBytes) : bound_(boundBytes) {}

    // Starts a frame.
    void BeginFrame() { ++frame_; }
    // The texture of an item for this frame, made with make() when there is none for its id
    // and version.
    template <class Make>
    const Texture& Get(const MapDrawItem& item, Make&& make) {
        Cached& cached = textures_[item.id];
        if (!cached.texture || cached.version != item.version) {
            bytes_ -= cached.bytes;
            cached.texture = make();
            cached.version = item.version;
            cached.bytes = cached.texture ? item.image->rgba.size() : 0;
            bytes_ += cached.bytes;
        }
        cached.lastFrame = frame_;
        return cached.texture;
    }
    // Lets textures go, least recently drawn first, until the bound holds or only this frame's
    // are left.
    void Evict() {
        if (bytes_ <= bound_)
            return;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> byAge;  // last frame, id
        for (const auto& [id, t] : textures_) {
            if (t.lastFrame != frame_)
                byAge.emplace_back(t.lastFrame, id);
        }
        std::sort(byAge.begin(), byAge.end());
        for (const auto& [age, id] : byAge) {
            if (bytes_ <= bound_)
                break;
            const auto it = textures_.find(id);
            bytes_ -= it->second.bytes;
            textures_.erase(it);
        }
    }
    std::size_t bytes() const { return bytes_; }
    bool Holds(std::uint64_t id) const { return textures_.contains(id); }

  private:
    struct Cached {
        Texture texture{};
        std::uint32_t version = 0;
        std::uint64_t lastFrame = 0;
        std::size_t bytes = 0;
    };
    std::size_t bound_;
    std::unordered_map<std::uint64_t, Cached> textures_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace lumera
