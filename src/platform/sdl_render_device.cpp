#include "platform/sdl_render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/log.h"
#include "platform/image_decoder.h"
#include "platform/text_renderer.h"

namespace lumera {
namespace {

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A texture whose width and height are its picture's size. Its texels may cover only the part
// of the picture that has any pixels (`content`, in picture pixels), at fewer texels than picture
// pixels: an SVG is rasterised when first drawn, at the level of detail its drawn size needs,
// and trimmed of its clear edges, so that it costs memory and fill for what shows.
class SdlTexture final : public Texture {
  public:
    SdlTexture(int w, int h, std::weak_ptr<char> renderer)
        : content{0, 0, double(w), double(h)}, w_(w), h_(h), renderer_(std::move(renderer)) {}
    ~SdlTexture() override { Set(nullptr); }
    int width() const override { return w_; }
    int height() const override { return h_; }
    SDL_Texture* get() const { return texture_; }
    void Set(SDL_Texture* texture) {
        // A texture that outlives its renderer was freed with it.
        if (texture_ != nullptr && !renderer_.expired()) {
            SDL_DestroyTexture(texture_);
        }
        texture_ = texture;
    }

    Rect content;
    // Every texel fully opaque: drawn without blending, which is several times cheaper.
    bool opaque = false;
    // The SVG rasterised on demand, and the texels per picture pixel it was last rasterised at
    // (0: not yet).
    std::string source;
    double detail = 0;

