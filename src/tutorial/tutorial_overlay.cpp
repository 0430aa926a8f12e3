// The tutorial's overlay: its layout, the hand pointer, the speech bubble and the officer.

#include <algorithm>

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tree.h"
#include "rules/numbers.h"
#include "tutorial/hand_model.h"
#include "tutorial/tutorial_behaviour.h"

namespace lumera {

namespace theme = ui::theme;
using namespace ui::tree;

namespace {

// Layers of the overlay: the panels that wait for a button take every touch beneath them; the
// officer, the bubble and the hand take none, apart from the go-to-spot button.
constexpr int kPanelsOrder = 890;
constexpr int kGuideOrder = 900;
// The hand that points at the map is drawn with the map: under the HUD (10), the screens (20, 30)
// and the dialogs (41, 50) that open over it, where it would point at nothing.
constexpr int kMapHandOrder = 5;
// The name form: its title and two fields from the top, the confirm button at the bottom.
constexpr double kFormHeight = 152 + ui::theme::kFieldHeight + 40 + ui::theme::kButtonHeight + 22;
// The bubble's body fills its rectangle above this fraction; the tail hangs below.
constexpr double kBubbleBodyBottom = 0.22;
const Color kBubbleColour = Color::Hex(0xe6ecf3);

const char* const kHandModels[] = {"TouchHand", "PinchHand", "MoveHand"};

std::string ModelOf(const std::string& kind) {
    std::string base = kind;
    if (base.size() > 6 && base.ends_with("InGame")) {
        base.resize(base.size() - 6);
    }
    if (base == "TouchHand") {
        return "art/tutorial/touch_hand.model.json";
    }
    if (base == "PinchHand") {
        return "art/tutorial/pinch_hand.model.json";
    }
    if (base == "MoveHand") {
        return "art/tutorial/move_hand.model.json";
    }
    return {};
}

bool IsScreenKind(const std::string& kind) {
    return std::find(std::begin(kHandModels), std::end(kHandModels), kind) != std::end(kHandModels);
}

bool IsMapKind(const std::string& kind) {
    return kind.ends_with("InGame") && IsScreenKind(kind.substr(0, kind.size() - 6));
}

// Graphics that must not catch touches.
Node& Passive(Node& n) {
    return n.Do([](GameObject& go) {
        for (auto* g : go.GetComponents<ui::Graphic>()) {
            g->raycastTarget = false;
        }
    });
}

// Keeps a picture's load with the image that shows it, and gives the load back with it.
class PictureLoad : public Component {
  public:
    AssetHandlePtr handle;
    ui::Image* image = nullptr;
    Rect region;  // the part of the picture shown; empty for all of it
    void LateUpdate() override {
        if (image == nullptr || image->sprite || !handle || !handle->isDone || !handle->sprite) {
            return;
        }
        if (region.w > 0 && region.h > 0) {
            auto part = std::make_shared<Sprite>(*handle->sprite);
            part->region = region;
            image->sprite = part;
        } else {
            image->sprite = handle->sprite;
        }
    }
    void OnDestroy() override {
        if (handle) {
            engine().assets().Release(handle);
        }
    }
};

void LoadInto(Engine& engine, ui::Image* image, const std::string& reference, int w, int h,
              Rect region = {}) {
    image->hideWithoutSprite = true;
    auto* load = image->gameObject()->AddComponent<PictureLoad>();
    load->handle = engine.assets().LoadSpriteAsync(reference, w, h);
    load->image = image;
    load->region = region;
}

// The guide's officer and bubble and the name form are placed by fractions of a screen shaped
// 2:1. This keeps their frame near that shape in any window: the whole width, as high as half of
// it at most (three quarters in an upright window), along the bottom, so that a taller window
// does not stretch them.
class WideFrame : public Component {
  public:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit() {
        auto* rt = gameObject()->GetComponent<ui::RectTransform>();
        const ui::RectTransform* parent = rt != nullptr ? rt->parentRect() : nullptr;
        if (parent == nullptr) {
            return;
        }
        const Vec2 p = parent->size();
        rt->SetAnchors({0, 0}, {1, 0});
        rt->pivot = {0.5, 0};
        rt->anchoredPosition = {0, 0};
        // Upright, a little taller than that, so the bubble's text keeps its room.
        const double high = p.y > p.x ? p.x * 0.75 : p.x / 2;
        rt->sizeDelta = {0, std::min(p.y, high)};
    }
};

Node Wide(std::string name) {
    return Box(std::move(name)).With<WideFrame>();
}

// A panel that waits for its button, on the panels' layer, taking every touch beneath it.
Node Blocking(std::string name) {
    return Box(std::move(name)).Fill().Active(false).With<ui::Canvas>([](ui::Canvas& c) {
        c.overrideSorting = true;
        c.sortingOrder = kPanelsOrder;
        c.blocksBeneath = true;
    });
}

}  // namespace

// The guide's objects that its builders fill in.
struct TutorialBehaviour::GuideParts {
    ui::Image* officer = nullptr;
    ui::Image* bubble = nullptr;
    ui::Image* spotIcon = nullptr;
    GameObject* hand = nullptr;
    GameObject* mapHand = nullptr;
    GameObject* spot = nullptr;
    GameObject* wheel = nullptr;
};

void TutorialBehaviour::BuildOverlay() {
    GameObject& root = *gameObject();
    if (root.GetComponent<ui::RectTransform>() == nullptr) {
        root.AddComponent<ui::RectTransform>();
    }
    // The overlay fills its parent (the screen).
    ui::RectOf(&root)->Stretch();
    if (root.GetComponent<ui::Canvas>() == nullptr) {
        auto* canvas = root.AddComponent<ui::Canvas>();
        canvas->sortingOrder = kGuideOrder;
    }

    GuideParts g;
    BuildGuide(root, g);
    BuildNicknameForm(root);
    BuildPracticePanel(root);
    BuildEndScreen(root);
    LoadGuidePictures(g);
}

// The officer, the bubble and the two hands.
void TutorialBehaviour::BuildGuide(GameObject& root, GuideParts& g) {
    Build(root, Box("Guide").Fill().Children(
                    {Wide("Frame").Children({Officer(g), Bubble(g)}), ScreenHand(g), MapHand(g)}));
    tutorialHand = g.hand;
    tutorialInGameHand = g.mapHand;
    GoToSpotButton = g.spot;
    wheelHint = g.wheel;
    if (g.spot != nullptr) {
        g.spot->SetActive(false);
    }
}

Node TutorialBehaviour::Officer(GuideParts& g) {
    Node character =
        Box("Character").Anchors({0, 0}, {0.23, 0.55}).Inset(0, 0, 0, 0).SpriteImage(nullptr, true);
    Passive(character).Get(g.officer).Get(CharacterRect);
    return character;
}

// The bubble: a rounded body with the picture's tail below it, the hint's text and the button
// that leads to the hint's city. The tail is a plain picture, so it mirrors with the bubble and
// points at the officer on either side.
Node TutorialBehaviour::Bubble(GuideParts& g) {
    Node body = Box("Body")
                    .Anchors({0, kBubbleBodyBottom}, {1, 1})
                    .Inset(0, 0, 0, 0)
                    .Do([](GameObject& go) {
                        auto* i = go.AddComponent<ui::Image>();
                        i->color = kBubbleColour;
                        i->cornerRadius = 18;
                        i->outlineColor = theme::kOutline;
                        i->outlineWidth = 2.5;
                    });
    Passive(body);
    Node tail = Box("Tail")
                    .Anchors({0.06, kBubbleBodyBottom}, {0.06, kBubbleBodyBottom})
                    .Pivot({0, 1})
                    .Pos(0, 6.25)
                    .Size(48, 31)
                    .SpriteImage(nullptr, false);
    Passive(tail).Get(g.bubble);
    Node bubbleNode = Box("TutorialBubble")
                          .Anchors({0.1977296, 0.125}, {0.49, 0.35})
                          .Inset(0, 0, 0, 0)
                          .Children({body, tail});
    bubbleNode.Get(tutorialTextRect).Child(BubbleText()).Child(GoToSpot(g));
    return bubbleNode;
}

Node TutorialBehaviour::BubbleText() {
    TextStyle bubbleStyle = theme::Body();
    bubbleStyle.color = Color::Hex(0x16263a);
    Node text =
        Text("TutorialText", "", bubbleStyle).Anchors({0.08, 0.36}, {0.92, 0.8}).Inset(0, 0, 0, 0);
    Passive(text).Do([](GameObject& go) {
        auto* l = go.GetComponent<ui::Label>();
        l->wrap = true;
        l->shrinkToFit = true;
        l->verticalAlignment = ui::VerticalAlign::Middle;
    });
    text.Get(TutorialText).Get(textRect_);
    return text;
}

Node TutorialBehaviour::GoToSpot(GuideParts& g) {
    Node spotIconNode = Box("Icon").Fill(6, 6, 6, 6).SpriteImage(nullptr, true);
    Passive(spotIconNode).Get(g.spotIcon).Get(spotIconRect_);
    return Box("GoToSpotButton")
        .Anchors({0.755, 0.36}, {0.93, 0.8})
        .Inset(0, 0, 0, 0)
        .Paint(theme::kGo, theme::kControlCorner)
        .With<ui::Button>()
        .Child(spotIconNode)
        .Get(g.spot)
        .Get(goToSpot_);
}

// The holder of the hand that points at a screen's control, with the wheel beside the pinch
// hand for players with a mouse.
Node TutorialBehaviour::ScreenHand(GuideParts& g) {
    TextStyle wheelText = theme::Small();
    wheelText.color = theme::kText;
    Node wheelNode = Panel("WheelHint", theme::kPanel, theme::kControlCorner)
                         .Corner({0.5, 0.5}, {-134, -48}, {190, 48})
                         .Active(false)
                         .Children({
                             Panel("Mouse", theme::kText, 12).Corner({0, 0.5}, {22, 0}, {24, 36}),
                             Panel("Wheel", theme::kGo, 3).Corner({0, 0.5}, {22, 8}, {6, 12}),
                             Text("Text", "or turn the wheel", wheelText).Fill(46, 4, 8, 4),
                         })
                         .Get(g.wheel);
    Passive(wheelNode);

    Node handHolder =
        Box("TutorialHand").Anchors({0, 0}, {0, 0}).Inset(0, 0, 0, 0).Active(false).Get(g.hand);
    handHolder.Get(tutorialHandRect).Child(wheelNode);
    return handHolder;
}

// The holder of the hand that points at the map, drawn with the map.
Node TutorialBehaviour::MapHand(GuideParts& g) {
    return Box("TutorialInGameHand")
        .Anchors({0, 0}, {0, 0})
        .Inset(0, 0, 0, 0)
        .Active(false)
        .With<ui::Canvas>([](ui::Canvas& c) {
            c.overrideSorting = true;
            c.sortingOrder = kMapHandOrder;
        })
        .Get(g.mapHand);
}

void TutorialBehaviour::LoadGuidePictures(const GuideParts& g) {
    Engine& e = engine();
    LoadInto(e, g.officer, "art/tutorial/officer.svg", 512, 640);
    // The tail's part of the bubble picture, with the body's lower edge it grows from.
    LoadInto(e, g.bubble, "art/tutorial/bubble.svg", 512, 256, {34, 190, 96, 62});
    LoadInto(e, g.spotIcon, "art/ui/icons/gotocity.svg", 128, 128);
}

// The form for the player's name and country.
void TutorialBehaviour::BuildNicknameForm(GameObject& root) {
    TextStyle title = theme::Title();
    GameObject* form = nullptr;
    ui::Button* confirm = nullptr;
    Build(root, Blocking("CountriesNicknameSelect")
                    .Get(form)
                    .Child(Wide("Frame").Child(
                        Panel("Form")
                            // As high as what it holds, right of the buttons at the bottom.
                            .Anchors({0.555, 0.12}, {0.95, 0.12})
                            .Inset(0, -kFormHeight, 0, 0)
                            .Children({
                                Text("Title", "Your name and country", title).Top(56, 12),
                                TextField("nicknameText", "Nickname", ui::ContentType::Standard)
                                    .Anchors({0, 1}, {1, 1})
                                    .Inset(24, 84, 24, -84 - theme::kFieldHeight)
                                    .Get(nicknameText),
                                Choice("CountriesDropDown")
                                    .Anchors({0, 1}, {1, 1})
                                    .Inset(24, 152, 24, -152 - theme::kFieldHeight)
                                    .Get(CountriesDropDown),
                                TextButton("ConfirmNicknameButton", "Confirm")
                                    .Anchors({0.5, 0}, {0.5, 0})
                                    .Pivot({0.5, 0})
                                    .Pos(0, 22)
                                    .Size(220, theme::kButtonHeight)
                                    .Get(confirm),
                            }))));
    CountriesNicknameSelect = form;
    confirm->onClick.AddListener([this] { SelectUsernameAndCountry(); });

    CountriesDropDown->ClearOptions();
    std::vector<std::string> options{kCountryPrompt};
    for (const std::string& c : world_.values().countries) {
        options.push_back(c);
    }
    CountriesDropDown->AddOptions(options);
    CountriesDropDown->SetValueWithoutNotify(0);
    CountriesDropDown->RefreshShownValue();
}

// The panel before the practice battle.
void TutorialBehaviour::BuildPracticePanel(GameObject& root) {
    TextStyle title = theme::Title();
    GameObject* preAttack = nullptr;
    ui::Button* startAttack = nullptr;
    Build(root,
          Blocking("PreAttackPanel")
              .Get(preAttack)
              .Child(
                  Panel("Panel")
                      .Anchors({0.3, 0.47}, {0.9, 0.95})
                      .Inset(0, 0, 0, 0)
                      .Children({
                          Text("Title", "Practice battle", title).Top(56, 16),
                          Text("Text", "A training city waits next to yours. Nothing is lost here.",
                               theme::Body())
                              .Anchors({0, 0.4}, {1, 0.72})
                              .Inset(24, 0, 24, 0)
                              .Do([](GameObject& go) {
                                  go.GetComponent<ui::Label>()->wrap = true;
                                  go.GetComponent<ui::Label>()->alignment = TextAlign::Center;
                              }),
                          TextButton("StartPracticeButton", "Let's go", theme::kDanger)
                              .Anchors({0.5, 0}, {0.5, 0})
                              .Pivot({0.5, 0})
                              .Pos(0, 20)
                              .Size(220, theme::kButtonHeight)
                              .Get(startAttack),
                      })));
    PreAttackPanel = preAttack;
    startAttack->onClick.AddListener([this] { AdvanceTask(); });
}

// The closing screen, with the bonus the tutorial gives.
void TutorialBehaviour::BuildEndScreen(GameObject& root) {
    TextStyle title = theme::Title();
    GameObject* end = nullptr;
    ui::Button* endButton = nullptr;
    const Vec3 boost = world_.values().tutorialBoostResources;
    TextStyle centred = theme::Body();
    centred.align = TextAlign::Center;
    TextStyle gold = theme::Title(), oil = theme::Title(), gems = theme::Title();
    gold.color = theme::kGold;
    oil.color = theme::kOil;
    gems.color = theme::kGems;
    Build(root, Blocking("endTutorialScreen")
                    .Get(end)
                    .Child(Panel("Panel")
                               .Anchors({0.3, 0.4}, {0.9, 0.95})
                               .Inset(0, 0, 0, 0)
                               .Children({
                                   Text("Title", "Training complete", title).Top(56, 16),
                                   Text("Bonus", "Your bonus:", centred)
                                       .Anchors({0, 0.55}, {1, 0.72})
                                       .Inset(24, 0, 24, 0),
                                   Text("Gold", "+" + FormatDouble(boost.x) + " Gold", gold)
                                       .Anchors({0, 0.36}, {0.34, 0.55})
                                       .Inset(0, 0, 0, 0),
                                   Text("Oil", "+" + FormatDouble(boost.y) + " Oil", oil)
                                       .Anchors({0.33, 0.36}, {0.67, 0.55})
                                       .Inset(0, 0, 0, 0),
                                   Text("Gems", "+" + FormatDouble(boost.z) + " Gems", gems)
                                       .Anchors({0.66, 0.36}, {1, 0.55})
                                       .Inset(0, 0, 0, 0),
                                   TextButton("EndTutorialButton", "Continue")
                                       .Anchors({0.5, 0}, {0.5, 0})
                                       .Pivot({0.5, 0})
                                       .Pos(0, 20)
                                       .Size(220, theme::kButtonHeight)
                                       .Get(endButton),
                               })));
    endTutorialScreen = end;
    endButton->onClick.AddListener([this] { AdvanceTask(); });
}

// --- Hands ---

void TutorialBehaviour::ShowHand(bool onMap, const std::string& kind) {
    GameObject* holder = onMap ? tutorialInGameHand.get() : tutorialHand.get();
    if (holder == nullptr) {
        return;
    }
    holder->SetActive(true);
    if (wheelHint) {
        wheelHint->SetActive(!onMap && kind == "PinchHand");
    }
    StartRoutine(WaitForHandModel(onMap, kind),
                 onMap ? "waitForHandSpawnInGame" : "waitForHandSpawn");
}

Routine TutorialBehaviour::WaitForHandModel(bool onMap, std::string kind) {
    GameObject* holder = onMap ? tutorialInGameHand.get() : tutorialHand.get();
    if (holder == nullptr) {
        co_return;
    }
    // Each call replaces the hand's model by the model of the new kind.
    for (Transform* child : holder->transform().children()) {
        if (child->gameObject()->GetComponent<HandModel>() != nullptr) {
            scene().Destroy(child->gameObject());
        }
    }
    const std::string reference = ModelOf(kind);
    if (reference.empty()) {
        co_return;
    }
    GameObject* model = scene().CreateObject(kind, &holder->transform());
    model->AddComponent<ui::RectTransform>();
    model->AddComponent<HandModel>(reference);
    co_return;
}

void TutorialBehaviour::ActivateTutorialHand(const std::string& HandType, Vec2 minPos, Vec2 maxPos,
                                             Vec3 worldPos) {
    DisableTutorialHands();
    if (HandType.empty()) {
        return;
    }
    if (IsScreenKind(HandType)) {
        handKind_ = HandType;
        ShowHand(false, HandType);
        ResetHandPos(minPos, maxPos);
    } else if (IsMapKind(HandType)) {
        handKind_ = HandType;
        handWorld_ = worldPos;
        ShowHand(true, HandType);
        PlaceMapHand();
    }
}

void TutorialBehaviour::PointTutorialHand(const std::string& HandType, HandTarget target) {
    ActivateTutorialHand(HandType, {0, 0}, {0, 0}, {0, 0, 0});
    if (IsScreenKind(HandType)) {
        handTarget_ = target;
        PlaceScreenHand();
    }
}

void TutorialBehaviour::DisableTutorialHands() {
    if (tutorialHand) {
        tutorialHand->SetActive(false);
    }
    if (tutorialInGameHand) {
        tutorialInGameHand->SetActive(false);
    }
    handKind_.clear();
    handTarget_.reset();
}

void TutorialBehaviour::ResetHandPos(Vec2 min, Vec2 max) {
    if (tutorialHandRect == nullptr) {
        return;
    }
    tutorialHandRect->SetAnchors(min, max);
    tutorialHandRect->SetOffsets({0, 0}, {0, 0});
}

// The screen hand stands on the centre of its control's rectangle, read again every frame, so
// it follows layouts, scrolling and previews that move with the map.
void TutorialBehaviour::PlaceScreenHand() {
    if (!handTarget_ || !tutorialHand) {
        return;
    }
    const std::optional<Rect> r = world_.HandTargetRect(*handTarget_);
    const Vec2 screen = ui::RectTransform::screenSize();
    for (Transform* child : tutorialHand->transform().children()) {
        if (child->gameObject()->GetComponent<HandModel>() != nullptr) {
            child->gameObject()->SetActive(r.has_value());
        }
    }
    if (!r || screen.x <= 0 || screen.y <= 0) {
        return;
    }
    // Anchors run from the lower left with y up; screen rectangles from the top left.
    const Vec2 min{r->x / screen.x, 1 - (r->y + r->h) / screen.y};
    const Vec2 max{(r->x + r->w) / screen.x, 1 - r->y / screen.y};
    ResetHandPos(min, max);
}

void TutorialBehaviour::PlaceMapHand() {
    auto* rect = tutorialInGameHand ? ui::RectOf(tutorialInGameHand.get()) : nullptr;
    if (rect == nullptr) {
        return;
    }
    const std::optional<ScreenPoint> p = world_.WorldToScreen(handWorld_);
    const Vec2 screen = ui::RectTransform::screenSize();
    const bool onScreen = p && p->x >= 0 && p->y >= 0 && p->x <= screen.x && p->y <= screen.y;
    for (Transform* child : tutorialInGameHand->transform().children()) {
        child->gameObject()->SetActive(onScreen);
    }
    if (!onScreen) {
        return;
    }
    const Vec2 at{p->x / screen.x, 1 - p->y / screen.y};
    rect->SetAnchors(at, at);
    rect->SetOffsets({0, 0}, {0, 0});
}

std::optional<ScreenPoint> TutorialBehaviour::Fingertip() const {
    const bool map = tutorialInGameHand && tutorialInGameHand->activeInHierarchy();
    const bool screen = tutorialHand && tutorialHand->activeInHierarchy();
    if (!map && !screen) {
        return std::nullopt;
    }
    GameObject* holder = map ? tutorialInGameHand.get() : tutorialHand.get();
    for (Transform* child : holder->transform().children()) {
        auto* model = child->gameObject()->GetComponent<HandModel>();
        if (model != nullptr && child->gameObject()->activeInHierarchy()) {
            // The model's pivot is its fingertip.
            const Rect r = ui::RectOf(holder)->rect();
            return ScreenPoint{r.x + r.w / 2, r.y + r.h / 2};
        }
    }
    return std::nullopt;
}

// --- Bubble and character ---

void TutorialBehaviour::SetTutorialTextMessage(const CityPtr& spotLocation,
                                               const std::string& message,
                                               const std::string& TextPos) {
    if (TutorialText == nullptr) {
        return;
    }
    TutorialText->text = message;
    coveredReported_ = false;  // a new hint, looked at afresh
    // The button leads to this hint's city only: its action is replaced, never added to.
    goToSpot_->onClick.RemoveAllListeners();
    if (spotLocation) {
        GoToSpotButton->SetActive(true);
        textRect_->anchorMax = {0.7367631, 0.8};
        CityPtr city = spotLocation;
        goToSpot_->onClick.AddListener([this, city] { world_.MoveCamToCity(*city, true); });
    } else {
        GoToSpotButton->SetActive(false);
        textRect_->anchorMax = {0.92, 0.8};
    }
    textRect_->SetOffsetMax({0, 0});

    struct Position {
        const char* name;
        Vec2 min, max;
        bool mirrored;
    };
    static const Position kPositions[] = {
        {"Left", {0.1977296, 0.125}, {0.49, 0.35}, false},
        {"LeftDown", {0.1977296, 0}, {0.49, 0.31}, false},
        {"LeftUp", {0.1977296, 0.2}, {0.49, 0.51}, false},
        {"AttackText", {0.1977296, 0.05130556}, {0.9573513, 0.41}, false},
        {"Right", {0.51, 0.125}, {0.8022704, 0.35}, true},
        {"RightDown", {0.51, 0}, {0.8022704, 0.31}, true},
        {"RightUp", {0.51, 0.2}, {0.8022704, 0.51}, true},
    };
    if (TextPos == "null") {
        tutorialTextRect->SetAnchors({0, 0}, {0, 0});
    }
    for (const Position& p : kPositions) {
        if (TextPos == p.name) {
            tutorialTextRect->SetAnchors(p.min, p.max);
            // A mirrored bubble points its tail to the right; its text and icon read normally.
            const double sx = p.mirrored ? -1 : 1;
            tutorialTextRect->transform()->localScale.x = sx;
            textRect_->transform()->localScale.x = sx;
            spotIconRect_->transform()->localScale.x = sx;
        }
    }
    tutorialTextRect->SetOffsets({0, 0}, {0, 0});
}

void TutorialBehaviour::ResetCharacterPos(const std::string& type) {
    if (CharacterRect == nullptr) {
        return;
    }
    if (type == "Left") {
        CharacterRect->SetAnchors({0, 0}, {0.23, 0.55});
        CharacterRect->transform()->localScale.x = 1;
    } else if (type == "Right") {
        CharacterRect->SetAnchors({0.77, 0}, {1, 0.55});
        CharacterRect->transform()->localScale.x = -1;
    }
    CharacterRect->SetOffsets({0, 0}, {0, 0});
}

std::string TutorialBehaviour::bubbleText() const {
    return TutorialText != nullptr ? TutorialText->text : std::string();
}

bool TutorialBehaviour::goToSpotShown() const {
    return GoToSpotButton && GoToSpotButton->activeInHierarchy();
}

void TutorialBehaviour::LateUpdate() {
    PlaceScreenHand();
    if (tutorialInGameHand && tutorialInGameHand->activeSelf()) {
        PlaceMapHand();
    }
    // A layout that puts the thing to touch under the bubble or the officer is a fault of the
    // layout; say so once per hint, so that it is seen in play.
    const std::optional<ScreenPoint> tip = Fingertip();
    if (!tip || coveredReported_ || tutorialTextRect == nullptr || CharacterRect == nullptr) {
        return;
    }
    const bool underBubble = tutorialTextRect->rect().Contains(tip->x, tip->y);
    const bool underOfficer = CharacterRect->rect().Contains(tip->x, tip->y);
    if (underBubble || underOfficer) {
        coveredReported_ = true;
        log::Warning("tutorial step " + std::to_string(runningStep_) + ": the " +
                     (underBubble ? "bubble" : "officer") + " covers the fingertip of the hint \"" +
                     bubbleText() + "\"");
    }
}

}  // namespace lumera
