// Draws every picture of the asset index onto one sheet, at the sizes the game shows them, so the
// art can be judged the way a player sees it. Pictures go through the game's own AssetLoader and
// are drawn on the platform's offscreen SDL device, so the sheet shows exactly what the game's
// loader and renderer make of the files. Any picture that fails to load makes the run fail.
// It can also draw the frames of a layered model's clips, or one picture large.
//
//   lumera-contact-sheet ASSETS_DIR OUT.png                   the whole sheet
//   lumera-contact-sheet ASSETS_DIR OUT.png --model M.json    the clips of one model, frame by
//   frame lumera-contact-sheet ASSETS_DIR OUT.png --big P.svg N     one picture at N pixels
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/assets.h"
#include "engine/file_util.h"
#include "engine/render.h"
#include "platform/sdl_render_device.h"

namespace {

using lumera::AssetHandlePtr;
using lumera::AssetLoader;
using lumera::AssetStatus;
using lumera::Color;
using lumera::Rect;
using lumera::RenderDevice;
using lumera::SdlRenderDevice;
using lumera::SpritePtr;
using lumera::TextAlign;
using lumera::TextStyle;
using lumera::Vec2;
using nlohmann::json;

const Color kSheetBack = Color::Hex(0x101a28);
const Color kGround = Color::Hex(0x86b46c);
const Color kNavy = Color::Hex(0x16263a);
const Color kTitle = Color::Hex(0xf2f6fa);
const Color kInkOnGround = Color::Hex(0x14202e);
const Color kInkOnNavy = Color::Hex(0xc8d4e0);
const Color kDanger = Color::Hex(0xe0503f);

// The offscreen device and the game's loader on the asset folder, as the game sets them up.
struct Canvas {
    std::unique_ptr<SdlRenderDevice> device;
    std::unique_ptr<AssetLoader> loader;

    bool Open(const std::string& assets, int w, int h) {
        std::string error;
        device = SdlRenderDevice::Offscreen(w, h, error);
        if (!device) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        device->SetFontFolder(assets + "/fonts");
        loader = std::make_unique<AssetLoader>(assets, *device);
        return true;
    }

    bool Save(const std::string& out) {
        device->Present();
        if (!device->SavePng(out)) {
            std::fprintf(stderr, "cannot write %s\n", out.c_str());
            return false;
        }
        return true;
    }
};

bool IsPicture(const std::string& reference) {
    auto endsWith = [&](const char* ext) {
        std::string e(ext);
        return reference.size() > e.size() &&
               reference.compare(reference.size() - e.size(), e.size(), e) == 0;
    };
    return endsWith(".svg") || endsWith(".png") || endsWith(".jpg");
}

// A picture's size when its longer side is longSide pixels.
std::pair<int, int> FitLongSide(int naturalW, int naturalH, int longSide) {
    double k = double(longSide) / double(std::max(naturalW, naturalH));
    return {std::max(1, int(std::lround(naturalW * k))),
            std::max(1, int(std::lround(naturalH * k)))};
}

// Loads a picture through the loader at its natural size, then again rasterised at the size it is
// drawn (longSide, or its natural size scaled by scale). Null with a message on failure.
SpritePtr LoadAtSize(AssetLoader& loader, const std::string& reference, int longSide, double scale,
                     int* w, int* h) {
    SpritePtr natural = loader.LoadSpriteNow(reference);
    if (!natural || !natural->texture) {
        std::fprintf(stderr, "cannot load %s\n", reference.c_str());
        return nullptr;
    }
    int nw = natural->texture->width(), nh = natural->texture->height();
    if (longSide > 0) {
        std::tie(*w, *h) = FitLongSide(nw, nh, longSide);
    } else {
        *w = std::max(1, int(std::lround(nw * scale)));
        *h = std::max(1, int(std::lround(nh * scale)));
    }
    SpritePtr sized = loader.LoadSpriteNow(reference, *w, *h);
    if (!sized || !sized->texture) {
        std::fprintf(stderr, "cannot load %s at %d x %d\n", reference.c_str(), *w, *h);
        return nullptr;
    }
    return sized;
}

// ---- The sheet -------------------------------------------------------------------------------

struct Tile {
    std::string label;
    std::string reference;  // relative to the asset folder
};

struct Section {
    std::string name;
    int size = 64;          // pixels of the longer side of each picture
    bool onGround = false;  // map art on a grass background, interface art on navy
    std::vector<Tile> tiles;
};

// Adds every picture found under a node of the index: strings, lists and maps of them.
void Collect(const json& node, const std::string& prefix, std::vector<Tile>& out) {
    if (node.is_string()) {
        std::string reference = node.get<std::string>();
        if (IsPicture(reference)) {
            out.push_back({prefix, reference});
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            Collect(node[i], prefix + "/" + std::to_string(i), out);
        }
    } else if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            Collect(value, prefix.empty() ? key : prefix + " " + key, out);
        }
    }
}

