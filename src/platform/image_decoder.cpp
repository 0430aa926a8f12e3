/*
 * Turns PNG, JPEG and SVG pictures, from files or from memory, into RGBA pixels, and works out an
 * SVG's size without drawing it. Both decoders load an SDL surface and pass it to TakePixels,
 * which converts it, shrinks it if asked and frees it. The measuring functions read only the svg
 * tag's text, through Attribute and PixelLength. Failures to decode are logged and returned as
 * false.
 */
#include "platform/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>

#include "engine/log.h"

namespace lumera {
namespace {

// The value of attribute `name` in a tag's text, or empty.
std::string Attribute(const std::string& tag, const std::string& name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        // The name must follow white space and lead to an equals sign, so in stroke-width="2"
        // width="64" a search for width passes over the first and returns 64. A value without
        // quotes counts as empty.
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) {
            ++p;
        }
        if (starts && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) {
                ++p;
            }
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const std::size_t end = tag.find(tag[p], p + 1);
                if (end != std::string::npos) {
                    return tag.substr(p + 1, end - p - 1);
                }
            }
            return {};
        }
        at = p;
    }
    return {};
}

// A length in pixels ("128", "128px"); zero for anything else.
float PixelLength(const std::string& text) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // Written as !(v > 0) so that NaN is turned down along with zero and negatives. "12 px" gives
    // 12, while "50%" gives 0, which makes MeasureSvgText fall back on the view box.
    if (end == text.c_str() || !(v > 0)) {
        return 0;
    }
    std::string unit(end);
    unit.erase(
        std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }),
        unit.end());
    return unit.empty() || unit == "px" ? v : 0;
}

// Copies a surface into RGBA bytes (R first in memory) and frees it. A picture larger than
// fitW x fitH (where given, 0 for no bound) is scaled down to fit, keeping its shape.
bool TakePixels(SDL_Surface* surface, RenderDevice::Image& out, int fitW = 0, int fitH = 0) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) {
        return false;
    }
    // Starting from 1 means a picture is never enlarged. A 4000x2000 picture fitted to 1000x1000
    // has ratios 0.25 and 0.5; the smaller wins and it becomes 1000x500.
    double scale = 1;
    if (fitW > 0) {
        scale = std::min(scale, static_cast<double>(fitW) / rgba->w);
    }
    if (fitH > 0) {
        scale = std::min(scale, static_cast<double>(fitH) / rgba->h);
    }
    if (scale < 1) {
        // A very thin picture could round to nothing: a height of 1 at scale 0.1 gives 0, so each
        // side is held to at least 1.
        const int w = std::max(1, static_cast<int>(std::lround(rgba->w * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(rgba->h * scale)));
        SDL_Surface* smaller = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (smaller != nullptr && SDL_SoftStretchLinear(rgba, nullptr, smaller, nullptr) == 0) {
            SDL_FreeSurface(rgba);
            rgba = smaller;
        } else {
            // If scaling fails the picture is still delivered, at its full size, so callers cannot
            // count on the result fitting.
            SDL_FreeSurface(smaller);
        }
    }
    out.w = rgba->w;
    out.h = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.w) * out.h);
    // Copied row by row because a surface's pitch may be wider than its pixels, while out.rgba is
    // packed with one element per pixel.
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
        // A missing decoder is only a warning; pictures that need it fail later, one by one, when
        // they are decoded.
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
    const bool svg = IsSvgPath(path);
    // Neither loader closes the file here, so the one SDL_RWclose below serves both. A w or h of 0
    // or less sets no bound on that side.
    SDL_Surface* surface =
        svg ? IMG_LoadSizedSVG_RW(file, std::max(0, w), std::max(0, h)) : IMG_Load_RW(file, 0);
    SDL_RWclose(file);
    // An SVG comes out at the size asked; a PNG or JPEG is fitted to it here.
    if (surface == nullptr || !TakePixels(surface, out, svg ? 0 : w, svg ? 0 : h)) {
        log::Warning("images: cannot decode " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

bool IsSvgPath(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

bool MeasureSvgText(const std::string& text, int w, int h, int& outW, int& outH) {
    const std::size_t open = text.find("<svg");
    // If there is no svg tag, close takes on npos as well, so a single test covers both a missing
    // tag and one that does not end within the text.
    const std::size_t close = open == std::string::npos ? open : text.find('>', open);
    if (close == std::string::npos) {
        return false;
    }
    const std::string tag = text.substr(open, close - open);
    float width = PixelLength(Attribute(tag, "width"));
    float height = PixelLength(Attribute(tag, "height"));
    if (width <= 0 || height <= 0) {
        // Without a size of its own a picture is as large as its view box.
        float x = 0, y = 0, vw = 0, vh = 0;
        const std::string box = Attribute(tag, "viewBox");
        if (std::sscanf(box.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &vw, &vh) != 4 ||
            !(vw > 0) || !(vh > 0)) {
            return false;
        }
        // Each side falls back by itself, so a width given in pixels is kept when only the height
        // is missing.
        width = width > 0 ? width : vw;
        height = height > 0 ? height : vh;
    }
    // As SDL_image sizes it: the largest scale that fits what was asked.
    float scale = 1;
    if (w > 0 && h > 0) {
        scale = std::min(static_cast<float>(w) / width, static_cast<float>(h) / height);
    } else if (w > 0) {
        scale = static_cast<float>(w) / width;
    } else if (h > 0) {
        scale = static_cast<float>(h) / height;
    }
    // Part of a pixel counts as a whole one: a 10x7 picture asked for at width 15 and no height
    // has scale 1.5 and measures 15x11.
    outW = static_cast<int>(std::ceil(width * scale));
    outH = static_cast<int>(std::ceil(height * scale));
    return outW > 0 && outH > 0;
}

bool MeasureSvgFile(const std::string& path, int w, int h, int& outW, int& outH) {
    std::ifstream in(path, std::ios::binary);
    // Only the first 4096 bytes are read, so the svg tag must end within them. A file that cannot
    // be opened leaves head empty, and the measurement returns false.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return MeasureSvgText(head, w, h, outW, outH);
}

bool DecodeImageMemory(const std::string& bytes, RenderDevice::Image& out) {
    // SDL reads straight from bytes without copying, so they must stay unchanged until loading is
    // done. The 1 passed to IMG_Load_RW makes it close mem. No fit is given, so the picture keeps
    // its full size.
    SDL_RWops* mem = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = mem != nullptr ? IMG_Load_RW(mem, 1) : nullptr;
    if (surface == nullptr || !TakePixels(surface, out)) {
        log::Warning(std::string("images: cannot decode downloaded picture: ") + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace lumera
