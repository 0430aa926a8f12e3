// Drawing, text and image decoding on the offscreen renderer, read back through screenshots.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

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

    // Empties the pictures the device keeps, and gives it room to keep them again.
    void EmptyKept() {
        device->SetScaledCacheLimit(0);
        device->SetScaledCacheLimit(1 << 20);
    }
    // What `draw` shows with nothing kept, and again with room to keep pictures, with how many
    // were kept each time.
    struct KeptAndNot {
        RenderDevice::Image expected, drawn;
        std::size_t keptBefore = 0, keptAfter = 0;
    };
    KeptAndNot DrawnKeptAndNot(const std::function<RenderDevice::Image()>& draw) {
        KeptAndNot out;
        device->SetScaledCacheLimit(0);
        out.expected = draw();
        out.keptBefore = device->scaledCacheCount();
        device->SetScaledCacheLimit(1 << 20);
        out.drawn = draw();
        out.keptAfter = device->scaledCacheCount();
        return out;
    }

    std::unique_ptr<SdlRenderDevice> device;
    fs::path dir;
};

TEST(OffscreenResize, TheOutputTakesAnySizeWithinItsRoomAndTheShotFollowsIt) {
    std::string error;
    auto device = SdlRenderDevice::Offscreen(200, 100, error, 300, 300);
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->width(), 200);
    EXPECT_EQ(device->height(), 100);
    // Turned upright: the output, what is drawn and the shot are the new size.
    ASSERT_TRUE(device->Resize(100, 300));
    EXPECT_EQ(device->width(), 100);
    EXPECT_EQ(device->height(), 300);
    device->Clear(Color::Hex(0x000000));
    device->FillRect({0, 250, 100, 50}, Color::Hex(0x00ff00));
    device->Present();
    const fs::path path =
        fs::temp_directory_path() / ("lumera-resize-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(device->SavePng(path.string()));
    RenderDevice::Image image;
    ASSERT_TRUE(DecodeImageFile(path.string(), 0, 0, image));
    fs::remove(path);
    ASSERT_EQ(image.w, 100);
    ASSERT_EQ(image.h, 300);
    EXPECT_EQ(PixelOf(image, 50, 275).g, 255);
    EXPECT_EQ(PixelOf(image, 50, 100).g, 0);
    // Larger than its room, or on a device made without room, it stays as it was.
    EXPECT_FALSE(device->Resize(400, 100));
    EXPECT_EQ(device->width(), 100);
    auto fixed = SdlRenderDevice::Offscreen(200, 100, error);
    ASSERT_TRUE(fixed) << error;
    EXPECT_FALSE(fixed->Resize(300, 100));
    EXPECT_TRUE(fixed->Resize(100, 100));
}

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

    // A PNG larger than asked is scaled down to fit, keeping its shape; a smaller one stays.
    device->Clear(Color::Hex(0x3fb55b));
    std::string wide = (dir / "wide.png").string();
    ASSERT_TRUE(device->SavePng(wide));  // 200 x 100
    ASSERT_TRUE(device->DecodeImage(wide, 64, 48, image));
    EXPECT_EQ(image.w, 64);
    EXPECT_EQ(image.h, 32);
    EXPECT_EQ(PixelOf(image, 32, 16).g, 0xb5);
    ASSERT_TRUE(device->DecodeImage(wide, 400, 0, image));
    EXPECT_EQ(image.w, 200);

    std::ifstream png(dir / "missing.png");
    EXPECT_FALSE(device->DecodeImage((dir / "missing.png").string(), 0, 0, image));
    EXPECT_FALSE(device->DecodeImageBytes("not a picture", image));
}

