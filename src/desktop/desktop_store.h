#pragma once
// The desktop's store: it sells the gem packs behind a confirm-or-cancel dialog of its own, which
// says plainly that nothing is charged. It lives as long as the program, across whole-game
// reloads, and reports to whichever listener was set last, always between frames.

#include <string>
#include <vector>

#include "engine/object.h"
#include "state/purchase_service.h"

namespace lumera {

class Engine;

class DesktopStore : public PurchaseService, public StoreController, public StoreExtensionProvider {
  public:
    explicit DesktopStore(Engine& engine);

    void Initialize(PurchaseListener* listener, const std::vector<std::string>& ids) override;
    void SetListener(PurchaseListener* listener) override { listener_ = listener; }
    const StoreProduct* WithID(const std::string& id) const override;
    void InitiatePurchase(const StoreProduct& product) override;
    void ConfirmPendingPurchase(const StoreProduct& product) override;

    // The dialog's answers.
    void Confirm(const std::string& productId);
    void Cancel(const std::string& productId);
    // The gems a pack's id names ("...gems500" is 500), 0 when it names none.
    static int GemsOf(const std::string& productId);

  private:
    Engine& engine_;
    PurchaseListener* listener_ = nullptr;
    std::vector<StoreProduct> products_;
};

}  // namespace lumera
