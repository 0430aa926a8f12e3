#pragma once
// Components of objects whose model or picture is loaded by key through the asset cache of
// SupportFunctions, and of the loaded models themselves.

#include <functional>
#include <optional>
#include <vector>

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "rules/asset_key.h"

namespace lumera {

class SupportFunctions;

enum class LoadAddressableAssetTypes { GameObject = 0, Sprite = 1 };

// Asks the cache for its asset when it starts, shows it, and gives its use back when it is
// destroyed through DestroyGameobject of SupportFunctions.
class ContainsAddressable : public Component {
  public:
    LoadAddressableAssetTypes LoadType = LoadAddressableAssetTypes::GameObject;
    Ref<GameObject> PlaceHolderPreAddressable;             // shown until the asset arrives
    Ref<GameObject> ParentForSpawn;                        // a loaded template is created under it
    std::function<void(const SpritePtr&)> ParentForImage;  // an interface image's setter
    Ref<SpriteRenderer> thisSpriteRenderer;
    std::optional<AssetKey> AddressableKey;  // set before the first frame
    // Never loads: it only carries its key, so that destroying it gives a use back.
    bool lockAddresable = false;
    // The cache; found on the persistent object when not set.
    Ref<SupportFunctions> support;

    void Start() override;
    void LoadAddressableAsset();
    void DestroyAsAddressable();
    void OnTemplateLoaded(const TemplatePtr& loaded);
    void OnSpriteLoaded(const SpritePtr& loaded);

    // Whether destroying it gives a use of its key back: it has asked for the key, or it carries
    // a use handed over to it. A holder destroyed before it asked gives nothing back.
    bool holdsUse() const { return !givenBack_ && (counted_ || lockAddresable); }

  private:
    SupportFunctions* Cache();
    bool counted_ = false;
    bool givenBack_ = false;
};

// On a loaded wall model: during a battle, or the tutorial's practice battle, its pieces move
// under the matching wall parts of the building that loaded it.
class WallAdressableBehaviour : public Component {
  public:
    std::vector<Ref<GameObject>> wallSprites;
    void Start() override;
};

// On a loaded unit model: hands its animator to the unit that loaded it.
class UnitAddressableBehaviour : public Component {
  public:
    Ref<Animator> unitAnimator;
    void Start() override;
};

}  // namespace lumera
