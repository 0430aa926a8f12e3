/*
 * Plays a purchase through on the desktop, from catalogue to result, with a dialog in place of a
 * payment. InitiatePurchase builds the dialog, whose buttons lead to Confirm or Cancel, and those
 * tell the listener that the purchase went through or failed. These steps are queued with the
 * engine's Post, and the listener is read when a queued step runs, so one set in the meantime gets
 * the report. Ids rather than product pointers pass from step to step, because Initialize rebuilds
 * the product list.
 */
#include "desktop/desktop_store.h"

#include <cstdlib>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/tree.h"

namespace lumera {

DesktopStore::DesktopStore(Engine& engine) : engine_(engine) {}

// Replaces the whole catalogue, so pointers returned earlier by WithID no longer hold.
void DesktopStore::Initialize(PurchaseListener* listener, const std::vector<std::string>& ids) {
    listener_ = listener;
    products_.clear();
    for (const std::string& id : ids) {
        products_.push_back({id, "desktop." + id, true});
    }
    // The queued step keeps a bare pointer, so the store must outlive whatever is still queued.
    DesktopStore* self = this;
    engine_.Post([self] {
        if (self->listener_ != nullptr) {
            self->listener_->OnInitialized(self, self);
        }
    });
}

const StoreProduct* DesktopStore::WithID(const std::string& id) const {
    for (const StoreProduct& product : products_) {
        if (product.id == id) {
            return &product;
        }
    }
    return nullptr;
}

// Reads the digits after the last "gems": "pack.gems500" gives 500, and an id that ends in "gems"
// gives 0.
int DesktopStore::GemsOf(const std::string& productId) {
    const std::size_t at = productId.rfind("gems");
    return at == std::string::npos ? 0 : std::atoi(productId.c_str() + at + 4);
}

void DesktopStore::InitiatePurchase(const StoreProduct& product) {
    // The id is copied because the product may lie in products_, which Initialize can clear before
    // the step runs.
    const std::string id = product.id;
    DesktopStore* self = this;
    engine_.Post([self, id] {
        using namespace ui::tree;
        Scene* scene = self->engine_.scene();
        if (scene == nullptr) {
            return;
        }
        ui::Button* buy = nullptr;
        ui::Button* cancel = nullptr;
        TextStyle body = ui::theme::Body();
        body.align = TextAlign::Center;
        GameObject* dialog = Build(
            *scene, nullptr,
            CanvasLayer("StoreDialog", 960, true)
                .Paint(ui::theme::kShade)
                .Child(Panel("Panel").Center(600, 300).Children({
                    Text("Title", "Buy " + std::to_string(GemsOf(id)) + " gems?",
                         ui::theme::Title())
                        .Top(40, 30),
                    Text("Text", "Desktop store: this is a test purchase and nothing is charged.",
                         body)
                        .Top(60, 84),
                    TextButton("StoreCancelButton", "Cancel", ui::theme::kDanger)
                        .Corner({0.5, 0}, {-120, 50}, {200, 56})
                        .Get(cancel),
                    TextButton("StoreBuyButton", "Buy")
                        .Corner({0.5, 0}, {120, 50}, {200, 56})
                        .Get(buy),
                })));
        // The click handlers outlast this function, so they hold id and ref by value; ref yields
        // null once the dialog is gone.
        Ref<GameObject> ref(dialog);
        buy->onClick.AddListener([self, id, ref] {
            if (GameObject* d = ref.get()) {
                d->scene().Destroy(d);
            }
            self->Confirm(id);
        });
        cancel->onClick.AddListener([self, id, ref] {
            if (GameObject* d = ref.get()) {
                d->scene().Destroy(d);
            }
            self->Cancel(id);
        });
    });
}

// Looks the product up again when the step runs; an id dropped by a later Initialize, or a missing
// listener, ends in a warning.
void DesktopStore::Confirm(const std::string& productId) {
    DesktopStore* self = this;
    engine_.Post([self, productId] {
        const StoreProduct* product = self->WithID(productId);
        if (product == nullptr || self->listener_ == nullptr) {
            log::Warning("Store: nobody takes the purchase of " + productId);
            return;
        }
        if (self->listener_->ProcessPurchase(*product) == PurchaseProcessingResult::Pending) {
            log::Info("Store: " + productId + " waits for its confirmation");
        }
    });
}

// Takes the same path as Confirm, but ends silently when the product or the listener is gone.
void DesktopStore::Cancel(const std::string& productId) {
    DesktopStore* self = this;
    engine_.Post([self, productId] {
        const StoreProduct* product = self->WithID(productId);
        if (product != nullptr && self->listener_ != nullptr) {
            self->listener_->OnPurchaseFailed(*product, "UserCancelled");
        }
    });
}

void DesktopStore::ConfirmPendingPurchase(const StoreProduct& product) {
    log::Info("Store: " + product.id + " is complete");
}

}  // namespace lumera
