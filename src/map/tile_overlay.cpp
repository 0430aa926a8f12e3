/*
 * Keeps a patchwork of web imagery in step with the camera. recalculateTiles turns the screen's
 * corners into a world rectangle; spawnTiles drops tiles that no longer fit it and creates those
 * that are lacking, each with a queued call. playActions starts one queued call a frame, and
 * LoadTileContent waits for a slot, downloads, decodes on another thread and sets the picture.
 * previousTiles, pendingCalls and activeCoroutines share one key, so dropping a tile has to clear
 * its key from each of them.
 */
#include "map/tile_overlay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/picture_size.h"
#include "engine/prefs.h"
#include "map/tarvo_game_manager.h"
#include "world/imagery_tiles.h"

namespace lumera {

int TileOverlay::GetCacheZoomLevel(float camPosZ) {
    return ImageryZoomForHeight(camPosZ);
}

void TileOverlay::SetInitialeTileStatus(const std::string& type) {
    // Only "WiFi" reads the saved choice, and with nothing saved the tiles are off. Another type
    // leaves showCacheTiles as it was.
    if (type == "WiFi") {
        showCacheTiles = gm_.engine().prefs().GetInt("TileCache", 0) == 1;
    }
    recalculateTiles();
}

void TileOverlay::recalculateTiles() {
    if (!showCacheTiles || selectedTileServer.empty()) {
        return;
    }
    // In battle with little memory the overlay is left as it stands: no tile is added or dropped.
    // systemMemory starts at 0, so until it is set it counts as low.
    if (gm_.battle.UserAttacking && systemMemory <= 1300) {
        return;
    }
    Camera* cam = gm_.camera.cam();
    if (cam == nullptr) {
        return;
    }
    // The camera sits at a negative z and the map at z 0, so -K.z is the distance to the map: a
    // camera at z -5 asks for the world points 5 away.
    const Vec3 K = cam->transform()->position();
    // Screen y runs down: the bottom-left corner is (0, height).
    const Vec3 bottomLeft = cam->ScreenToWorldPoint({0, cam->screenHeight()}, -K.z);
    const Vec3 topRight = cam->ScreenToWorldPoint({cam->screenWidth(), 0}, -K.z);
    spawnTiles({bottomLeft.x, topRight.x}, {bottomLeft.y, topRight.y});
}

void TileOverlay::DestroyTile(const Ref<SpriteRenderer>& tile) {
    if (tile) {
        // The picture is let go before the object, so the tile's hold on it ends here.
        tile->sprite.reset();
        gm_.scene().Destroy(tile->gameObject());
    }
}

void TileOverlay::spawnTiles(Vec2 fetchLimitsX, Vec2 fetchLimitsY) {
    const Vec3 K = gm_.camera.CamPos();
    const int Z = ImageryZoomForHeight(K.z);
    // The limits come as (least, greatest) for each axis and the rectangle wants both least values
    // first: x from -2 to 3 and y from -1 to 1 give {-2, -1, 3, 1}.
    const WorldRect view{fetchLimitsX.x, fetchLimitsY.x, fetchLimitsX.y, fetchLimitsY.y};
    // Stale tiles: another zoom, or out of view.
    for (auto it = previousTiles.begin(); it != previousTiles.end();) {
        const auto& [key, tile] = *it;
        // A change of zoom makes every tile stale, so tiles of two zooms never lie in the table
        // together.
        bool stale = lastZoomLevel != Z || !tile;
        if (!stale) {
            const Vec3 at = tile->transform()->position();
            // The sprite is 1 x 1, so the scale is the tile's size in the world, and its position
            // is the centre: centre 10 and width 4 reach from 8 to 12.
            const Vec3 size = tile->transform()->localScale;
            const WorldRect rect{at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2,
                                 at.y + size.y / 2};
            stale = !rect.Intersects(view);
        }
        if (!stale) {
            ++it;
            continue;
        }
        DestroyTile(tile);
        // Only a load still waiting for a slot is in this table and can be stopped. One that is
        // already downloading is left to finish, because it has to give its slot back; it finds
        // its tile gone and drops the picture.
        if (auto active = activeCoroutines.find(key); active != activeCoroutines.end()) {
            gm_.StopRoutine(active->second);
            activeCoroutines.erase(active);
        }
        pendingCalls.erase(key);
        // key refers into this entry, so the entry goes last, after the other two tables have been
        // cleared by it.
        it = previousTiles.erase(it);
    }
    for (const ImageryTile& t : ImageryTilesForView(view, WorldPoint::From(K), Z)) {
        spawnTile(t.centre.vec(), t.width, t.height, t.zoom, t.x, t.y);
    }
    // Set only after the pass above, which compares the old zoom with the new one.
    lastZoomLevel = Z;
    // One playActions at a time serves the whole queue; a running one also picks up the calls just
    // added.
    if (!playingActions) {
        gm_.StartRoutine(playActions(), "playActions");
    }
}

void TileOverlay::spawnTile(Vec3 spot, double factorX, double factorY, int zoomLevel, int x,
                            int y) {
    const TileKey key{x, y, zoomLevel};
    if (previousTiles.contains(key)) {
        return;
    }
    GameObject* object = nullptr;
    if (gm_.scene_data().mapTilePiece) {
        object = gm_.scene().Instantiate(gm_.scene_data().mapTilePiece);
    } else {
        object = gm_.scene().CreateObject("Tile");
        object->AddComponent<SpriteRenderer>();
    }
    object->name =
        "Tile " + std::to_string(zoomLevel) + "/" + std::to_string(x) + "/" + std::to_string(y);
    object->transform().localPosition = {spot.x, spot.y, 0};
    // The height is stretched by a thousandth, so a tile 100 high is drawn 100.1 high and slightly
    // overlaps the rows above and below.
    object->transform().localScale = {factorX, factorY * 1.001, 1};
    auto* renderer = object->GetComponent<SpriteRenderer>();
    renderer->size = {1, 1};
    renderer->sortingOrder = -500;  // over the map, under everything on it
    Ref<SpriteRenderer> tile(renderer);
    // Entered before anything is downloaded, so the next spawnTiles finds the key and does not
    // create the tile again.
    previousTiles[key] = tile;
    pendingCalls[key] = [this, tile, key, zoomLevel, x, y] {
        // The load's first step may take a slot at once and leave the table: it is in it only
        // while it waits.
        activeCoroutines[key] = {};
        RoutineHandle handle = gm_.StartRoutine(LoadTileContent(tile, zoomLevel, x, y));
        if (auto waiting = activeCoroutines.find(key); waiting != activeCoroutines.end()) {
            waiting->second = handle;
        }
    };
}

Routine TileOverlay::playActions() {
    playingActions = true;
    for (;;) {
        // Nothing waits between this test and the end of the routine, so a call queued later finds
        // the flag false and starts a new routine.
        if (pendingCalls.empty()) {
            playingActions = false;
            co_return;
        }
        auto it = pendingCalls.begin();
        // Relies on Range leaving out its upper bound: with three calls queued it may give 0, 1 or
        // 2, while 3 would land on the end of the map.
        std::advance(it, gm_.engine().random().Range(0, static_cast<int>(pendingCalls.size())));
        std::function<void()> action = std::move(it->second);
        // The call leaves the table before it runs, so nothing it does to the tables can touch
        // this iterator.
        pendingCalls.erase(it);
        action();
        co_await NextFrame();
    }
}

Routine TileOverlay::LoadTileContent(Ref<SpriteRenderer> tile, int zoomLevel, int x, int y) {
    const TileKey key{x, y, zoomLevel};
    // A tile that is gone also ends the wait, so its load finishes without taking a slot.
    auto slot = [this, tile] { return tileLoadCount < kMaxDownloads || !tile; };
    co_await Until(slot);
    activeCoroutines.erase(key);
    if (!tile) {
        co_return;
    }
    // Nothing waits between the slot test and this line, so two loads cannot take the same slot.
    // From here to the matching decrease there must be no early return, or the slot would stay
    // taken.
    ++tileLoadCount;
    ++downloadsStarted;
    // Worked out now, while the tile is known to exist; the worker thread then gets plain numbers
    // and touches no scene object.
    const auto [mostW, mostH] = LargestDrawnSize(tile->transform()->localScale, zoomLevel);
    const std::string address = ImageryTileAddress(selectedTileServer, x, y, zoomLevel);
    HttpRequestPtr request = gm_.engine().http().GetAtMost(address, kMaxTileBytes);
    auto arrived = [request] { return request->done; };
    co_await Until(arrived);
    // Only a body that may be a tile leaves the download; its header is read and the picture
    // decoded off the frame's path. A body that is not a picture of a tile's size is a failed
    // download.
    std::shared_ptr<RenderDevice::Image> image;
    std::string error;
    // A body of exactly 4 MB still passes; one byte more is refused and its memory given back at
    // once.
    if (request->succeeded() && request->text.size() > kMaxTileBytes) {
        error = "the tile " + address + " is refused: " + TooLargeError(kMaxTileBytes);
        request->text.clear();
        request->text.shrink_to_fit();
    } else if (request->succeeded()) {
        RenderDevice* device = &gm_.engine().render();
        auto decoded = std::make_shared<RenderDevice::Image>();
        auto body = std::make_shared<std::string>(std::move(request->text));
        // The future of std::async waits for its thread when it is destroyed. The routine
        // therefore keeps it and asks each time whether it is ready, so reading the result does
        // not hold up the frame. The shared pointers keep the body and the pixels alive for both
        // sides.
        auto work = std::make_shared<std::future<std::string>>(std::async(
            std::launch::async, [device, decoded, body, address, mostW, mostH]() -> std::string {
                int w = 0, h = 0;
                if (!ReadPictureSize(*body, w, h)) {
                    return "the tile " + address + " is not a picture";
                }
                // The declared size is checked before decoding, as decoding is what takes the
                // memory: 1024 a side passes, 1025 does not.
                if (w > kMaxTileSide || h > kMaxTileSide) {
                    return "the tile " + address + " is refused: it declares " + std::to_string(w) +
                           " x " + std::to_string(h) + " pixels, over " +
                           std::to_string(kMaxTileSide) + " a side";
                }
                // The decoded size is tested as well, since it need not agree with what the header
                // declared.
                if (!device->DecodeImageBytes(*body, *decoded) || decoded->w <= 0 ||
                    decoded->h <= 0 || decoded->w > kMaxTileSide || decoded->h > kMaxTileSide) {
                    return "the tile " + address + " is not a picture";
                }
                // The packed body is freed before shrinking, so the two are not both held while
                // the smaller picture is made.
                body->clear();
                body->shrink_to_fit();
                ShrinkImagery(*decoded, mostW, mostH);
                // An empty text means success; the routine tests for it before it takes the image.
                return {};
            }));
        auto ready = [work] {
            return work->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        };
        co_await Until(ready);
        error = work->get();
        if (error.empty()) {
            image = decoded;
        }
    } else {
        error = request->error.empty() ? "tile download failed: " + address : request->error;
    }
    // The tile may have gone during the download. Then neither the picture nor an error is of use,
    // and only the slot is given back.
    if (tile) {
        if (image) {
            auto sprite = std::make_shared<Sprite>();
            sprite->texture =
                gm_.engine().render().CreateTexture(image->w, image->h, image->rgba.data());
            sprite->key = address;
            tile->sprite = std::move(sprite);
            tile->color = gm_.values().matTileColor;
            gm_.engine().RequestRedraw();
        } else {
            log::Error(error);
        }
    }
    --tileLoadCount;
}

std::pair<int, int> TileOverlay::LargestDrawnSize(Vec3 worldSize, int zoomLevel) {
    Camera* cam = gm_.camera.cam();
    const double screenHeight = gm_.engine().render().height();
    if (cam == nullptr || screenHeight <= 0) {
        return {kMaxTileSide, kMaxTileSide};
    }
    // Real pixels per world unit on the map at the band's nearest height, which grow as the
    // camera comes down: the tile is shown largest there.
    const double nearest = -ImageryNearestHeight(zoomLevel, gm_.values().CamLimits.w);
    // Written as a negated test so that a NaN is caught too. The bound returned then asks for no
    // shrinking below the largest side accepted.
    if (!(nearest > 0)) {
        return {kMaxTileSide, kMaxTileSide};
    }
    // The view is twice its half height: 1000 pixels over a half height of 5 make 100 pixels per
    // unit. A side of 2.5 units then keeps 250 pixels, and one of 12 units is held to 1024.
    const double perUnit = screenHeight / (2 * cam->HalfViewHeightAt(nearest));
    const auto side = [perUnit](double units) {
        return static_cast<int>(std::clamp(std::ceil(units * perUnit), 1.0, double(kMaxTileSide)));
    };
    return {side(worldSize.x), side(worldSize.y)};
}

void TileOverlay::CleanAllCacheTiles() {
    for (auto& [key, tile] : previousTiles) {
        DestroyTile(tile);
    }
    // Stops the loads that wait for a slot. Those already downloading end by themselves and lower
    // tileLoadCount, which is why it is not reset here.
    for (auto& [key, routine] : activeCoroutines) {
        gm_.StopRoutine(routine);
    }
    previousTiles.clear();
    activeCoroutines.clear();
    pendingCalls.clear();
}

}  // namespace lumera
