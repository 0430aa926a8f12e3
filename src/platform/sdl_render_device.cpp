#include "platform/sdl_render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "platform/display_opengl.h"
#include "platform/image_decoder.h"
#include "platform/text_renderer.h"

namespace lumera {

// Pictures queued since the last other drawing. On a renderer that is not software, each picture
// is four corners added here, and a run of pictures of one texture and blending goes out as one
// call: a window full of units then costs a few calls instead of one for each.
// One thread that rasterises pictures ahead of their first draw, in the order asked.
struct SdlRenderDevice::Ahead {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    std::thread worker;

    Ahead() {
        worker = std::thread([this] {
            for (;;) {
                std::function<void()> job;
                {
                    std::unique_lock lock(mutex);
                    wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                    if (stopping) {
                        return;  // the device is going: no one waits for what is left
                    }
                    job = std::move(jobs.front());
                    jobs.pop_front();
                }
                job();
            }
        });
    }
    ~Ahead() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        worker.join();
    }
    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }
};

// Pictures already scaled to the whole-pixel size they are drawn at, for the software renderer,
// whose filtered scaling costs several times what a plain blend does; and pictures turned, whose
// turning costs more than ten blends. A region of a texture is kept at a size (and an angle)
// once it is asked for a second time, so that a picture whose size changes every frame (a zoom)
// costs no more than it did. A battle's units turn their pieces through the same few angles, one
// per frame of a clip, so those are asked for again and again.
struct SdlRenderDevice::KeptKey {
    SDL_Texture* texture;
    int x, y, w, h;     // the region, in texels
    int width, height;  // the size drawn
    int flip;
    // Turned: SDL's degrees (clockwise) about the centre, in pixels from the drawn corner.
    double degrees = 0;
    float centreX = 0, centreY = 0;
    bool operator==(const KeptKey&) const = default;
};
struct KeptKeyHash {
    std::size_t operator()(const SdlRenderDevice::KeptKey& k) const {
        std::size_t h = std::hash<const void*>()(k.texture);
        for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, k.flip}) {
            h = h * 1000003u ^ static_cast<std::size_t>(v);
        }
        h = h * 1000003u ^ std::hash<double>()(k.degrees);
        h = h * 1000003u ^ std::hash<float>()(k.centreX);
        return h * 1000003u ^ std::hash<float>()(k.centreY);
    }
};
struct SdlRenderDevice::KeptPicture {
    KeptKey key;
    SDL_Texture* picture;
    std::size_t bytes;
    // The part of the picture that has any pixels (x, y within it, w x h), and where its corner
    // lies from the drawn corner.
    int left = 0, top = 0, w = 0, h = 0;
    int x = 0, y = 0;
};

struct SdlRenderDevice::Scaled {
    using Key = KeptKey;
    using KeyHash = KeptKeyHash;
    using Entry = KeptPicture;
    std::list<Entry> entries;  // the most recently drawn first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
    std::unordered_set<Key, KeyHash> asked;  // asked for once, not yet kept
    std::size_t bytes = 0;
    std::size_t limit = 24u << 20;

    ~Scaled() { Trim(0); }
    void Trim(std::size_t most) {
        while (bytes > most && !entries.empty()) {
            Entry& last = entries.back();
            bytes -= last.bytes;
            SDL_DestroyTexture(last.picture);
            index.erase(last.key);
            entries.pop_back();
        }
    }
    // Drops what was kept of a texture that changes or goes.
    void Forget(SDL_Texture* texture) {
        if (texture == nullptr || (entries.empty() && asked.empty())) {
            return;
        }
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->key.texture == texture) {
                bytes -= it->bytes;
                SDL_DestroyTexture(it->picture);
                index.erase(it->key);
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
        std::erase_if(asked, [texture](const Key& k) { return k.texture == texture; });
    }
};

