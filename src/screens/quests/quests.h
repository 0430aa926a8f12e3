#pragma once
// The quests screen: the main quest towards its reward, and a row per held quest with its
// progress, its collect button once complete and a cancel button that swaps it for another one
// for gems. The rows are built and cleared through the store's deferred queue, so they always
// show the quests after every pending change.

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "screens/screen_ports.h"
#include "screens/widgets/screen_kit.h"

namespace lumera {
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// The main quest's controls and the rows' list, handed over as the layout builds them.
struct QuestsParts {
    ui::Label *maindQuestAmountText = nullptr, *mainQuestProgressText = nullptr;
    ui::Image *mainQuestFill = nullptr, *mainQuestRewardImage = nullptr;
    ui::Button* mainRewardButton = nullptr;
    GameObject* mainRewardCollectImage = nullptr;
    GameObject* questsParent = nullptr;  // the list's content, where the rows are made
};

class QuestsCanvasBehaviour : public Component, public QuestsParts {
  public:
    QuestsCanvasBehaviour(ScreenContext context, const QuestsParts& parts)
        : QuestsParts(parts), ctx(context) {}
    void OnEnable() override;
    // Hiding drops the rows at once (their objects go at the end of the frame); the store may
    // already be gone when the whole scene is unloading.
    void OnDisable() override { DestroyRows(); }

    void ReloadQUestsPanel();
    void ClearQuestsItems();
    void SpawnQUests();

    std::vector<Ref<GameObject>> spawnedQuestsItems;
    ScreenContext ctx;

  private:
    void DestroyRows();
    void BuildRows();
    void CancelQuest(const std::string& key, int cost);
};

namespace screens {
Node QuestsScreen(ScreenContext ctx);
}

}  // namespace lumera
