/*
 * Copies map tiles to an SDL renderer, holding their pixels as textures between frames. Draw
 * clears if asked, then passes its items one by one through TextureFor, which uploads an image the
 * first time its id is seen or when its version has changed. Textures stay in the map until the
 * drawer is destroyed, so the renderer, which it does not own, has to outlive it.
 */
#include "sdl_map_draw.h"

#include <stdexcept>

#include "world/map_style.h"

namespace lumera {

SdlMapDraw::~SdlMapDraw() {
    for (auto& [id, cached] : textures_)
        SDL_DestroyTexture(cached.texture);
}

SDL_Texture* SdlMapDraw::TextureFor(const MapDrawItem& item) {
    Cached& cached = textures_[item.id];
    // A new entry has version 0 and no texture, so the null test is needed for an item whose own
    // version is 0.
    if (cached.texture != nullptr && cached.version == item.version)
        return cached.texture;
    if (cached.texture != nullptr)
        SDL_DestroyTexture(cached.texture);
    const MapImage& image = *item.image;
    cached.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
    if (cached.texture == nullptr)
        throw std::runtime_error(SDL_GetError());
    // The pitch is in bytes with rows packed tightly: 256 pixels across make 1024.
    SDL_UpdateTexture(cached.texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_NONE);  // tiles are opaque
    // Set last, so an upload that threw is tried again next time.
    cached.version = item.version;
    return cached.texture;
}

void SdlMapDraw::Draw(const std::vector<MapDrawItem>& items, bool clear) {
    if (clear) {
        constexpr unsigned bg = map_style::kBackgroundRgb;
        SDL_SetRenderDrawColor(renderer_, (bg >> 16) & 0xff, (bg >> 8) & 0xff, bg & 0xff, 255);
        SDL_RenderClear(renderer_);
    }
    for (const MapDrawItem& item : items) {
        SDL_Texture* texture = TextureFor(item);
        const SDL_Rect src{item.source.x, item.source.y, item.source.w, item.source.h};
        const SDL_Rect dst{static_cast<int>(item.dest.x), static_cast<int>(item.dest.y),
                           static_cast<int>(item.dest.w), static_cast<int>(item.dest.h)};
        SDL_RenderCopy(renderer_, texture, &src, &dst);
    }
}

SoftwareScreen::SoftwareScreen(int width, int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        throw std::runtime_error(SDL_GetError());
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr)
        throw std::runtime_error(SDL_GetError());
}

SoftwareScreen::~SoftwareScreen() {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace lumera