struct SdlRenderDevice::Batch {
    SDL_Renderer* renderer = nullptr;
    bool enabled = false;  // false: each picture is drawn when asked (the software renderer)
    Scaled scaled;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void Flush() {
        if (vertices.empty()) {
            return;
        }
        // The corners carry the tint.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, blend);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
        texture = nullptr;
    }
};

namespace {

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// An SVG rasterised at one level of detail, with the smallest rectangle that holds every pixel
// that is not clear (right < left when there is none). Safe on any thread.
struct Raster {
    double level = 0;
    bool ok = false;
    RenderDevice::Image image;
    int left = 0, top = 0, right = -1, bottom = -1;
};

// A texture whose width and height are its picture's size. Its texels may cover only the part
// of the picture that has any pixels (`content`, in picture pixels), at fewer texels than picture
// pixels: an SVG is rasterised when first drawn, at the level of detail its drawn size needs,
// and trimmed of its clear edges, so that it costs memory and fill for what shows.
class SdlTexture final : public Texture {
  public:
    SdlTexture(int w, int h, std::weak_ptr<SdlRenderDevice::Batch> batch)
        : content{0, 0, double(w), double(h)}, w_(w), h_(h), batch_(std::move(batch)) {}
    ~SdlTexture() override { Set(nullptr); }
    int width() const override { return w_; }
    int height() const override { return h_; }
    SDL_Texture* get() const { return texture_; }
    void Set(SDL_Texture* texture) {
        // A texture that outlives its renderer was freed with it; one still queued is drawn
        // before it goes.
        if (auto batch = batch_.lock(); texture_ != nullptr && batch) {
            if (batch->texture == texture_) {
                batch->Flush();
            }
            batch->scaled.Forget(texture_);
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
    // The SVG being rasterised ahead on the device's worker, and at what level.
    std::shared_future<Raster> ahead;
    double aheadLevel = 0;

  private:
    SDL_Texture* texture_ = nullptr;
    int w_, h_;
    std::weak_ptr<SdlRenderDevice::Batch> batch_;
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

// Pictures are kept in the byte order of a window's surface (ARGB8888, as text is), whatever order
// they are handed in: SDL's software blitter blends that order in a loop of its own, faster than
// the general one any other order takes.
constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_ARGB8888;

// A static picture texture of w x h, blended and filtered; null with the error logged.
SDL_Texture* MakePictureTexture(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, kPictureFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture == nullptr) {
        log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Fills a picture texture of w x h from RGBA pixels, rows `pitch` pixels apart.
void UploadRgba(SDL_Texture* texture, const std::uint32_t* rgba, int pitch, int w, int h) {
    if (texture == nullptr || rgba == nullptr) {
        return;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, pitch * 4, kPictureFormat, pixels.data(),
                      w * 4);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
}

Raster RasteriseFile(const std::string& source, int width, int height, double level) {
    Raster r;
    r.level = level;
    const int w = static_cast<int>(std::ceil(width * level));
    const int h = static_cast<int>(std::ceil(height * level));
    RenderDevice::Image& image = r.image;
    if (!DecodeImageFile(source, w, h, image) || image.w <= 0 || image.h <= 0) {
        return r;
    }
    r.ok = true;
    r.left = image.w;
    r.top = image.h;
    for (int y = 0; y < image.h; ++y) {
        const std::uint32_t* row = image.rgba.data() + static_cast<std::size_t>(y) * image.w;
        for (int x = 0; x < image.w; ++x) {
            if (reinterpret_cast<const std::uint8_t*>(row + x)[3] != 0) {
                r.left = std::min(r.left, x);
                r.right = std::max(r.right, x);
                r.top = std::min(r.top, y);
                r.bottom = std::max(r.bottom, y);
            }
        }
    }
    return r;
}

// Rasterises a picture's SVG at the least level of detail that `scale` (drawn pixels per picture
// pixel) needs, unless it already has as much; takes the picture rasterised ahead when it was
// asked at that level.
void Rasterise(SDL_Renderer* renderer, SdlTexture& t, double scale) {
    const double level = DetailFor(scale);
    if (t.detail >= level) {
        return;
    }
    t.detail = level;
    Raster r;
    if (t.ahead.valid() && t.aheadLevel == level) {
        r = t.ahead.get();
    } else {
        r = RasteriseFile(t.source, t.width(), t.height(), level);
    }
    t.ahead = {};
    t.aheadLevel = 0;
    RenderDevice::Image& image = r.image;
    if (!r.ok) {
        t.detail = 1;  // not tried again
        t.Set(nullptr);
        return;
    }
    int left = r.left, top = r.top, right = r.right, bottom = r.bottom;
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
    SDL_Texture* texture = MakePictureTexture(renderer, cw, ch);
    if (texture == nullptr) {
        t.Set(nullptr);
        return;
    }
    const std::uint32_t* first = image.rgba.data() + static_cast<std::size_t>(top) * image.w + left;
    UploadRgba(texture, first, image.w, cw, ch);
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
      batch_(std::make_shared<Batch>()),
      ahead_(std::make_unique<Ahead>()),
      text_(std::make_unique<TextRenderer>(renderer)) {
    InitImageDecoders();
    batch_->renderer = renderer;
    SDL_RendererInfo info;
    batch_->enabled =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    window_ = target_ == nullptr ? SDL_RenderGetWindow(renderer_) : nullptr;
    keeps_ = target_ != nullptr || !batch_->enabled;
    if (SDL_RenderTargetSupported(renderer_) == SDL_FALSE) {
        batch_->scaled.limit = 0;
    }
}

namespace {

// Whether the window's OpenGL, made current by a renderer just created, rasterises on the
// processor.
bool SoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0)) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) {
        return false;
    }
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    if (name == nullptr) {
        return false;
    }
    std::string text(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "lavapipe"}) {
        if (text.find(soft) != std::string::npos) {
            return true;
        }
    }
    return false;
}

SDL_Renderer* MakeSoftwareWindowRenderer(SDL_Window* window) {
    // The window's surface is written to the display directly (shared memory on X11), not
    // through an OpenGL texture, so that presenting a region sends only its pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        // A display with no surface of its own: SDL's texture in between, then.
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

}  // namespace

SDL_Renderer* SdlRenderDevice::MakeWindowRenderer(SDL_Window* window) {
    const char* forced = SDL_getenv("LUMERA_RENDERER");
    const std::string want = forced != nullptr ? forced : "";
    const char* sdlDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (want == "software" ||
        (want.empty() && sdlDriver != nullptr && sdlDriver == std::string("software"))) {
        return MakeSoftwareWindowRenderer(window);
    }
    const bool chooses = want.empty() && (sdlDriver == nullptr || *sdlDriver == 0);
    // Where the display can only have OpenGL on the processor, no OpenGL is loaded to ask it.
    if (chooses && DisplayHasOnlyProcessorOpenGl(window)) {
        if (SDL_Renderer* renderer = MakeSoftwareWindowRenderer(window)) {
            log::Info("OpenGL draws on the processor here: drawing with the software renderer");
            return renderer;
        }
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer != nullptr && chooses && SoftwareOpenGl(renderer)) {
        log::Info("OpenGL draws on the processor here: drawing with the software renderer");
        SDL_DestroyRenderer(renderer);
        renderer = MakeSoftwareWindowRenderer(window);
        if (renderer == nullptr) {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        }
    }
    if (renderer == nullptr) {
        renderer = MakeSoftwareWindowRenderer(window);
    }
    return renderer;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window* window,
                                                            std::string& error) {
    SDL_Renderer* renderer = MakeWindowRenderer(window);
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
    ahead_.reset();
    batch_.reset();
    SDL_DestroyRenderer(renderer_);
    if (target_ != nullptr) {
        SDL_FreeSurface(target_);
    }
}

bool SdlRenderDevice::batching() const {
    return batch_->enabled;
}

void SdlRenderDevice::SetBatching(bool on) {
    batch_->Flush();
    batch_->enabled = on;
}

void SdlRenderDevice::SetScaledCacheLimit(std::size_t bytes) {
    batch_->scaled.limit = bytes;
    batch_->scaled.Trim(bytes);
    if (bytes == 0) {
        batch_->scaled.asked.clear();
    }
}

std::size_t SdlRenderDevice::scaledCacheLimit() const {
    return batch_->scaled.limit;
}

std::size_t SdlRenderDevice::scaledCacheBytes() const {
    return batch_->scaled.bytes;
}

std::size_t SdlRenderDevice::scaledCacheCount() const {
    return batch_->scaled.entries.size();
}

bool SdlRenderDevice::scaledCached(const Texture& texture, int w, int h) const {
    SDL_Texture* t = static_cast<const SdlTexture&>(texture).get();
    int tw = 0, th = 0;
    if (t == nullptr || SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) {
        return false;
    }
    return batch_->scaled.index.contains({t, 0, 0, tw, th, w, h, 0});
}

SdlRenderDevice::KeptPicture* SdlRenderDevice::Kept(const KeptKey& key, int left, int top, int w,
                                                    int h, const std::function<void()>& draw) {
    Scaled& cache = batch_->scaled;
    const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
    // A picture too large for a fair share of the room is scaled as it is drawn.
    if (cache.limit == 0 || bytes > cache.limit / 8) {
        return nullptr;
    }
    if (auto found = cache.index.find(key); found != cache.index.end()) {
        cache.entries.splice(cache.entries.begin(), cache.entries, found->second);
        return &*found->second;
    }
    if (cache.asked.size() > 4096) {
        cache.asked.clear();
    }
    if (cache.asked.insert(key).second) {
        return nullptr;  // the first time: drawn as a one-off would be
    }
    cache.asked.erase(key);
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, kPictureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (made == nullptr) {
        return nullptr;
    }
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, made) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    draw();
    SDL_SetRenderTarget(renderer_, before);
    ApplyClip();
    cache.entries.push_front({key, made, bytes, left, top, w, h});
    cache.index.emplace(key, cache.entries.begin());
    cache.bytes += bytes;
    cache.Trim(cache.limit);
    return &cache.entries.front();
}

SDL_Texture* SdlRenderDevice::ScaledCopy(SDL_Texture* texture, const SDL_Rect& source, int w, int h,
                                         int flip) {
    const KeptKey key{texture, source.x, source.y, source.w, source.h, w, h, flip};
    // Scaled as the renderer scales a picture it draws: filtered, then blended in unscaled.
    const KeptPicture* kept = Kept(key, 0, 0, w, h, [&] {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_Rect to{0, 0, w, h};
        if (flip != 0) {
            SDL_RenderCopyEx(renderer_, texture, &source, &to, 0, nullptr,
                             static_cast<SDL_RendererFlip>(flip));
        } else {
            SDL_RenderCopy(renderer_, texture, &source, &to);
        }
    });
    return kept != nullptr ? kept->picture : nullptr;
}

const SdlRenderDevice::KeptPicture* SdlRenderDevice::TurnedCopy(
    SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, double degrees,
    const SDL_FPoint& centre, int flip) {
    // The renderer turns a picture of whole pixels, its corner and size cut down to them.
    const int w = static_cast<int>(target.w), h = static_cast<int>(target.h);
    if (w <= 0 || h <= 0) {
        return nullptr;
    }
    // Whatever the angle, the turned picture lies within this reach of the centre.
    const double reach = std::hypot(std::max(std::abs(centre.x), std::abs(w - centre.x)),
                                    std::max(std::abs(centre.y), std::abs(h - centre.y))) +
                         2;
    const int left = static_cast<int>(std::floor(centre.x - reach));
    const int top = static_cast<int>(std::floor(centre.y - reach));
    const int kw = static_cast<int>(std::ceil(centre.x + reach)) - left;
    const int kh = static_cast<int>(std::ceil(centre.y + reach)) - top;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect region = source != nullptr ? *source : SDL_Rect{0, 0, tw, th};
    const KeptKey key{texture, region.x, region.y, region.w, region.h, w,
                      h,       flip,     degrees,  centre.x, centre.y};
    // Turned as the renderer turns it when drawing, onto clear pixels: without blending the
    // renderer copies the turned pixels, see-through ones too, and leaves the rest clear. Drawn
    // blended later, they come out as the renderer's own turned and blended picture does.
    // Only the part with any pixels is copied later: the rest of the room, clear, would cost
    // as much to blend as the picture.
    bool made = false;
    int x0 = kw, y0 = kh, x1 = -1, y1 = -1;
    KeptPicture* kept = Kept(key, left, top, kw, kh, [&] {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_FRect to{static_cast<float>(-left), static_cast<float>(-top), target.w, target.h};
        SDL_RenderCopyExF(renderer_, texture, source, &to, degrees, &centre,
                          static_cast<SDL_RendererFlip>(flip));
        made = true;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kw) * kh);
        if (SDL_RenderReadPixels(renderer_, nullptr, kPictureFormat, pixels.data(), kw * 4) != 0) {
            x0 = y0 = 0, x1 = kw - 1, y1 = kh - 1;  // all of it, then
            return;
        }
        for (int y = 0; y < kh; ++y) {
            for (int x = 0; x < kw; ++x) {
                if ((pixels[static_cast<std::size_t>(y) * kw + x] >> 24) != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
    });
    if (kept != nullptr && made) {
        kept->x = x1 < x0 ? 0 : x0;
        kept->y = y1 < y0 ? 0 : y0;
        kept->w = std::max(0, x1 - x0 + 1);
        kept->h = std::max(0, y1 - y0 + 1);
        kept->left = left + kept->x;
        kept->top = top + kept->y;
    }
    return kept;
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
    SDL_Texture* texture = MakePictureTexture(renderer_, w, h);
    if (texture == nullptr) {
        return nullptr;
    }
    if (rgba != nullptr) {
        UploadRgba(texture, rgba, w, w, h);
    }
    auto made = std::make_shared<SdlTexture>(w, h, batch_);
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
    auto made = std::make_shared<SdlTexture>(picture.w, picture.h, batch_);
    made->source = std::move(picture.source);
    return made;
}

void SdlRenderDevice::PrepareDraw(const Texture& texture, double w, double h) {
    auto& t = const_cast<SdlTexture&>(static_cast<const SdlTexture&>(texture));
    if (t.source.empty() || w <= 0 || h <= 0) {
        return;
    }
    const double level = DetailFor(std::max(w / t.width(), h / t.height()));
    if (t.detail >= level || t.aheadLevel == level) {
        return;
    }
    auto promise = std::make_shared<std::promise<Raster>>();
    t.ahead = promise->get_future().share();
    t.aheadLevel = level;
    ahead_->Post([promise, source = t.source, pw = t.width(), ph = t.height(), level] {
        promise->set_value(RasteriseFile(source, pw, ph, level));
    });
}

void SdlRenderDevice::UpdateTexture(Texture& texture, const std::uint32_t* rgba) {
    auto& t = static_cast<SdlTexture&>(texture);
    if (batch_->texture == t.get()) {
        batch_->Flush();
    }
    batch_->scaled.Forget(t.get());
    UploadRgba(t.get(), rgba, t.width(), t.width(), t.height());
    t.opaque = AllOpaque(rgba, t.width(), t.width(), t.height());
}

bool SdlRenderDevice::DecodeImage(const std::string& path, int w, int h, Image& out) {
    return DecodeImageFile(path, w, h, out);
}

bool SdlRenderDevice::DecodeImageBytes(const std::string& bytes, Image& out) {
    return DecodeImageMemory(bytes, out);
}

void SdlRenderDevice::Clear(Color color) {
    batch_->Flush();
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b),
                           Channel(color.a));
    if (!hasRegion_) {
        SDL_RenderClear(renderer_);
        return;
    }
    // A clear ignores the clip: within a region only the region is filled.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Rect r{regionX0_, regionY0_, regionX1_ - regionX0_, regionY1_ - regionY0_};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ApplyClip();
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
    const SDL_BlendMode blend = t.opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (batch_->enabled) {
        Queue(t.get(), blend, source, tw, th, part, tint, degrees,
              {dst.x + pivot.x * dst.w, dst.y + pivot.y * dst.h}, flipX, flipY);
        return;
    }