  private:
    SDL_Texture* texture_ = nullptr;
    int w_, h_;
    std::weak_ptr<char> renderer_;
};

// Levels of detail, as texels per picture pixel: 1, 1/2, 1/4 ... down to this.
constexpr double kLeastDetail = 1.0 / 16;

// The least level that is at least `scale` (drawn pixels per picture pixel), at most 1.
double DetailFor(double scale) {
    double level = 1;
    while (level / 2 >= scale && level / 2 >= kLeastDetail) {
        level /= 2;
    }
    return level;
}

// Whether every pixel of a w x h block, rows `pitch` pixels apart, is fully opaque.
bool AllOpaque(const std::uint32_t* rgba, int pitch, int w, int h) {
    if (rgba == nullptr) {
        return false;
    }
    for (int y = 0; y < h; ++y) {
        const auto* bytes =
            reinterpret_cast<const std::uint8_t*>(rgba + static_cast<std::size_t>(y) * pitch);
        for (int x = 0; x < w; ++x) {
            if (bytes[x * 4 + 3] != 0xff) {
                return false;
            }
        }
    }
    return true;
}

SDL_FRect ToFRect(const Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
}

// Rasterises a picture's SVG at the least level of detail that `scale` (drawn pixels per picture
// pixel) needs, unless it already has as much.
void Rasterise(SDL_Renderer* renderer, SdlTexture& t, double scale) {
    const double level = DetailFor(scale);
    if (t.detail >= level) {
        return;
    }
    t.detail = level;
    RenderDevice::Image image;
    const int w = static_cast<int>(std::ceil(t.width() * level));
    const int h = static_cast<int>(std::ceil(t.height() * level));
    if (!DecodeImageFile(t.source, w, h, image) || image.w <= 0 || image.h <= 0) {
        t.detail = 1;  // not tried again
        t.Set(nullptr);
        return;
    }
    // The smallest rectangle that holds every pixel that is not clear.
    int left = image.w, top = image.h, right = -1, bottom = -1;
    for (int y = 0; y < image.h; ++y) {
        const std::uint32_t* row = image.rgba.data() + static_cast<std::size_t>(y) * image.w;
        for (int x = 0; x < image.w; ++x) {
            if (reinterpret_cast<const std::uint8_t*>(row + x)[3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < left) {
        t.Set(nullptr);  // nothing to draw
        t.content = {};
        return;
    }
    // A clear texel kept around the edge lets the edge blend out as the whole picture's would.
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(image.w - 1, right + 1);
    bottom = std::min(image.h - 1, bottom + 1);
    const int cw = right - left + 1, ch = bottom - top + 1;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, cw, ch);
    if (texture == nullptr) {
        log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        t.Set(nullptr);
        return;
    }
    const std::uint32_t* first = image.rgba.data() + static_cast<std::size_t>(top) * image.w + left;
    SDL_UpdateTexture(texture, nullptr, first, image.w * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    t.Set(texture);
    t.opaque = AllOpaque(first, image.w, cw, ch);
    const double sx = static_cast<double>(t.width()) / image.w;
    const double sy = static_cast<double>(t.height()) / image.h;
    t.content = {left * sx, top * sy, cw * sx, ch * sy};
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
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, nullptr));
}

std::string SdlRenderDevice::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Offscreen(int w, int h, std::string& error,
                                                            int roomW, int roomH) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, roomW), std::max(h, roomH),
                                                          32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        error = std::string("cannot make an offscreen renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto device = std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, surface));
    device->Resize(w, h);
    return device;
}

bool SdlRenderDevice::Resize(int w, int h) {
    if (target_ == nullptr || w <= 0 || h <= 0 || w > target_->w || h > target_->h) {
        return false;
    }
    shownW_ = w;
    shownH_ = h;
    const SDL_Rect shown{0, 0, w, h};
    SDL_RenderSetViewport(renderer_, &shown);
    return true;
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
    if (shownW_ > 0) {
        return shownW_;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderDevice::height() const {
    if (shownH_ > 0) {
        return shownH_;
    }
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
    auto made = std::make_shared<SdlTexture>(w, h, alive_);
    made->Set(texture);
    made->opaque = AllOpaque(rgba, w, w, h);
    made->detail = 1;
    return made;
}

bool SdlRenderDevice::ReadPicture(const std::string& path, int w, int h, Picture& out) {
    if (IsSvgPath(path) && MeasureSvgFile(path, w, h, out.w, out.h)) {
        out.rgba.clear();
        out.source = path;
        return true;
    }
    return DecodeImageFile(path, w, h, out);
}

TexturePtr SdlRenderDevice::CreatePictureTexture(Picture& picture) {
    if (picture.source.empty()) {
        return RenderDevice::CreatePictureTexture(picture);
    }
    if (picture.w <= 0 || picture.h <= 0) {
        return nullptr;
    }
    auto made = std::make_shared<SdlTexture>(picture.w, picture.h, alive_);
    made->source = std::move(picture.source);
    return made;
}

void SdlRenderDevice::UpdateTexture(Texture& texture, const std::uint32_t* rgba) {
    auto& t = static_cast<SdlTexture&>(texture);
    SDL_UpdateTexture(t.get(), nullptr, rgba, t.width() * 4);
    t.opaque = AllOpaque(rgba, t.width(), t.width(), t.height());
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
    auto& t = const_cast<SdlTexture&>(static_cast<const SdlTexture&>(texture));
    Rect s = src;
    if (s.w <= 0 || s.h <= 0) {
        s = {0, 0, double(t.width()), double(t.height())};
    }
    if (!t.source.empty() && dst.w > 0 && dst.h > 0) {
        Rasterise(renderer_, t, std::max(dst.w / s.w, dst.h / s.h));
    }
    if (t.get() == nullptr) {
        return;
    }
    // Only the part of the region that has texels is drawn, where it falls in dst.
    const Rect& c = t.content;
    const double cx0 = std::max(s.x, c.x), cx1 = std::min(s.x + s.w, c.x + c.w);
    const double cy0 = std::max(s.y, c.y), cy1 = std::min(s.y + s.h, c.y + c.h);
    if (cx1 <= cx0 || cy1 <= cy0) {
        return;
    }
    double fx0 = (cx0 - s.x) / s.w, fx1 = (cx1 - s.x) / s.w;
    double fy0 = (cy0 - s.y) / s.h, fy1 = (cy1 - s.y) / s.h;
    if (flipX) {
        std::tie(fx0, fx1) = std::pair(1 - fx1, 1 - fx0);
    }
    if (flipY) {
        std::tie(fy0, fy1) = std::pair(1 - fy1, 1 - fy0);
    }
    const Rect part{dst.x + fx0 * dst.w, dst.y + fy0 * dst.h, (fx1 - fx0) * dst.w,
                    (fy1 - fy0) * dst.h};
    int tw = 0, th = 0;
    SDL_QueryTexture(t.get(), nullptr, nullptr, &tw, &th);
    const double kx = tw / c.w, ky = th / c.h;
    SDL_Rect source{static_cast<int>(std::lround((cx0 - c.x) * kx)),
                    static_cast<int>(std::lround((cy0 - c.y) * ky)),
                    static_cast<int>(std::lround((cx1 - cx0) * kx)),
                    static_cast<int>(std::lround((cy1 - cy0) * ky))};
    const bool whole = source.x == 0 && source.y == 0 && source.w == tw && source.h == th;

    SDL_SetTextureColorMod(t.get(), Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(t.get(), Channel(tint.a));
    SDL_SetTextureBlendMode(t.get(),
                            t.opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect target = ToFRect(part);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (degrees == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, t.get(), whole ? nullptr : &source, &target);
        return;
    }
    // Turned about the pivot of the whole destination.
    SDL_FPoint center{static_cast<float>(dst.x + pivot.x * dst.w - part.x),
                      static_cast<float>(dst.y + pivot.y * dst.h - part.y)};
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
    const SDL_Rect all{0, 0, w, h};
    bool ok = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, shot->pixels,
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
