#include "world/map_view.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "world/world_data.h"

namespace lumera {

namespace {

constexpr int kPinnedLevels = 3;  // whole-world levels that are never evicted
constexpr int kCloudWidth = 1024;
constexpr std::uint64_t kCloudId = ~std::uint64_t{0};

std::atomic<std::uint32_t> nextVersion{1};

float CloudOpacity(double z) {
    const double t = std::clamp((-z - 1300.0) / 2600.0, 0.0, 1.0);
    return static_cast<float>(0.45 * t * t * (3 - 2 * t));
}

MapScreenRect ScreenRectOf(const MapViewport& vp, const WorldRect& r) {
    const double x0 = std::round(vp.ScreenX(r.left));
    const double x1 = std::round(vp.ScreenX(r.right));
    const double y0 = std::round(vp.ScreenY(r.top));
    const double y1 = std::round(vp.ScreenY(r.bottom));
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
            static_cast<float>(y1 - y0)};
}

}  // namespace

MapView::MapView(std::shared_ptr<const WorldData> world, MapViewOptions options)
    : world_(std::move(world)), options_(options), version_(nextVersion++) {
    // The coarsest level is painted at once, so that every view has something to show.
    for (int column = 0; column < 2; ++column) {
        const MapTileKey key{0, column, 0};
        tiles_[key.Id()].image = std::make_shared<const MapImage>(PaintMapTile(*world_, key));
    }
    for (int i = 0; i < std::max(1, options_.workers); ++i)
        workers_.emplace_back([this] { Work(); });
}

MapView::~MapView() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_)
        t.join();
}

int MapView::LevelFor(const MapViewport& vp) {
    const double texelsPerUnitAtZero = kMapTileSize / MapTileSide(0);
    const double level = std::log2(vp.PixelsPerUnit() / texelsPerUnitAtZero) + 0.7;
    return std::clamp(static_cast<int>(std::floor(level)), 0, kMapMaxLevel);
}

std::shared_ptr<const MapImage> MapView::Ready(MapTileKey key) {
    const auto it = tiles_.find(key.Id());
    if (it == tiles_.end())
        return nullptr;
    it->second.lastFrame = frame_;
    return it->second.image;
}

std::vector<MapDrawItem> MapView::Frame(const MapViewport& vp) {
    std::vector<MapDrawItem> items;
    const int level = LevelFor(vp);
    const double side = MapTileSide(level);
    const WorldRect seen = vp.Visible();
    const int columns = 2 << level;
    const int rows = 1 << level;
    const int c0 = std::max(0, static_cast<int>(std::floor((seen.left + kMapHalfWidth) / side)));
    const int c1 =
        std::min(columns - 1, static_cast<int>(std::floor((seen.right + kMapHalfWidth) / side)));
    const int r0 = std::max(0, static_cast<int>(std::floor((kMapHalfHeight - seen.top) / side)));
    const int r1 =
        std::min(rows - 1, static_cast<int>(std::floor((kMapHalfHeight - seen.bottom) / side)));

    std::vector<Request> wanted;
    std::unordered_set<std::uint64_t> asked;
    const auto ask = [&](MapTileKey key, double priority) {
        if (asked.insert(key.Id()).second)
            wanted.push_back({key, priority});
    };

    std::lock_guard lock(mutex_);
    ++frame_;
    for (int row = r0; row <= r1; ++row) {
        for (int column = c0; column <= c1; ++column) {
            const MapTileKey key{level, column, row};
            const WorldRect rect = MapTileRect(key);
            const MapScreenRect dest = ScreenRectOf(vp, rect);
            if (dest.w <= 0 || dest.h <= 0)
                continue;
            if (auto image = Ready(key)) {
                items.push_back({key.Id(),
                                 version_,
                                 std::move(image),
                                 {0, 0, kMapTileSize, kMapTileSize},
                                 dest,
                                 1});
                continue;
            }
            const double dx = (rect.left + rect.right) * 0.5 - vp.x;
            const double dy = (rect.bottom + rect.top) * 0.5 - vp.y;
            const double distance = std::hypot(dx, dy) / side;
            ask(key, level * 1000.0 + distance);
            // Meanwhile, the part of the nearest coarser tile that is ready.
            MapTileKey up = key;
            std::shared_ptr<const MapImage> image;
            while (up.level > 0 && !image) {
                up = up.Parent();
                image = Ready(up);
                // A tile two levels up is quick to paint and sharpens the wait.
                if (!image && up.level == level - 2)
                    ask(up, up.level * 1000.0 + distance / 4);
            }
            if (!image)
                continue;
            const int d = level - up.level;
            const int span = 1 << d;
            const int part = std::max(1, kMapTileSize >> d);
            const int sx = std::min(kMapTileSize - part, (column % span) * kMapTileSize / span);
            const int sy = std::min(kMapTileSize - part, (row % span) * kMapTileSize / span);
            items.push_back({up.Id(), version_, std::move(image), {sx, sy, part, part}, dest, 1});
        }
    }

    const float cloudOpacity = CloudOpacity(vp.z);
    if (cloudOpacity > 0.01f) {
        if (clouds_) {
            items.push_back({kCloudId,
                             version_,
                             clouds_,
                             {0, 0, clouds_->width, clouds_->height},
                             ScreenRectOf(vp, kMapRect),
                             cloudOpacity});
        } else {
            wantClouds_ = true;
        }
    }

    std::erase_if(wanted, [&](const Request& r) { return painting_.contains(r.key.Id()); });
    queue_ = std::move(wanted);
    Evict();
    wake_.notify_all();
    return items;
}

