#pragma once
// Text with SDL2_ttf: Lato, with DejaVu Sans for the glyphs Lato lacks, wrapped and aligned by
// line, rasterised at the real resolution. Rendered texts are kept as textures, keyed by the
// text and its style, so a still interface renders each label once and a panned map each label
// it shows once. The font files are read into memory once; a face drawn with an outline has a
// font of its own, so neither face's glyph cache is ever emptied by switching between them.

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace lumera {

class TextRenderer {
  public:
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Looks for the font files in this folder before the system's font folders.
    void SetFontFolder(const std::string& folder);
    bool hasFonts() const;

    TextSize Measure(const std::string& utf8, const TextStyle& style);
    // Draws into the box, aligned across it by the style and centred down it (a box of no
    // height puts the text's top at its top).
    void Draw(const std::string& utf8, const TextStyle& style, const Rect& box);

    std::size_t cachedTextures() const { return cache_.size(); }
    // How many texts have been rasterised, and how many fonts opened, since the start.
    std::size_t rasterisedTexts() const { return rasterised_; }
    std::size_t openedFonts() const { return opened_; }

    // One stretch of text drawn with a single font.
    struct Run {
        std::string text;
        TTF_Font* font = nullptr;
        int width = 0;
        int face = -1;  // the face the font was opened from
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };
    // Splits the text into lines (at newlines, and at spaces to fit wrapWidth when it is set),
    // each a series of runs by the font that has their glyphs.
    std::vector<Line> Layout(const std::string& utf8, const TextStyle& style);

  private:
    enum Face { kRegular, kBold, kFallbackRegular, kFallbackBold, kWide, kFaceCount };
    // The face at a size, drawn with an outline of that many pixels (0: none).
    TTF_Font* FontFor(Face face, int pixels, int outline = 0);
    std::vector<Run> SplitRuns(const std::string& utf8, TTF_Font* main, TTF_Font* fallback,
                               TTF_Font* wide, const Face faces[3]);
    int RunWidth(TTF_Font* font, const std::string& text);
    SDL_Surface* Rasterise(const std::vector<Line>& lines, const TextStyle& style, int lineSkip);
    std::string FindFontFile(const std::string& name) const;

    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::size_t bytes = 0;
        std::list<std::string>::iterator use;
    };

    SDL_Renderer* renderer_;
    std::string folder_;
    std::string facePaths_[kFaceCount];
    std::vector<char> faceBytes_[kFaceCount];               // each font file, read once
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;  // (face, pixel size, outline)
    std::size_t cachedBytes_ = 0;
    std::size_t rasterised_ = 0, opened_ = 0;
    std::unordered_map<std::string, Cached> cache_;
    std::list<std::string> uses_;  // most recently used first
    std::unordered_map<std::string, TextSize> measures_;
    bool warned_ = false;
};

}  // namespace lumera