// The index's sections in the sheet's order, at the sizes they are seen in play: buildings about
// 96 px, units 48 px, icons 44 to 64 px. A section not listed here still gets a band, at 64 px on
// navy, so no picture of the index is left out.
std::vector<Section> SectionsOf(const json& index) {
    struct Layout {
        const char* name;
        int size;
        bool onGround;
    };
    static const Layout kLayout[] = {
        {"buildingImages", 104, true},
        {"wallPieces", 64, true},
        {"cityGround", 192, true},
        {"markers", 64, true},
        {"unitImages", 56, true},
        {"missiles", 40, true},
        {"icons", 52, false},
        {"currency", 48, false},
        {"productionImages", 56, false},
        {"unitUpgradeImages", 56, false},
        {"buildingSpawnImages", 64, false},
        {"unitSpawnImages", 64, false},
        {"questImages", 56, false},
        {"shopPacks", 64, false},
        {"wheel", 128, false},
        {"tutorial", 112, false},
        {"launch", 160, false},
        {"ui", 64, false},
    };
    std::vector<Section> sections;
    auto add = [&](const std::string& name, int size, bool onGround) {
        Section s{name, size, onGround, {}};
        Collect(index[name], "", s.tiles);
        if (!s.tiles.empty()) {
            sections.push_back(std::move(s));
        }
    };
    for (const Layout& l : kLayout) {
        if (index.contains(l.name)) {
            add(l.name, l.size, l.onGround);
        }
    }
    for (const auto& [name, value] : index.items()) {
        bool listed = std::any_of(std::begin(kLayout), std::end(kLayout),
                                  [&name](const Layout& l) { return name == l.name; });
        if (!listed) {
            add(name, 64, false);
        }
    }
    return sections;
}

constexpr int kSheetWidth = 1900;
constexpr int kMargin = 10;
constexpr int kHeader = 26;
constexpr int kLabelSpace = 36;  // room for two lines of label under each picture
constexpr int kGap = 8;

int CellWidth(const Section& s) {
    return std::max(s.size + 24, 92);
}
int PerRow(const Section& s) {
    return std::max(1, (kSheetWidth - 2 * kMargin) / CellWidth(s));
}
int BandHeight(const Section& s) {
    int rows = int((s.tiles.size() + PerRow(s) - 1) / PerRow(s));
    return kHeader + rows * (s.size + kLabelSpace);
}

// Drops characters from the front until "…" and the rest fit.
std::string TrimFront(RenderDevice& device, const std::string& text, const TextStyle& style,
                      double width) {
    for (std::size_t from = 1; from < text.size(); ++from) {
        if ((static_cast<unsigned char>(text[from]) & 0xc0) == 0x80) {
            continue;  // inside a UTF-8 character
        }
        std::string trimmed = "\xe2\x80\xa6" + text.substr(from);
        if (device.MeasureText(trimmed, style).w <= width) {
            return trimmed;
        }
    }
    return text;
}

// The label on one line if it fits, else on two, broken after a dot, slash or space or between
// the words of a CamelCase name; a first line still too wide loses its front.
std::string FitLabel(RenderDevice& device, const std::string& label, const TextStyle& style,
                     double width) {
    auto fits = [&](const std::string& text) { return device.MeasureText(text, style).w <= width; };
    if (fits(label)) {
        return label;
    }
    std::string best;
    double bestWidest = 0;
    std::string fallback;
    for (std::size_t i = 1; i < label.size(); ++i) {
        char before = label[i - 1], at = label[i];
        bool breakable = before == '.' || before == '/' || before == ' ' ||
                         (std::islower(static_cast<unsigned char>(before)) &&
                          std::isupper(static_cast<unsigned char>(at)));
        if (!breakable) {
            continue;
        }
        std::string first = label.substr(0, i), second = label.substr(i);
        if (!first.empty() && first.back() == ' ') {
            first.pop_back();
        }
        if (!fits(second)) {
            continue;
        }
        if (fits(first)) {
            double widest =
                std::max(device.MeasureText(first, style).w, device.MeasureText(second, style).w);
            if (best.empty() || widest < bestWidest) {
                best = first + "\n" + second;
                bestWidest = widest;
            }
        } else if (fallback.empty()) {
            // The longest second line that fits, under a shortened first.
            fallback = TrimFront(device, first, style, width) + "\n" + second;
        }
    }
    if (!best.empty()) {
        return best;
    }
    return !fallback.empty() ? fallback : TrimFront(device, label, style, width);
}

