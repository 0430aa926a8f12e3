#pragma once

// Draws the map's tiles with an SDL renderer, keeping a texture per tile.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "world/map_view.h"

namespace lumera {

class SdlMapDraw {
  public:
    explicit SdlMapDraw(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlMapDraw();
    SdlMapDraw(const SdlMapDraw&) = delete;
    SdlMapDraw& operator=(const SdlMapDraw&) = delete;

    // Uploads what is new, then draws the items in order, over the map's background colour
    // unless told not to clear.
    void Draw(const std::vector<MapDrawItem>& items, bool clear = true);
    std::size_t Textures() const { return textures_.size(); }

  private:
    SDL_Texture* TextureFor(const MapDrawItem& item);

    struct Cached {
        std::uint32_t version = 0;
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Cached> textures_;
};

// An offscreen software renderer of the given size.
struct SoftwareScreen {
    SoftwareScreen(int width, int height);
    ~SoftwareScreen();
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace lumera