// A picture read to be rasterised when drawn lands where the same picture decoded whole does,
// plain, mirrored and turned, though its texels are trimmed to what has pixels and drawn at the
// level of detail its size needs.
TEST_F(OffscreenTest, PicturesRasterisedWhenDrawnLandWhereDecodedOnesDo) {
    std::string path = (dir / "mark.svg").string();
    // A 64 x 64 picture, clear but for a red block and a blue one off its centre.
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                        << R"(<rect x="8" y="16" width="20" height="12" fill="#ff0000"/>)"
                        << R"(<rect x="40" y="44" width="8" height="12" fill="#0000ff"/></svg>)";
    RenderDevice::Picture later;
    ASSERT_TRUE(device->ReadPicture(path, 0, 0, later));
    EXPECT_TRUE(later.rgba.empty());  // measured, not yet rasterised
    TexturePtr lazy = device->CreatePictureTexture(later);
    RenderDevice::Image whole;
    ASSERT_TRUE(device->DecodeImage(path, 0, 0, whole));
    TexturePtr eager = device->CreateTexture(whole.w, whole.h, whole.rgba.data());
    ASSERT_TRUE(lazy && eager);
    EXPECT_EQ(lazy->width(), 64);
    EXPECT_EQ(lazy->height(), 64);

    struct Case {
        Rect dst;
        double degrees;
        bool flipX, flipY;
    };
    const Case cases[] = {
        {{10, 10, 64, 64}, 0, false, false},   // its own size
        {{20, 30, 32, 32}, 0, false, false},   // half: a lower level of detail
        {{5, 0, 90, 100}, 0, true, false},     // mirrored, larger, stretched
        {{60, 10, 48, 48}, 0, false, true},    // upside down
        {{40, 20, 64, 64}, 30, false, false},  // turned about its centre
        {{40, 20, 64, 64}, 90, true, false},   // turned and mirrored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dst.x << "," << c.dst.y << " " << c.dst.w << "x"
                                        << c.dst.h << " " << c.degrees << " deg");
        const Vec2 pivot{0.25, 0.75};
        device->Clear(Color::Hex(0x000000));
        device->DrawTexture(*eager, {}, c.dst, Color{1, 1, 1, 1}, c.degrees, pivot, c.flipX,
                            c.flipY);
        RenderDevice::Image expected = Shot();
        device->Clear(Color::Hex(0x000000));
        device->DrawTexture(*lazy, {}, c.dst, Color{1, 1, 1, 1}, c.degrees, pivot, c.flipX,
                            c.flipY);
        RenderDevice::Image drawn = Shot();
        // Each block covers as many pixels, about the same place, in both.
        for (int channel : {0, 2}) {
            SCOPED_TRACE(channel == 0 ? "red" : "blue");
            double n[2] = {0, 0}, sx[2] = {0, 0}, sy[2] = {0, 0};
            for (int i = 0; i < 2; ++i) {
                const RenderDevice::Image& image = i == 0 ? expected : drawn;
                for (int y = 0; y < image.h; ++y) {
                    for (int x = 0; x < image.w; ++x) {
                        Rgba p = PixelOf(image, x, y);
                        if ((channel == 0 ? p.r : p.b) > 64) {
                            n[i] += 1;
                            sx[i] += x;
                            sy[i] += y;
                        }
                    }
                }
            }
            ASSERT_GT(n[0], 20);
            // The software renderer places a trimmed part at whole pixels: edges may move by one.
            EXPECT_NEAR(n[1], n[0], n[0] * 0.35 + 4);
            EXPECT_NEAR(sx[1] / n[1], sx[0] / n[0], 1.0);
            EXPECT_NEAR(sy[1] / n[1], sy[0] / n[0], 1.0);
        }
    }

    // A part of the picture drawn alone shows only that part: the blue block's quarter.
    device->Clear(Color::Hex(0x000000));
    device->DrawTexture(*lazy, {32, 32, 32, 32}, {0, 0, 64, 64}, Color{1, 1, 1, 1});
    RenderDevice::Image part = Shot();
    EXPECT_GT(PixelOf(part, 24, 40).b, 200);  // picture (44, 52)
    EXPECT_EQ(PixelOf(part, 4, 4).r, 0);
    // A picture with nothing in it draws nothing, and a missing file fails to read.
    std::ofstream(dir / "clear.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" )"
                                     << R"(height="8"></svg>)";
    RenderDevice::Picture clear;
    ASSERT_TRUE(device->ReadPicture((dir / "clear.svg").string(), 0, 0, clear));
    TexturePtr none = device->CreatePictureTexture(clear);
    ASSERT_TRUE(none);
    device->Clear(Color::Hex(0x000000));
    device->DrawTexture(*none, {}, {0, 0, 50, 50}, Color{1, 1, 1, 1});
    EXPECT_EQ(PixelOf(Shot(), 25, 25).r, 0);
    RenderDevice::Picture missing;
    EXPECT_FALSE(device->ReadPicture((dir / "missing.svg").string(), 0, 0, missing));
}

