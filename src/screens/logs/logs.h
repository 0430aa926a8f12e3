#pragma once
// The attack log: the battles in which the player attacked or was attacked, newest first, each
// with a button that takes the camera to the city and one that deletes the entry.

#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "screens/screen_ports.h"
#include "screens/widgets/screen_kit.h"

namespace lumera {

class LogPrefabBehaviour : public Component {
  public:
    explicit LogPrefabBehaviour(ScreenContext context) : ctx(context) {}
    void Start() override;
    AttackLogPtr containedDetails;
    ScreenContext ctx;
};

class AttackLogsCanvasBehaviour : public Component {
  public:
    explicit AttackLogsCanvasBehaviour(ScreenContext context) : ctx(context) {}
    void Awake() override;
    void OnEnable() override { ReloadLogs(); }
    void ReloadLogs();

    GameObject* LogsParent = nullptr;
    std::vector<Ref<GameObject>> SpawnedLogs;
    ScreenContext ctx;
};

namespace screens {
Node AttackLogsScreen(ScreenContext ctx);
}

}  // namespace lumera
