#pragma once
// Drawing. The platform supplies a RenderDevice (SDL_Renderer in a window, or offscreen for the
// drive tool and tests); the engine and the interface toolkit draw through it in real pixels.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace lumera {

// A picture in the device's memory. Created by the device; freed when the last holder lets go.
class Texture {
  public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};
using TexturePtr = std::shared_ptr<Texture>;

// A region of a texture with its pivot, as sprite renderers and interface images show it.
struct Sprite {
    TexturePtr texture;
    Rect region;                 // in texture pixels; empty means the whole texture
    Vec2 pivot{0.5, 0.5};        // fraction of the region, from the top left
    double pixelsPerUnit = 100;  // texture pixels per world unit, for sprite renderers
    // Nine-slice borders in texture pixels (left, top, right, bottom); zero means no slicing.
    Vec4 border{0, 0, 0, 0};
    std::string key;  // where it came from, for logs and tests
};
using SpritePtr = std::shared_ptr<const Sprite>;

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string font = "regular";  // "regular" or "bold"
    double size = 18;              // pixels
    Color color;
    TextAlign align = TextAlign::Left;
    double wrapWidth = 0;  // pixels; 0 draws one line
    bool outline = false;  // a thin dark outline, for text over the map
};

struct TextSize {
    double w = 0, h = 0;
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // The output in real pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Pixels are RGBA, 8 bits each, row by row from the top.
    virtual TexturePtr CreateTexture(int w, int h, const std::uint32_t* rgba) = 0;
    virtual void UpdateTexture(Texture& texture, const std::uint32_t* rgba) = 0;
    // Decodes an image file (PNG, JPEG, SVG) into RGBA; SVGs are rasterised at the size asked
    // (0 = their own size), larger PNGs and JPEGs scaled down to fit it. Safe to call from a
    // worker thread.
    struct Image {
        int w = 0, h = 0;
        std::vector<std::uint32_t> rgba;
    };
    virtual bool DecodeImage(const std::string& path, int w, int h, Image& out) = 0;
    virtual bool DecodeImageBytes(const std::string& bytes, Image& out) = 0;

    // A picture file on its way to a texture, in two steps. ReadPicture is safe on a worker
    // thread; CreatePictureTexture runs on the main thread and gives the pixels back. A device
    // may measure an SVG here and rasterise it only when it is drawn, at a level of detail near
    // the size it is drawn at (then `rgba` stays empty and `source` names the file). Either
    // way the texture's width and height are the picture's own size (or the size asked).
    struct Picture : Image {
        std::string source;
    };
    virtual bool ReadPicture(const std::string& path, int w, int h, Picture& out) {
        return DecodeImage(path, w, h, out);
    }
    virtual TexturePtr CreatePictureTexture(Picture& picture) {
        TexturePtr texture = CreateTexture(picture.w, picture.h, picture.rgba.data());
        picture.rgba = {};
        return texture;
    }

    // The picture will soon be drawn at about w x h pixels: a device that rasterises pictures
    // when first drawn may start now, off the main thread, so that the first draw only takes
    // the result in. Drawing is the same either way.
    virtual void PrepareDraw(const Texture& /*texture*/, double /*w*/, double /*h*/) {}

    virtual void Clear(Color color) = 0;
    // Draws the source region of a texture into the destination rectangle (real pixels), tinted,
    // rotated by degrees about the pivot (a fraction of dst), mirrored on request.
    virtual void DrawTexture(const Texture& texture, const Rect& src, const Rect& dst, Color tint,
                             double degrees = 0, Vec2 pivot = {0.5, 0.5}, bool flipX = false,
                             bool flipY = false) = 0;
    virtual void FillRect(const Rect& rect, Color color) = 0;
    // Solid triangles, for shapes the interface draws itself (rounded panels, bars).
    virtual void FillTriangles(const std::vector<Vec2>& points, Color color) = 0;
    virtual void SetClip(const Rect* rect) = 0;  // nullptr: no clipping

    virtual TextSize MeasureText(const std::string& utf8, const TextStyle& style) = 0;
    virtual void DrawText(const std::string& utf8, const TextStyle& style, const Rect& box) = 0;

    virtual void Present() = 0;

    // Redrawing a part of the picture. A device that keeps the last picture it showed (drawing
    // into memory that stays between frames, as a software renderer does) can redraw a region
    // alone: while a region is set, every drawing and clip is limited to it and Clear fills only
    // it; PresentRegion then shows that region alone. A device that keeps nothing (a
    // double-buffered GPU window) must always be drawn whole.
    virtual bool keepsPicture() const { return false; }
    virtual void SetRegion(const Rect* /*rect*/) {}  // real pixels; nullptr: the whole output
    virtual void PresentRegion(const Rect& /*rect*/) { Present(); }
    // Reads the finished frame back, for screenshots.
    virtual bool SavePng(const std::string& path) = 0;
};

// A device that draws nothing, for tests without a display. Text is measured at a fixed
// width per character so layout code still has sizes to work with.
std::unique_ptr<RenderDevice> MakeNullRenderDevice(int width, int height);

}  // namespace lumera