// The blocks of a picture drawn one by one and drawn in batches cover the same pixels, whatever
// the turn, mirror, tint or part; pictures of other textures and shapes between them keep their
// order; and an SVG rasterised ahead draws exactly as one rasterised at its first draw.
TEST_F(OffscreenTest, BatchedAndPreparedPicturesDrawAsSinglePicturesDo) {
    std::string path = (dir / "mark.svg").string();
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                        << R"(<rect x="8" y="16" width="20" height="12" fill="#ff0000"/>)"
                        << R"(<rect x="40" y="44" width="8" height="12" fill="#0000ff"/></svg>)";
    RenderDevice::Image whole;
    ASSERT_TRUE(device->DecodeImage(path, 0, 0, whole));
    TexturePtr mark = device->CreateTexture(whole.w, whole.h, whole.rgba.data());
    const std::uint32_t white = 0xffffffffu;
    TexturePtr dot = device->CreateTexture(1, 1, &white);
    ASSERT_TRUE(mark && dot);
    EXPECT_FALSE(device->batching());  // the software renderer draws one by one

    struct Case {
        Rect src, dst;
        double degrees;
        bool flipX, flipY;
        Color tint;
    };
    const Case cases[] = {
        {{}, {10, 10, 64, 64}, 0, false, false, {1, 1, 1, 1}},
        {{}, {5, 0, 90, 100}, 0, true, false, {1, 1, 1, 1}},
        {{}, {60, 10, 48, 48}, 0, false, true, {1, 1, 1, 1}},
        {{}, {40, 20, 64, 64}, 30, false, false, {1, 1, 1, 1}},
        {{}, {40, 20, 64, 64}, 90, true, true, {1, 1, 1, 1}},
        {{32, 32, 32, 32}, {0, 0, 64, 64}, 0, false, false, {1, 1, 1, 1}},
        {{}, {10, 10, 64, 64}, 0, false, false, {1, 0.5f, 1, 0.5f}},  // tinted, see-through
    };
    // Three copies of the case, with a white dot and a grey square drawn between the first two.
    auto draw = [&](const Case& c) {
        device->Clear(Color::Hex(0x000000));
        device->DrawTexture(*mark, c.src, c.dst, c.tint, c.degrees, {0.25, 0.75}, c.flipX, c.flipY);
        device->DrawTexture(*dot, {}, {150, 80, 4, 4}, Color{1, 1, 1, 1});
        device->FillRect({150, 10, 20, 20}, Color::Hex(0x808080));
        Rect moved = c.dst;
        moved.x += 100;
        device->DrawTexture(*mark, c.src, moved, c.tint, c.degrees, {0.25, 0.75}, c.flipX, c.flipY);
        // Over the grey square: drawn after it, it stands over it.
        device->DrawTexture(*mark, {}, {140, 0, 64, 64}, Color{1, 1, 1, 1});
        return Shot();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dst.x << "," << c.dst.y << " " << c.dst.w << "x"
                                        << c.dst.h << " " << c.degrees << " deg");
        device->SetBatching(false);
        RenderDevice::Image expected = draw(c);
        device->SetBatching(true);
        RenderDevice::Image drawn = draw(c);
        for (int channel : {0, 1, 2}) {
            double n[2] = {0, 0}, sx[2] = {0, 0}, sy[2] = {0, 0};
            for (int i = 0; i < 2; ++i) {
                const RenderDevice::Image& image = i == 0 ? expected : drawn;
                for (int y = 0; y < image.h; ++y) {
                    for (int x = 0; x < image.w; ++x) {
                        Rgba p = PixelOf(image, x, y);
                        if ((channel == 0 ? p.r : channel == 1 ? p.g : p.b) > 48) {
                            n[i] += 1;
                            sx[i] += x;
                            sy[i] += y;
                        }
                    }
                }
            }
            SCOPED_TRACE(channel);
            ASSERT_GT(n[0], 10);
            EXPECT_NEAR(n[1], n[0], n[0] * 0.1 + 8);
            // The software renderer turns a single copy through whole pixels, by up to one off.
            const double near = std::fmod(c.degrees, 90) != 0 ? 1.5 : 0.75;
            EXPECT_NEAR(sx[1] / n[1], sx[0] / n[0], near);
            EXPECT_NEAR(sy[1] / n[1], sy[0] / n[0], near);
        }
        // The last picture's red block covers the grey square's corner in both.
        EXPECT_GT(PixelOf(drawn, 150, 20).r, 200);
        EXPECT_LT(PixelOf(drawn, 150, 20).g, 40);
    }
    // The same texture updated between two draws: the first keeps the old pixels.
    device->SetBatching(true);
    std::uint32_t colour = 0;  // red, then blue: R first in memory
    std::memcpy(&colour, "\xff\x00\x00\xff", 4);
    TexturePtr swatch = device->CreateTexture(1, 1, &colour);
    device->Clear(Color::Hex(0x000000));
    device->DrawTexture(*swatch, {}, {0, 0, 20, 20}, Color{1, 1, 1, 1});
    std::memcpy(&colour, "\x00\x00\xff\xff", 4);
    device->UpdateTexture(*swatch, &colour);
    device->DrawTexture(*swatch, {}, {40, 0, 20, 20}, Color{1, 1, 1, 1});
    RenderDevice::Image updated = Shot();
    EXPECT_GT(PixelOf(updated, 10, 10).r, 200);
    EXPECT_GT(PixelOf(updated, 50, 10).b, 200);
    EXPECT_EQ(PixelOf(updated, 50, 10).r, 0);

    // Rasterised ahead at the size it is then drawn at, or at another: the same pixels.
    for (double aheadSize : {32.0, 64.0, 16.0}) {
        SCOPED_TRACE(aheadSize);
        RenderDevice::Picture a, b;
        ASSERT_TRUE(device->ReadPicture(path, 0, 0, a));
        ASSERT_TRUE(device->ReadPicture(path, 0, 0, b));
        TexturePtr prepared = device->CreatePictureTexture(a);
        TexturePtr lazy = device->CreatePictureTexture(b);
        device->PrepareDraw(*prepared, aheadSize, aheadSize);
        device->Clear(Color::Hex(0x000000));
        device->DrawTexture(*lazy, {}, {10, 10, 32, 32}, Color{1, 1, 1, 1});
        RenderDevice::Image expected = Shot();
        device->Clear(Color::Hex(0x000000));
        device->DrawTexture(*prepared, {}, {10, 10, 32, 32}, Color{1, 1, 1, 1});
        RenderDevice::Image drawn = Shot();
        EXPECT_EQ(drawn.rgba, expected.rgba);
        EXPECT_GT(PixelOf(drawn, 19, 21).r, 200);  // picture (18, 22)
    }
    // A picture let go while it is rasterised ahead, and the device after it, end cleanly.
    RenderDevice::Picture dropped;
    ASSERT_TRUE(device->ReadPicture(path, 0, 0, dropped));
    TexturePtr gone = device->CreatePictureTexture(dropped);
    device->PrepareDraw(*gone, 640, 640);
    gone.reset();
    device.reset();
}

