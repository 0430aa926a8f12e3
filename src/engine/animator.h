#pragma once
// Animators move the layered pieces of a model. A clip holds keyframes for named child objects;
// the animator plays the clip of the state whose boolean parameter was most recently set true
// ("Idle", "Run", "Attack", "Death" for units), and the default state when none is.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"

namespace lumera {

struct Keyframe {
    double time = 0;
    Vec2 position{0, 0};  // offset from the piece's rest position
    double rotation = 0;  // degrees
    Vec2 scale{1, 1};
    double alpha = 1;
};

struct AnimationClip {
    std::string name;
    double length = 1;
    bool loop = true;
    std::map<std::string, std::vector<Keyframe>> tracks;  // child path -> keyframes in time order
    // Named events: (time, name); a clip that does not loop also raises "End" at its end.
    std::vector<std::pair<double, std::string>> events;
};
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

class Animator : public Component {
  public:
    std::map<std::string, AnimationClipPtr> states;  // state name = its parameter name
    std::string defaultState;
    double speed = 1;

    void SetBool(const std::string& parameter, bool value);
    bool GetBool(const std::string& parameter) const;
    const std::string& currentState() const { return current_; }

    void Start() override;
    void Update() override;

  private:
    void Apply();
    std::map<std::string, bool> parameters_;
    std::vector<std::string> order_;  // parameters in the order they were set true
    std::string current_;
    double time_ = 0;
    std::map<std::string, Keyframe> rest_;
};

}  // namespace lumera
