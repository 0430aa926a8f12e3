// The asset cache: one load per key while something uses it, counted per holder.

#include <algorithm>

#include "engine/engine.h"
#include "rules/addressables.h"
#include "rules/support_functions.h"

namespace lumera {

// The pause doubles from half a second: retries 1 to 6 wait 0.5, 1, 2, 4, 8 and 16 seconds. Retry
// 7 reaches 32 and is cut to 30, as is each later one.
double SupportFunctions::RetryPause(int retry) {
    double pause = 0.5;
    for (int i = 1; i < retry && pause < 30; ++i) {
        pause *= 2;
    }
    return std::min(pause, 30.0);
}

Routine SupportFunctions::LoadGameObjectAsset(Transform* sender, AssetKey key,
                                              TemplateCallback callback) {
    // The request holds the sender's game object, which LoadAsset tests after each wait so that no
    // callback runs for a holder that has gone.
    LoadRequest request{Ref<GameObject>(sender ? sender->gameObject() : nullptr),
                        std::move(key),
                        AssetKind::Template,
                        std::move(callback),
                        {}};
    return LoadAsset(std::move(request), 0);
}

Routine SupportFunctions::LoadSpriteAsset(Transform* sender, AssetKey key,
                                          SpriteCallback callback) {
    LoadRequest request{Ref<GameObject>(sender ? sender->gameObject() : nullptr),
                        std::move(key),
                        AssetKind::Sprite,
                        {},
                        std::move(callback)};
    return LoadAsset(std::move(request), 0);
}

// Retry n waits a growing pause first; it does not count its holder again.
Routine SupportFunctions::LoadAsset(LoadRequest request, int retry) {
    if (retry > 0) {
        co_await Seconds(RetryPause(retry));
        if (!request.sender) {
            co_return;  // the holder has gone and has given its use back
        }
    }
    // A key that is not registered ends the request quietly: nothing is loaded or counted and the
    // callback does not run.
    auto registered = AllAddressableReferences.find(request.key);
    if (registered == AllAddressableReferences.end()) {
        co_return;
    }
    const std::string reference = registered->second;
    // A handle already stored, finished or still loading, is shared, so a second holder of the
    // same key starts no second load.
    if (!LoadedAddressableHandles.contains(request.key)) {
        AssetLoader& loader = engine().assets();
        LoadedAddressableHandles.insert_or_assign(
            request.key, request.kind == AssetKind::Template ? loader.LoadTemplateAsync(reference)
                                                             : loader.LoadSpriteAsync(reference));
    }
    // Counted before the wait, so a release that arrives during the load already sees this holder.
    // Counting again on a retry would keep the count above zero after the last holder had left.
    if (retry == 0) {
        ReferencesAssetsCount[request.key] += 1;
    }

    for (;;) {
        const AssetKey key = request.key;
        // Looks the handle up on each test because it can be released or replaced during the wait.
        // A missing entry counts as settled, otherwise the wait would never end.
        auto settled = [this, key] {
            auto stored = LoadedAddressableHandles.find(key);
            return stored == LoadedAddressableHandles.end() || stored->second->isDone;
        };
        co_await Until(settled);
        if (!request.sender) {
            co_return;
        }
        auto stored = LoadedAddressableHandles.find(request.key);
        if (stored != LoadedAddressableHandles.end() && !stored->second->isDone) {
            continue;  // another holder's retry is loading it anew: share that load
        }
        if (stored != LoadedAddressableHandles.end() &&
            stored->second->status == AssetStatus::Succeeded) {
            // Taken out of the map entry first, since a callback that releases this key would
            // erase the entry and invalidate the iterator.
            const AssetHandlePtr handle = stored->second;
            if (request.kind == AssetKind::Template) {
                if (request.onTemplate) {
                    request.onTemplate(handle->objectTemplate);
                }
            } else if (request.onSprite) {
                request.onSprite(handle->sprite);
            }
            co_return;
        }
        // A failed handle must leave the map, or the retry would find it stored and start no new
        // load. When two holders wait on one failed load, the first to resume removes it; the
        // second finds no entry and goes on to its own retry.
        if (stored != LoadedAddressableHandles.end()) {
            ReleaseStoredHandle(request.key);
        }
        // The number of retries has no limit. They stop when a load succeeds, the holder goes or
        // the key is no longer registered.
        StartRoutine(LoadAsset(std::move(request), retry + 1));
        co_return;
    }
}

void SupportFunctions::ReleaseStoredHandle(const AssetKey& key) {
    auto stored = LoadedAddressableHandles.find(key);
    if (stored == LoadedAddressableHandles.end()) {
        return;
    }
    // Copied before the erase, which destroys the map's own pointer while Release still needs the
    // handle.
    const AssetHandlePtr handle = stored->second;
    LoadedAddressableHandles.erase(key);
    // The loader counted one use when the handle was made; give it back whatever the outcome.
    engine().assets().Release(handle);
}

void SupportFunctions::CheckWaitAndReleaseHandle(const std::optional<AssetKey>& key) {
    if (!key || !IsRegistered(*key)) {
        return;
    }
    int& count = ReferencesAssetsCount[*key];
    count -= 1;
    auto stored = LoadedAddressableHandles.find(*key);
    // With two holders the first release takes the count from 2 to 1 and keeps the asset; the
    // second takes it to 0 and lets it go.
    if (count > 0 || stored == LoadedAddressableHandles.end()) {
        return;
    }
    if (stored->second->isDone) {
        ReleaseStoredHandle(*key);
    } else {
        // A load still running is not released midway; the routine waits for it to settle.
        StartRoutine(waitForAddressableToRelease(*key));
    }
}

Routine SupportFunctions::waitForAddressableToRelease(AssetKey key) {
    auto settled = [this, key] {
        auto stored = LoadedAddressableHandles.find(key);
        return stored == LoadedAddressableHandles.end() || stored->second->isDone;
    };
    co_await Until(settled);
    // The count is read again after the wait because a new holder may have asked for the key
    // meanwhile. If so, the handle stays for that holder.
    const int* count =
        ReferencesAssetsCount.contains(key) ? &ReferencesAssetsCount.at(key) : nullptr;
    if ((count == nullptr || *count <= 0) && LoadedAddressableHandles.contains(key)) {
        ReleaseStoredHandle(key);
    }
}

void SupportFunctions::CheckIfObjectHasAddressableAndRequest(GameObject* object,
                                                             const AssetKey& key) {
    if (object == nullptr) {
        return;
    }
    // Objects without this component are left as they are, and DestroyGameobject later removes
    // them directly.
    if (auto* holder = object->GetComponent<ContainsAddressable>()) {
        holder->AddressableKey = key;
        holder->support = Ref<SupportFunctions>(this);
    }
}

void SupportFunctions::DestroyGameobject(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    // An object that holds a cached asset is removed through its component instead of directly
    // through the scene.
    if (auto* holder = object->GetComponent<ContainsAddressable>()) {
        holder->DestroyAsAddressable();
    } else {
        object->scene().Destroy(object);
    }
}

}  // namespace lumera