// The largest difference in any channel between two pictures of one size.
int MostApart(const RenderDevice::Image& a, const RenderDevice::Image& b) {
    int most = 0;
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            Rgba p = PixelOf(a, x, y), q = PixelOf(b, x, y);
            most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    }
    return most;
}

// A 64 x 32 sheet of two frames: gradients, a see-through band and sharp edges.
std::vector<std::uint32_t> Sheet(int shift) {
    std::vector<std::uint32_t> pixels(64 * 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t px[4] = {
                static_cast<std::uint8_t>((x * 4 + shift) & 0xff),
                static_cast<std::uint8_t>((y * 8 + shift) & 0xff),
                static_cast<std::uint8_t>(x < 32 ? 255 - shift : (x ^ y) * 8 & 0xff),
                static_cast<std::uint8_t>(y < 4    ? 0
                                          : y < 12 ? 128
                                                   : 255)};
            std::memcpy(&pixels[static_cast<std::size_t>(y) * 64 + x], px, 4);
        }
    }
    return pixels;
}

TEST_F(OffscreenTest, PicturesKeptScaledDrawAsPicturesScaledEachTime) {
    std::vector<std::uint32_t> pixels = Sheet(0);
    TexturePtr sheet = device->CreateTexture(64, 32, pixels.data());
    ASSERT_TRUE(sheet);
    struct Case {
        Rect src, dst;
        Color tint;
        bool flipX;
    };
    const Case cases[] = {
        {{}, {10, 10, 48, 24}, {1, 1, 1, 1}, false},
        {{}, {3.6, 40.3, 31.7, 15.6}, {1, 1, 1, 1}, false},
        {{}, {120, 5, 10, 5}, {1, 1, 1, 1}, false},
        {{}, {20, 50, 40, 32}, {1, 0.5f, 0.25f, 0.7f}, false},      // tinted, see-through
        {{32, 0, 32, 32}, {100, 30, 20, 20}, {1, 1, 1, 1}, false},  // one frame of the sheet
        {{0, 8, 32, 24}, {140, 40, 24, 18}, {0.5f, 1, 1, 1}, true},
    };
    // Each case drawn three times over a backdrop: asked once, then kept, then drawn as kept.
    auto draw = [&](const Case& c) {
        device->Clear(Color::Hex(0x203040));
        device->FillRect({0, 0, 100, 50}, Color::Hex(0xc0c0c0));
        for (int i = 0; i < 3; ++i) {
            device->DrawTexture(*sheet, c.src, c.dst, c.tint, 0, {0.5, 0.5}, c.flipX);
        }
        return Shot();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.dst.x << "," << c.dst.y << " " << c.dst.w << "x" << c.dst.h);
        const KeptAndNot both = DrawnKeptAndNot([&] { return draw(c); });
        EXPECT_EQ(both.keptBefore, 0u);
        EXPECT_EQ(both.keptAfter, 1u);  // it went through the kept picture
        EXPECT_LE(MostApart(both.drawn, both.expected), 2);
    }
    // Drawn larger than its texels: scaled as it is drawn, nothing kept.
    EmptyKept();
    for (int i = 0; i < 3; ++i) {
        device->DrawTexture(*sheet, {}, {0, 0, 128, 64}, {1, 1, 1, 1});
    }
    EXPECT_EQ(device->scaledCacheCount(), 0u);

    // The texture updated between draws: the new pixels show, not the ones kept.
    const Case small{{}, {50, 20, 20, 10}, {1, 1, 1, 1}, false};
    draw(small);
    ASSERT_TRUE(device->scaledCached(*sheet, 20, 10));
    pixels = Sheet(100);
    device->UpdateTexture(*sheet, pixels.data());
    EXPECT_FALSE(device->scaledCached(*sheet, 20, 10));
    const RenderDevice::Image updated = draw(small);
    device->SetScaledCacheLimit(0);
    const RenderDevice::Image fresh = draw(small);
    EXPECT_LE(MostApart(updated, fresh), 2);
    EXPECT_GT(PixelOf(updated, 50, 25).r, 90);  // the new sheet's left edge: red 100

    // Over the bound the least recently drawn go: sizes w x 5 (20 w bytes) under 4,000 bytes,
    // with a 4 x 4 one drawn between each, which stays.
    device->SetScaledCacheLimit(4000);
    for (int w = 5; w < 25; ++w) {
        for (int i = 0; i < 2; ++i) {
            device->DrawTexture(*sheet, {}, {0, 0, double(w), 5}, {1, 1, 1, 1});
            device->DrawTexture(*sheet, {}, {0, 0, 4, 4}, {1, 1, 1, 1});
        }
        EXPECT_LE(device->scaledCacheBytes(), 4000u);
    }
    EXPECT_TRUE(device->scaledCached(*sheet, 4, 4));
    EXPECT_TRUE(device->scaledCached(*sheet, 24, 5));
    EXPECT_FALSE(device->scaledCached(*sheet, 5, 5));
    EXPECT_GT(device->scaledCacheBytes(), 3000u);
    // A texture let go takes what was kept of it along.
    sheet.reset();
    EXPECT_EQ(device->scaledCacheCount(), 0u);
    EXPECT_EQ(device->scaledCacheBytes(), 0u);
}

