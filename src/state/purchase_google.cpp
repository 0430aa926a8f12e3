/*
 * Sells gem packs through the store's purchase service and credits what the service reports back.
 * BuyGems turns an amount into a pack id, BuyProductID looks that id up in the controller and
 * starts the purchase, and the gems come later, when the service calls ProcessPurchase. The
 * service, controller and extension pointers are static, so they stay set when a component is
 * destroyed. The service has to be set before Start, which otherwise registers nothing, and a
 * purchase asked for before OnInitialized is only logged.
 */
#include "state/purchase_google.h"

#include <fmt/format.h>

#include <vector>

#include "engine/log.h"
#include "rules/support_functions.h"
#include "state/game_info.h"
#include "state/launch.h"

namespace lumera {

PurchaseService* PurchaseGoogle::service = nullptr;
StoreController* PurchaseGoogle::m_StoreController = nullptr;
StoreExtensionProvider* PurchaseGoogle::m_StoreExtensionProvider = nullptr;

void PurchaseGoogle::Start() {
    if (m_StoreController == nullptr) {
        InitializePurchasing();
    } else if (service != nullptr) {
        // The controller survived a reload: its reports now come to this instance.
        service->SetListener(this);
    }
}

// The service can outlive this component, so it must drop its pointer here or it would report to a
// destroyed listener.
void PurchaseGoogle::OnDestroy() {
    if (service != nullptr) {
        service->SetListener(nullptr);
    }
}

// Clears all three pointers together: Start tests the controller alone, and a leftover one would
// make it skip registration with the next store. Nothing is deleted, as the class does not own
// them.
void PurchaseGoogle::ForgetStore() {
    service = nullptr;
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
}

bool PurchaseGoogle::IsInitialized() {
    return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
}

void PurchaseGoogle::InitializePurchasing() {
    if (IsInitialized()) {
        return;
    }
    if (service == nullptr) {
        log::Error("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable");
        return;
    }
    std::vector<std::string> ids;
    for (const Pack& pack : kPacks) {
        ids.emplace_back(pack.id);
    }
    // This only starts the registration; IsInitialized stays false until OnInitialized stores both
    // pointers.
    service->Initialize(this, ids);
}

// The BuyGem methods pick their pack by position, so the order of kPacks must stay in step with
// their names.
void PurchaseGoogle::BuyGem80() {
    BuyProductID(std::string(kPacks[0].id));
}
void PurchaseGoogle::BuyGem500() {
    BuyProductID(std::string(kPacks[1].id));
}
void PurchaseGoogle::BuyGem1200() {
    BuyProductID(std::string(kPacks[2].id));
}
void PurchaseGoogle::BuyGem2500() {
    BuyProductID(std::string(kPacks[3].id));
}
void PurchaseGoogle::BuyGem6500() {
    BuyProductID(std::string(kPacks[4].id));
}
void PurchaseGoogle::BuyGem14000() {
    BuyProductID(std::string(kPacks[5].id));
}

void PurchaseGoogle::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        log::Info("BuyProductID FAIL. Not initialized.");
        return;
    }
    const StoreProduct* product = m_StoreController->WithID(productId);
    if (product == nullptr || !product->availableToPurchase) {
        log::Info(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
            "for purchase");
        return;
    }
    log::Info(fmt::format("Purchasing product asychronously: '{}'", product->id));
    // No gems are added here: the outcome arrives through ProcessPurchase or OnPurchaseFailed.
    m_StoreController->InitiatePurchase(*product);
}

void PurchaseGoogle::RestorePurchases() {
    if (!IsInitialized()) {
        log::Info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    log::Info("RestorePurchases FAIL. Not supported on this platform. Current = Linux");
}

void PurchaseGoogle::OnInitialized(StoreController* controller,
                                   StoreExtensionProvider* extensions) {
    log::Info("OnInitialized: PASS");
    m_StoreController = controller;
    m_StoreExtensionProvider = extensions;
}

void PurchaseGoogle::OnInitializeFailed(const std::string& reason) {
    log::Info("OnInitializeFailed InitializationFailureReason:" + reason);
}

PurchaseProcessingResult PurchaseGoogle::ProcessPurchase(const StoreProduct& product) {
    const Pack* bought = nullptr;
    for (const Pack& pack : kPacks) {
        if (product.id == pack.id) {
            bought = &pack;
        }
    }
    if (bought == nullptr) {
        log::Info(fmt::format("ProcessPurchase: FAIL. Unrecognized product: '{}'", product.id));
        // An id outside kPacks is still answered as Complete, with no gems credited.
        return PurchaseProcessingResult::Complete;
    }
    log::Info(fmt::format("ProcessPurchase: PASS. Product: '{}'", product.id));
    GameInfo* info = PersistentManager::gameInfo();
    SupportFunctions* support = PersistentManager::support();
    if (info != nullptr) {
        // The amount comes from the matched kPacks entry: the 1200 pack adds 1200 gems and leaves
        // gold, oil and net worth unchanged.
        info->ModifyUserResources(
            0, 0, bought->gems, 0,
            support != nullptr ? support->WebcallResultCheck : BoolCallback{});
    }
    if (support != nullptr) {
        support->PlaySingleAudio("GemsPurchase");
    }
    return PurchaseProcessingResult::Complete;
}

void PurchaseGoogle::OnPurchaseFailed(const StoreProduct& product, const std::string& reason) {
    log::Info(fmt::format("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}",
                          product.storeSpecificId, reason));
    // Does nothing when the store is already initialised, because InitializePurchasing returns at
    // once.
    InitializePurchasing();
}

// Amounts must match a case exactly: 1200 leads to BuyGem1200 and so to kPacks[2], while 1000 buys
// nothing.
void GameInfo::BuyGems(int gems) {
    PurchaseGoogle* store = purchases.get();
    if (store == nullptr) {
        return;
    }
    switch (gems) {
        case 80:
            store->BuyGem80();
            break;
        case 500:
            store->BuyGem500();
            break;
        case 1200:
            store->BuyGem1200();
            break;
        case 2500:
            store->BuyGem2500();
            break;
        case 6500:
            store->BuyGem6500();
            break;
        case 14000:
            store->BuyGem14000();
            break;
        default:
            break;
    }
}

}  // namespace lumera
