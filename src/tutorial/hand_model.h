#pragma once
// The tutorial's hand, played on the interface from its model file (.model.json): one picture
// per layer, placed by offset and pivot, moved by the model's "Idle" clip. The object it is added
// to stands with the model's fingertip on its pivot, so a holder placed at a point puts the
// fingertip there.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/math.h"
#include "engine/object.h"

namespace lumera::ui {
class Image;
class RectTransform;
}  // namespace lumera::ui

namespace lumera {

// A model as the hand needs it.
struct HandModelData {
    struct Key {
        double time = 0;
        Vec2 position{0, 0};
        double rotation = 0;
        Vec2 scale{1, 1};
        double alpha = 1;
    };
    struct Layer {
        std::string name, image;
        Vec2 offset{0, 0}, pivot{0, 0}, size{0, 0};
        int z = 0;
    };
    Vec2 size{96, 128};
    Vec2 fingertip{36, 6};
    std::vector<Layer> layers;  // in drawing order
    double length = 1;
    bool loop = true;
    std::map<std::string, std::vector<Key>> tracks;

    // The pose of a layer at a time of the clip: keys interpolate linearly, the nearest key
    // holds outside them.
    Key Pose(const std::string& layer, double time) const;
};

// Reads a model file's text; the picture sizes come from the SVG files, found by pathOf.
bool ReadHandModel(const std::string& text,
                   const std::function<std::string(const std::string&)>& pathOf, HandModelData& out,
                   std::string& error);

class HandModel : public Component {
  public:
    // Logical pixels per model pixel.
    static constexpr double kScale = 0.75;

    explicit HandModel(std::string reference) : reference_(std::move(reference)) {}
    const std::string& reference() const { return reference_; }
    // Every picture has arrived.
    bool ready() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Apply();
    std::string reference_;
    HandModelData model_;
    std::vector<AssetHandlePtr> pictures_;
    std::vector<ui::Image*> images_;
    std::vector<ui::RectTransform*> rects_;
    double time_ = 0;
};

}  // namespace lumera