// Turned pictures, kept once asked twice, land pixel for pixel where the renderer's own turning
// puts them: at any angle, scaled or not, flipped, tinted, see-through, cut by the clip or the
// output's edge.
TEST_F(OffscreenTest, PicturesKeptTurnedDrawAsPicturesTurnedEachTime) {
    std::vector<std::uint32_t> pixels = Sheet(0);
    TexturePtr sheet = device->CreateTexture(64, 32, pixels.data());
    std::vector<std::uint32_t> solid(8 * 8, 0xff30c060u);
    TexturePtr block = device->CreateTexture(8, 8, solid.data());
    ASSERT_TRUE(sheet && block);
    struct Case {
        Rect src, dst;
        double degrees;
        Vec2 pivot;
        Color tint;
        bool flipX, flipY;
    };
    const Case cases[] = {
        {{}, {30, 20, 64, 32}, 3, {0.5, 0.5}, {1, 1, 1, 1}, false, false},
        {{}, {30.4, 20.7, 31.6, 15.2}, -26, {0.45, 0.8}, {1, 1, 1, 1}, false, false},
        {{}, {100, 40, 20, 10}, 90, {0, 1}, {1, 1, 1, 1}, true, false},
        {{}, {60, 30, 48, 24}, 200, {0.5, 0.5}, {1, 0.5f, 0.25f, 0.6f}, false, true},
        {{32, 0, 32, 32}, {120, 50, 20, 20}, -6.5, {0.3, 0.9}, {1, 1, 1, 1}, true, false},
        {{0, 8, 32, 24}, {-10, 80, 40, 30}, 40, {0.5, 0.5}, {1, 1, 1, 1}, false, false},
        {{}, {180, -8, 48, 24}, -45, {1.2, -0.3}, {1, 1, 1, 1}, false, false},
    };
    // Each case drawn three times over a backdrop, inside a clip that cuts it: asked once, then
    // kept, then drawn as kept.
    const Rect clip{0, 0, 150, 90};
    auto draw = [&](const Case& c) {
        device->Clear(Color::Hex(0x203040));
        device->FillRect({0, 0, 100, 50}, Color::Hex(0xc0c0c0));
        device->SetClip(&clip);
        for (int i = 0; i < 3; ++i) {
            device->DrawTexture(*sheet, c.src, c.dst, c.tint, c.degrees, c.pivot, c.flipX, c.flipY);
        }
        device->SetClip(nullptr);
        return Shot();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dst.x << "," << c.dst.y << " " << c.dst.w << "x"
                                        << c.dst.h << " " << c.degrees << " deg");
        const KeptAndNot both = DrawnKeptAndNot([&] { return draw(c); });
        EXPECT_EQ(both.keptAfter, 1u);  // it went through the kept picture
        EXPECT_EQ(MostApart(both.drawn, both.expected), 0);
    }
    // The same picture at another angle is another one kept; an opaque one, drawn unblended,
    // is turned as it is drawn.
    EmptyKept();
    for (int i = 0; i < 3; ++i) {
        device->DrawTexture(*sheet, {}, {0, 0, 32, 16}, {1, 1, 1, 1}, 10);
        device->DrawTexture(*sheet, {}, {0, 0, 32, 16}, {1, 1, 1, 1}, 11);
        device->DrawTexture(*block, {}, {50, 50, 8, 8}, {1, 1, 1, 1}, 30);
    }
    EXPECT_EQ(device->scaledCacheCount(), 2u);
}