// Loads every picture the way the game does, asynchronously at its natural size, and waits for
// all of them. Returns the handles by reference; each failure is reported.
std::map<std::string, AssetHandlePtr> LoadAll(AssetLoader& loader,
                                              const std::vector<Section>& sections) {
    std::map<std::string, AssetHandlePtr> handles;
    for (const Section& s : sections) {
        for (const Tile& t : s.tiles) {
            if (!handles.contains(t.reference)) {
                handles[t.reference] = loader.LoadSpriteAsync(t.reference);
            }
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    for (;;) {
        loader.Poll();
        bool waiting = std::any_of(handles.begin(), handles.end(),
                                   [](const auto& entry) { return !entry.second->isDone; });
        if (!waiting || std::chrono::steady_clock::now() > deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (const auto& [reference, handle] : handles) {
        if (!handle->isDone) {
            std::fprintf(stderr, "%s: still loading after two minutes\n", reference.c_str());
        } else if (handle->status != AssetStatus::Succeeded) {
            std::fprintf(stderr, "%s: %s\n", reference.c_str(), handle->error.c_str());
        }
    }
    return handles;
}

int Sheet(const std::string& assets, const std::string& out) {
    std::string text;
    if (!lumera::files::Read(assets + "/index.json", text)) {
        std::fprintf(stderr, "no index.json in %s\n", assets.c_str());
        return 1;
    }
    json index = json::parse(text, nullptr, false);
    if (index.is_discarded() || !index.is_object()) {
        std::fprintf(stderr, "%s/index.json is not a JSON object\n", assets.c_str());
        return 1;
    }
    std::vector<Section> sections = SectionsOf(index);
    int height = kMargin;
    for (const Section& s : sections) {
        height += BandHeight(s) + kGap;
    }
    Canvas canvas;
    if (!canvas.Open(assets, kSheetWidth, height)) {
        return 1;
    }
    RenderDevice& device = *canvas.device;
    AssetLoader& loader = *canvas.loader;
    auto handles = LoadAll(loader, sections);

    device.Clear(kSheetBack);
    TextStyle title{"bold", 12, kTitle};
    int y = 0, pictures = 0, failures = 0;
    for (const Section& s : sections) {
        const int cellW = CellWidth(s), perRow = PerRow(s);
        device.FillRect({0, double(y), double(kSheetWidth), double(BandHeight(s))},
                        s.onGround ? kGround : kNavy);
        device.DrawText(s.name + "  (" + std::to_string(s.size) + " px)", title,
                        {8, double(y + 4), kSheetWidth - 16.0, 0});
        TextStyle caption{"bold", 11, s.onGround ? kInkOnGround : kInkOnNavy, TextAlign::Center};
        for (std::size_t i = 0; i < s.tiles.size(); ++i) {
            const Tile& tile = s.tiles[i];
            const int left = kMargin + int(i % perRow) * cellW;
            const int top = y + kHeader + int(i / perRow) * (s.size + kLabelSpace);
            const Rect slot{left + (cellW - s.size) / 2.0, double(top), double(s.size),
                            double(s.size)};
            ++pictures;
            const AssetHandlePtr& handle = handles[tile.reference];
            SpritePtr sprite;
            int w = 0, h = 0;
            if (handle->status == AssetStatus::Succeeded) {
                const auto& natural = *handle->sprite->texture;
                std::tie(w, h) = FitLongSide(natural.width(), natural.height(), s.size);
                sprite = loader.LoadSpriteNow(tile.reference, w, h);
                if (!sprite || !sprite->texture) {
                    std::fprintf(stderr, "cannot load %s at %d x %d\n", tile.reference.c_str(), w,
                                 h);
                }
            }
            if (sprite && sprite->texture) {
                Rect dst{slot.x + (s.size - w) / 2.0, slot.y + (s.size - h) / 2.0, double(w),
                         double(h)};
                device.DrawTexture(*sprite->texture, {}, dst, Color{});
            } else {
                // A failed picture leaves a red frame, so the sheet shows where it belongs.
                ++failures;
                device.FillRect(slot, Color::Hex(0xe0503f, 0.25f));
                TextStyle mark{"bold", 12, kDanger, TextAlign::Center};
                device.DrawText("failed", mark, slot);
            }
            std::string label = FitLabel(device, tile.label, caption, cellW - 6.0);
            device.DrawText(label, caption, {double(left + 3), top + s.size + 4.0, cellW - 6.0, 0});
        }
        y += BandHeight(s) + kGap;
    }
    for (const auto& [reference, handle] : handles) {
        loader.Release(handle);
    }
    bool saved = canvas.Save(out);
    std::printf("sheet %dx%d: %d pictures, %d failed\n", kSheetWidth, height, pictures, failures);
    return saved && failures == 0 ? 0 : 1;
}

// ---- A model's clips -------------------------------------------------------------------------

struct Key {
    double t = 0;
    Vec2 position{0, 0};
    double rotation = 0;
    Vec2 scale{1, 1};
    double alpha = 1;
};

Key ReadKey(const json& k) {
    Key r;
    r.t = k.value("time", 0.0);
    if (k.contains("position")) {
        r.position = {k["position"][0].get<double>(), k["position"][1].get<double>()};
    }
    r.rotation = k.value("rotation", 0.0);
    if (k.contains("scale")) {
        r.scale = {k["scale"][0].get<double>(), k["scale"][1].get<double>()};
    }
    r.alpha = k.value("alpha", 1.0);
    return r;
}

// The track's values at time t: linear between keys, the nearest key before the first and after
// the last.
Key Sample(const json& keys, double t) {
    if (keys.empty()) {
        return {};
    }
    Key a = ReadKey(keys[0]);
    if (t <= a.t) {
        return a;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        Key b = ReadKey(keys[i]);
        if (t <= b.t) {
            double f = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.0;
            auto mix = [f](auto x, auto y) { return x + (y - x) * f; };
            return {t, mix(a.position, b.position), mix(a.rotation, b.rotation),
                    mix(a.scale, b.scale), mix(a.alpha, b.alpha)};
        }
        a = b;
    }
    return a;
}

struct Layer {
    std::string name;
    SpritePtr sprite;
    double w = 0, h = 0;             // drawn size at rest, in sheet pixels
    Vec2 offset{0, 0}, pivot{0, 0};  // model pixels
    int z = 0;
};

// Draws one layer of a model whose canvas sits at origin, k sheet pixels to a model pixel: the
// pivot, moved by the key's position, stays fixed while the picture scales and turns about it.
void DrawLayer(RenderDevice& device, const Layer& layer, const Key& key, Vec2 origin, double k) {
    Vec2 fixed = origin + (layer.pivot + key.position) * k;
    Vec2 corner = fixed - (layer.pivot - layer.offset) * k * key.scale;
    Vec2 far = corner + Vec2{layer.w, layer.h} * key.scale;
    Rect dst{std::min(corner.x, far.x), std::min(corner.y, far.y), std::abs(far.x - corner.x),
             std::abs(far.y - corner.y)};
    if (dst.w <= 0 || dst.h <= 0) {
        return;
    }
    Vec2 pivot{(fixed.x - dst.x) / dst.w, (fixed.y - dst.y) / dst.h};
    Color tint;
    tint.a = float(std::clamp(key.alpha, 0.0, 1.0));
    // Model rotations turn clockwise on the screen; the device's turn the other way.
    device.DrawTexture(*layer.sprite->texture, {}, dst, tint, -key.rotation, pivot, key.scale.x < 0,
                       key.scale.y < 0);
}

int ModelStrip(const std::string& assets, const std::string& modelReference,
               const std::string& out) {
    // The model file is found by the loader's own rule for where a reference may point.
    auto noDevice = lumera::MakeNullRenderDevice(1, 1);
    std::string modelPath = AssetLoader(assets, *noDevice).PathOf(modelReference);
    std::string text;
    if (modelPath.empty() || !lumera::files::Read(modelPath, text)) {
        std::fprintf(stderr, "cannot read the model %s\n", modelReference.c_str());
        return 1;
    }
    json model = json::parse(text, nullptr, false);
    if (model.is_discarded() || !model.contains("size") || !model.contains("layers")) {
        std::fprintf(stderr, "%s is not a model\n", modelReference.c_str());
        return 1;
    }
    const double modelW = model["size"][0].get<double>(), modelH = model["size"][1].get<double>();
    const double k = modelW > 400 ? 0.8 : 1.5;
    const int cellW = int(modelW * k), cellH = int(modelH * k);
    std::vector<std::string> clips;
    if (model.contains("clips")) {
        for (const auto& [name, clip] : model["clips"].items()) {
            clips.push_back(name);
        }
    }
    if (clips.empty()) {
        // A model without clips is drawn once, at rest.
        model["clips"]["Rest"] = {{"length", 1.0}, {"loop", false}, {"tracks", json::object()}};
        clips.push_back("Rest");
    }
    const bool still =
        clips.size() == 1 && model["clips"][clips[0]].value("tracks", json{}).empty();
    const int frames = still ? 1 : 8;
    const int labelW = 120;
    Canvas canvas;
    if (!canvas.Open(assets, frames * cellW + labelW, int(clips.size()) * cellH + 10)) {
        return 1;
    }
    RenderDevice& device = *canvas.device;
    std::vector<Layer> layers;
    for (const json& l : model["layers"]) {
        Layer layer;
        layer.name = l.value("name", "");
        int w = 0, h = 0;
        layer.sprite = LoadAtSize(*canvas.loader, l.value("image", ""), 0, k, &w, &h);
        if (!layer.sprite) {
            return 1;
        }
        layer.w = w;
        layer.h = h;
        layer.offset = {l["offset"][0].get<double>(), l["offset"][1].get<double>()};
        layer.pivot = {l["pivot"][0].get<double>(), l["pivot"][1].get<double>()};
        layer.z = l.value("z", 0);
        layers.push_back(std::move(layer));
    }
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.z < b.z; });

    device.Clear(kGround);
    TextStyle caption{"bold", 12, kInkOnGround};
    for (std::size_t ci = 0; ci < clips.size(); ++ci) {
        const json& clip = model["clips"][clips[ci]];
        const json tracks = clip.value("tracks", json::object());
        const double length = clip.value("length", 1.0);
        const double rowTop = double(ci) * cellH;
        device.DrawText(clips[ci], caption, {4, rowTop + 4, labelW - 8.0, 0});
        for (int frame = 0; frame < frames; ++frame) {
            double t = frames > 1 ? length * frame / (frames - 1) : 0.0;
            Vec2 origin{double(labelW + frame * cellW), rowTop};
            for (const Layer& layer : layers) {
                Key key = tracks.contains(layer.name) ? Sample(tracks[layer.name], t) : Key{};
                DrawLayer(device, layer, key, origin, k);
            }
        }
    }
    if (!canvas.Save(out)) {
        return 1;
    }
    std::printf("model strip %dx%d: %zu clips\n", device.width(), device.height(), clips.size());
    return 0;
}

// ---- One picture large -----------------------------------------------------------------------

int Big(const std::string& assets, const std::string& reference, int size, const std::string& out) {
    Canvas canvas;
    if (!canvas.Open(assets, size, size)) {
        return 1;
    }
    int w = 0, h = 0;
    SpritePtr sprite = LoadAtSize(*canvas.loader, reference, size, 1, &w, &h);
    if (!sprite) {
        return 1;
    }
    canvas.device->Clear(kGround);
    Rect dst{(size - w) / 2.0, (size - h) / 2.0, double(w), double(h)};
    canvas.device->DrawTexture(*sprite->texture, {}, dst, Color{});
    return canvas.Save(out) ? 0 : 1;
}

// Runs the mode the options chose: a model strip, one picture large, or the whole sheet.
int Run(const std::string& assets, const std::string& out, const std::string* model,
        const std::vector<std::string>* big) {
    if (model != nullptr) {
        return ModelStrip(assets, *model, out);
    }
    if (big != nullptr) {
        int size = 0;
        const std::string& n = (*big)[1];
        auto [end, fault] = std::from_chars(n.data(), n.data() + n.size(), size);
        if (fault != std::errc() || end != n.data() + n.size() || size < 1 || size > 8192) {
            std::fprintf(stderr, "--big: the size must be a whole number of 1 to 8192 pixels\n");
            return 2;
        }
        return Big(assets, (*big)[0], size, out);
    }
    return Sheet(assets, out);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the game's pictures through its own loader, for judging the art."};
    std::string assets, out, model;
    std::vector<std::string> big;
    app.add_option("assets", assets, "the game's asset folder (holding index.json)")->required();
    app.add_option("out", out, "the PNG to write")->required();
    auto* modelOption =
        app.add_option("--model", model, "draw the clips of this model, frame by frame");
    auto* bigOption = app.add_option("--big", big, "draw one picture at N pixels: --big P.svg N")
                          ->expected(2)
                          ->type_name("PICTURE N");
    modelOption->excludes(bigOption);
    CLI11_PARSE(app, argc, argv);

    try {
        return Run(assets, out, *modelOption ? &model : nullptr, *bigOption ? &big : nullptr);
    } catch (const json::exception& e) {
        // A model or index with a field of the wrong shape.
        std::fprintf(stderr, "unreadable file: %s\n", e.what());
        return 1;
    }
}
