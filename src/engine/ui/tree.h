#pragma once
// Building interface objects as a nested declaration, so that a screen's layout reads as a tree
// apart from its behaviour:
//
//   using namespace lumera::ui::tree;
//   GameObject* shop = Build(scene, canvas,
//       Panel("ShopCanvas").Fill(40, 40, 40, 40).Children({
//           Text("Title", "Shop", theme::Title()).Top(60),
//           Column("Rows", theme::kSpacing).Fill(16, 76, 16, 16),
//           TextButton("CloseButton", "Close", theme::kDanger).Corner({1, 1}, {-8, -8}, {56, 56})
//               .Get(closeButton),
//       }));
//
// Placement methods set the rectangle (anchors y up, as RectTransform takes them); component
// methods add what the object carries; Get hands back a component once it is built.

#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui/theme.h"

namespace lumera::ui {
class Button;
class Slider;
class Toggle;
class InputField;
class Dropdown;
class ScrollRect;
class Label;
class Image;
enum class ContentType;
}  // namespace lumera::ui

namespace lumera::ui::tree {

class Node {
  public:
    explicit Node(std::string name);

    // Placement.
    Node& Anchors(Vec2 min, Vec2 max);
    Node& Pivot(Vec2 pivot);
    Node& Pos(double x, double y);
    Node& Size(double w, double h);
    // Fills the parent less margins.
    Node& Fill(double left = 0, double top = 0, double right = 0, double bottom = 0);
    // Keeps the anchors and sets the edges this far inside them.
    Node& Inset(double left, double top, double right, double bottom);
    // A fixed-size rectangle whose pivot sits at an anchor of the parent ((0, 0) lower left,
    // (1, 1) upper right), moved by offset.
    Node& Corner(Vec2 anchor, Vec2 offset, Vec2 size);
    Node& Center(double w, double h) { return Corner({0.5, 0.5}, {0, 0}, {w, h}); }
    // Strips along an edge of the parent, full length, with a margin from the edge.
    Node& Top(double height, double margin = 0);
    Node& Bottom(double height, double margin = 0);
    Node& Left(double width, double margin = 0);
    Node& Right(double width, double margin = 0);
    Node& Active(bool active);

    // Sizes asked of a layout group.
    Node& Preferred(double w, double h);
    Node& Flexible(double w, double h);

    // Components. The set-up runs before the component's hooks, so that one that registers
    // itself when enabled does so under the values the set-up gives it.
    template <class T>
    Node& With(std::function<void(T&)> setup = {}) {
        steps_.push_back([setup](GameObject& go) {
            go.AddComponentWith<T>([&setup](T& c) {
                if (setup) {
                    setup(c);
                }
            });
        });
        return *this;
    }
    Node& Do(std::function<void(GameObject&)> step);
    // A solid colour, rounded when radius > 0.
    Node& Paint(Color color, double radius = 0);
    Node& SpriteImage(SpritePtr sprite, bool preserveAspect = true);
    Node& Label(std::string text, TextStyle style = theme::Body());
    Node& Clip();

    // Hands back the object or a component of it once built.
    template <class T>
    Node& Get(T*& out) {
        steps_.push_back([&out](GameObject& go) { out = go.GetComponent<T>(); });
        return *this;
    }
    Node& Get(GameObject*& out);

    Node& Children(std::vector<Node> children);
    Node& Child(Node child);

    GameObject* Build(Scene& scene, Transform* parent) const;

  private:
    std::string name_;
    std::vector<std::function<void(GameObject&)>> placement_;
    std::vector<std::function<void(GameObject&)>> steps_;
    std::vector<Node> children_;
    bool active_ = true;
};

inline GameObject* Build(Scene& scene, Transform* parent, const Node& node) {
    return node.Build(scene, parent);
}
inline GameObject* Build(GameObject& parent, const Node& node) {
    return node.Build(parent.scene(), &parent.transform());
}

// A screen layer: fills the logical screen.
Node CanvasLayer(std::string name, int sortingOrder = 0, bool blocksBeneath = false);
// A plain rectangle.
Node Box(std::string name);
Node Panel(std::string name, Color color = theme::kPanel, double radius = theme::kCornerRadius);
Node Text(std::string name, std::string text, TextStyle style = theme::Body());
// A raised button with a centred label.
Node TextButton(std::string name, std::string text, Color face = theme::kGo,
                TextStyle style = theme::ButtonText());
// A button showing an icon above a short label (HUD buttons).
Node IconButton(std::string name, SpritePtr icon, std::string text,
                Color face = theme::kPanelRaised);
Node SliderBar(std::string name, float min = 0, float max = 1);
Node Switch(std::string name);
Node TextField(std::string name, std::string placeholder, ContentType type, int characterLimit = 0);
Node Choice(std::string name);
// Groups.
Node Column(std::string name, double spacing = theme::kSpacing, double padding = 0);
Node Row(std::string name, double spacing = theme::kSpacing, double padding = 0);
Node Grid(std::string name, Vec2 cell, Vec2 spacing);
// A vertical list that scrolls: a clipped viewport holding "Content", a column that grows with
// its rows. Rows are made under scrollRect->content.
Node ScrollList(std::string name, double spacing = theme::kSpacing, double padding = 0);

}  // namespace lumera::ui::tree
