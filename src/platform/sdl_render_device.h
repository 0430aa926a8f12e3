#pragma once
// Drawing with SDL_Renderer, in a window or offscreen on a software surface (the drive tool and
// screenshots). Texture pixels are RGBA bytes in memory order (R first), whatever the machine's
// byte order. Rotations are counter-clockwise on the screen, as the engine's transforms turn.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/render.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace lumera {

class TextRenderer;

class SdlRenderDevice final : public RenderDevice {
  public:
    // A renderer on the window; null with a message when none can be made.
    static std::unique_ptr<SdlRenderDevice> ForWindow(SDL_Window* window, std::string& error);
    // SDL's renderer for a window, as ForWindow chooses it (null with SDL's error when none can
    // be made). LUMERA_RENDERER=software or =gpu forces one; so does SDL_RENDER_DRIVER. Otherwise
    // a GPU renderer is taken unless its OpenGL rasterises on the processor (llvmpipe and the
    // like): SDL's software renderer, writing straight into the window's shared memory, then
    // draws a frame in a fraction of the time, and can show a changed region alone.
    static SDL_Renderer* MakeWindowRenderer(SDL_Window* window);
    // A software renderer drawing into memory, w x h real pixels, on a surface large enough for
    // `roomW` x `roomH` (at least w x h), within which Resize can change the output later.
    static std::unique_ptr<SdlRenderDevice> Offscreen(int w, int h, std::string& error,
                                                      int roomW = 0, int roomH = 0);
    // An offscreen output resized as a window is: the next frame lays out and draws at the new
    // size. False when the surface has no room for it, or on a window.
    bool Resize(int w, int h);
    // The name of SDL's renderer underneath ("opengl", "software", ...).
    std::string rendererName() const;
    ~SdlRenderDevice() override;

    // Where fonts are looked for first (the asset folder's fonts/), before the system's.
    void SetFontFolder(const std::string& folder);

    int width() const override;
    int height() const override;

    TexturePtr CreateTexture(int w, int h, const std::uint32_t* rgba) override;
    void UpdateTexture(Texture& texture, const std::uint32_t* rgba) override;
    bool DecodeImage(const std::string& path, int w, int h, Image& out) override;
    bool DecodeImageBytes(const std::string& bytes, Image& out) override;
    // SVGs are measured here and rasterised when drawn, at the detail their drawn size needs.
    bool ReadPicture(const std::string& path, int w, int h, Picture& out) override;
    TexturePtr CreatePictureTexture(Picture& picture) override;
    // Rasterises the SVG on a worker thread; the first draw at that level takes it.
    void PrepareDraw(const Texture& texture, double w, double h) override;

    void Clear(Color color) override;
    void DrawTexture(const Texture& texture, const Rect& src, const Rect& dst, Color tint,
                     double degrees = 0, Vec2 pivot = {0.5, 0.5}, bool flipX = false,
                     bool flipY = false) override;
    void FillRect(const Rect& rect, Color color) override;
    void FillTriangles(const std::vector<Vec2>& points, Color color) override;
    void SetClip(const Rect* rect) override;

    TextSize MeasureText(const std::string& utf8, const TextStyle& style) override;
    void DrawText(const std::string& utf8, const TextStyle& style, const Rect& box) override;

    void Present() override;
    bool keepsPicture() const override { return keeps_; }
    void SetRegion(const Rect* rect) override;
    void PresentRegion(const Rect& rect) override;
    bool SavePng(const std::string& path) override;

    SDL_Renderer* renderer() const { return renderer_; }
    // Whether runs of pictures of one texture go out as one call: on for a window's hardware
    // or OpenGL renderer, off on the software renderer, which draws each picture fastest alone.
    bool batching() const;
    void SetBatching(bool on);
    // On the software renderer, pictures drawn smaller than their texels are scaled once to the
    // whole-pixel size they are drawn at and kept, then copied unscaled: a battle's units cost a
    // blend each instead of a filtered scale. The kept pictures are held to `bytes` (0: none are
    // kept), the least recently drawn going first.
    void SetScaledCacheLimit(std::size_t bytes);
    std::size_t scaledCacheLimit() const;
    std::size_t scaledCacheBytes() const;
    std::size_t scaledCacheCount() const;
    // Whether the picture's whole texture, drawn w x h with no flip, is kept scaled.
    bool scaledCached(const Texture& texture, int w, int h) const;

    struct Batch;
    struct Ahead;
    struct Scaled;

  private:
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target);
    // Adds a picture's corners to the batch, sending what is queued first if it differs in
    // texture or blending. `source` is in texels of a tw x th texture, `target` in pixels, turned
    // by `degrees` about `centre`.
    void Queue(SDL_Texture* texture, int blend, const SDL_Rect& source, int tw, int th,
               const Rect& target, Color tint, double degrees, Vec2 centre, bool flipX, bool flipY);
    // The region `source` of `texture` scaled to w x h (flipped as asked), made when the same
    // one was asked before; null where it is not kept.
    SDL_Texture* ScaledCopy(SDL_Texture* texture, const SDL_Rect& source, int w, int h, int flip);

    SDL_Renderer* renderer_;
    SDL_Surface* target_;          // the offscreen surface, or null for a window
    int shownW_ = 0, shownH_ = 0;  // the offscreen output's size, within its surface
    SDL_Window* window_ = nullptr;
    // Whether the output keeps the last picture (an offscreen surface, or the software renderer
    // on the window's surface), so that a region can be redrawn alone.
    bool keeps_ = false;
    bool hasRegion_ = false;
    int regionX0_ = 0, regionY0_ = 0, regionX1_ = 0, regionY1_ = 0;
    // The clip the caller asked for, as whole pixels (none: the whole output).
    bool hasClip_ = false;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
    // What the clip and the region leave drawable together, as whole pixels.
    bool clipped_ = false;
    int drawX0_ = 0, drawY0_ = 0, drawX1_ = 0, drawY1_ = 0;
    void ApplyClip();
    // Cuts a copy magnified more than twice to the drawable part itself (SDL's software renderer
    // drops a magnified copy whose shown part covers less than half a texel of its source), the
    // whole texels under that part stretched over it. False when none of it shows.
    bool CutMagnified(SDL_FRect& target, SDL_Rect& source) const;
    // The pictures drawn since the last other drawing, sent as one call per run of one texture.
    // Watched by textures: once the renderer is gone they must not free themselves, and one
    // freed or changed while queued is drawn first.
    std::shared_ptr<Batch> batch_;
    std::unique_ptr<Ahead> ahead_;
    std::unique_ptr<TextRenderer> text_;
};

}  // namespace lumera
