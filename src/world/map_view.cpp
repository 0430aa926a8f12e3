#include "world/map_view.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>

#include "world/world_data.h"

namespace lumera {

namespace {

constexpr int kPinnedLevels = 3;  // whole-world levels that are never evicted
constexpr int kExactBits = 17;    // per column and row index of an exact tile
constexpr std::uint64_t kExactFlag = std::uint64_t{1} << 63;

std::uint64_t ExactId(std::uint32_t serial, std::int64_t column, std::int64_t row) {
    return kExactFlag | (std::uint64_t(serial & 0x1fff) << (2 * kExactBits)) |
           (std::uint64_t(column) << kExactBits) | std::uint64_t(row);
}

std::atomic<std::uint32_t> nextVersion{1};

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
    // The coarsest level is painted at once, its two tiles side by side, so that every view has
    // something to show.
    const auto paint = [this](int column) {
        return std::make_shared<const MapImage>(PaintMapTile(*world_, MapTileKey{0, column, 0}));
    };
    std::future<std::shared_ptr<const MapImage>> east = std::async(std::launch::async, paint, 1);
    tiles_[MapTileKey{0, 0, 0}.Id()].image = paint(0);
    tiles_[MapTileKey{0, 1, 0}.Id()].image = east.get();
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

bool MapView::Covers(const MapViewport& vp) {
    const WorldRect seen = vp.Visible();
    return seen.left >= -kMapHalfWidth && seen.right <= kMapHalfWidth &&
           seen.bottom >= -kMapHalfHeight && seen.top <= kMapHalfHeight;
}

std::shared_ptr<const MapImage> MapView::Ready(MapTileKey key) {
    const auto it = tiles_.find(key.Id());
    if (it == tiles_.end())
        return nullptr;
    touched_.emplace_back(&it->second, it->second.lastFrame);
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
        if (asked.insert(key.Id()).second) {
            const WorldRect r = MapTileRect(key);
            wanted.push_back(
                {key.Id(), {r.left, r.top, MapTileSide(key.level) / kMapTileSize}, priority});
        }
    };

    std::lock_guard lock(mutex_);
    ++frame_;
    touched_.clear();
    bool full = true;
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
                                 dest});
                continue;
            }
            full = false;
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
            items.push_back({up.Id(), version_, std::move(image), {sx, sy, part, part}, dest});
        }
    }

    // At a height held since the last frame, the exact tiles: over the pyramid's while some are
    // missing, alone once all are there.
    const double scale = vp.PixelsPerUnit();
    if (scale != lastScale_) {
        movedAtScale_ = false;
    } else if (vp.x != lastViewport_.x || vp.y != lastViewport_.y ||
               vp.widthPx != lastViewport_.widthPx || vp.heightPx != lastViewport_.heightPx) {
        movedAtScale_ = true;
    }
    if (scale == lastScale_) {
        std::vector<MapDrawItem> exact;
        if (AddExact(vp, level, exact, wanted)) {
            // The pyramid's tiles are then not shown. Once the view has moved at this height
            // they are not needed either: they keep the age they had, so that a pan lets them
            // go before the exact tiles it may come back to, and those missing are not painted.
            // A view that has stood still since its height came keeps and paints them, for
            // its next change of height.
            if (movedAtScale_) {
                for (auto t = touched_.rbegin(); t != touched_.rend(); ++t)
                    t->first->lastFrame = t->second;
                std::erase_if(wanted, [](const Request& r) { return (r.id & kExactFlag) == 0; });
            }
            items = std::move(exact);
            full = true;
        } else {
            // The pyramid's tiles show only where exact ones are missing: those wholly under
            // exact tiles are left out rather than drawn and then covered.
            std::erase_if(items, [&](const MapDrawItem& item) {
                return std::none_of(missing_.begin(), missing_.end(), [&](const MapScreenRect& m) {
                    return item.dest.x < m.x + m.w && m.x < item.dest.x + item.dest.w &&
                           item.dest.y < m.y + m.h && m.y < item.dest.y + item.dest.h;
                });
            });
            items.insert(items.end(), exact.begin(), exact.end());
        }
    }
    lastScale_ = scale;
    lastViewport_ = vp;
    drawnInFull_ = full;

    std::erase_if(wanted, [&](const Request& r) { return painting_.contains(r.id); });
    queue_ = std::move(wanted);
    Evict();
    wake_.notify_all();
    return items;
}

