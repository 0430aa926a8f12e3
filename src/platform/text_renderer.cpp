/*
 * Lays out, measures and draws UTF-8 text through SDL_ttf, keeping what is costly to make again.
 * Text is cut into lines, and each line into runs by the font that has the glyphs; Measure takes
 * its size from that layout, while Draw paints the same layout onto one surface, uploads it and
 * copies the texture from then on. Fonts are opened on first use for a face, pixel size and
 * outline width, and go on reading from file bytes held in memory, so those bytes must outlive
 * them. Measured sizes and finished textures are kept in separate maps under the same form of key.
 */
#include "platform/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/log.h"

namespace lumera {
namespace {

// Rendered texts are kept up to a count and a size in memory: enough for every label of a
// crowded map and the interface over it, with a panned view's labels kept as they come back.
constexpr std::size_t kMaxCachedTexts = 8192;
constexpr std::size_t kMaxCachedBytes = std::size_t{48} << 20;
constexpr std::size_t kMaxMeasures = 32768;
// Drawn under the fill whatever colour the text has. Its 0.9 alpha is painted into the texture,
// and the text's own alpha then scales it when the texture is copied.
constexpr Color kOutline{0.078f, 0.125f, 0.18f, 0.9f};  // #14202e

// Lato first, DejaVu for the scripts Lato lacks, Droid Sans Fallback for Chinese, Japanese and
// Korean.
const char* const kFaceFiles[] = {"Lato-Regular.ttf", "Lato-Bold.ttf", "DejaVuSans.ttf",
                                  "DejaVuSans-Bold.ttf", "DroidSansFallbackFull.ttf"};
const char* const kSystemFolders[] = {
    "/usr/share/fonts/truetype/lato", "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/TTF",           "/usr/share/fonts/lato",
    "/usr/share/fonts/dejavu",        "/usr/share/fonts/truetype/droid"};

// Reads one code point and advances; malformed bytes read as U+FFFD.
std::uint32_t NextCodePoint(const std::string& s, std::size_t& i) {
    // Read as unsigned, since plain char may be signed and bytes above 0x7f would turn negative
    // before the shifts and comparisons.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The high bits of the first byte tell how many follow: 0xC3 shifted right by 5 is 6, so one
    // does. A stray continuation byte such as 0xA9 matches no pattern and gives -1.
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xe  ? 2
                : (c >> 3) == 0x1e ? 3
                                   : -1;
    // Expects i to be inside the string. A sequence cut off by the end is refused before its
    // absent bytes are read. Just one byte is skipped, so the caller's loop still advances and the
    // next byte is judged afresh.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xfffd;
    }
    // The mask strips the length bits, then each following byte adds six bits: C3 A9 starts as 3,
    // and 3 << 6 | 0x29 is U+00E9.
    std::uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xc0) != 0x80) {
            ++i;
            return 0xfffd;
        }
        cp = (cp << 6) | (cc & 0x3f);
    }
    i += extra + 1;
    return cp;
}

// Clamped before scaling, so a value outside 0 to 1 cannot wrap round in eight bits; 0.5 becomes
// 127.5 and rounds to 128.
std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Lays src over dst at (x, y), both ARGB8888 with straight alpha.
void CompositeOver(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    // A source in another format is blended from a converted copy, which is freed at the end; the
    // caller keeps ownership of src. If the conversion fails, dst stays as it was.
    SDL_Surface* s = src;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
        s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
        if (s == nullptr) {
            return;
        }
    }
    // Rows and columns that fall outside dst are skipped, so x and y may be negative or run past
    // the far edge.
    for (int row = 0; row < s->h; ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= dst->h) {
            continue;
        }
        // The pitch is in bytes and may be more than four times the width, so the row offset is
        // added to a byte pointer before the cast.
        auto* sp = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(s->pixels) + row * s->pitch);
        auto* dp = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) +
                                                    dy * dst->pitch);
        for (int col = 0; col < s->w; ++col) {
            int dx = x + col;
            if (dx < 0 || dx >= dst->w) {
                continue;
            }
            std::uint32_t sv = sp[col];
            float sa = static_cast<float>(sv >> 24) / 255.0f;
            if (sa <= 0) {
                continue;
            }
            std::uint32_t dv = dp[dx];
            float da = static_cast<float>(dv >> 24) / 255.0f;
            // The colour is divided by the combined alpha because the result is stored straight,
            // not premultiplied. White at alpha 51 (0.2) over an opaque 32 gives 51 + 25.6, which
            // rounds to 77. Source pixels with no alpha were skipped above, so oa is never zero
            // here.
            float oa = sa + da * (1 - sa);
            auto mix = [&](int shift) {
                float sc = static_cast<float>((sv >> shift) & 0xff);
                float dc = static_cast<float>((dv >> shift) & 0xff);
                return static_cast<std::uint32_t>(std::lround((sc * sa + dc * da * (1 - sa)) / oa))
                       << shift;
            };
            dp[dx] = (static_cast<std::uint32_t>(std::lround(oa * 255)) << 24) | mix(16) | mix(8) |
                     mix(0);
        }
    }
    if (s != src) {
        SDL_FreeSurface(s);
    }
}

