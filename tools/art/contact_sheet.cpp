// Draws every picture of the asset index onto one sheet, through SDL2_image, at the sizes the
// game shows them, so the art can be judged the way a player sees it. It can also draw the frames
// of a layered model's clips, or one picture large.
//
//   lumera-contact-sheet ASSETS_DIR OUT.png                 the whole sheet
//   lumera-contact-sheet ASSETS_DIR OUT.png --model M.json   the clips of one model, frame by frame
//   lumera-contact-sheet ASSETS_DIR OUT.png --big P.svg N [--clear]   one picture at N pixels
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

struct Tile {
    std::string label;
    std::string path;  // relative to the assets folder
};

struct Section {
    std::string name;
    int size;       // pixels of the longer side of each picture
    bool onGround;  // map art on a grass background, interface art on navy
    std::vector<Tile> tiles;
};

std::string g_assets;
SDL_Renderer* g_ren = nullptr;
TTF_Font* g_font = nullptr;

SDL_Texture* LoadSized(const std::string& rel, int longSide, int* w, int* h) {
    std::string full = g_assets + "/" + rel;
    SDL_Surface* natural = IMG_Load(full.c_str());
    if (!natural) {
        std::fprintf(stderr, "cannot load %s: %s\n", full.c_str(), IMG_GetError());
        return nullptr;
    }
    float k = float(longSide) / float(std::max(natural->w, natural->h));
    int tw = std::max(1, int(std::lround(natural->w * k)));
    int th = std::max(1, int(std::lround(natural->h * k)));
    SDL_FreeSurface(natural);
    SDL_Surface* s = nullptr;
    if (rel.size() > 4 && rel.substr(rel.size() - 4) == ".svg") {
        SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
        s = IMG_LoadSizedSVG_RW(rw, tw, th);
        SDL_RWclose(rw);
    } else {
        s = IMG_Load(full.c_str());
    }
    if (!s) {
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(g_ren, s);
    SDL_FreeSurface(s);
    *w = tw;
    *h = th;
    return t;
}

void Label(const std::string& text, int x, int y, SDL_Color c) {
    if (!g_font || text.empty()) {
        return;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(g_font, text.c_str(), c);
    if (!s) {
        return;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(g_ren, s);
    SDL_Rect d{x, y, s->w, s->h};
    SDL_RenderCopy(g_ren, t, nullptr, &d);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(s);
}

bool Save(const std::string& out, int w, int h) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_RenderReadPixels(g_ren, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch);
    bool ok = IMG_SavePNG(shot, out.c_str()) == 0;
    SDL_FreeSurface(shot);
    return ok;
}

// Adds every picture found under a node of the index: strings, lists and maps of them.
void Collect(const json& node, const std::string& prefix, std::vector<Tile>& out) {
    if (node.is_string()) {
        std::string p = node.get<std::string>();
        if (p.size() > 4 &&
            (p.substr(p.size() - 4) == ".svg" || p.substr(p.size() - 4) == ".png")) {
            out.push_back({prefix, p});
        }
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) {
            Collect(node[i], prefix + "/" + std::to_string(i), out);
        }
    } else if (node.is_object()) {
        for (auto& [k, v] : node.items()) {
            Collect(v, prefix.empty() ? k : prefix + " " + k, out);
        }
    }
}

int Sheet(const json& index, const std::string& out) {
    // Sizes as seen in play: buildings ~96 px, units 48 px, icons 48-64 px.
    const std::vector<std::pair<std::string, std::pair<int, bool>>> order = {
        {"buildingImages", {104, true}},
        {"wallPieces", {64, true}},
        {"cityGround", {192, true}},
        {"markers", {64, true}},
        {"unitImages", {56, true}},
        {"missiles", {40, true}},
        {"icons", {52, false}},
        {"currency", {48, false}},
        {"productionImages", {56, false}},
        {"unitUpgradeImages", {56, false}},
        {"buildingSpawnImages", {64, false}},
        {"questImages", {56, false}},
        {"shopPacks", {64, false}},
        {"wheel", {128, false}},
        {"tutorial", {112, false}},
        {"launch", {160, false}},
        {"ui", {64, false}},
    };
    std::vector<Section> sections;
    for (auto& [name, spec] : order) {
        if (!index.contains(name)) {
            continue;
        }
        Section s{name, spec.first, spec.second, {}};
        Collect(index[name], "", s.tiles);
        sections.push_back(std::move(s));
    }
    const int width = 1900;
    // First pass: measure.
    int y = 0;
    for (auto& s : sections) {
        int cell = s.size + 24;
        int perRow = std::max(1, (width - 20) / std::max(cell, 92));
        int rows = int((s.tiles.size() + perRow - 1) / perRow);
        y += 26 + rows * (s.size + 30) + 8;
    }
    int height = y + 10;
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    g_ren = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawBlendMode(g_ren, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(g_ren, 0x10, 0x1a, 0x28, 255);
    SDL_RenderClear(g_ren);
    y = 0;
    int failures = 0;
    for (auto& s : sections) {
        int cellW = std::max(s.size + 24, 92);
        int perRow = std::max(1, (width - 20) / cellW);
        int rows = int((s.tiles.size() + perRow - 1) / perRow);
        int h = 26 + rows * (s.size + 30);
        SDL_Rect band{0, y, width, h};
        if (s.onGround) {
            SDL_SetRenderDrawColor(g_ren, 0x86, 0xb4, 0x6c, 255);
        } else {
            SDL_SetRenderDrawColor(g_ren, 0x16, 0x26, 0x3a, 255);
        }
        SDL_RenderFillRect(g_ren, &band);
        Label(s.name + "  (" + std::to_string(s.size) + " px)", 8, y + 4, {242, 246, 250, 255});
        for (size_t i = 0; i < s.tiles.size(); ++i) {
            int col = int(i) % perRow;
            int row = int(i) / perRow;
            int cx = 10 + col * cellW + cellW / 2;
            int top = y + 26 + row * (s.size + 30);
            int w = 0, hh = 0;
            SDL_Texture* t = LoadSized(s.tiles[i].path, s.size, &w, &hh);
            if (!t) {
                ++failures;
                continue;
            }
            SDL_Rect d{cx - w / 2, top + (s.size - hh) / 2, w, hh};
            SDL_RenderCopy(g_ren, t, nullptr, &d);
            SDL_DestroyTexture(t);
            std::string lab = s.tiles[i].label;
            if (lab.size() > 16) {
                lab = lab.substr(0, 16);
            }
            Label(lab, cx - cellW / 2 + 4, top + s.size + 4,
                  s.onGround ? SDL_Color{20, 32, 46, 255} : SDL_Color{200, 212, 224, 255});
        }
        y += h + 8;
    }
    bool ok = Save(out, width, height);
    SDL_DestroyRenderer(g_ren);
    SDL_FreeSurface(target);
    std::printf("sheet %dx%d, %d pictures failed\n", width, height, failures);
    return ok && failures == 0 ? 0 : 1;
}

struct Key {
    float t = 0, px = 0, py = 0, rot = 0, sx = 1, sy = 1, alpha = 1;
};

Key Sample(const json& keys, float t) {
    auto read = [](const json& k) {
        Key r;
        r.t = k.value("time", 0.0f);
        if (k.contains("position")) {
            r.px = k["position"][0];
            r.py = k["position"][1];
        }
        r.rot = k.value("rotation", 0.0f);
        if (k.contains("scale")) {
            r.sx = k["scale"][0];
            r.sy = k["scale"][1];
        }
        r.alpha = k.value("alpha", 1.0f);
        return r;
    };
    if (keys.empty()) {
        return {};
    }
    Key a = read(keys[0]);
    if (t <= a.t) {
        return a;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        Key b = read(keys[i]);
        if (t <= b.t) {
            float f = (b.t > a.t) ? (t - a.t) / (b.t - a.t) : 1.0f;
            auto l = [f](float x, float y) { return x + (y - x) * f; };
            return {t,
                    l(a.px, b.px),
                    l(a.py, b.py),
                    l(a.rot, b.rot),
                    l(a.sx, b.sx),
                    l(a.sy, b.sy),
                    l(a.alpha, b.alpha)};
        }
        a = b;
    }
    return a;
}

int ModelStrip(const std::string& modelRel, const std::string& out) {
    std::ifstream f(g_assets + "/" + modelRel);
    json m = json::parse(f);
    const float k = m["size"][0].get<float>() > 400 ? 0.8f : 1.5f;
    int mw = int(m["size"][0].get<float>() * k), mh = int(m["size"][1].get<float>() * k);
    std::vector<std::string> clips;
    for (auto& [name, c] : m["clips"].items()) {
        clips.push_back(name);
    }
    if (clips.empty()) {
        // A model without clips is drawn once, at rest.
        m["clips"]["Rest"] = {{"length", 1.0}, {"loop", false}, {"tracks", json::object()}};
        clips.push_back("Rest");
    }
    const int frames = clips.size() == 1 && m["clips"][clips[0]]["tracks"].empty() ? 1 : 8;
    int width = frames * mw + 120, height = int(clips.size()) * mh + 10;
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    g_ren = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawColor(g_ren, 0x86, 0xb4, 0x6c, 255);
    SDL_RenderClear(g_ren);
    struct Layer {
        std::string name;
        SDL_Texture* tex;
        float w, h, ox, oy, pvx, pvy;
        int z;
    };
    std::vector<Layer> layers;
    for (auto& l : m["layers"]) {
        int w = 0, h = 0;
        SDL_Surface* nat = IMG_Load((g_assets + "/" + l["image"].get<std::string>()).c_str());
        if (!nat) {
            std::fprintf(stderr, "layer %s: %s\n", l["image"].get<std::string>().c_str(),
                         IMG_GetError());
            return 1;
        }
        int longSide = int(std::max(nat->w, nat->h) * k);
        SDL_FreeSurface(nat);
        SDL_Texture* t = LoadSized(l["image"], longSide, &w, &h);
        layers.push_back({l["name"], t, float(w), float(h), l["offset"][0], l["offset"][1],
                          l["pivot"][0], l["pivot"][1], l.value("z", 0)});
    }
    std::stable_sort(layers.begin(), layers.end(), [](auto& a, auto& b) { return a.z < b.z; });
    for (size_t ci = 0; ci < clips.size(); ++ci) {
        const json& clip = m["clips"][clips[ci]];
        float len = clip["length"];
        Label(clips[ci], 4, int(ci) * mh + 4, {20, 32, 46, 255});
        for (int fr = 0; fr < frames; ++fr) {
            float t = frames > 1 ? len * fr / (frames - 1) : 0.0f;
            float bx = 120.0f + fr * mw, by = float(ci * mh);
            for (auto& L : layers) {
                Key key;
                if (clip["tracks"].contains(L.name)) {
                    key = Sample(clip["tracks"][L.name], t);
                }
                float sw = L.w * key.sx, sh = L.h * key.sy;
                float px = (L.pvx - L.ox) * k * key.sx, py = (L.pvy - L.oy) * k * key.sy;
                SDL_FRect d{bx + (L.pvx + key.px) * k - px, by + (L.pvy + key.py) * k - py, sw, sh};
                SDL_FPoint c{px, py};
                SDL_SetTextureAlphaMod(L.tex, Uint8(std::clamp(key.alpha, 0.0f, 1.0f) * 255));
                SDL_RendererFlip flip = SDL_FLIP_NONE;
                if (d.w < 0) {
                    d.w = -d.w;
                    flip = SDL_FLIP_HORIZONTAL;
                }
                SDL_RenderCopyExF(g_ren, L.tex, nullptr, &d, key.rot, &c, flip);
            }
        }
    }
    bool ok = Save(out, width, height);
    std::printf("model strip %dx%d\n", width, height);
    return ok ? 0 : 1;
}

int Big(const std::string& rel, int size, const std::string& out, bool clear) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ABGR8888);
    g_ren = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawColor(g_ren, 0x86, 0xb4, 0x6c, clear ? 0 : 255);
    SDL_RenderClear(g_ren);
    int w = 0, h = 0;
    SDL_Texture* t = LoadSized(rel, size, &w, &h);
    if (!t) {
        return 1;
    }
    SDL_Rect d{(size - w) / 2, (size - h) / 2, w, h};
    SDL_RenderCopy(g_ren, t, nullptr, &d);
    return Save(out, size, size) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::string(argv[1]) == "--help") {
        std::printf(
            "usage: lumera-contact-sheet ASSETS_DIR OUT.png [--model M.json | --big P.svg N]\n");
        return argc < 3 ? 2 : 0;
    }
    g_assets = argv[1];
    std::string out = argv[2];
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    g_font = TTF_OpenFont("/usr/share/fonts/truetype/lato/Lato-Bold.ttf", 12);
    if (argc >= 5 && std::string(argv[3]) == "--model") {
        return ModelStrip(argv[4], out);
    }
    if (argc >= 6 && std::string(argv[3]) == "--big") {
        return Big(argv[4], std::stoi(argv[5]), out,
                   argc >= 7 && std::string(argv[6]) == "--clear");
    }
    std::ifstream f(g_assets + "/index.json");
    if (!f) {
        std::fprintf(stderr, "no index.json in %s\n", g_assets.c_str());
        return 1;
    }
    return Sheet(json::parse(f), out);
}