bool MapView::AddExact(const MapViewport& vp, int level, std::vector<MapDrawItem>& items,
                       std::vector<Request>& wanted) {
    const double scale = vp.PixelsPerUnit();
    const double side = kMapExactTileSize / scale;  // world units of one exact tile
    const double columns = 2 * kMapHalfWidth / side;
    missing_.clear();
    if (columns >= double(1 << kExactBits)) {
        missing_.push_back({0, 0, float(vp.widthPx), float(vp.heightPx)});
        return false;
    }
    if (scale != exactScale_) {
        exact_.clear();
        exactScale_ = scale;
        ++exactSerial_;
    }
    // The grid starts at the map's top left corner; its lines fall on whole screen pixels
    // counted from that corner, so neighbours meet exactly.
    const double originX = std::round(vp.ScreenX(-kMapHalfWidth));
    const double originY = std::round(vp.ScreenY(kMapHalfHeight));
    const WorldRect seen = vp.Visible();
    const auto c0 = static_cast<std::int64_t>(std::floor((seen.left + kMapHalfWidth) / side));
    const auto c1 = static_cast<std::int64_t>(std::floor((seen.right + kMapHalfWidth) / side));
    const auto r0 = static_cast<std::int64_t>(std::floor((kMapHalfHeight - seen.top) / side));
    const auto r1 = static_cast<std::int64_t>(std::floor((kMapHalfHeight - seen.bottom) / side));
    const std::int64_t lastColumn = static_cast<std::int64_t>(std::ceil(columns)) - 1;
    const std::int64_t lastRow = static_cast<std::int64_t>(std::ceil(columns / 2)) - 1;
    bool complete = true;
    // One tile of margin is asked for too, so that a pan finds its next tiles painted.
    for (std::int64_t row = r0 - 1; row <= r1 + 1; ++row) {
        for (std::int64_t column = c0 - 1; column <= c1 + 1; ++column) {
            if (row < 0 || column < 0 || row > lastRow || column > lastColumn)
                continue;
            const bool visible = row >= r0 && row <= r1 && column >= c0 && column <= c1;
            const std::uint64_t id = ExactId(exactSerial_, column, row);
            const auto it = exact_.find(id);
            if (it == exact_.end()) {
                const double dx = (-kMapHalfWidth + (column + 0.5) * side) - vp.x;
                const double dy = (kMapHalfHeight - (row + 0.5) * side) - vp.y;
                // In view: after the stand-ins two levels up, before the view's own level.
                // The margin: after everything else.
                const double priority =
                    (visible ? (level - 1) * 1000.0 : 1e5) + std::hypot(dx, dy) / side;
                wanted.push_back({id,
                                  {-kMapHalfWidth + column * side, kMapHalfHeight - row * side,
                                   side / kMapExactTileSize, kMapExactTileSize},
                                  priority});
                complete = complete && !visible;
                if (visible) {
                    missing_.push_back({float(originX + column * kMapExactTileSize),
                                        float(originY + row * kMapExactTileSize),
                                        float(kMapExactTileSize), float(kMapExactTileSize)});
                }
                continue;
            }
            it->second.lastFrame = frame_;
            if (!visible)
                continue;
            // Clipped to the screen here, and split so that most of each row is a whole
            // number of 16 pixels: software blitters copy such rows several times faster.
            const double left = originX + column * kMapExactTileSize;
            const double top = originY + row * kMapExactTileSize;
            const int x0 = static_cast<int>(std::max(left, 0.0));
            const int x1 = static_cast<int>(std::min(left + kMapExactTileSize, double(vp.widthPx)));
            const int y0 = static_cast<int>(std::max(top, 0.0));
            const int y1 = static_cast<int>(std::min(top + kMapExactTileSize, double(vp.heightPx)));
            if (x1 <= x0 || y1 <= y0)
                continue;
            const int sx = x0 - static_cast<int>(left);
            const int sy = y0 - static_cast<int>(top);
            const int width = x1 - x0;
            const int bulk = width & ~15;
            const auto add = [&](int from, int w) {
                items.push_back({id,
                                 version_,
                                 it->second.image,
                                 {sx + from, sy, w, y1 - y0},
                                 {float(x0 + from), float(y0), float(w), float(y1 - y0)}});
            };
            if (bulk > 0)
                add(0, bulk);
            if (width > bulk)
                add(bulk, width - bulk);
        }
    }
    return complete;
}

