#pragma once
// The art's models (.model.json): layered pictures placed on a canvas and moved by clips. The
// reader turns one into a template whose instance is a holder with a child per layer and an
// animator; each layer loads its picture through the asset loader and gives it back when it goes.

#include <string>

#include "engine/assets.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace lumera {

// Registers the reader for ".model.json"; c is halftileCenter, the unit the models are sized in.
void RegisterModelReader(AssetLoader& loader, double c);

// Reads a model; null with a reason when the text is not one.
TemplatePtr ReadModelTemplate(AssetLoader& loader, double c, const std::string& reference,
                              const std::string& text, std::string& error);

// A sprite renderer whose picture comes from the loader; its pivot is a point of the picture in
// its own pixels, and its size follows the picture at `unitsPerPixel`.
class LoadedSprite : public Component {
  public:
    AssetLoader* loader = nullptr;
    std::string reference;
    Vec2 pivotPixels{-1, -1};      // negative: pivotFraction
    Vec2 pivotFraction{0.5, 0.5};  // of the picture, from its top left
    double unitsPerPixel = 0;      // 0: the renderer's size stays as set
    Ref<SpriteRenderer> target;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Apply();
    AssetHandlePtr handle_;
    bool applied_ = false;
};

}  // namespace lumera