// Every picture the game ships measures, from its <svg> tag alone, at the size it decodes to:
// layout takes the measured size before any pixel exists.
TEST(SvgMeasure, EveryShippedPictureMeasuresAsItDecodes) {
    InitImageDecoders();
    int measured = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(LUMERA_SOURCE_DIR) / "assets")) {
        if (!IsSvgPath(entry.path().string())) {
            continue;
        }
        for (auto [w, h] : {std::pair{0, 0}, std::pair{96, 96}, std::pair{64, 48}}) {
            int mw = 0, mh = 0;
            ASSERT_TRUE(MeasureSvgFile(entry.path().string(), w, h, mw, mh)) << entry.path();
            RenderDevice::Image image;
            ASSERT_TRUE(DecodeImageFile(entry.path().string(), w, h, image));
            EXPECT_EQ(mw, image.w) << entry.path() << " asked " << w << "x" << h;
            EXPECT_EQ(mh, image.h) << entry.path() << " asked " << w << "x" << h;
        }
        ++measured;
    }
    EXPECT_GT(measured, 100);
    int w = 0, h = 0;
    const std::pair<const char*, bool> tags[] = {
        {R"(<svg viewBox="0 0 30 20">)", true},  // no size: the view box's
        {R"(<svg stroke-width="3" width='12' height="6px">)", true},
        {R"(<svg width="50%" height="20">)", false},  // not pixels: decode to know
        {R"(<rect width="4" height="4"/>)", false},
    };
    for (auto [tag, ok] : tags) {
        EXPECT_EQ(MeasureSvgText(tag, 0, 0, w, h), ok) << tag;
    }
    ASSERT_TRUE(MeasureSvgText(R"(<svg viewBox="0 0 30 20">)", 60, 0, w, h));
    EXPECT_EQ(w, 60);
    EXPECT_EQ(h, 40);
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

