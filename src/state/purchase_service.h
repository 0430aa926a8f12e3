#pragma once
// The store's in-app purchase service, as the gem packs use it: consumable products registered by
// id, an initialisation that reports to a listener, and purchases that the listener processes.
// All listener calls arrive on the main thread between frames.

#include <string>
#include <vector>

namespace lumera {

struct StoreProduct {
    std::string id;
    std::string storeSpecificId;
    bool availableToPurchase = false;
};

enum class PurchaseProcessingResult { Complete, Pending };

class StoreController {
  public:
    virtual ~StoreController() = default;
    // The registered product of that id, or null.
    virtual const StoreProduct* WithID(const std::string& id) const = 0;
    virtual void InitiatePurchase(const StoreProduct& product) = 0;
    // Answers a purchase that was processed as pending.
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
};

// Platform extras; only Apple platforms restore purchases.
class StoreExtensionProvider {
  public:
    virtual ~StoreExtensionProvider() = default;
};

class PurchaseListener {
  public:
    virtual ~PurchaseListener() = default;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, const std::string& reason) = 0;
    virtual void OnInitialized(StoreController* controller, StoreExtensionProvider* extensions) = 0;
};

class PurchaseService {
  public:
    virtual ~PurchaseService() = default;
    // Registers the consumable products and reports to the listener once ready.
    virtual void Initialize(PurchaseListener* listener,
                            const std::vector<std::string>& consumableIds) = 0;
    // Who hears of purchases from now on (null: nobody).
    virtual void SetListener(PurchaseListener* listener) = 0;
};

}  // namespace lumera
