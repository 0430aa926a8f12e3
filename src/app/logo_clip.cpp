/*
 * Reads a logo model from JSON into a tree of interface images and plays its "Intro" clip on them.
 * BuildAnimatedLogo fills the layers and the clip of a LogoClip once. From then on Update advances
 * the time, samples each layer's track, writes the pose to the layer's rectangle and image, and
 * passes events that are due to the components on the same object. Layers and tracks are joined by
 * layer name, and after the clip's length its last pose holds.
 */
#include "app/logo_clip.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"

namespace lumera {
namespace {

// The pose at time t, on a straight line between the two keys around it; outside the keys the
// nearest one holds. The keys must be in rising time order, because the scan stops at the first
// key that is not before t.
Keyframe Sample(const std::vector<Keyframe>& keys, double t) {
    if (keys.empty()) {
        return {};
    }
    if (t <= keys.front().time) {
        return keys.front();
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            const double span = b.time - a.time;
            // Earlier keys have been passed, so t lies after a.time and f is above 0 and at most
            // 1. With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25, and an x going from 10 to 50
            // becomes 20.
            const double f = span > 0 ? (t - a.time) / span : 1.0;
            Keyframe k;
            k.time = t;
            k.position = {a.position.x + (b.position.x - a.position.x) * f,
                          a.position.y + (b.position.y - a.position.y) * f};
            k.rotation = a.rotation + (b.rotation - a.rotation) * f;
            k.scale = {a.scale.x + (b.scale.x - a.scale.x) * f,
                       a.scale.y + (b.scale.y - a.scale.y) * f};
            k.alpha = a.alpha + (b.alpha - a.alpha) * f;
            return k;
        }
    }
    return keys.back();
}

// A value that is missing or is not an array of two gives the fallback; the two elements
// themselves must be numbers.
Vec2 Pair(const nlohmann::json& j, Vec2 fallback) {
    if (j.is_array() && j.size() == 2) {
        return {j[0].get<double>(), j[1].get<double>()};
    }
    return fallback;
}

}  // namespace

void LogoClip::Update() {
    time_ += engine().clock().deltaTime();
    const double t = std::min(time_, clip.length);
    for (Layer& layer : layers) {
        auto track = clip.tracks.find(layer.name);
        // A layer the clip has no track for gets a default keyframe on each update.
        const Keyframe k = track != clip.tracks.end() ? Sample(track->second, t) : Keyframe{};
        if (layer.rect != nullptr) {
            // Canvas pixels are y down; the rectangle's position is y up from the top-left anchor.
            layer.rect->anchoredPosition = {layer.pivot.x + k.position.x,
                                            -(layer.pivot.y + k.position.y)};
            layer.rect->transform()->localScale = {k.scale.x, k.scale.y, 1};
            // Turning the y axis over also reverses the sense of a rotation, hence the minus sign.
            layer.rect->transform()->localRotation = -k.rotation;
        }
        if (layer.image != nullptr) {
            layer.image->color.a = static_cast<float>(k.alpha);
        }
    }
    engine().RequestRedraw();
    // Compared with the running time and not the clamped t, so an event at 1.0 in a clip of 0.9
    // still fires. Events must be in time order: one that is not due holds back those behind it.
    while (nextEvent_ < clip.events.size() && clip.events[nextEvent_].first <= time_) {
        // The index moves on before the components are called, so an event is sent once.
        const std::string name = clip.events[nextEvent_++].second;
        for (const auto& component : gameObject()->components()) {
            component->OnAnimationEvent(name);
        }
    }
}

GameObject* BuildAnimatedLogo(Scene& scene, Transform* parent, const std::string& assetRoot,
                              const std::string& modelReference) {
    nlohmann::json model;
    try {
        // A file that cannot be opened leaves an empty stream, on which parse throws; a missing
        // file and broken JSON therefore both end in the handler below.
        std::ifstream file(assetRoot + "/" + modelReference);
        model = nlohmann::json::parse(file);
    } catch (const std::exception& e) {
        log::Error("Cannot read the logo model " + modelReference + ": " + e.what());
        return nullptr;
    }
    const Vec2 size = Pair(model.value("size", nlohmann::json()), {512, 256});
    GameObject* root = scene.CreateObject("AnimatedLogo", parent);
    auto* rect = root->AddComponent<ui::RectTransform>();
    rect->sizeDelta = size;
    LogoClip* player = root->AddComponent<LogoClip>();

    for (const auto& layerJson : model.value("layers", nlohmann::json::array())) {
        LogoClip::Layer layer;
        layer.name = layerJson.value("name", "");
        const std::string image = layerJson.value("image", "");
        const Vec2 offset = Pair(layerJson.value("offset", nlohmann::json()), {0, 0});
        // Without a pivot of its own a layer turns and scales about its top left corner.
        layer.pivot = Pair(layerJson.value("pivot", nlohmann::json()), offset);
        SpritePtr sprite = scene.engine().assets().LoadSpriteNow(image);
        // A picture without a texture takes the canvas size, so the layer still has a size to work
        // out its pivot from.
        const double w = sprite && sprite->texture ? sprite->texture->width() : size.x;
        const double h = sprite && sprite->texture ? sprite->texture->height() : size.y;
        GameObject* piece = scene.CreateObject(layer.name, &root->transform());
        layer.rect = piece->AddComponent<ui::RectTransform>();
        layer.rect->anchorMin = layer.rect->anchorMax = {0, 1};
        // The pivot goes from canvas pixels to a fraction of the image, with y turned up. For
        // offset (100, 40), pivot (150, 60) and an image of 200 by 80 it is (0.25, 0.75).
        layer.rect->pivot = {(layer.pivot.x - offset.x) / w, 1.0 - (layer.pivot.y - offset.y) / h};
        layer.rect->sizeDelta = {w, h};
        layer.image = piece->AddComponent<ui::Image>();
        layer.image->sprite = sprite;
        layer.image->raycastTarget = false;
        // push_back copies the layer, so its pointers must be set by now.
        player->layers.push_back(layer);
    }
    const auto& clips = model.value("clips", nlohmann::json::object());
    if (clips.contains("Intro")) {
        const auto& intro = clips["Intro"];
        player->clip.name = "Intro";
        player->clip.length = intro.value("length", 0.9);
        player->clip.loop = false;
        for (const auto& event : intro.value("events", nlohmann::json::array())) {
            // An event is written as an array of its time and its name.
            player->clip.events.emplace_back(event[0].get<double>(), event[1].get<std::string>());
        }
        // Named: items() refers to the object, which must outlive the loop.
        const nlohmann::json tracks = intro.value("tracks", nlohmann::json::object());
        for (const auto& [layerName, keys] : tracks.items()) {
            std::vector<Keyframe>& track = player->clip.tracks[layerName];
            for (const auto& key : keys) {
                Keyframe k;
                k.time = key.value("time", 0.0);
                // A field left out of a key means the resting pose, not the value of the key
                // before: no shift, no turn, full size, opaque.
                k.position = Pair(key.value("position", nlohmann::json()), {0, 0});
                k.rotation = key.value("rotation", 0.0);
                k.scale = Pair(key.value("scale", nlohmann::json()), {1, 1});
                k.alpha = key.value("alpha", 1.0);
                track.push_back(k);
            }
        }
    }
    // A clip without events gets one at its end, so a component waiting for AllowSceneActivation
    // still hears it; an Intro that gives no length either sends it at 0.9 seconds.
    if (player->clip.events.empty()) {
        player->clip.events.emplace_back(player->clip.length, "AllowSceneActivation");
    }
    return root;
}

}  // namespace lumera
