#pragma once
// The art's models (.model.json): layered pictures placed on a canvas and moved by clips. The
// reader turns one into a template whose instance is a holder with a child per layer and an
// animator; each layer loads its picture through the asset loader and gives it back when it goes.

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace lumera {

// The piece of a model that holds its aiming layer (a tower's turret): turned towards a target in
// the map plane, degrees counter-clockwise from east, about the layer's pivot.
inline constexpr const char* kAimPieceName = "Aim";

// Registers the reader for ".model.json"; c is halftileCenter, the unit the models are sized in.
void RegisterModelReader(AssetLoader& loader, double c);

// Reads a model; null with a reason when the text is not one.
TemplatePtr ReadModelTemplate(AssetLoader& loader, double c, const std::string& reference,
                              const std::string& text, std::string& error);

// Pictures of sprite renderers that come from the loader: one component serves every layer of
// a model. Each picture's pivot is a point of it in its own pixels (or a fraction), and its
// renderer's size follows the picture at `unitsPerPixel`. The uses are given back when it goes.
class LoadedSprite : public Component {
  public:
    struct Entry {
        std::string reference;
        Ref<SpriteRenderer> target;
        Vec2 pivotPixels{-1, -1};      // negative: pivotFraction
        Vec2 pivotFraction{0.5, 0.5};  // of the picture, from its top left
        double unitsPerPixel = 0;      // 0: the renderer's size stays as set
        AssetHandlePtr handle;
        bool applied = false;
    };
    AssetLoader* loader = nullptr;
    std::vector<Entry> entries;

    void Add(const std::string& reference, SpriteRenderer* target, Vec2 pivotFraction = {0.5, 0.5});
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool ApplyAll();
};

}  // namespace lumera