TEST(TextRenderer, EachTextIsRasterisedOnceAndOutlinesOpenNoFontAgain) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        TextRenderer text(renderer);
        ASSERT_TRUE(text.hasFonts());
        TextStyle outlined{"bold", 16, {1, 1, 1, 1}, TextAlign::Center};
        outlined.outline = true;
        TextStyle plain{"bold", 16, {1, 1, 1, 1}, TextAlign::Center};
        const Rect box{0, 0, 256, 64};
        text.Draw("Berlin\nRival", outlined, box);
        text.Draw("Berlin\nRival", plain, box);
        const std::size_t fonts = text.openedFonts();
        EXPECT_EQ(text.rasterisedTexts(), 2u);
        // A crowded map's worth of other labels, then the first ones again at another alpha:
        // still cached, and the outlined and plain faces were never reopened.
        for (int i = 0; i < 3000; ++i) {
            const std::string label = "City " + std::to_string(i) + "\nOwner";
            text.Draw(label, i % 2 ? outlined : plain, box);
        }
        EXPECT_EQ(text.rasterisedTexts(), 3002u);
        TextStyle faint = outlined;
        faint.color.a = 0.5f;
        text.Draw("Berlin\nRival", faint, box);
        text.Draw("Berlin\nRival", plain, box);
        EXPECT_EQ(text.rasterisedTexts(), 3002u);
        EXPECT_EQ(text.openedFonts(), fonts);
        EXPECT_EQ(text.cachedTextures(), 3002u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace lumera
