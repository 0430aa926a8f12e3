#pragma once
// Plays the logo's model clip on interface pictures: each layer is an image placed on the model's
// canvas, moved, turned, scaled and faded by the clip's keyframes, and the clip's events reach
// the components of the animated object.

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace lumera {

class Scene;

class LogoClip : public Component {
  public:
    struct Layer {
        std::string name;
        ui::RectTransform* rect = nullptr;
        ui::Image* image = nullptr;
        Vec2 pivot{0, 0};  // canvas pixels
    };
    AnimationClip clip;
    std::vector<Layer> layers;

    void Update() override;

  private:
    double time_ = 0;
    std::size_t nextEvent_ = 0;
};

// Builds the animated logo from its model file under the parent: an object of the model's canvas
// size carrying LogoClip, with one image per layer. Null (and a log line) when the file cannot be
// read; the launch then goes on without the animation.
GameObject* BuildAnimatedLogo(Scene& scene, Transform* parent, const std::string& assetRoot,
                              const std::string& modelReference);

}  // namespace lumera
