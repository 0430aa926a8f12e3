/*
 * Connects the engine to the UI system and lets the drive see what that system shows.
 */
#include "app/interface.h"

#include <memory>

#include "engine/engine.h"

#include "engine/ui/controls.h"
#include "engine/ui/ui_system.h"

namespace lumera {

void InstallInterface(Engine& engine) {
    auto system = std::make_unique<ui::UiSystem>(engine);
    // Sized before ownership passes to the engine, since the local pointer is empty after the
    // move.
    system->SetLogicalSize(engine.logicalWidth(), engine.logicalHeight());
    engine.InstallUi(std::move(system));
}

void AddInterfaceDriveHooks(drive::Hooks& hooks) {
    // Keeps the earlier hook and calls it from the new one, so a texts hook set before this call
    // survives; one assigned later replaces both.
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
    // Replaces any earlier controls hook, unlike texts. Without a UI the list is empty.
    hooks.controls = [](Engine& engine) {
        std::vector<drive::Control> controls;
        if (!engine.hasUi()) {
            return controls;
        }
        for (const ui::ControlInfo& info : engine.ui().ReachableControls()) {
            // The value starts as null and is filled only for a slider or a toggle.
            drive::Control control{info.name, info.text, info.rect, info.enabled, nullptr};
            if (info.object != nullptr) {
                if (auto* slider = info.object->GetComponent<ui::Slider>()) {
                    control.value = slider->value();
                } else if (auto* toggle = info.object->GetComponent<ui::Toggle>()) {
                    control.value = toggle->isOn() ? 1 : 0;
                }
            }
            controls.push_back(std::move(control));
        }
        return controls;
    };
}

}  // namespace lumera
