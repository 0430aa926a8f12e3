/*
 * A drawing device with no output: drawing calls do nothing, while textures, decoded images and
 * text still report sizes. Both decode calls end in Blank, which takes a size from the caller or
 * from DeclaredSize and fills it with zero pixels. ReadPicture and CreatePictureTexture keep their
 * base versions, so they run through DecodeImage and CreateTexture here.
 */
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/render.h"

namespace lumera {
namespace {

class NullTexture final : public Texture {
  public:
    NullTexture(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }

  private:
    int w_, h_;
};

// Reads the pixel size a PNG or SVG file declares, without decoding it.
bool DeclaredSize(const std::string& bytes, int& w, int& h) {
    // 24 bytes reach just past the height: 8 of signature, 4 of length, 4 of chunk type, then two
    // 4-byte sizes at 16 and 20. The comparison starts at 1 to skip the signature's non-ASCII
    // first byte.
    if (bytes.size() >= 24 && bytes.compare(1, 3, "PNG") == 0) {
        auto be = [&](std::size_t at) {
            // The unsigned casts stop bytes of 0x80 and above from sign-extending. Big-endian 00
            // 00 01 40 reads as 320.
            return (static_cast<unsigned char>(bytes[at]) << 24) |
                   (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                   (static_cast<unsigned char>(bytes[at + 2]) << 8) |
                   static_cast<unsigned char>(bytes[at + 3]);
        };
        w = be(16);
        h = be(20);
        return w > 0 && h > 0;
    }
    std::smatch m;
    // Static, so the pattern is compiled once. It needs width before height within the same tag,
    // and captures digits and dots without the unit: "32.5px" yields 32.5, cut to 32 below.
    static const std::regex svg(
        R"svg(<svg[^>]*?\bwidth="([0-9.]+)[^"]*"[^>]*?\bheight="([0-9.]+))svg");
    if (std::regex_search(bytes, m, svg)) {
        w = static_cast<int>(std::stod(m[1].str()));
        h = static_cast<int>(std::stod(m[2].str()));
        return w > 0 && h > 0;
    }
    return false;
}

// Draws nothing. Images are not decoded: a readable file becomes a blank picture of the size
// asked for, else of the size the file declares, else 64 x 64, so that layout still has sizes.
class NullRenderDevice final : public RenderDevice {
  public:
    NullRenderDevice(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    TexturePtr CreateTexture(int w, int h, const std::uint32_t*) override {
        return std::make_shared<NullTexture>(w, h);
    }
    void UpdateTexture(Texture&, const std::uint32_t*) override {}
    bool DecodeImage(const std::string& path, int w, int h, Image& out) override {
        std::ifstream in(path, std::ios::binary);
        // Failing to open is the only refusal here; unrecognised contents still give a blank
        // picture.
        if (!in) {
            return false;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return Blank(bytes.str(), w, h, out);
    }
    bool DecodeImageBytes(const std::string& bytes, Image& out) override {
        return !bytes.empty() && Blank(bytes, 0, 0, out);
    }
    void Clear(Color) override {}
    void DrawTexture(const Texture&, const Rect&, const Rect&, Color, double, Vec2, bool,
                     bool) override {}
    void FillRect(const Rect&, Color) override {}
    void FillTriangles(const std::vector<Vec2>&, Color) override {}
    void SetClip(const Rect*) override {}
    TextSize MeasureText(const std::string& utf8, const TextStyle& style) override {
        // Counts code points, not bytes, at a little over half the font size each.
        double chars = 0;
        for (unsigned char c : utf8) {
            // UTF-8 continuation bytes have the form 10xxxxxx and add nothing, so a two-byte
            // letter counts once.
            chars += (c & 0xC0) != 0x80 ? 1 : 0;
        }
        double w = chars * style.size * 0.55;
        double lineH = style.size * 1.2;
        if (style.wrapWidth > 0 && w > style.wrapWidth) {
            // Twenty characters at size 18 measure 198 wide; with a wrapWidth of 100 that makes 2
            // lines, 43.2 high. Word breaks play no part.
            double lines = std::ceil(w / style.wrapWidth);
            return {style.wrapWidth, lines * lineH};
        }
        return {w, lineH};
    }
    void DrawText(const std::string&, const TextStyle&, const Rect&) override {}
    void Present() override {}
    bool SavePng(const std::string&) override { return false; }

  private:
    static bool Blank(const std::string& bytes, int w, int h, Image& out) {
        int dw = 64;
        int dh = 64;
        // The result can be ignored: when neither format is recognised, both sides keep their 64.
        DeclaredSize(bytes, dw, dh);
        // Each side is chosen on its own: asking for 200 x 0 of a 64 x 32 file gives 200 x 32.
        out.w = w > 0 ? w : dw;
        out.h = h > 0 ? h : dh;
        out.rgba.assign(static_cast<std::size_t>(out.w) * out.h, 0u);
        return true;
    }
    int w_, h_;
};

}  // namespace

std::unique_ptr<RenderDevice> MakeNullRenderDevice(int width, int height) {
    return std::make_unique<NullRenderDevice>(width, height);
}

}  // namespace lumera