// Holds the style values that change the layout or the pixels. The text goes last and whole,
// outside the fixed buffer, so its length is not limited by it and a '|' inside it is not mistaken
// for a separator.
std::string CacheKey(const std::string& text, const TextStyle& st) {
    char head[160];
    std::snprintf(head, sizeof head, "%s|%.2f|%08x|%d|%.1f|%d|", st.font.c_str(), st.size,
                  (Channel(st.color.r) << 24) | (Channel(st.color.g) << 16) |
                      (Channel(st.color.b) << 8) | Channel(st.color.a),
                  static_cast<int>(st.align), st.wrapWidth, st.outline ? 1 : 0);
    return head + text;
}

// Fonts are opened at whole pixel sizes, so 15.6 and 16.2 both use 16, and a size that rounds to
// nothing still gives 1.
int Pixels(const TextStyle& style) {
    return std::max(1, static_cast<int>(std::lround(style.size)));
}
// Grows by a pixel for every 14 of text size, by integer division: 13 gives the minimum of 1, 28
// gives 2.
int OutlineWidth(int pixels) {
    return std::max(1, pixels / 14);
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0) {
        log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    }
    SetFontFolder({});
}

// The textures belong to the renderer, so it must outlive this object. The fonts are closed before
// SDL_ttf shuts down.
TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : cache_) {
        SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

// The chosen folder wins over the system's, which are tried in the order listed. Passing an error
// code keeps an unreadable folder from throwing; it counts as not having the file. An empty result
// means the face was not found.
std::string TextRenderer::FindFontFile(const std::string& name) const {
    std::error_code ec;
    if (!folder_.empty() && std::filesystem::exists(std::filesystem::path(folder_) / name, ec)) {
        return (std::filesystem::path(folder_) / name).string();
    }
    for (const char* dir : kSystemFolders) {
        auto path = std::filesystem::path(dir) / name;
        if (std::filesystem::exists(path, ec)) {
            return path.string();
        }
    }
    return {};
}

void TextRenderer::SetFontFolder(const std::string& folder) {
    // The fonts go before the bytes they were opened from.
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    fonts_.clear();
    // Widths came from the fonts just closed, so the remembered sizes would no longer fit the new
    // ones.
    measures_.clear();
    folder_ = folder;
    // Only the paths are settled here; FontFor reads a file when a font of that face is first
    // wanted.
    for (int face = 0; face < kFaceCount; ++face) {
        facePaths_[face] = FindFontFile(kFaceFiles[face]);
        faceBytes_[face].clear();
    }
}

bool TextRenderer::hasFonts() const {
    return !facePaths_[kRegular].empty() || !facePaths_[kFallbackRegular].empty();
}

// The outline is a setting of the opened font itself, so it is part of the key, and plain and
// outlined fonts of one size are held side by side. The caller must not close the result, and must
// expect null.
TTF_Font* TextRenderer::FontFor(Face face, int pixels, int outline) {
    auto key = std::make_tuple(static_cast<int>(face), pixels, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* font = nullptr;
    if (faceBytes_[face].empty() && !facePaths_[face].empty()) {
        std::ifstream in(facePaths_[face], std::ios::binary);
        faceBytes_[face].assign(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
    }
    if (!faceBytes_[face].empty()) {
        // Opened from the bytes in memory: glyphs load without reading the file again.
        SDL_RWops* bytes =
            SDL_RWFromConstMem(faceBytes_[face].data(), static_cast<int>(faceBytes_[face].size()));
        // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails.
        // The bytes beneath it stay ours and must not change while the font is open.
        font = bytes ? TTF_OpenFontRW(bytes, 1, pixels) : nullptr;
        if (font == nullptr) {
            log::Warning("text: cannot open " + facePaths_[face] + ": " + TTF_GetError());
        } else {
            ++opened_;
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            if (outline > 0) {
                TTF_SetFontOutline(font, outline);
            }
        }
    }
    fonts_[key] = font;  // a missing face is remembered as missing
    return font;
}

int TextRenderer::RunWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (font == nullptr || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

// Prefers main, then fallback, then wide for each code point, and joins neighbours that share a
// font. Any of the three fonts may be null.
std::vector<TextRenderer::Run> TextRenderer::SplitRuns(const std::string& utf8, TTF_Font* main,
                                                       TTF_Font* fallback, TTF_Font* wide,
                                                       const Face faces[3]) {
    std::vector<Run> runs;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t start = i;
        std::uint32_t cp = NextCodePoint(utf8, i);
        TTF_Font* font = main;
        // Spaces and tabs join the run before them whatever its font, so a sentence in a fallback
        // script is not broken up at each space.
        bool common = cp == ' ' || cp == '\t';
        if (!common && (main == nullptr || !TTF_GlyphIsProvided32(main, cp)) &&
            fallback != nullptr && TTF_GlyphIsProvided32(fallback, cp)) {
            font = fallback;
        } else if (!common && font == main &&
                   (main == nullptr || !TTF_GlyphIsProvided32(main, cp)) && wide != nullptr &&
                   TTF_GlyphIsProvided32(wide, cp)) {
            font = wide;
        }
        // Reached when main is missing and no font claimed the glyph; the fallback then draws its
        // own missing-glyph mark. With no fallback either, the run keeps a null font and has no
        // width.
        if (font == nullptr) {
            font = fallback;
        }
        if (!runs.empty() && (runs.back().font == font || common)) {
            runs.back().text.append(utf8, start, i - start);
        } else {
            runs.push_back({utf8.substr(start, i - start), font, 0});
        }
    }
    for (Run& run : runs) {
        run.width = RunWidth(run.font, run.text);
        // Rasterise uses this number to open the outlined font of the same face.
        run.face = run.font == main ? faces[0] : run.font == fallback ? faces[1] : faces[2];
    }
    return runs;
}

std::vector<TextRenderer::Line> TextRenderer::Layout(const std::string& utf8,
                                                     const TextStyle& style) {
    int px = Pixels(style);
    bool bold = style.font == "bold";
    TTF_Font* main = FontFor(bold ? kBold : kRegular, px);
    TTF_Font* fallback = FontFor(bold ? kFallbackBold : kFallbackRegular, px);
    TTF_Font* wide = FontFor(kWide, px);
    const Face faces[3] = {bold ? kBold : kRegular, bold ? kFallbackBold : kFallbackRegular, kWide};
    auto measure = [&](const std::string& s) {
        Line line;
        line.runs = SplitRuns(s, main, fallback, wide, faces);
        for (const Run& r : line.runs) {
            line.width += r.width;
        }
        return line;
    };

    std::vector<Line> lines;
    std::size_t begin = 0;
    // The comparison includes the end of the text so that an empty remainder still makes a line:
    // "a\n" gives two lines, and an empty text gives one.
    while (begin <= utf8.size()) {
        std::size_t end = utf8.find('\n', begin);
        std::string paragraph = utf8.substr(begin, end == std::string::npos ? end : end - begin);
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.pop_back();
        }
        if (style.wrapWidth <= 0) {
            lines.push_back(measure(paragraph));
        } else {
            // Greedy wrapping at spaces; a word wider than the line is cut between characters.
            std::string current;
            std::size_t pos = 0;
            while (pos <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', pos);
                std::string word =
                    paragraph.substr(pos, space == std::string::npos ? space : space - pos);
                std::string candidate = current.empty() ? word : current + " " + word;
                // With wrapWidth 100, "map room" at 90 stays together; if "map room here" measures
                // 130, the line closes after "room" and "here" starts the next. The space at the
                // break belongs to neither line.
                if (current.empty() || measure(candidate).width <= style.wrapWidth) {
                    current = candidate;
                } else {
                    lines.push_back(measure(current));
                    current = word;
                }
                // Each pass takes off the longest prefix that fits, growing it by whole code
                // points so that no UTF-8 sequence is split. The first code point is accepted
                // without measuring, so a pass always makes progress.
                while (measure(current).width > style.wrapWidth && current.size() > 1) {
                    std::size_t cut = 0, k = 0;
                    while (k < current.size()) {
                        std::size_t next = k;
                        NextCodePoint(current, next);
                        if (cut > 0 && measure(current.substr(0, next)).width > style.wrapWidth) {
                            break;
                        }
                        cut = k = next;
                    }
                    // A lone character wider than the line stays as it is; cutting after it would
                    // leave an empty remainder that could become a blank line.
                    if (cut == 0 || cut >= current.size()) {
                        break;
                    }
                    lines.push_back(measure(current.substr(0, cut)));
                    current = current.substr(cut);
                }
                if (space == std::string::npos) {
                    break;
                }
                pos = space + 1;
            }
            lines.push_back(measure(current));
        }
        if (end == std::string::npos) {
            break;
        }
        begin = end + 1;
    }
    return lines;
}

// Uses the same layout and padding as Rasterise, so the size given here is that of the texture
// Draw will make.
TextSize TextRenderer::Measure(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty()) {
        return {0, 0};
    }
    std::string key = CacheKey(utf8, style);
    if (auto it = measures_.find(key); it != measures_.end()) {
        return it->second;
    }
    TextSize size;
    int px = Pixels(style);
    TTF_Font* main = FontFor(style.font == "bold" ? kBold : kRegular, px);
    if (main == nullptr) {
        main = FontFor(kFallbackRegular, px);
    }
    if (main == nullptr) {
        // No font at all: an estimate keeps layouts sane.
        size = {0.55 * px * static_cast<double>(utf8.size()), 1.2 * px};
    } else {
        auto lines = Layout(utf8, style);
        int widest = 0;
        for (const Line& line : lines) {
            widest = std::max(widest, line.width);
        }
        // The outline sticks out on both sides, once around the whole block and not once per line.
        int pad = style.outline ? 2 * OutlineWidth(px) : 0;
        size = {static_cast<double>(widest + pad),
                static_cast<double>(TTF_FontLineSkip(main) * static_cast<int>(lines.size()) + pad)};
    }
    // The map is emptied whole when full, which costs one fresh measurement for each text still in
    // use.
    if (measures_.size() >= kMaxMeasures) {
        measures_.clear();
    }
    measures_[key] = size;
    return size;
}

// Returns a new surface that the caller must free, or null when the text has no extent or memory
// runs out. Lines are aligned against the widest line here; Draw then aligns the whole block in
// its box.
SDL_Surface* TextRenderer::Rasterise(const std::vector<Line>& lines, const TextStyle& style,
                                     int lineSkip) {
    int px = Pixels(style);
    int pad = style.outline ? OutlineWidth(px) : 0;
    int widest = 0;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
    }
    int w = widest + 2 * pad, h = lineSkip * static_cast<int>(lines.size()) + 2 * pad;
    if (w <= 0 || h <= 0) {
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out == nullptr) {
        return nullptr;
    }
    SDL_FillRect(out, nullptr, 0);
    SDL_Color fill = ToSdl(style.color);
    fill.a = 255;  // alpha is applied to the whole texture
    SDL_Color dark = ToSdl(kOutline);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        int x = pad;
        if (style.align == TextAlign::Center) {
            x += (widest - line.width) / 2;
        } else if (style.align == TextAlign::Right) {
            x += widest - line.width;
        }
        int y = pad + lineSkip * static_cast<int>(n);
        for (const Run& run : line.runs) {
            if (run.font == nullptr || run.text.empty()) {
                x += run.width;
                continue;
            }
            // SDL_ttf makes an outlined glyph surface larger by the outline on each side, so it is
            // placed pad pixels up and left to sit centred behind the fill. It has to go down
            // first, or it would cover the letters.
            TTF_Font* outlined =
                pad > 0 && run.face >= 0 ? FontFor(static_cast<Face>(run.face), px, pad) : nullptr;
            if (outlined != nullptr) {
                if (SDL_Surface* o = TTF_RenderUTF8_Blended(outlined, run.text.c_str(), dark)) {
                    CompositeOver(o, out, x - pad, y - pad);
                    SDL_FreeSurface(o);
                }
            }
            if (SDL_Surface* g = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), fill)) {
                CompositeOver(g, out, x, y);
                SDL_FreeSurface(g);
            }
            x += run.width;
        }
    }
    return out;
}

