/*
 * Parses a model's JSON into a spec kept in model pixels and builds scene objects from it in world
 * units. The reader registered with the loader yields a template; each instance gets a root, a
 * child per layer and, when there are clips, an animator whose converted clips are shared between
 * instances. The root's LoadedSprite requests the pictures in Start, polls them in Update until no
 * request is pending, then disables itself and releases the handles on destruction. Templates and
 * instances keep a bare pointer or reference to the loader, so it must outlive them.
 */
#include "map/model_template.h"

#include <nlohmann/json.hpp>

#include "engine/animator.h"
#include "rules/addressables.h"

namespace lumera {

namespace {

using nlohmann::json;

// Offset and pivot are both canvas pixels with y down: offset is where the picture's top left
// lies, pivot the point it turns about.
struct LayerSpec {
    std::string name;
    std::string image;
    Vec2 offset{0, 0};
    Vec2 pivot{0, 0};
    int z = 0;
    bool aims = false;  // a tower's turret: the map turns it towards its target
};

struct ModelSpec {
    std::string reference;
    Vec2 size{128, 128};
    Vec2 anchor{64, 64};
    // Width of the whole canvas in units of c, not in pixels.
    double worldWidth = 2;
    std::vector<LayerSpec> layers;
    std::map<std::string, AnimationClipPtr> clips;
    bool unit = false;
    bool wall = false;
};

Vec2 ReadPair(const json& j, Vec2 fallback) {
    if (j.is_array() && j.size() >= 2) {
        return {j[0].get<double>(), j[1].get<double>()};
    }
    return fallback;
}

class ModelTemplate final : public Template {
  public:
    // One scale serves both axes, so size.x must not be zero. With the defaults, 2 * c / 128 gives
    // c / 64 world units per pixel.
    ModelTemplate(AssetLoader& loader, ModelSpec spec, double c)
        : loader_(loader), spec_(std::move(spec)), scale_(spec_.worldWidth * c / spec_.size.x) {}

    GameObject* Instantiate(Scene& scene, Transform* parent) const override {
        GameObject* root = scene.CreateObject("Model", parent);
        auto* sprites = root->AddComponent<LoadedSprite>();
        sprites->loader = &loader_;
        std::vector<Ref<GameObject>> pieces;
        for (const LayerSpec& layer : spec_.layers) {
            // The anchor becomes the root's origin, and y flips because the canvas runs down and
            // the world up. With anchor (64, 64), pivot (64, 96) and a scale of c / 64, the layer
            // sits at (0, -c / 2).
            const Vec3 at{(layer.pivot.x - spec_.anchor.x) * scale_,
                          -(layer.pivot.y - spec_.anchor.y) * scale_, 0};
            Transform* under = &root->transform();
            if (layer.aims) {
                // The aim turns about the layer's pivot; the clips move the layer inside it, so
                // a recoil runs along the barrel whichever way it points.
                GameObject* aim = scene.CreateObject(kAimPieceName, under);
                aim->transform().localPosition = at;
                under = &aim->transform();
            }
            GameObject* piece = scene.CreateObject(layer.name, under);
            piece->transform().localPosition = layer.aims ? Vec3{0, 0, 0} : at;
            auto* renderer = piece->AddComponent<SpriteRenderer>();
            renderer->sortingOrder = layer.z;
            LoadedSprite::Entry entry;
            entry.reference = layer.image;
            entry.target = Ref<SpriteRenderer>(renderer);
            // Moves the pivot from canvas to picture pixels: offset (40, 20) and pivot (64, 64)
            // give (24, 44).
            entry.pivotPixels = layer.pivot - layer.offset;
            entry.unitsPerPixel = scale_;
            sprites->entries.push_back(std::move(entry));
            pieces.emplace_back(piece);
        }
        if (!spec_.clips.empty()) {
            auto* animator = root->AddComponent<Animator>();
            animator->states = ScaledClips();
            // Without an "Idle" clip the first name in the map's sorted order is used; the check
            // above ensures there is one.
            animator->defaultState =
                spec_.clips.contains("Idle") ? "Idle" : spec_.clips.begin()->first;
            if (spec_.unit) {
                root->AddComponent<UnitAddressableBehaviour>()->unitAnimator =
                    Ref<Animator>(animator);
            }
        }
        if (spec_.wall) {
            root->AddComponent<WallAdressableBehaviour>()->wallSprites = pieces;
        }
        return root;
    }

