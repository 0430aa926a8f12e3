/*
 * Shows the main quest and a list of the player's quests, with buttons that collect rewards or
 * swap a quest for gems. Enabling the screen once the game has started runs ReloadQUestsPanel,
 * which updates the main quest at once and sends the list through the player store's deferred
 * queue: removal of the old rows first, then building of the new. Each row's handlers hold the
 * quest's key and look it up again when tapped. A confirmed swap assigns the new quest, queues
 * another reload and takes the gems.
 */
#include "screens/quests/quests.h"

#include <algorithm>
#include <memory>

#include "engine/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/theme.h"
#include "rules/catalogs/quests_catalog.h"
#include "rules/support_functions.h"

namespace lumera {

using namespace ui::tree;
using screens::Num;
using screens::Rewire;
using screens::SetFill;
using screens::SetPicture;
using screens::SetText;
using screens::Show;
namespace theme = ui::theme;

namespace {

// A quest row's controls, handed back as the row is built.
struct QuestRowParts {
    GameObject* row = nullptr;
    ui::Image* QuestImage = nullptr;
    ui::Label *QuestDescription = nullptr, *questProgressText = nullptr,
              *questPrizeAmount = nullptr, *cancelQuestCost = nullptr;
    ui::Image* QuestProgressfill = nullptr;
    ui::Button *cancelQuestButton = nullptr, *questButton = nullptr;
    GameObject* questCollectObject = nullptr;
};

// Builds a quest row under the list's content and hands back its controls.
QuestRowParts BuildQuestRow(GameObject& parent, ScreenContext& ctx) {
    // The layout refers to these fields and Build fills them, so the struct must stay in place
    // until Build has returned; before that the pointers are null.
    QuestRowParts p;
    const Node row =
        Panel("QuestRow", theme::kPanelRaised, theme::kControlCorner)
            .Preferred(0, 84)
            .Children({
                screens::Picture("QuestImage", nullptr)
                    .Corner({0, 0.5}, {10, 0}, {60, 60})
                    .Get(p.QuestImage),
                screens::Paragraph("QuestDescription", "", 17)
                    .Anchors({0, 0}, {1, 1})
                    .Inset(82, 8, 520, 30)
                    .Get(p.QuestDescription),
                screens::Bar("QuestProgressfill", theme::kGo, &p.QuestProgressfill)
                    .Anchors({0, 0}, {1, 0})
                    .Inset(82, 0, 640, -22)
                    .Do([](GameObject& go) {
                        go.GetComponent<ui::RectTransform>()->anchoredPosition.y = 10;
                    }),
                Text("questProgressText", "", screens::BoldText(16))
                    .Anchors({1, 0}, {1, 0})
                    .Corner({1, 0}, {-530, 6}, {100, 26})
                    .Get(p.questProgressText),
                Box("PrizeTag")
                    .Corner({1, 0.5}, {-400, 0}, {110, 40})
                    .Children({
                        screens::Picture("PrizeIcon", ctx.manager.Picture("icons", "quests"))
                            .Corner({0, 0.5}, {0, 0}, {32, 32}),
                        Text("questPrizeAmount", "", screens::BoldText(18))
                            .Fill(38, 0, 0, 0)
                            .Get(p.questPrizeAmount),
                    }),
                // Swaps the quest for another, for its gem price.
                screens::PriceButton("cancelQuestButton", "Swap",
                                     ctx.manager.Picture("currency", "GemSprite"), "0",
                                     theme::kPanelEdge, &p.cancelQuestCost)
                    .Corner({1, 0.5}, {-210, 0}, {170, 52})
                    .Do(screens::WatchPrice(ctx.player, screens::Currency::Gems))
                    .Get(p.cancelQuestButton),
                screens::IconTextButton("questButton", ctx.manager.Picture("icons", "collect"),
                                        "Collect", theme::kGo)
                    .Corner({1, 0.5}, {-10, 0}, {190, 52})
                    .Get(p.questButton)
                    .Children({screens::Picture("questCollectObject",
                                                ctx.manager.Picture("icons", "prize"))
                                   .Corner({1, 1}, {6, 6}, {24, 24})
                                   .Get(p.questCollectObject)}),
            });
    p.row = Build(parent, row);
    // The cost is the cancel button's caption; it keeps the name the row's readers know it by.
    p.cancelQuestCost->gameObject()->name = "cancelQuestCost";
    return p;
}

}  // namespace

void QuestsCanvasBehaviour::OnEnable() {
    if (ctx.manager.gameStarted()) {
        ReloadQUestsPanel();
    }
}

// The clear is queued first and the spawn last, so two reloads in a row queue clear, spawn, clear,
// spawn, and the second one's rows replace the first's instead of joining them.
void QuestsCanvasBehaviour::ReloadQUestsPanel() {
    ClearQuestsItems();
    const std::string reward = ctx.player.QuestReward();
    // A reward key that isn't in the catalogue gives a null entry and the text "x0".
    const auto* main = QuestsRewardsCatalog::Find(reward);
    SetText(maindQuestAmountText, "x" + Num(main ? main->rewardAmount : 0));
    // Progress is a percentage: 40 fills 0.4 of the bar and reads "40/100". The text is held
    // between 0 and 100, so 130 reads "100/100".
    const int progress = ctx.player.MainQuestProgress();
    SetFill(mainQuestFill, progress / 100.0);
    SetPicture(mainQuestRewardImage, ctx.manager.Picture("allQuestImages", reward));
    SetText(mainQuestProgressText, Num(std::clamp(progress, 0, 100)) + "/100");
    ui::Button* button = mainRewardButton;
    GameObject* mark = mainRewardCollectImage;
    if (progress >= 100 && button != nullptr) {
        button->interactable = true;
        Show(mark, true);
        Ref<QuestsCanvasBehaviour> self(this);
        // `reward` is copied into the handler, so a tap pays the reward that the panel displayed
        // when it was loaded.
        Rewire(button, [self, button, reward] {
            if (!self) {
                return;
            }
            // Switched off before the reward is given, so a second tap can't collect it again; the
            // next reload decides whether it comes back on.
            button->interactable = false;
            self->ctx.support.PlaySingleAudio("CollectGold");
            if (const auto* r = QuestsRewardsCatalog::Find(reward)) {
                r->rewardAction(self->ctx.support);
            }
        });
    } else if (button != nullptr) {
        // A handler from an earlier reload may still be attached; it is the cleared flag that
        // keeps the button from using it.
        button->interactable = false;
        Show(mark, false);
    }
    SpawnQUests();
}

void QuestsCanvasBehaviour::ClearQuestsItems() {
    Ref<QuestsCanvasBehaviour> self(this);
    ctx.player.AddDeferred([self] {
        if (self) {
            self->DestroyRows();
        }
    });
}

void QuestsCanvasBehaviour::DestroyRows() {
    for (Ref<GameObject>& row : spawnedQuestsItems) {
        if (row) {
            row->scene().Destroy(row.get());
        }
    }
    spawnedQuestsItems.clear();
}

void QuestsCanvasBehaviour::SpawnQUests() {
    Ref<QuestsCanvasBehaviour> self(this);
    ctx.player.AddDeferred([self] {
        // The screen may be closed between queueing and running. Rows aren't built then, and the
        // next OnEnable reloads them.
        if (self && self->gameObject()->activeInHierarchy()) {
            self->BuildRows();
        }
    });
}

void QuestsCanvasBehaviour::BuildRows() {
    if (questsParent == nullptr) {
        return;
    }
    // Read once per build, so the rows show and charge one and the same price.
    const int cost = ctx.support.cancelQuestGemCost();
    Ref<QuestsCanvasBehaviour> self(this);
    for (const auto& [key, quest] : ctx.player.PlayerQuests()) {
        const QuestDetails* d = QuestsCatalog::Find(key);
        // A quest the catalogue doesn't know gets no row.
        if (d == nullptr) {
            continue;
        }
        const QuestRowParts row = BuildQuestRow(*questsParent, ctx);
        row.row->name = "Quest" + key;
        SetText(row.QuestDescription, d->questDescription);
        SetText(row.questPrizeAmount, Num(d->questSmallRewardAmount));
        SetPicture(row.QuestImage, ctx.manager.Picture("allQuestImages", d->rewardImage));
        const int needed = d->QuestNeededAmount;
        // The upper bound is raised to at least 0 because std::clamp is undefined when its bounds
        // are reversed. Progress 7 of 5 reads "5/5".
        SetText(row.questProgressText,
                Num(std::clamp(quest.questProgress, 0, std::max(0, needed))) + "/" + Num(needed));
        // A quest that needs nothing counts as full, which also avoids dividing by zero.
        SetFill(row.QuestProgressfill,
                needed > 0 ? static_cast<double>(quest.questProgress) / needed : 1);
        SetText(row.cancelQuestCost, Num(cost));
        // `key` refers into the player's quests, which can change while the row is on show, so the
        // handlers get their own copy.
        const std::string k = key;
        Rewire(row.cancelQuestButton, [self, k, cost] {
            if (self) {
                self->CancelQuest(k, cost);
            }
        });
        ui::Button* collect = row.questButton;
        GameObject* mark = row.questCollectObject;
        // Only a finished quest gets a collect handler. The buttons are new with each row, so an
        // unfinished one has no earlier handler to remove.
        if (quest.questProgress < needed) {
            collect->interactable = false;
            Show(mark, false);
        } else {
            collect->interactable = true;
            Show(mark, true);
            Rewire(collect, [self, collect, k] {
                if (!self) {
                    return;
                }
                // As with the main reward, the button goes off first so that repeated taps don't
                // pay again.
                collect->interactable = false;
                self->ctx.support.PlaySingleAudio("CollectGold");
                if (const QuestDetails* q = QuestsCatalog::Find(k)) {
                    q->questSmallReward(self->ctx.support);
                }
            });
        }
        // Recorded so that DestroyRows can find it; a row left out would remain beside the rows of
        // the next build.
        spawnedQuestsItems.emplace_back(row.row);
    }
}

// Checks that the price can be paid, then asks for confirmation; the quest and the gems stay as
// they are until the dialog's handler runs. With a cost of 5, that handler passes -5 in the gems
// place of ModifyUserResources.
void QuestsCanvasBehaviour::CancelQuest(const std::string& key, int cost) {
    if (!ctx.support.validateResourcesCost(0, 0, cost)) {
        return;
    }
    Ref<QuestsCanvasBehaviour> self(this);
    ctx.manager.SendConfirmationScreen(
        true, "Are you sure you want to cancel this quest for " + Num(cost) + " gems?",
        [self, key, cost] {
            if (!self) {
                return;
            }
            QuestsCanvasBehaviour& s = *self;
            // Picked on confirmation instead of when the dialog opens, so the choice is made from
            // the state at that moment. The result is empty when there is no quest to give.
            const std::optional<std::string> next = s.ctx.support.GetAnewQUest();
            // A quest collected or swapped meanwhile, or none left to give, costs nothing.
            if (!s.ctx.player.PlayerQuests().contains(key) || !next) {
                s.ctx.manager.SendConfirmationScreen(false, "", nullptr, true);
                return;
            }
            s.ctx.player.AssignNewQuest(key, *next, s.ctx.support.WebcallResultCheck);
            // Queued after AssignNewQuest has been called. The reload in turn queues its own clear
            // and spawn, so the list is rebuilt from the quests held at that point.
            s.ctx.player.AddDeferred([self] {
                if (self) {
                    self->ReloadQUestsPanel();
                }
            });
            s.ctx.player.ModifyUserResources(0, 0, -cost, 0, s.ctx.support.WebcallResultCheck);
            // Called with false and no handler, this ends the dialog, as on the path that swaps
            // nothing.
            s.ctx.manager.SendConfirmationScreen(false, "", nullptr, true);
            s.ctx.support.PlaySingleAudio("GoToCity");
        },
        true);
    ctx.support.PlaySingleAudio("RegularClick");
}

namespace screens {

Node QuestsScreen(ScreenContext ctx) {
    // Held by shared pointer because the build steps below run after this function has returned.
    // The last one copies the parts into the behaviour, so the controls must have been recorded by
    // then.
    auto parts = std::make_shared<QuestsParts>();
    return ScreenWindow(
               "QuestsCanvas", "Quests", ctx.manager.Picture("icons", "quests"),
               [ctx] { ctx.manager.CloseALlPanels(); },
               {
                   Panel("MainQuest", theme::kPanelRaised)
                       .Do(Strip(0, 96))
                       .Children({
                           Picture("mainQuestRewardImage", nullptr)
                               .Corner({0, 0.5}, {12, 0}, {76, 76})
                               .Get(parts->mainQuestRewardImage),
                           Text("maindQuestAmountText", "", screens::BoldText(22))
                               .Corner({0, 0.5}, {96, 0}, {100, 40})
                               .Get(parts->maindQuestAmountText),
                           Caption("MainCaption", "Main quest", 16).Do(Strip(12, 24, 210, 250)),
                           Bar("mainQuestFill", theme::kGold, &parts->mainQuestFill)
                               .Do(Strip(44, 24, 210, 360)),
                           Text("mainQuestProgressText", "", screens::BoldText(20))
                               .Corner({1, 0.5}, {-250, -8}, {100, 32})
                               .Get(parts->mainQuestProgressText),
                           IconTextButton("mainRewardButton",
                                          ctx.manager.Picture("icons", "collect"), "Collect",
                                          theme::kGo)
                               .Corner({1, 0.5}, {-12, 0}, {220, 60})
                               .Get(parts->mainRewardButton)
                               .Children({Picture("mainRewardCollectImage",
                                                  ctx.manager.Picture("icons", "prize"))
                                              .Corner({1, 1}, {6, 6}, {26, 26})
                                              .Get(parts->mainRewardCollectImage)}),
                       }),
                   ScrollList("QuestsList", 8, 2).Fill(0, 106, 0, 0).Do([parts](GameObject& go) {
                       parts->questsParent =
                           go.GetComponent<ui::ScrollRect>()->content->gameObject();
                   }),
               })
        .Do([ctx, parts](GameObject& go) { go.AddComponent<QuestsCanvasBehaviour>(ctx, *parts); });
}

}  // namespace screens

}  // namespace lumera
