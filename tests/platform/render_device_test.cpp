// Drawing, text and image decoding on the offscreen renderer, read back through screenshots.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/image_decoder.h"
#include "platform/sdl_render_device.h"
#include "platform/text_renderer.h"

namespace lumera {
namespace {

namespace fs = std::filesystem;

struct Rgba {
    int r, g, b, a;
};

Rgba PixelOf(const RenderDevice::Image& image, int x, int y) {
    std::uint32_t v = image.rgba[static_cast<std::size_t>(y) * image.w + x];
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&v);  // R first in memory
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

class OffscreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        device = SdlRenderDevice::Offscreen(200, 100, error);
        ASSERT_TRUE(device) << error;
        dir = fs::temp_directory_path() / ("lumera-render-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The frame as it would be saved.
    RenderDevice::Image Shot() {
        RenderDevice::Image image;
        std::string path = (dir / "shot.png").string();
        EXPECT_TRUE(device->SavePng(path));
        EXPECT_TRUE(DecodeImageFile(path, 0, 0, image));
        return image;
    }

    std::unique_ptr<SdlRenderDevice> device;
    fs::path dir;
};

TEST_F(OffscreenTest, ShapesLandWhereAskedAndClipHoldsThem) {
    EXPECT_EQ(device->width(), 200);
    EXPECT_EQ(device->height(), 100);
    device->Clear(Color::Hex(0x000000));
    Rect clip{0, 0, 100, 100};
    device->SetClip(&clip);
    device->FillRect({0, 0, 200, 100}, Color::Hex(0xff0000));  // only the left half shows
    device->SetClip(nullptr);
    // A triangle in the right half: (120,10) (190,10) (120,80).
    device->FillTriangles({{120, 10}, {190, 10}, {120, 80}}, Color::Hex(0x00ff00));
    device->Present();
    auto image = Shot();
    ASSERT_EQ(image.w, 200);
    ASSERT_EQ(image.h, 100);
    Rgba left = PixelOf(image, 50, 50);
    EXPECT_EQ(left.r, 255);
    EXPECT_EQ(left.g, 0);
    Rgba inside = PixelOf(image, 130, 20);
    EXPECT_EQ(inside.g, 255);
    EXPECT_EQ(inside.r, 0);
    Rgba outside = PixelOf(image, 185, 75);  // beyond the triangle's long side
    EXPECT_EQ(outside.g, 0);
    EXPECT_EQ(outside.r, 0);
    EXPECT_EQ(outside.a, 255);
}

TEST_F(OffscreenTest, TexturesKeepTheirRgbaByteOrderAndTint) {
    // Two pixels: pure red and half-transparent blue, given as bytes R, G, B, A.
    const std::uint8_t bytes[] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::uint32_t pixels[2];
    std::memcpy(pixels, bytes, sizeof bytes);
    auto texture = device->CreateTexture(2, 1, pixels);
    ASSERT_TRUE(texture);
    device->Clear(Color::Hex(0x000000));
    device->DrawTexture(*texture, {0, 0, 1, 1}, {0, 0, 50, 50}, Color{1, 1, 1, 1});
    device->DrawTexture(*texture, {1, 0, 1, 1}, {50, 0, 50, 50}, Color{1, 1, 1, 1});
    device->DrawTexture(*texture, {}, {100, 0, 100, 50}, Color{0, 1, 1, 1});  // tinted: no red
    auto image = Shot();
    Rgba red = PixelOf(image, 25, 25), blue = PixelOf(image, 75, 25);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.b, 0);
    EXPECT_EQ(blue.b, 255);
    EXPECT_EQ(blue.r, 0);
    Rgba tinted = PixelOf(image, 120, 25);
    EXPECT_EQ(tinted.r, 0);

    const std::uint8_t green[] = {0, 255, 0, 255, 0, 255, 0, 255};
    std::memcpy(pixels, green, sizeof green);
    device->UpdateTexture(*texture, pixels);
    device->DrawTexture(*texture, {0, 0, 1, 1}, {0, 0, 50, 50}, Color{1, 1, 1, 1});
    EXPECT_EQ(PixelOf(Shot(), 25, 25).g, 255);
}

TEST_F(OffscreenTest, SvgIsRasterisedAtTheAskedSize) {
    std::string path = (dir / "square.svg").string();
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="5">)"
                        << R"(<rect width="10" height="5" fill="#3fb55b"/></svg>)";
    RenderDevice::Image image;
    ASSERT_TRUE(device->DecodeImage(path, 80, 40, image));
    EXPECT_EQ(image.w, 80);
    EXPECT_EQ(image.h, 40);
    Rgba px = PixelOf(image, 40, 20);
    EXPECT_EQ(px.r, 0x3f);
    EXPECT_EQ(px.g, 0xb5);
    EXPECT_EQ(px.a, 255);
    ASSERT_TRUE(device->DecodeImage(path, 0, 0, image));
    EXPECT_EQ(image.w, 10);

    std::ifstream png(dir / "missing.png");
    EXPECT_FALSE(device->DecodeImage((dir / "missing.png").string(), 0, 0, image));
    EXPECT_FALSE(device->DecodeImageBytes("not a picture", image));
}

TEST_F(OffscreenTest, TextIsMeasuredWrappedAndDrawn) {
    TextStyle style;
    style.size = 20;
    TextSize one = device->MeasureText("Shields hold", style);
    EXPECT_GT(one.w, 40);
    EXPECT_GT(one.h, 18);
    EXPECT_LT(one.h, 40);
    style.wrapWidth = one.w * 0.7;
    TextSize wrapped = device->MeasureText("Shields hold", style);
    EXPECT_LE(wrapped.w, style.wrapWidth);
    EXPECT_NEAR(wrapped.h, 2 * one.h, 1);
    style.wrapWidth = 0;
    EXPECT_NEAR(device->MeasureText("a\nb", style).h, 2 * one.h, 1);

    style.color = Color::Hex(0xffffff);
    style.size = 40;
    style.align = TextAlign::Center;
    device->Clear(Color::Hex(0x000000));
    device->DrawText("HH", style, {0, 0, 200, 100});
    auto image = Shot();
    int lit = 0, litLeft = 0;
    for (int y = 0; y < image.h; ++y) {
        for (int x = 0; x < image.w; ++x) {
            if (PixelOf(image, x, y).r > 128) {
                ++lit;
                litLeft += x < 60 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(lit, 100);    // drawn
    EXPECT_EQ(litLeft, 0);  // centred, not at the left edge
}

TEST(TextRenderer, GlyphsLatoLacksComeFromTheFallback) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        TextRenderer text(renderer);
        ASSERT_TRUE(text.hasFonts());
        TextStyle style;
        auto lines = text.Layout("Tel Aviv תל אביב", style);
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_GE(lines[0].runs.size(), 2u);
        EXPECT_NE(lines[0].runs.front().font, lines[0].runs.back().font);
        EXPECT_TRUE(TTF_GlyphIsProvided32(lines[0].runs.back().font, 0x05EA));
        // Cyrillic and Greek are Lato's own: one run.
        EXPECT_EQ(text.Layout("Москва Αθήνα", style)[0].runs.size(), 1u);
        // Chinese and Japanese come from the wide fallback, with a width of their own.
        auto wide = text.Layout("東京 大阪", style);
        ASSERT_EQ(wide.size(), 1u);
        ASSERT_FALSE(wide[0].runs.empty());
        EXPECT_TRUE(TTF_GlyphIsProvided32(wide[0].runs.front().font, 0x6771));
        EXPECT_GT(wide[0].width, 2 * style.size);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace lumera