  private:
    bool AimsLayer(const std::string& name) const {
        for (const LayerSpec& layer : spec_.layers) {
            if (layer.name == name) {
                return layer.aims;
            }
        }
        return false;
    }

    // Clips in world units: model pixels scaled, y up, rotations counter-clockwise.
    std::map<std::string, AnimationClipPtr> ScaledClips() const {
        // Converted once, on the first instance, and then reused, which is why the cache is
        // mutable under a const Instantiate.
        if (!scaled_.empty()) {
            return scaled_;
        }
        for (const auto& [name, clip] : spec_.clips) {
            auto copy = std::make_shared<AnimationClip>(*clip);
            copy->tracks.clear();
            // The pair is taken by value, so the keys can be changed and moved out while the
            // spec's clip stays in pixels.
            for (auto [path, keys] : clip->tracks) {
                for (Keyframe& k : keys) {
                    k.position = {k.position.x * scale_, -k.position.y * scale_};
                    // Flipping y mirrors the plane, which reverses the sense of a turn, so the
                    // angle changes sign too.
                    k.rotation = -k.rotation;
                }
                // An aiming layer sits one level deeper, so its track must name the holder:
                // "Turret" becomes "Aim/Turret". A path that matches no layer stays as written.
                copy->tracks[AimsLayer(path) ? std::string(kAimPieceName) + "/" + path : path] =
                    std::move(keys);
            }
            scaled_[name] = copy;
        }
        return scaled_;
    }

    AssetLoader& loader_;
    ModelSpec spec_;
    double scale_;
    mutable std::map<std::string, AnimationClipPtr> scaled_;
};

}  // namespace

TemplatePtr ReadModelTemplate(AssetLoader& loader, double c, const std::string& reference,
                              const std::string& text, std::string& error) {
    json j = json::parse(text, nullptr, false);
    // Parsing is told not to throw; malformed text comes back as a discarded value and is refused
    // here.
    if (j.is_discarded() || !j.is_object() || !j.contains("layers")) {
        error = "not a model: " + reference;
        return nullptr;
    }
    ModelSpec spec;
    spec.reference = reference;
    spec.size = ReadPair(j.value("size", json()), spec.size);
    spec.anchor = ReadPair(j.value("anchor", json()), spec.anchor);
    spec.worldWidth = j.value("worldWidth", 2.0);
    // The kind of model comes from its path, not from its text, so moving the art to another
    // folder changes which behaviours are added.
    spec.unit = reference.find("art/units/") != std::string::npos;
    spec.wall = reference.find("/2wall/") != std::string::npos;
    for (const json& l : j["layers"]) {
        LayerSpec layer;
        layer.name = l.value("name", "");
        layer.image = l.value("image", "");
        layer.offset = ReadPair(l.value("offset", json()), {0, 0});
        // With no pivot given, the layer turns about its picture's top left corner.
        layer.pivot = ReadPair(l.value("pivot", json()), layer.offset);
        layer.z = l.value("z", 0);
        layer.aims = l.value("aims", false);
        spec.layers.push_back(std::move(layer));
    }
    if (j.contains("clips") && j["clips"].is_object()) {
        for (const auto& [name, cj] : j["clips"].items()) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = name;
            clip->length = cj.value("length", 1.0);
            clip->loop = cj.value("loop", true);
            if (cj.contains("tracks")) {
                for (const auto& [path, keys] : cj["tracks"].items()) {
                    auto& track = clip->tracks[path];
                    for (const json& k : keys) {
                        Keyframe key;
                        key.time = k.value("time", 0.0);
                        key.position = ReadPair(k.value("position", json()), {0, 0});
                        key.rotation = k.value("rotation", 0.0);
                        key.scale = ReadPair(k.value("scale", json()), {1, 1});
                        key.alpha = k.value("alpha", 1.0);
                        track.push_back(key);
                    }
                }
            }
            if (cj.contains("events")) {
                for (const json& e : cj["events"]) {
                    if (e.is_array() && e.size() >= 2) {
                        clip->events.emplace_back(e[0].get<double>(), e[1].get<std::string>());
                    }
                }
            }
            spec.clips[name] = clip;
        }
    }
    return std::make_shared<ModelTemplate>(loader, std::move(spec), c);
}

