#include "platform/sdl_render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "platform/image_decoder.h"
#include "platform/text_renderer.h"

namespace lumera {
namespace {

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

class SdlTexture final : public Texture {
  public:
    SdlTexture(SDL_Texture* texture, int w, int h, std::weak_ptr<char> renderer)
        : texture_(texture), w_(w), h_(h), renderer_(std::move(renderer)) {}
    ~SdlTexture() override {
        // A texture that outlives its renderer was freed with it.
        if (!renderer_.expired()) {
            SDL_DestroyTexture(texture_);
        }
    }
    int width() const override { return w_; }
    int height() const override { return h_; }
    SDL_Texture* get() const { return texture_; }
    // Every pixel fully opaque: drawn without blending, which is several times cheaper.
    bool opaque = false;

  private:
    SDL_Texture* texture_;
    int w_, h_;
    std::weak_ptr<char> renderer_;
};

bool AllOpaque(const std::uint32_t* rgba, int w, int h) {
    if (rgba == nullptr) {
        return false;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(rgba);
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i * 4 + 3] != 0xff) {
            return false;
        }
    }
    return true;
}

SDL_FRect ToFRect(const Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer),
      target_(target),
      alive_(std::make_shared<char>(0)),
      text_(std::make_unique<TextRenderer>(renderer)) {
    InitImageDecoders();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window* window,
                                                            std::string& error) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        log::Info(std::string("drawing with SDL's ") + info.name + " renderer");
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, nullptr));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Offscreen(int w, int h, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        error = std::string("cannot make an offscreen renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, surface));
}

SdlRenderDevice::~SdlRenderDevice() {
    text_.reset();
    alive_.reset();
    SDL_DestroyRenderer(renderer_);
    if (target_ != nullptr) {
        SDL_FreeSurface(target_);
    }
}

void SdlRenderDevice::SetFontFolder(const std::string& folder) {
    text_->SetFontFolder(folder);
}

int SdlRenderDevice::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderDevice::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

TexturePtr SdlRenderDevice::CreateTexture(int w, int h, const std::uint32_t* rgba) {
    if (w <= 0 || h <= 0) {
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture == nullptr) {
        log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (rgba != nullptr) {
        SDL_UpdateTexture(texture, nullptr, rgba, w * 4);
    }
    auto made = std::make_shared<SdlTexture>(texture, w, h, alive_);
    made->opaque = AllOpaque(rgba, w, h);
    return made;
}

void SdlRenderDevice::UpdateTexture(Texture& texture, const std::uint32_t* rgba) {
    auto& t = static_cast<SdlTexture&>(texture);
    SDL_UpdateTexture(t.get(), nullptr, rgba, t.width() * 4);
    t.opaque = AllOpaque(rgba, t.width(), t.height());
}

bool SdlRenderDevice::DecodeImage(const std::string& path, int w, int h, Image& out) {
    return DecodeImageFile(path, w, h, out);
}

bool SdlRenderDevice::DecodeImageBytes(const std::string& bytes, Image& out) {
    return DecodeImageMemory(bytes, out);
}

void SdlRenderDevice::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b),
                           Channel(color.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::DrawTexture(const Texture& texture, const Rect& src, const Rect& dst,
                                  Color tint, double degrees, Vec2 pivot, bool flipX, bool flipY) {
    const auto& t = static_cast<const SdlTexture&>(texture);
    SDL_SetTextureColorMod(t.get(), Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(t.get(), Channel(tint.a));
    SDL_Rect source{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                    static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
    bool whole = src.w <= 0 || src.h <= 0;
    SDL_FRect target = ToFRect(dst);
    SDL_FPoint center{static_cast<float>(pivot.x * dst.w), static_cast<float>(pivot.y * dst.h)};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureBlendMode(t.get(),
                            t.opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (degrees == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, t.get(), whole ? nullptr : &source, &target);
        return;
    }
    // SDL turns clockwise on the screen; the engine's angles turn the other way.
    SDL_RenderCopyExF(renderer_, t.get(), whole ? nullptr : &source, &target, -degrees, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderDevice::FillRect(const Rect& rect, Color color) {
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b),
                           Channel(color.a));
    SDL_FRect r = ToFRect(rect);
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderDevice::FillTriangles(const std::vector<Vec2>& points, Color color) {
    std::size_t n = points.size() - points.size() % 3;
    if (n == 0) {
        return;
    }
    SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    std::vector<SDL_Vertex> vertices(n);
    for (std::size_t i = 0; i < n; ++i) {
        vertices[i].position = {static_cast<float>(points[i].x), static_cast<float>(points[i].y)};
        vertices[i].color = c;
        vertices[i].tex_coord = {0, 0};
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(n), nullptr, 0);
}

void SdlRenderDevice::SetClip(const Rect* rect) {
    if (rect == nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Whole pixels that the rectangle covers at least half of.
    int x0 = static_cast<int>(std::lround(rect->x)), y0 = static_cast<int>(std::lround(rect->y));
    int x1 = static_cast<int>(std::lround(rect->x + rect->w));
    int y1 = static_cast<int>(std::lround(rect->y + rect->h));
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (clip.w == 0 || clip.h == 0) {
        // SDL treats an empty clip as none; a one-pixel clip outside the output hides all.
        clip = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &clip);
}

TextSize SdlRenderDevice::MeasureText(const std::string& utf8, const TextStyle& style) {
    return text_->Measure(utf8, style);
}

void SdlRenderDevice::DrawText(const std::string& utf8, const TextStyle& style, const Rect& box) {
    text_->Draw(utf8, style, box);
}

void SdlRenderDevice::Present() {
    SDL_RenderPresent(renderer_);
}

bool SdlRenderDevice::SavePng(const std::string& path) {
    int w = width(), h = height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (shot == nullptr) {
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0;
    if (ok) {
        // The picture is opaque, whatever alpha the clears left behind.
        auto* px = static_cast<std::uint8_t*>(shot->pixels);
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                px[row * shot->pitch + col * 4 + 3] = 255;
            }
        }
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
    }
    if (!ok) {
        log::Error("cannot save the screenshot " + path + ": " + SDL_GetError());
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace lumera
