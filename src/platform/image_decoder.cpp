#include "platform/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/log.h"

namespace lumera {
namespace {

bool EndsWithSvg(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// Copies a surface into RGBA bytes (R first in memory) and frees it.
bool TakePixels(SDL_Surface* surface, RenderDevice::Image& out) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) {
        return false;
    }
    out.w = rgba->w;
    out.h = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.w) * out.h);
    for (int row = 0; row < out.h; ++row) {
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(row) * out.w,
                    static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                    static_cast<std::size_t>(out.w) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

void InitImageDecoders() {
    static std::once_flag once;
    std::call_once(once, [] {
        int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
        if ((IMG_Init(wanted) & wanted) != wanted) {
            log::Warning(std::string("images: some decoders are missing: ") + IMG_GetError());
        }
    });
}

bool DecodeImageFile(const std::string& path, int w, int h, RenderDevice::Image& out) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        log::Warning("images: cannot open " + path);
        return false;
    }
    SDL_Surface* surface = EndsWithSvg(path)
                               ? IMG_LoadSizedSVG_RW(file, std::max(0, w), std::max(0, h))
                               : IMG_Load_RW(file, 0);
    SDL_RWclose(file);
    if (surface == nullptr || !TakePixels(surface, out)) {
        log::Warning("images: cannot decode " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

bool DecodeImageMemory(const std::string& bytes, RenderDevice::Image& out) {
    SDL_RWops* mem = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = mem != nullptr ? IMG_Load_RW(mem, 1) : nullptr;
    if (surface == nullptr || !TakePixels(surface, out)) {
        log::Warning(std::string("images: cannot decode downloaded picture: ") + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace lumera
