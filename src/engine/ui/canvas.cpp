/*
 * Tells whether a canvas is a layer of its own by looking for another canvas among its ancestors,
 * and registers it on waking if there is an interface.
 */
#include "engine/ui/canvas.h"

#include "engine/engine.h"
#include "engine/ui/ui_system.h"

namespace lumera::ui {

bool Canvas::isLayer() const {
    if (overrideSorting) {
        return true;
    }
    for (Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject()->GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

void Canvas::Awake() {
    if (engine().hasUi()) {
        engine().ui().Register(this);
    }
}

}  // namespace lumera::ui
