#include "map/hud.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "engine/ui/tree.h"
#include "map/tarvo_game_manager.h"

namespace lumera {

namespace {

using namespace ui::tree;
namespace theme = ui::theme;

class Icons {
  public:
    explicit Icons(AssetLoader& loader) : loader_(loader) {
        std::ifstream file(std::filesystem::path(loader.root()) / "index.json");
        index_ = nlohmann::json::parse(file, nullptr, false);
    }
    SpritePtr Get(const std::string& section, const std::string& key) {
        if (index_.is_discarded() || !index_.contains(section) || !index_[section].contains(key)) {
            return nullptr;
        }
        return loader_.LoadSpriteNow(index_[section][key].get<std::string>(), 96, 96);
    }

  private:
    AssetLoader& loader_;
    nlohmann::json index_;
};

TextStyle Bold(double size, Color color = theme::kText, TextAlign align = TextAlign::Left) {
    TextStyle s = theme::ButtonText();
    s.size = size;
    s.color = color;
    s.align = align;
    return s;
}

// A click that reaches the manager, whoever holds it then.
Node& OnClick(Node& node, std::function<void(TarvoGameManager&)> action) {
    return node.With<AddClickAction>([action](AddClickAction& a) {
        a.action = [action] {
            if (TarvoGameManager* gm = TarvoGameManager::gm) {
                gm->PlayAudioEffect("RegularClick");
                action(*gm);
            }
        };
    });
}

Node OpensScreen(Node node, UIScreenType screen) {
    node.With<AddCustomButtonListenerUIOpenMainPanel>(
        [screen](AddCustomButtonListenerUIOpenMainPanel& b) { b.thisScreen = screen; });
    node.With<AddSoundToButton>([](AddSoundToButton& b) { b.audioType = "RegularClick"; });
    return node;
}

// One resource on the top bar: its icon and its amount.
Node Resource(const std::string& name, SpritePtr icon, Color color, ui::Label*& label) {
    return Panel(name, theme::kPanel, 10)
        .Size(150, 44)
        .Preferred(150, 44)
        .Children({
            Box("Icon").Corner({0, 0.5}, {8, 0}, {34, 34}).SpriteImage(icon),
            Text("Amount", "0", Bold(20, color)).Fill(48, 4, 8, 4).Get(label),
        });
}

// A HUD button: its icon over a label of up to two lines ("Attack logs:" and its count), so that
// no label is cut at any window size.
constexpr double kSideButton = 92;
constexpr double kSideGap = 8;
Node SideButton(const std::string& name, SpritePtr icon, const std::string& text) {
    TextStyle small = theme::ButtonText();
    small.size = theme::kSmallTextSize;
    Node n(name);
    n.Size(kSideButton, kSideButton)
        .Preferred(kSideButton, kSideButton)
        .With<ui::Image>([](ui::Image& i) {
            i.color = theme::kPanelRaised;
            i.cornerRadius = theme::kControlCorner;
            i.raised = true;
        })
        .With<ui::Button>()
        .Children({
            Box("Icon").Anchors({0, 0.44}, {1, 1}).Inset(14, 6, 14, 0).SpriteImage(std::move(icon)),
            Text("Text", text, small).Anchors({0, 0}, {1, 0.44}).Inset(3, 0, 3, 3),
        });
    return n;
}
// The height of a column of n side buttons and the width of a row of them.
constexpr double SideRun(int n) {
    return n * kSideButton + (n - 1) * kSideGap;
}

// The labels and buttons of the HUD canvas that others reach: filled by its builders.
struct HudParts {
    ui::Label *gold = nullptr, *oil = nullptr, *gems = nullptr, *exp = nullptr, *level = nullptr;
    ui::Label* prizeTimer = nullptr;
    GameObject *shop = nullptr, *cities = nullptr, *logs = nullptr, *wheel = nullptr,
               *resources = nullptr, *settings = nullptr, *zoomOut = nullptr, *units = nullptr,
               *videoAd = nullptr, *prize = nullptr, *quests = nullptr;
};

// The top bar: gold, oil, gems, experience and level.
Node ResourcesBar(Icons& icons, HudParts& p) {
    return Row("ResourcesButtonsGameob", 8)
        .Corner({0.5, 1}, {0, -30}, {800, 44})
        .Get(p.resources)
        .Children({
            Resource("Gold", icons.Get("currency", "CoinSprite"), theme::kGold, p.gold),
            Resource("Oil", icons.Get("currency", "ElixirSprite"), theme::kOil, p.oil),
            Resource("Gems", icons.Get("currency", "GemSprite"), theme::kGems, p.gems),
            Resource("Experience", icons.Get("icons", "exp"), theme::kText, p.exp),
            Resource("Level", icons.Get("icons", "level"), theme::kText, p.level),
        });
}

// The left column: shop, cities, quests, and the rewards with the daily prize's mark and
// countdown.
Node LeftButtons(Icons& icons, HudParts& p) {
    return Column("Left", kSideGap)
        .Corner({0, 0.5}, {40, 0}, {kSideButton, SideRun(4)})
        .Children({
            OpensScreen(SideButton("ShopButton", icons.Get("icons", "shop"), "Shop"),
                        UIScreenType::ShopCanvas)
                .Get(p.shop),
            OpensScreen(SideButton("CitiesButton", icons.Get("icons", "cities"), "Cities"),
                        UIScreenType::CitiesCanvas)
                .Get(p.cities),
            OpensScreen(SideButton("QuestsButton", icons.Get("icons", "quests"), "Quests"),
                        UIScreenType::QuestsCanvas)
                .Get(p.quests),
            OpensScreen(SideButton("wheelPRizeButton", icons.Get("icons", "rewards"), "Rewards"),
                        UIScreenType::PrizesCanvas)
                .Get(p.wheel)
                .Child(Box("prizeRewardImage")
                           .Corner({1, 1}, {-8, -8}, {18, 18})
                           .Paint(theme::kDanger, 9)
                           .Get(p.prize))
                // The daily prize's countdown, beside the button that claims it.
                .Child(Panel("DailyPrizeTimer", theme::kPanel, 10)
                           .Corner({1, 0.5}, {8, 0}, {124, 32})
                           .Pivot({0, 0.5})
                           .Active(false)
                           .Child(Text("DailyPrizeTimerText", "",
                                       Bold(16, theme::kText, TextAlign::Center))
                                      .Fill(6, 2, 6, 2)
                                      .Get(p.prizeTimer))),
        });
}

// The right column: army, ranking, attack logs and settings.
Node RightButtons(Icons& icons, HudParts& p) {
    return Column("Right", kSideGap)
        .Corner({1, 0.5}, {-40, 0}, {kSideButton, SideRun(4)})
        .Children({
            OpensScreen(SideButton("ArmyInfoButton", icons.Get("icons", "army"), "Army"),
                        UIScreenType::AttackCanvas),
            OpensScreen(
                SideButton("LeaderboardButton", icons.Get("icons", "leaderboard"), "Ranking"),
                UIScreenType::LeaderboardCanvas),
            OpensScreen(
                SideButton("AttackLogsButton", icons.Get("icons", "logs"), "Attack logs:\n0 new."),
                UIScreenType::AttacksLogCanvas)
                .Get(p.logs),
            OpensScreen(SideButton("settingsButton", icons.Get("icons", "settings"), "Settings"),
                        UIScreenType::InfoCanvas)
                .Get(p.settings),
        });
}

// The bottom row: the placement bar, the world view and the host's advert.
Node BottomButtons(Icons& icons, HudParts& p) {
    return Row("Bottom", kSideGap)
        .Corner({0.5, 0}, {0, 30}, {SideRun(3), kSideButton})
        .Children({
            // Opens the placement bar, which holds the units during a battle.
            OpensScreen(SideButton("UnitsButton", icons.Get("icons", "buildings"), "Place"),
                        UIScreenType::UnitsCanvas)
                .Get(p.units),
            [&] {
                Node n = SideButton("ZoomoutButton", icons.Get("icons", "zoomout"), "World");
                OnClick(n, [](TarvoGameManager& m) { m.camera.ZoomOutCamera(); });
                return n.Get(p.zoomOut);
            }(),
            [&] {
                // The advert the host offered when it showed this button; the battery's
                // adverts are the rewards screen's.
                Node n = SideButton("VideoAdButton", icons.Get("icons", "videoad"), "Video");
                OnClick(n, [](TarvoGameManager& m) { m.player().PlayVideoAd("Video"); });
                return n.Get(p.videoAd);
            }(),
        });
}

// Hands the HUD canvas's labels and buttons to the manager and the screen switch.
void ConnectHud(TarvoGameManager& gm, Icons& icons, const HudParts& p) {
    ScreenSwitch& s = gm.screens;
    ui::Label* logsText = nullptr;
    if (p.logs != nullptr) {
        if (Transform* text = p.logs->transform().Find("Text")) {
            logsText = text->gameObject()->GetComponent<ui::Label>();
        }
    }
    gm.CoinSprite = icons.Get("currency", "CoinSprite");
    gm.ElixirSprite = icons.Get("currency", "ElixirSprite");
    gm.GemSprite = icons.Get("currency", "GemSprite");
    gm.VideoAdButton = Ref<GameObject>(p.videoAd);
    s.allCashReferences = {Ref<ui::Label>(p.gold)};
    s.allOilReferences = {Ref<ui::Label>(p.oil)};
    s.allGemReferences = {Ref<ui::Label>(p.gems)};
    s.allEXPReferences = {Ref<ui::Label>(p.exp)};
    s.allAttackLevelReferences = {Ref<ui::Label>(p.level)};
    s.attackLogsButtonText = Ref<ui::Label>(logsText);
    s.prizeRewardImage = Ref<GameObject>(p.prize);
    gm.DailyPrizeTimerText = Ref<ui::Label>(p.prizeTimer);
    if (p.prize != nullptr) {
        p.prize->SetActive(false);
    }
    gm.hudButtonsHiddenInBattle = {Ref<GameObject>(p.shop),      Ref<GameObject>(p.cities),
                                   Ref<GameObject>(p.logs),      Ref<GameObject>(p.wheel),
                                   Ref<GameObject>(p.resources), Ref<GameObject>(p.settings),
                                   Ref<GameObject>(p.zoomOut)};
}

// The HUD: the resources bar, the side columns and the bottom row.
void BuildHudCanvas(TarvoGameManager& gm, Icons& icons) {
    HudParts p;
    Build(gm.scene(), nullptr,
          CanvasLayer("HUD", 10).Children({
              ResourcesBar(icons, p),
              LeftButtons(icons, p),
              RightButtons(icons, p),
              BottomButtons(icons, p),
          }));
    ConnectHud(gm, icons, p);
}

// The place buttons, shown while a new building waits for its spot.
Node PlaceButtons() {
    Node n = Row("PlaceButtons", 12).Corner({0.5, 0}, {0, 160}, {272, 60});
    n.With<AddCanvasToInteractionButtons>([](AddCanvasToInteractionButtons& b) {
        b.thisScreen = UIInteractionButtons::PlaceButtons;
    });
    Node place = TextButton("PlaceButton", "Place", theme::kGo).Size(130, 60).Preferred(130, 60);
    OnClick(place, [](TarvoGameManager& m) { m.placement.PlaceBuilding(); });
    Node cancel =
        TextButton("CancelPlaceButton", "Cancel", theme::kDanger).Size(130, 60).Preferred(130, 60);
    OnClick(cancel, [](TarvoGameManager& m) { m.placement.CancelBuildingPacement(); });
    return n.Children({place, cancel});
}

// The move buttons, shown while a building is being moved.
Node MoveButtons() {
    Node n = Row("MoveButtons", 12).Corner({0.5, 0}, {0, MovePanelPlacer::kRestBottom}, {272, 60});
    n.With<AddCanvasToInteractionButtons>(
        [](AddCanvasToInteractionButtons& b) { b.thisScreen = UIInteractionButtons::MoveButtons; });
    // It moves off the building being moved.
    n.With<MovePanelPlacer>();
    Node move = TextButton("MoveButton", "Move here", theme::kGo).Size(130, 60).Preferred(130, 60);
    OnClick(move, [](TarvoGameManager& m) { m.placement.MoveBuilding(); });
    Node cancel =
        TextButton("CancelMoveButton", "Cancel", theme::kDanger).Size(130, 60).Preferred(130, 60);
    OnClick(cancel, [](TarvoGameManager& m) { m.placement.ClearAllPreSpawns(); });
    return n.Children({move, cancel});
}

// The place and move buttons, over the map's bottom.
void BuildInteractionButtons(Scene& scene) {
    Build(scene, nullptr,
          CanvasLayer("InteractionButtons", 20).Children({PlaceButtons(), MoveButtons()}));
}

// The battle's bar: the time left and the abort button.
void BuildBattleBar(TarvoGameManager& gm) {
    Scene& scene = gm.scene();
    ui::Label* timer = nullptr;
    GameObject* battle = nullptr;
    {
        Node abort = TextButton("AbortButton", "Abort", theme::kDanger)
                         .Corner({1, 1}, {-70, -34}, {120, 48});
        OnClick(abort, [](TarvoGameManager& m) { m.battle.AbortAttack(); });
        battle = Build(scene, nullptr,
                       CanvasLayer("BattleCanvas", 15)
                           .Children({
                               Panel("BattleBar", theme::kPanel, 10)
                                   .Corner({0.5, 1}, {0, -30}, {420, 48})
                                   .Child(Text("BattleTimerText", "",
                                               Bold(20, theme::kText, TextAlign::Center))
                                              .Fill(8, 4, 8, 4)
                                              .Get(timer)),
                               abort,
                           }));
    }
    gm.BattleCanvas = Ref<GameObject>(battle);
    gm.BattleTimerLabel = Ref<ui::Label>(timer);
    battle->SetActive(false);
}

// A status screen: it blocks everything beneath.
Ref<GameObject> StatusScreen(Scene& scene, const std::string& name, const std::string& text) {
    GameObject* screen = Build(
        scene, nullptr,
        CanvasLayer(name, 60, true)
            .Children({
                Box("Shade").Fill().Paint(theme::kShade),
                Panel("Panel").Center(560, 200).Child(
                    Text("Text", text, Bold(22, theme::kText, TextAlign::Center))
                        .Fill(24, 24, 24, 24)
                        .Do([](GameObject& go) { go.GetComponent<ui::Label>()->wrap = true; })),
            }));
    screen->SetActive(false);
    return Ref<GameObject>(screen);
}

// The screens shown while the service is awaited, lost, or signed in elsewhere.
void BuildStatusScreens(Scene& scene, ScreenSwitch& s) {
    s.waitingForServerScreen =
        StatusScreen(scene, "waitingForServerScreen", "Waiting for the server...");
    s.ConnectionLostScreen =
        StatusScreen(scene, "ConnectionLostScreen", "Connection lost. Check your network.");
    s.AnotherLoginScreen =
        StatusScreen(scene, "AnotherLoginScreen", "Your account has signed in on another device.");
}

}  // namespace

void BuildHud(TarvoGameManager& gm, AssetLoader& loader) {
    Icons icons(loader);
    Scene& scene = gm.scene();
    ScreenSwitch& s = gm.screens;
    BuildHudCanvas(gm, icons);
    BuildInteractionButtons(scene);
    BuildBattleBar(gm);
    BuildMessageWidgets(scene, s, loader);
    BuildStatusScreens(scene, s);
}

}  // namespace lumera