void MapView::Evict() {
    std::size_t evictable = 0;
    for (const auto& entry : tiles_)
        evictable += static_cast<int>(entry.first >> 56) >= kPinnedLevels;
    if (evictable <= options_.cachedTiles)
        return;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> byAge;  // last frame, id
    for (const auto& [id, e] : tiles_) {
        if (static_cast<int>(id >> 56) >= kPinnedLevels && e.lastFrame != frame_)
            byAge.emplace_back(e.lastFrame, id);
    }
    std::sort(byAge.begin(), byAge.end());
    const std::size_t excess = evictable - options_.cachedTiles;
    for (std::size_t i = 0; i < excess && i < byAge.size(); ++i)
        tiles_.erase(byAge[i].second);
}

bool MapView::Busy() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty() || !painting_.empty() || (wantClouds_ && !clouds_);
}

void MapView::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock,
               [&] { return queue_.empty() && painting_.empty() && (!wantClouds_ || clouds_); });
}

void MapView::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] {
            return stop_ || !queue_.empty() || (wantClouds_ && !clouds_ && !paintingClouds_);
        });
        if (stop_)
            return;
        if (wantClouds_ && !clouds_ && !paintingClouds_) {
            paintingClouds_ = true;
            lock.unlock();
            auto clouds =
                std::make_shared<const MapImage>(PaintClouds(kCloudWidth, kCloudWidth / 2));
            lock.lock();
            clouds_ = std::move(clouds);
            paintingClouds_ = false;
            idle_.notify_all();
            continue;
        }
        const auto best = std::min_element(
            queue_.begin(), queue_.end(),
            [](const Request& a, const Request& b) { return a.priority < b.priority; });
        const MapTileKey key = best->key;
        queue_.erase(best);
        if (tiles_.contains(key.Id()) || !painting_.insert(key.Id()).second)
            continue;
        lock.unlock();
        auto image = std::make_shared<const MapImage>(PaintMapTile(*world_, key));
        lock.lock();
        painting_.erase(key.Id());
        tiles_[key.Id()] = Entry{std::move(image), frame_};
        if (queue_.empty() && painting_.empty())
            idle_.notify_all();
    }
}

}  // namespace lumera
