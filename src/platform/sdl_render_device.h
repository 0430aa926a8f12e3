#pragma once
// Drawing with SDL_Renderer, in a window or offscreen on a software surface (the drive tool and
// screenshots). Texture pixels are RGBA bytes in memory order (R first), whatever the machine's
// byte order. Rotations are counter-clockwise on the screen, as the engine's transforms turn.

#include <memory>
#include <string>

#include "engine/render.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace lumera {

class TextRenderer;

class SdlRenderDevice final : public RenderDevice {
  public:
    // A renderer on the window; null with a message when none can be made.
    static std::unique_ptr<SdlRenderDevice> ForWindow(SDL_Window* window, std::string& error);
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
    bool SavePng(const std::string& path) override;

    SDL_Renderer* renderer() const { return renderer_; }

  private:
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target);

    SDL_Renderer* renderer_;
    SDL_Surface* target_;          // the offscreen surface, or null for a window
    int shownW_ = 0, shownH_ = 0;  // the offscreen output's size, within its surface
    // Watched by textures: once the renderer is gone they must not free themselves.
    std::shared_ptr<char> alive_;
    std::unique_ptr<TextRenderer> text_;
};

}  // namespace lumera
