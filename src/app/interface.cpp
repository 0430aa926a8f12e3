#include "app/interface.h"

#include <memory>

#include "engine/engine.h"

// The toolkit lands beside the engine; until it does, the programs run without an interface.
#if __has_include("engine/ui/ui_system.h")
#include "engine/ui/ui_system.h"
#define LUMERA_HAS_UI 1
#endif

namespace lumera {

void InstallInterface(Engine& engine) {
#ifdef LUMERA_HAS_UI
    auto system = std::make_unique<ui::UiSystem>(engine);
    system->SetLogicalSize(engine.logicalWidth(), engine.logicalHeight());
    engine.InstallUi(std::move(system));
#else
    (void)engine;
#endif
}

void AddInterfaceDriveHooks(drive::Hooks& hooks) {
#ifdef LUMERA_HAS_UI
    auto mapTexts = hooks.texts;
    hooks.texts = [mapTexts](Engine& engine) {
        std::vector<std::string> texts;
        if (engine.hasUi()) {
            texts = engine.ui().VisibleTexts();
        }
        if (mapTexts) {
            auto onMap = mapTexts(engine);
            texts.insert(texts.end(), onMap.begin(), onMap.end());
        }
        return texts;
    };
    hooks.controls = [](Engine& engine) {
        std::vector<drive::Control> controls;
        if (!engine.hasUi()) {
            return controls;
        }
        for (const ui::ControlInfo& info : engine.ui().ReachableControls()) {
            controls.push_back({info.name, info.text, info.rect, info.enabled});
        }
        return controls;
    };
#else
    (void)hooks;
#endif
}

}  // namespace lumera
