/*
 * Carries a loaded asset from the shared cache to the object that asked for it. A holder starts a
 * load routine whose callback puts the template or sprite in place and removes the placeholder. A
 * spawned wall or unit model then runs its own Start, finds its owner among its parents, hands
 * over its parts and removes its helper component. The holder gives its use back in
 * DestroyAsAddressable, at most once.
 */
#include "rules/addressables.h"

#include "rules/map_services.h"
#include "rules/support_functions.h"

namespace lumera {

// Looks the cache up on first need and keeps it. While none is found the field stays empty, so a
// later call searches again, and callers must expect null.
SupportFunctions* ContainsAddressable::Cache() {
    if (!support) {
        support = Ref<SupportFunctions>(SupportFunctions::Find(scene()));
    }
    return support.get();
}

void ContainsAddressable::Start() {
    if (!AddressableKey || lockAddresable) {
        return;
    }
    SupportFunctions* cache = Cache();
    if (cache != nullptr && cache->IsRegistered(*AddressableKey)) {
        LoadAddressableAsset();
    }
}

void ContainsAddressable::LoadAddressableAsset() {
    SupportFunctions* cache = Cache();
    // counted_ stops a second load once this holder has taken a use. It stays false after a
    // refused start, so a later call can try again.
    if (cache == nullptr || !AddressableKey || counted_) {
        return;
    }
    // A retry may call back after this component has gone while its object stays.
    Ref<ContainsAddressable> self(this);
    RoutineHandle started;
    switch (LoadType) {
        case LoadAddressableAssetTypes::Sprite:
            started = StartRoutine(cache->LoadSpriteAsset(transform(), *AddressableKey,
                                                          [self](const SpritePtr& loaded) {
                                                              if (self) {
                                                                  self->OnSpriteLoaded(loaded);
                                                              }
                                                          }));
            break;
        case LoadAddressableAssetTypes::GameObject:
            started = StartRoutine(cache->LoadGameObjectAsset(
                transform(), *AddressableKey, [self](const TemplatePtr& loaded) {
                    if (self) {
                        self->OnTemplateLoaded(loaded);
                    }
                }));
            break;
        default:
            return;
    }
    // The load's first step has counted this holder if the key is registered; an inactive holder
    // is refused its routine and so has taken nothing to give back.
    counted_ = started.state() != nullptr && cache->IsRegistered(*AddressableKey);
}

void ContainsAddressable::DestroyAsAddressable() {
    // Read before givenBack_ is set, because holdsUse() is false from then on. A second call
    // therefore releases nothing.
    const bool giveBack = holdsUse();
    givenBack_ = true;
    scene().Destroy(gameObject());
    if (giveBack) {
        if (SupportFunctions* cache = Cache()) {
            cache->CheckWaitAndReleaseHandle(AddressableKey);
        }
    }
}

void ContainsAddressable::OnTemplateLoaded(const TemplatePtr& loaded) {
    if (loaded && ParentForSpawn) {
        scene().Instantiate(loaded, &ParentForSpawn->transform());
    }
    // The placeholder goes even when nothing was spawned, be it for a null template or an unset
    // ParentForSpawn.
    if (PlaceHolderPreAddressable) {
        scene().Destroy(PlaceHolderPreAddressable.get());
    }
}

void ContainsAddressable::OnSpriteLoaded(const SpritePtr& loaded) {
    if (ParentForImage) {
        ParentForImage(loaded);
    }
    if (thisSpriteRenderer) {
        thisSpriteRenderer->sprite = loaded;
    }
    if (PlaceHolderPreAddressable) {
        scene().Destroy(PlaceHolderPreAddressable.get());
    }
}

namespace {

// The cache of the holder that loaded the model, or the one on the persistent object.
SupportFunctions* CacheFor(Component& model) {
    // The search begins above the model itself. A holder whose support is unset is passed over for
    // the cache on the persistent object.
    if (Transform* parent = model.transform()->parent()) {
        if (auto* holder = parent->gameObject()->GetComponentInParent<ContainsAddressable>()) {
            if (holder->support) {
                return holder->support.get();
            }
        }
    }
    return SupportFunctions::Find(model.scene());
}

}  // namespace

void WallAdressableBehaviour::Start() {
    SupportFunctions* cache = CacheFor(*this);
    MapServices* manager = cache ? cache->map() : nullptr;
    PlayerState* player = cache ? cache->player() : nullptr;
    // Without map services there is no battle; without a player only a real attack counts.
    const bool battle =
        manager != nullptr &&
        (manager->IsUserAttacking() ||
         (player != nullptr && player->TutorialProgress() == manager->PracticeBattleStep()));
    Transform* parent = transform()->parent();
    if (battle && parent != nullptr) {
        if (auto* building = parent->gameObject()->GetComponentInParent<WallPiecesHolder>()) {
            std::vector<GameObject*> pieces;
            for (const Ref<GameObject>& piece : wallSprites) {
                // An empty reference still adds its null, so the list keeps the length and order
                // of wallSprites.
                pieces.push_back(piece.get());
            }
            building->FinishWallAddressable(pieces);
        }
    }
    scene().Destroy(this);
}

void UnitAddressableBehaviour::Start() {
    Transform* parent = transform()->parent();
    if (parent != nullptr) {
        if (auto* unit = parent->gameObject()->GetComponentInParent<UnitModelHolder>()) {
            // The animator has to be in place before the state is switched again, or the new model
            // would miss the state the unit is already in.
            unit->SetAnimator(unitAnimator.get());
            if (unit->IsUnitActive()) {
                unit->SwitchAnimationState(unit->CurrentUnitState());
            }
        }
    }
    scene().Destroy(this);
}

}  // namespace lumera
