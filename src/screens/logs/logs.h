#pragma once
// The attack log: the battles in which the player attacked or was attacked, newest first, each
// with a button that takes the camera to the city and one that deletes the entry.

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

// A log row's controls, handed over as the row is built.
struct LogRowParts {
    ui::Image* CountryImage = nullptr;
    ui::Button *GotoCityButton = nullptr, *DeleteLogButton = nullptr;
    ui::Label *CityNameText = nullptr, *AttackerNameText = nullptr, *DefenderNameText = nullptr,
              *CityWonText = nullptr, *CashbackText = nullptr, *newText = nullptr;
};

class LogPrefabBehaviour : public Component, public LogRowParts {
  public:
    LogPrefabBehaviour(ScreenContext context, const LogRowParts& parts)
        : LogRowParts(parts), ctx(context) {}
    void Start() override;
    AttackLogPtr containedDetails;
    ScreenContext ctx;
};

// The attack log's controls, handed over as the layout builds them.
struct AttackLogsParts {
    GameObject* LogsParent = nullptr;
    GameObject* EmptyNote = nullptr;
};

class AttackLogsCanvasBehaviour : public Component, public AttackLogsParts {
  public:
    AttackLogsCanvasBehaviour(ScreenContext context, const AttackLogsParts& parts)
        : AttackLogsParts(parts), ctx(context) {}
    void OnEnable() override { ReloadLogs(); }
    void ReloadLogs();

    std::vector<Ref<GameObject>> SpawnedLogs;
    ScreenContext ctx;
};

namespace screens {
Node AttackLogsScreen(ScreenContext ctx);
}

}  // namespace lumera