void TextRenderer::Draw(const std::string& utf8, const TextStyle& style, const Rect& box) {
    if (utf8.empty() || style.color.a <= 0) {
        return;
    }
    if (!hasFonts()) {
        if (!warned_) {
            log::Error("text: neither Lato nor DejaVu Sans was found; text is not drawn");
            warned_ = true;
        }
        return;
    }
    TextStyle opaque = style;
    opaque.color.a = 1;  // one texture serves every alpha
    std::string key = CacheKey(utf8, opaque);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        int px = Pixels(style);
        TTF_Font* main = FontFor(style.font == "bold" ? kBold : kRegular, px);
        if (main == nullptr) {
            main = FontFor(kFallbackRegular, px);
        }
        SDL_Surface* surface = Rasterise(Layout(utf8, style), style, TTF_FontLineSkip(main));
        if (surface == nullptr) {
            return;
        }
        ++rasterised_;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        // Counted as four bytes a pixel, so a 200 x 30 text adds 24000 towards the memory limit.
        // The size is read before the surface is freed.
        Cached entry{texture,
                     surface->w,
                     surface->h,
                     static_cast<std::size_t>(surface->w) * surface->h * 4,
                     {}};
        SDL_FreeSurface(surface);
        if (texture == nullptr) {
            return;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Drops the least recently drawn texts until the new one fits. The key is looked up
        // through uses_.back(), so the list entry goes last. A text larger than the whole limit
        // empties the cache and is then kept alone.
        while (!uses_.empty() &&
               (cache_.size() >= kMaxCachedTexts || cachedBytes_ + entry.bytes > kMaxCachedBytes)) {
            auto old = cache_.find(uses_.back());
            SDL_DestroyTexture(old->second.texture);
            cachedBytes_ -= old->second.bytes;
            cache_.erase(old);
            uses_.pop_back();
        }
        cachedBytes_ += entry.bytes;
        uses_.push_front(key);
        entry.use = uses_.begin();
        it = cache_.emplace(key, entry).first;
    } else {
        // Splicing moves the list node without copying it, so the iterator stored in the entry
        // stays valid.
        uses_.splice(uses_.begin(), uses_, it->second.use);
    }
    const Cached& entry = it->second;
    double x = box.x;
    if (style.align == TextAlign::Center) {
        x += (box.w - entry.w) / 2;
    } else if (style.align == TextAlign::Right) {
        x += box.w - entry.w;
    }
    double y = box.h > 0 ? box.y + (box.h - entry.h) / 2 : box.y;
    // Rounded to whole pixels at the texture's own size, so the text is copied unscaled.
    SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), entry.w,
                 entry.h};
    // Set before each copy, because texts that differ only in alpha share this texture and the
    // last value would otherwise stick.
    SDL_SetTextureAlphaMod(entry.texture, Channel(style.color.a));
    SDL_RenderCopy(renderer_, entry.texture, nullptr, &dst);
}

}  // namespace lumera
