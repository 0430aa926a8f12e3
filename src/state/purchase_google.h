#pragma once
// The gem packs: registered with the store's purchase service when the main game starts, bought
// when the shop asks, and credited when the service reports the purchase. The controller is
// shared by every instance and outlives a whole-game reload; the newest instance is the one the
// service reports to.

#include <string>
#include <string_view>

#include "engine/object.h"
#include "state/purchase_service.h"

namespace lumera {

class PurchaseGoogle : public Component, public PurchaseListener {
  public:
    struct Pack {
        std::string_view id;
        int gems;
    };
    static constexpr Pack kPacks[] = {
        {"com.kovessa.lumera.gems80", 80},     {"com.kovessa.lumera.gems500", 500},
        {"com.kovessa.lumera.gems1200", 1200}, {"com.kovessa.lumera.gems2500", 2500},
        {"com.kovessa.lumera.gems6500", 6500}, {"com.kovessa.lumera.gems14000", 14000},
    };

    // The purchase service of this platform; set once by the program.
    static PurchaseService* service;
    static StoreController* m_StoreController;
    static StoreExtensionProvider* m_StoreExtensionProvider;
    // The program's store is going away: forget it, so that a game made after it asks the next
    // store rather than calling into this one.
    static void ForgetStore();

    void Start() override;
    void OnDestroy() override;

    void InitializePurchasing();
    static bool IsInitialized();
    void BuyGem80();
    void BuyGem500();
    void BuyGem1200();
    void BuyGem2500();
    void BuyGem6500();
    void BuyGem14000();
    void BuyProductID(const std::string& productId);
    void RestorePurchases();

    void OnInitializeFailed(const std::string& reason) override;
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override;
    void OnPurchaseFailed(const StoreProduct& product, const std::string& reason) override;
    void OnInitialized(StoreController* controller, StoreExtensionProvider* extensions) override;
};

}  // namespace lumera