void RegisterModelReader(AssetLoader& loader, double c) {
    // The reader copies this pointer and c, so it does not depend on this function's parameters
    // after returning.
    AssetLoader* at = &loader;
    loader.RegisterTemplateReader(
        ".model.json",
        [at, c](const std::string& reference, const std::string& text, std::string& error) {
            return ReadModelTemplate(*at, c, reference, text, error);
        });
}

// ---- LoadedSprite ----

void LoadedSprite::Add(const std::string& reference, SpriteRenderer* target, Vec2 pivotFraction) {
    // Leaves pivotPixels negative and unitsPerPixel zero, so the fraction applies and the renderer
    // keeps its size. Entries must be added before Start, where the requests are made.
    Entry e;
    e.reference = reference;
    e.target = Ref<SpriteRenderer>(target);
    e.pivotFraction = pivotFraction;
    entries.push_back(std::move(e));
}

void LoadedSprite::Start() {
    if (loader != nullptr) {
        for (Entry& e : entries) {
            if (!e.reference.empty() && !e.handle) {
                e.handle = loader->LoadSpriteAsync(e.reference);
            }
        }
    }
    if (ApplyAll()) {
        SetEnabled(false);
    }
}

void LoadedSprite::Update() {
    if (ApplyAll()) {
        SetEnabled(false);  // nothing more to wait for
    }
}

// Fills the renderers whose pictures have arrived and returns true once no entry is waiting.
// Finished entries are skipped, so repeated calls are harmless.
bool LoadedSprite::ApplyAll() {
    bool all = true;
    for (Entry& e : entries) {
        if (e.applied) {
            continue;
        }
        if (!e.handle || !e.handle->isDone) {
            // An entry without a handle was not requested, so it does not hold up the rest; one
            // still loading does.
            all = all && !e.handle;
            continue;
        }
        // Marked before the outcome is known, so a failed load counts as finished and is not tried
        // again.
        e.applied = true;
        if (e.handle->status != AssetStatus::Succeeded || !e.handle->sprite || !e.target) {
            continue;
        }
        // A copy, because the pivot set below belongs to this layer and must not alter the sprite
        // held by the handle.
        auto sprite = std::make_shared<Sprite>(*e.handle->sprite);
        const double w = sprite->texture ? sprite->texture->width() : 0;
        const double h = sprite->texture ? sprite->texture->height() : 0;
        if (w > 0 && h > 0 && e.pivotPixels.x >= 0) {
            // Pixels become a fraction of the texture: (24, 44) in a 48 by 88 picture gives (0.5,
            // 0.5).
            sprite->pivot = {e.pivotPixels.x / w, e.pivotPixels.y / h};
        } else {
            sprite->pivot = e.pivotFraction;
        }
        if (e.unitsPerPixel > 0) {
            e.target->size = {w * e.unitsPerPixel, h * e.unitsPerPixel};
        }
        e.target->sprite = std::move(sprite);
    }
    return all;
}

void LoadedSprite::OnDestroy() {
    for (Entry& e : entries) {
        if (e.handle && loader != nullptr) {
            loader->Release(e.handle);
        }
        e.handle.reset();
    }
}

}  // namespace lumera
