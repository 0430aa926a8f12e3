/*
 * Describes pieces of interface as trees of Node recipes and turns them into game objects. The
 * chained calls only record: rectangle settings go to placement_, later set-up to steps_, and
 * nested nodes to children_. Build then creates the object, runs the placements, builds the
 * children, runs the steps and applies the active flag, in that order. The functions after Build
 * combine these calls into ready widgets, whose Do steps find the finished children by name and
 * hand them to the controlling component.
 */
#include "engine/ui/tree.h"

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace lumera::ui::tree {
namespace {

// Dereferences without a check, so it may run only on an object that has a RectTransform. Build
// makes sure of that before it runs the first placement.
RectTransform& RT(GameObject& go) {
    return *go.GetComponent<RectTransform>();
}

// Reuses an existing element, so Preferred and Flexible on one node fill in the same LayoutElement
// instead of adding two.
LayoutElement& ElementOf(GameObject& go) {
    auto* e = go.GetComponent<LayoutElement>();
    return e != nullptr ? *e : *go.AddComponent<LayoutElement>();
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

// Placements run in the order they were called, so a later one overrides what an earlier one set.
// SliderBar uses this when it calls Pivot after Corner.
Node& Node::Anchors(Vec2 min, Vec2 max) {
    placement_.push_back([min, max](GameObject& go) { RT(go).SetAnchors(min, max); });
    return *this;
}

Node& Node::Pivot(Vec2 pivot) {
    placement_.push_back([pivot](GameObject& go) { RT(go).pivot = pivot; });
    return *this;
}

Node& Node::Pos(double x, double y) {
    placement_.push_back([x, y](GameObject& go) { RT(go).anchoredPosition = {x, y}; });
    return *this;
}

Node& Node::Size(double w, double h) {
    placement_.push_back([w, h](GameObject& go) { RT(go).SetSize(w, h); });
    return *this;
}

Node& Node::Fill(double left, double top, double right, double bottom) {
    placement_.push_back([=](GameObject& go) { RT(go).Stretch(left, top, right, bottom); });
    return *this;
}

// Unlike Fill, this is meant to follow Anchors: the margins count from whatever anchors are set by
// then. Offsets have y up, so the lower-left one takes left and bottom as they are, while the
// upper-right one takes right and top negated. Inset(4, 0, 4, 2) gives {4, 2} and {-4, 0}; a
// negative margin reaches out past the anchors.
Node& Node::Inset(double left, double top, double right, double bottom) {
    placement_.push_back([=](GameObject& go) {
        RT(go).SetOffsets({left, bottom}, {-right, -top});
    });
    return *this;
}

// Anchors and pivot share one point, so the offset runs between matching points of parent and
// child. With anchor {1, 0.5} and offset {-10, 0}, the right edge sits 10 pixels inside the
// parent's right edge.
Node& Node::Corner(Vec2 anchor, Vec2 offset, Vec2 size) {
    placement_.push_back([=](GameObject& go) {
        RectTransform& r = RT(go);
        r.anchorMin = r.anchorMax = r.pivot = anchor;
        r.anchoredPosition = offset;
        r.sizeDelta = size;
    });
    return *this;
}

Node& Node::Top(double height, double margin) {
    placement_.push_back([=](GameObject& go) {
        RectTransform& r = RT(go);
        r.SetAnchors({0, 1}, {1, 1});
        r.pivot = {0.5, 1};
        // The anchors span the parent's width, so the x part is a difference from that width,
        // while y is the plain height. A margin of 16 in a parent 400 wide leaves 368.
        r.sizeDelta = {-2 * margin, height};
        r.anchoredPosition = {0, -margin};
    });
    return *this;
}

Node& Node::Bottom(double height, double margin) {
    placement_.push_back([=](GameObject& go) {
        RectTransform& r = RT(go);
        r.SetAnchors({0, 0}, {1, 0});
        r.pivot = {0.5, 0};
        r.sizeDelta = {-2 * margin, height};
        // With the pivot on the bottom edge and y up, a positive value lifts the strip off the
        // parent's bottom; Top needs the negative one.
        r.anchoredPosition = {0, margin};
    });
    return *this;
}

Node& Node::Left(double width, double margin) {
    placement_.push_back([=](GameObject& go) {
        RectTransform& r = RT(go);
        r.SetAnchors({0, 0}, {0, 1});
        r.pivot = {0, 0.5};
        // Here the anchors span the height, so the roles swap: x is the plain width and y is the
        // parent's height less both margins.
        r.sizeDelta = {width, -2 * margin};
        r.anchoredPosition = {margin, 0};
    });
    return *this;
}

Node& Node::Right(double width, double margin) {
    placement_.push_back([=](GameObject& go) {
        RectTransform& r = RT(go);
        r.SetAnchors({1, 0}, {1, 1});
        r.pivot = {1, 0.5};
        r.sizeDelta = {width, -2 * margin};
        r.anchoredPosition = {-margin, 0};
    });
    return *this;
}

// Only noted here. Build applies it last, after the children and steps are done.
Node& Node::Active(bool active) {
    active_ = active;
    return *this;
}

Node& Node::Preferred(double w, double h) {
    steps_.push_back([w, h](GameObject& go) {
        LayoutElement& e = ElementOf(go);
        e.preferredWidth = w;
        e.preferredHeight = h;
    });
    return *this;
}

Node& Node::Flexible(double w, double h) {
    steps_.push_back([w, h](GameObject& go) {
        LayoutElement& e = ElementOf(go);
        e.flexibleWidth = w;
        e.flexibleHeight = h;
    });
    return *this;
}

// The step runs when the children already exist, so it may look them up, but it must not count on
// siblings or the parent being finished.
Node& Node::Do(std::function<void(GameObject&)> step) {
    steps_.push_back(std::move(step));
    return *this;
}

Node& Node::Paint(Color color, double radius) {
    return With<Image>([color, radius](Image& i) {
        i.color = color;
        i.cornerRadius = radius;
    });
}

Node& Node::SpriteImage(SpritePtr sprite, bool preserveAspect) {
    return With<Image>([sprite, preserveAspect](Image& i) {
        i.sprite = sprite;
        i.preserveAspect = preserveAspect;
        i.hideWithoutSprite = true;
    });
}

Node& Node::Label(std::string text, TextStyle style) {
    return With<ui::Label>([text, style](ui::Label& l) {
        l.SetStyle(style);
        l.text = text;
    });
}

Node& Node::Clip() {
    return With<RectMask>();
}

// Keeps a reference to the caller's pointer and writes it during Build, not now. The variable must
// still be alive then, and building the same node again overwrites it with the newer object.
Node& Node::Get(GameObject*& out) {
    steps_.push_back([&out](GameObject& go) { out = &go; });
    return *this;
}

// Appends, so repeated calls and Child add up. The order given here is the order in which Build
// creates the children.
Node& Node::Children(std::vector<Node> children) {
    for (Node& c : children) {
        children_.push_back(std::move(c));
    }
    return *this;
}

Node& Node::Child(Node child) {
    children_.push_back(std::move(child));
    return *this;
}

// Leaves the recipe unchanged, so one node can be built several times, each call making a new
// object with its own subtree.
GameObject* Node::Build(Scene& scene, Transform* parent) const {
    GameObject* go = scene.CreateObject(name_, parent);
    // The placements below need a rectangle, so one is added unless the new object already has it.
    if (go->GetComponent<RectTransform>() == nullptr) {
        go->AddComponent<RectTransform>();
    }
    for (const auto& p : placement_) {
        p(*go);
    }
    // Children first, so that a component set up below can find its parts.
    for (const Node& child : children_) {
        child.Build(scene, &go->transform());
    }
    for (const auto& s : steps_) {
        s(*go);
    }
    if (!active_) {
        go->SetActive(false);
    }
    return go;
}

namespace {

// The raised face of a button.
Node& RaisedFace(Node& n, Color face) {
    return n.With<Image>([face](Image& i) {
        i.color = face;
        i.cornerRadius = theme::kControlCorner;
        i.raised = true;
    });
}

// The outlined face of a text field or a choice.
Node& FieldFace(Node& n) {
    return n.With<Image>([](Image& i) {
        i.color = theme::kPanelRaised;
        i.cornerRadius = theme::kControlCorner;
        i.outlineColor = theme::kPanelEdge;
        i.outlineWidth = 2;
    });
}

}  // namespace

Node CanvasLayer(std::string name, int sortingOrder, bool blocksBeneath) {
    Node n(std::move(name));
    n.With<Canvas>([sortingOrder, blocksBeneath](Canvas& c) {
        c.sortingOrder = sortingOrder;
        c.blocksBeneath = blocksBeneath;
    });
    return n;
}

Node Box(std::string name) {
    return Node(std::move(name));
}

Node Panel(std::string name, Color color, double radius) {
    Node n(std::move(name));
    n.Paint(color, radius);
    return n;
}

Node Text(std::string name, std::string text, TextStyle style) {
    Node n(std::move(name));
    n.Label(std::move(text), style);
    return n;
}

Node TextButton(std::string name, std::string text, Color face, TextStyle style) {
    Node n(std::move(name));
    // The label fills the face less 8 pixels at the sides and 4 above and below, so it follows the
    // button's size.
    RaisedFace(n, face).With<Button>().Child(Text("Text", std::move(text), style).Fill(8, 4, 8, 4));
    return n;
}

Node IconButton(std::string name, SpritePtr icon, std::string text, Color face) {
    Node n(std::move(name));
    TextStyle small = theme::ButtonText();
    small.size = theme::kSmallTextSize;
    // The face is split at 34% of its height, icon above and text below. On a button 100 high the
    // icon's box gets 66 less 6 at the top, so 60, and the text gets 34 less 2 at the bottom, so
    // 32.
    RaisedFace(n, face).With<Button>().Children({
        Box("Icon").Anchors({0, 0.34}, {1, 1}).Inset(6, 6, 6, 0).SpriteImage(icon),
        Text("Text", std::move(text), small).Anchors({0, 0}, {1, 0.34}).Inset(4, 0, 4, 2),
    });
    return n;
}

Node SliderBar(std::string name, float min, float max) {
    Node n(std::move(name));
    // The track's anchors lie on the middle line, and its negative insets of half kSliderTrack
    // open it to 5 pixels above and below, 10 in all. Corner would leave the handle's pivot on its
    // left edge; the Pivot call after it centres the handle on its anchor.
    n.Children({
                   Box("Track")
                       .Anchors({0, 0.5}, {1, 0.5})
                       .Inset(0, -theme::kSliderTrack / 2, 0, -theme::kSliderTrack / 2)
                       .Paint(theme::kPanelEdge, theme::kSliderTrack / 2)
                       .Child(Box("Fill").Fill().Paint(theme::kGo, theme::kSliderTrack / 2)),
                   Box("Handle")
                       .Corner({0, 0.5}, {0, 0}, {theme::kSliderHandle, theme::kSliderHandle})
                       .Pivot({0.5, 0.5})
                       .Paint(theme::kText, theme::kSliderHandle / 2),
               })
        // An invisible face over the whole control, so a touch anywhere on it is caught.
        .Paint(Color{0, 0, 0, 0})
        .Do([min, max](GameObject& go) {
            // The paths given to Find must match the names of the boxes above, since the results
            // are used without a check. The range and both parts are assigned before the value is
            // set.
            auto* s = go.AddComponent<Slider>();
            s->minValue = min;
            s->maxValue = max;
            s->fillRect =
                go.transform().Find("Track/Fill")->gameObject()->GetComponent<RectTransform>();
            s->handleRect =
                go.transform().Find("Handle")->gameObject()->GetComponent<RectTransform>();
            s->SetValueWithoutNotify(min);
        });
    return n;
}

Node Switch(std::string name) {
    Node n(std::move(name));
    // With kToggleSize at 44 the track is 74.8 wide and 30.8 high, and the knob measures 24.8,
    // which leaves 3 pixels above and below it. The node's own transparent face is not limited to
    // the track.
    const double w = theme::kToggleSize * 1.7, h = theme::kToggleSize;
    n.Children({
                   Box("Track")
                       .Corner({0, 0.5}, {0, 0}, {w, h * 0.7})
                       .Pivot({0, 0.5})
                       .Paint(theme::kPanelEdge, h * 0.35)
                       .Child(Box("Knob")
                                  .Corner({0, 0.5}, {0, 0}, {h * 0.7 - 6, h * 0.7 - 6})
                                  .Paint(theme::kText, h)),
               })
        .Paint(Color{0, 0, 0, 0})
        .Do([](GameObject& go) {
            auto* t = go.AddComponent<Toggle>();
            GameObject* track = go.transform().Find("Track")->gameObject();
            t->track = track->GetComponent<Image>();
            t->knob = track->transform().Find("Knob")->gameObject()->GetComponent<RectTransform>();
            // Comes last, when the track and knob are already assigned.
            t->SetIsOnWithoutNotify(false);
        });
    return n;
}

Node TextField(std::string name, std::string placeholder, ContentType type, int characterLimit) {
    Node n(std::move(name));
    TextStyle muted = theme::Body();
    muted.color = theme::kTextMuted;
    // Placeholder and text have the same margins and so lie exactly over each other; the
    // InputField is given both labels.
    FieldFace(n)
        .Children({
            Text("Placeholder", std::move(placeholder), muted).Fill(14, 4, 14, 4),
            Text("Text", "", theme::Body()).Fill(14, 4, 14, 4),
        })
        .Do([type, characterLimit](GameObject& go) {
            auto* f = go.AddComponent<InputField>();
            f->contentType = type;
            f->characterLimit = characterLimit;
            f->placeholder =
                go.transform().Find("Placeholder")->gameObject()->GetComponent<ui::Label>();
            f->textComponent = go.transform().Find("Text")->gameObject()->GetComponent<ui::Label>();
            // Set once the content type, the limit and both labels are in place, so the field
            // starts out empty.
            f->SetText("");
        });
    return n;
}

Node Choice(std::string name) {
    Node n(std::move(name));
    // The arrow is 28 wide and ends 10 pixels from the right edge, so it takes up the last 38; the
    // label's right margin of 44 stops 6 pixels short of it.
    FieldFace(n)
        .Children({
            Box("Icon").Corner({0, 0.5}, {10, 0}, {32, 32}).Pivot({0, 0.5}).Active(false),
            Text("Label", "", theme::Body()).Fill(14, 4, 44, 4),
            Text("Arrow", "\xE2\x96\xBE", theme::Body()).Corner({1, 0.5}, {-10, 0}, {28, 40}),
        })
        .Do([](GameObject& go) {
            auto* d = go.AddComponent<Dropdown>();
            d->captionText = go.transform().Find("Label")->gameObject()->GetComponent<ui::Label>();
            // The icon was already made inactive by its own Build, so this relies on Find reaching
            // inactive children.
            GameObject* icon = go.transform().Find("Icon")->gameObject();
            auto* image = icon->AddComponent<Image>();
            image->preserveAspect = true;
            image->hideWithoutSprite = true;
            d->captionImage = image;
            // Must follow the assignments above, so that the caption label and image are there to
            // be refreshed.
            d->RefreshShownValue();
        });
    return n;
}

namespace {

// A column or row: children expand across the line.
Node Line(std::string name, LayoutGroup::Kind kind, double spacing, double padding) {
    Node n(std::move(name));
    n.With<LayoutGroup>([kind, spacing, padding](LayoutGroup& g) {
        g.kind = kind;
        g.spacing = spacing;
        g.padding = {padding, padding, padding, padding};
        // Just the direction across the line is forced: a column sets the width flag and a row the
        // height flag, and the other stays false.
        g.childForceExpandWidth = kind == LayoutGroup::Kind::Vertical;
        g.childForceExpandHeight = kind == LayoutGroup::Kind::Horizontal;
    });
    return n;
}

}  // namespace

Node Column(std::string name, double spacing, double padding) {
    return Line(std::move(name), LayoutGroup::Kind::Vertical, spacing, padding);
}

Node Row(std::string name, double spacing, double padding) {
    return Line(std::move(name), LayoutGroup::Kind::Horizontal, spacing, padding);
}

Node Grid(std::string name, Vec2 cell, Vec2 spacing) {
    Node n(std::move(name));
    n.With<LayoutGroup>([cell, spacing](LayoutGroup& g) {
        g.kind = LayoutGroup::Kind::Grid;
        g.cellSize = cell;
        g.cellSpacing = spacing;
    });
    return n;
}

Node ScrollList(std::string name, double spacing, double padding) {
    Node n(std::move(name));
    // The viewport fills the list and clips, and the content hangs from its top edge. Since Top
    // puts the pivot there, content that grows extends downwards and its start stays in place. The
    // height of 0 is only a start, as the fitter is set to the preferred height.
    n.Child(Box("Viewport")
                .Fill()
                .Clip()
                .Paint(Color{0, 0, 0, 0})
                .Child(Column("Content", spacing, padding)
                           .Top(0)
                           .With<ContentSizeFitter>([](ContentSizeFitter& f) {
                               f.verticalFit = ContentSizeFitter::Fit::PreferredSize;
                           })))
        .Do([](GameObject& go) {
            // Added on the outer object, with both rectangles assigned by hand. Find is asked for
            // Content on the viewport, because it is a child of that and not of the list itself.
            auto* s = go.AddComponent<ScrollRect>();
            GameObject* viewport = go.transform().Find("Viewport")->gameObject();
            s->viewport = viewport->GetComponent<RectTransform>();
            s->content =
                viewport->transform().Find("Content")->gameObject()->GetComponent<RectTransform>();
        });
    return n;
}

}  // namespace lumera::ui::tree