    SDL_FRect target = ToFRect(part);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (degrees == 0) {
        // The renderer draws at whole pixels, its size cut down as here. A picture drawn smaller
        // than its texels is copied from one kept at that size, with the tint applied as before.
        const int w = static_cast<int>(target.w), h = static_cast<int>(target.h);
        if (w > 0 && h > 0 && w <= source.w && h <= source.h && (w < source.w || h < source.h)) {
            if (SDL_Texture* scaled = ScaledCopy(t.get(), source, w, h, flip)) {
                SDL_SetTextureColorMod(scaled, Channel(tint.r), Channel(tint.g), Channel(tint.b));
                SDL_SetTextureAlphaMod(scaled, Channel(tint.a));
                SDL_SetTextureBlendMode(scaled, blend);
                const SDL_FRect at{target.x, target.y, static_cast<float>(w),
                                   static_cast<float>(h)};
                SDL_RenderCopyF(renderer_, scaled, nullptr, &at);
                return;
            }
        }
    }
    SDL_SetTextureColorMod(t.get(), Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(t.get(), Channel(tint.a));
    SDL_SetTextureBlendMode(t.get(), blend);
    if (degrees == 0 && flip == 0) {
        SDL_Rect from = source;
        if (!CutMagnified(target, from)) {
            return;
        }
        const bool all = from.x == 0 && from.y == 0 && from.w == tw && from.h == th;
        SDL_RenderCopyF(renderer_, t.get(), all ? nullptr : &from, &target);
        return;
    }
    // Turned about the pivot of the whole destination.
    SDL_FPoint center{static_cast<float>(dst.x + pivot.x * dst.w - part.x),
                      static_cast<float>(dst.y + pivot.y * dst.h - part.y)};
    // SDL turns clockwise on the screen; the engine's angles turn the other way.
    if (degrees != 0 && blend == SDL_BLENDMODE_BLEND) {
        if (const KeptPicture* turned =
                TurnedCopy(t.get(), whole ? nullptr : &source, target, -degrees, center, flip)) {
            SDL_SetTextureColorMod(turned->picture, Channel(tint.r), Channel(tint.g),
                                   Channel(tint.b));
            SDL_SetTextureAlphaMod(turned->picture, Channel(tint.a));
            SDL_SetTextureBlendMode(turned->picture, SDL_BLENDMODE_BLEND);
            const SDL_Rect part{turned->x, turned->y, turned->w, turned->h};
            const SDL_Rect at{static_cast<int>(target.x) + turned->left,
                              static_cast<int>(target.y) + turned->top, turned->w, turned->h};
            if (part.w > 0 && part.h > 0) {
                SDL_RenderCopy(renderer_, turned->picture, &part, &at);
            }
            return;
        }
        SDL_SetTextureColorMod(t.get(), Channel(tint.r), Channel(tint.g), Channel(tint.b));
        SDL_SetTextureAlphaMod(t.get(), Channel(tint.a));
        SDL_SetTextureBlendMode(t.get(), blend);
    }
    SDL_RenderCopyExF(renderer_, t.get(), whole ? nullptr : &source, &target, -degrees, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

bool SdlRenderDevice::CutMagnified(SDL_FRect& target, SDL_Rect& source) const {
    if (!clipped_ || !keeps_) {
        return true;  // only the software renderer, the one that keeps its picture, rounds so
    }
    // One axis: [d0, d0 + length) on the screen, as the renderer rounds it, showing texels
    // [s0, s0 + count). Cut to [c0, c1), the texels under what shows are kept whole.
    auto cut = [](float& d0, float& length, int& s0, int& count, int c0, int c1) {
        const int x0 = static_cast<int>(d0), x1 = x0 + static_cast<int>(length);
        if (count <= 0 || x1 - x0 <= 2 * count) {
            return true;  // the renderer's own rounding loses a pixel at most
        }
        const int v0 = std::max(x0, c0), v1 = std::min(x1, c1);
        if (v1 <= v0) {
            return false;
        }
        if (v0 == x0 && v1 == x1) {
            return true;
        }
        const double perTexel = double(x1 - x0) / count;
        const int t0 = static_cast<int>(std::floor((v0 - x0) / perTexel));
        const int t1 = std::max(t0 + 1, static_cast<int>(std::ceil((v1 - x0) / perTexel)));
        s0 += t0;
        count = std::min(count - t0, t1 - t0);
        d0 = static_cast<float>(v0);
        length = static_cast<float>(v1 - v0);
        return true;
    };
    return cut(target.x, target.w, source.x, source.w, drawX0_, drawX1_) &&
           cut(target.y, target.h, source.y, source.h, drawY0_, drawY1_);
}

void SdlRenderDevice::Queue(SDL_Texture* texture, int blend, const SDL_Rect& source, int tw, int th,
                            const Rect& target, Color tint, double degrees, Vec2 centre, bool flipX,
                            bool flipY) {
    Batch& b = *batch_;
    const auto mode = static_cast<SDL_BlendMode>(blend);
    if (b.texture != texture || b.blend != mode) {
        b.Flush();
        b.texture = texture;
        b.blend = mode;
    }
    float u0 = static_cast<float>(source.x) / tw, u1 = static_cast<float>(source.x + source.w) / tw;
    float v0 = static_cast<float>(source.y) / th, v1 = static_cast<float>(source.y + source.h) / th;
    if (flipX) {
        std::swap(u0, u1);
    }
    if (flipY) {
        std::swap(v0, v1);
    }
    const SDL_Color colour{Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
    const double x0 = target.x, y0 = target.y, x1 = target.x + target.w, y1 = target.y + target.h;
    const double corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // Turned as SDL turns a copy: clockwise on the screen by the opposite of the engine's angle.
    const double radians = -degrees * 3.14159265358979323846 / 180;
    const double c = degrees == 0 ? 1 : std::cos(radians), s = degrees == 0 ? 0 : std::sin(radians);
    const int first = static_cast<int>(b.vertices.size());
    for (int i = 0; i < 4; ++i) {
        const double dx = corners[i][0] - centre.x, dy = corners[i][1] - centre.y;
        SDL_Vertex v;
        v.position = {static_cast<float>(centre.x + c * dx - s * dy),
                      static_cast<float>(centre.y + s * dx + c * dy)};
        v.color = colour;
        v.tex_coord = {uv[i][0], uv[i][1]};
        b.vertices.push_back(v);
    }
    for (int i : {0, 1, 2, 2, 3, 0}) {
        b.indices.push_back(first + i);
    }
}

void SdlRenderDevice::FillRect(const Rect& rect, Color color) {
    batch_->Flush();
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b),
                           Channel(color.a));
    SDL_FRect r = ToFRect(rect);
    // An opaque colour is written, not blended: the same pixels, at a plain fill's cost.
    const bool opaque = Channel(color.a) == 255;
    if (!opaque) {
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The software renderer fills rows that start on a 16-byte boundary many times faster than
    // others: a fill on whole pixels is split so that most of each row starts on one.
    const bool whole = rect.x == std::floor(rect.x) && rect.y == std::floor(rect.y) &&
                       rect.w == std::floor(rect.w) && rect.h == std::floor(rect.h);
    const int x0 = static_cast<int>(rect.x), x1 = static_cast<int>(rect.x + rect.w);
    const int a0 = x0 + (16 - x0 % 16) % 16, a1 = x1 - x1 % 16;
    if (batch_->enabled || !whole || x0 < 0 || a1 - a0 < 16) {
        SDL_RenderFillRectF(renderer_, &r);
    } else {
        const int y = static_cast<int>(rect.y), h = static_cast<int>(rect.h);
        const SDL_Rect parts[3] = {{x0, y, a0 - x0, h}, {a0, y, a1 - a0, h}, {a1, y, x1 - a1, h}};
        for (const SDL_Rect& part : parts) {
            if (part.w > 0 && part.h > 0) {
                SDL_RenderFillRect(renderer_, &part);
            }
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::FillTriangles(const std::vector<Vec2>& points, Color color) {
    std::size_t n = points.size() - points.size() % 3;
    if (n == 0) {
        return;
    }
    batch_->Flush();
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
    batch_->Flush();
    hasClip_ = rect != nullptr;
    if (hasClip_) {
        // Whole pixels that the rectangle covers at least half of.
        clipX0_ = static_cast<int>(std::lround(rect->x));
        clipY0_ = static_cast<int>(std::lround(rect->y));
        clipX1_ = static_cast<int>(std::lround(rect->x + rect->w));
        clipY1_ = static_cast<int>(std::lround(rect->y + rect->h));
    }
    ApplyClip();
}

void SdlRenderDevice::ApplyClip() {
    clipped_ = hasClip_ || hasRegion_;
    if (!clipped_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = hasClip_ ? clipX0_ : regionX0_, y0 = hasClip_ ? clipY0_ : regionY0_;
    int x1 = hasClip_ ? clipX1_ : regionX1_, y1 = hasClip_ ? clipY1_ : regionY1_;
    if (hasClip_ && hasRegion_) {
        x0 = std::max(x0, regionX0_);
        y0 = std::max(y0, regionY0_);
        x1 = std::min(x1, regionX1_);
        y1 = std::min(y1, regionY1_);
    }
    drawX0_ = x0;
    drawY0_ = y0;
    drawX1_ = std::max(x0, x1);
    drawY1_ = std::max(y0, y1);
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (clip.w == 0 || clip.h == 0) {
        // SDL treats an empty clip as none; a one-pixel clip outside the output hides all.
        clip = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderDevice::SetRegion(const Rect* rect) {
    batch_->Flush();
    hasRegion_ = rect != nullptr && keeps_;
    if (hasRegion_) {
        // Every pixel the rectangle touches.
        regionX0_ = std::max(0, static_cast<int>(std::floor(rect->x)));
        regionY0_ = std::max(0, static_cast<int>(std::floor(rect->y)));
        regionX1_ = std::min(width(), static_cast<int>(std::ceil(rect->x + rect->w)));
        regionY1_ = std::min(height(), static_cast<int>(std::ceil(rect->y + rect->h)));
    }
    ApplyClip();
}

void SdlRenderDevice::PresentRegion(const Rect& rect) {
    batch_->Flush();
    if (!keeps_ || window_ == nullptr) {
        if (!keeps_) {
            SDL_RenderPresent(renderer_);
        }
        return;  // an offscreen picture has nothing to show
    }
    SDL_RenderFlush(renderer_);
    const int x0 = std::max(0, static_cast<int>(std::floor(rect.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(rect.y)));
    const int x1 = std::min(width(), static_cast<int>(std::ceil(rect.x + rect.w)));
    const int y1 = std::min(height(), static_cast<int>(std::ceil(rect.y + rect.h)));
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    if (SDL_UpdateWindowSurfaceRects(window_, &r, 1) != 0) {
        SDL_RenderPresent(renderer_);
    }
}

TextSize SdlRenderDevice::MeasureText(const std::string& utf8, const TextStyle& style) {
    return text_->Measure(utf8, style);
}

void SdlRenderDevice::DrawText(const std::string& utf8, const TextStyle& style, const Rect& box) {
    batch_->Flush();
    text_->Draw(utf8, style, box);
}

void SdlRenderDevice::Present() {
    batch_->Flush();
    SDL_RenderPresent(renderer_);
}

bool SdlRenderDevice::SavePng(const std::string& path) {
    batch_->Flush();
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