namespace {

std::size_t BytesOf(const MapImage& image) {
    return image.rgba.size();
}

}  // namespace

void MapView::Evict() {
    std::size_t bytes = 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> byAge;  // last frame, id
    for (const auto& [id, e] : tiles_) {
        if (static_cast<int>(id >> 56) < kPinnedLevels)
            continue;
        bytes += BytesOf(*e.image);
        if (e.lastFrame != frame_)
            byAge.emplace_back(e.lastFrame, id);
    }
    for (const auto& [id, e] : exact_) {
        bytes += BytesOf(*e.image);
        if (e.lastFrame != frame_)
            byAge.emplace_back(e.lastFrame, id);
    }
    if (bytes <= options_.cacheBytes)
        return;
    // Least recently shown first; of one age, the pyramid's before the exact tiles, which cost
    // the more to paint again.
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [age, id] : byAge) {
        if (bytes <= options_.cacheBytes)
            break;
        auto& from = (id & kExactFlag) != 0 ? exact_ : tiles_;
        const auto it = from.find(id);
        bytes -= BytesOf(*it->second.image);
        from.erase(it);
    }
}

std::size_t MapView::cachedBytes() const {
    std::lock_guard lock(mutex_);
    std::size_t bytes = 0;
    for (const auto& [id, e] : tiles_) {
        if (static_cast<int>(id >> 56) >= kPinnedLevels)
            bytes += BytesOf(*e.image);
    }
    for (const auto& [id, e] : exact_)
        bytes += BytesOf(*e.image);
    return bytes;
}

bool MapView::Holds(std::uint64_t id) const {
    std::lock_guard lock(mutex_);
    return (id & kExactFlag) != 0 ? exact_.contains(id) : tiles_.contains(id);
}

bool MapView::DrawnInFull() const {
    std::lock_guard lock(mutex_);
    return drawnInFull_;
}

std::uint64_t MapView::Painted() const {
    std::lock_guard lock(mutex_);
    return painted_;
}

bool MapView::Busy() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty() || !painting_.empty();
}

void MapView::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return queue_.empty() && painting_.empty(); });
}

void MapView::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_)
            return;
        const auto best = std::min_element(
            queue_.begin(), queue_.end(),
            [](const Request& a, const Request& b) { return a.priority < b.priority; });
        const Request job = *best;
        queue_.erase(best);
        const bool exact = (job.id & kExactFlag) != 0;
        if ((exact ? exact_.contains(job.id) : tiles_.contains(job.id)) ||
            !painting_.insert(job.id).second)
            continue;
        const std::uint32_t serial = exactSerial_;
        lock.unlock();
        auto image = std::make_shared<const MapImage>(PaintMapArea(*world_, job.area));
        lock.lock();
        painting_.erase(job.id);
        ++painted_;
        if (!exact) {
            tiles_[job.id] = Entry{std::move(image), frame_};
        } else if (serial == exactSerial_) {
            exact_[job.id] = Entry{std::move(image), frame_};  // unless the scale changed meanwhile
        }
        if (queue_.empty() && painting_.empty()) {
            idle_.notify_all();
            // Painting leaves its working buffers free in this thread's heap, and evicted
            // pictures theirs in others: once all is painted, the free pages go back to the
            // system, so that the memory in use is what the caches hold.
            lock.unlock();
            malloc_trim(0);
            lock.lock();
        }
    }
}

}  // namespace lumera
