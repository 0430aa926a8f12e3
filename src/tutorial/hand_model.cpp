/*
 * Turns a model file into a layered, animated picture on the interface. ReadHandModel parses the
 * JSON into a HandModelData, Awake builds one child object per layer from it and requests the
 * pictures, and Update advances the clip time and lets Apply pose the layers through
 * HandModelData::Pose. Layers, pictures, images and rects share one index, so they have to be
 * filled in the same order. Model coordinates run down from the top left, while the interface
 * counts upwards, hence the flipped y values.
 */
#include "tutorial/hand_model.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/file_util.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace lumera {

namespace {

// A missing key, a value that is no array or one with fewer than two entries gives the fallback;
// entries past the second are ignored.
Vec2 ReadPair(const nlohmann::json& j, const char* key, Vec2 fallback) {
    if (!j.contains(key) || !j[key].is_array() || j[key].size() < 2) {
        return fallback;
    }
    return {j[key][0].get<double>(), j[key][1].get<double>()};
}

// The natural size an SVG declares (its width and height attributes).
Vec2 SvgSize(const std::string& path) {
    std::string text;
    if (!files::Read(path, text)) {
        return {0, 0};
    }
    // The white space required before the name keeps "stroke-width" from matching as the width.
    // The number ends at the first character that is no digit or dot, so "48px" reads as 48. Both
    // patterns are static and compiled once.
    static const std::regex width(R"re(<svg[^>]*\swidth="([0-9.]+))re");
    static const std::regex height(R"re(<svg[^>]*\sheight="([0-9.]+))re");
    std::smatch w, h;
    if (!std::regex_search(text, w, width) || !std::regex_search(text, h, height)) {
        return {0, 0};
    }
    return {std::stod(w[1].str()), std::stod(h[1].str())};
}

double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

// Relies on keys in ascending time order; nothing here sorts them. A layer without a track gets
// the default key, which leaves it unmoved, unscaled and opaque.
HandModelData::Key HandModelData::Pose(const std::string& layer, double time) const {
    auto it = tracks.find(layer);
    if (it == tracks.end() || it->second.empty()) {
        return {};
    }
    const std::vector<Key>& keys = it->second;
    if (time <= keys.front().time) {
        return keys.front();
    }
    if (time >= keys.back().time) {
        return keys.back();
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const double span = b.time - a.time;
            // Keys at 0 and 0.5 with time 0.125 give a span of 0.5 and t = 0.25, so an x going
            // from 0 to 8 stands at 2. The test on span keeps two keys at the same time from
            // dividing by zero.
            const double t = span > 0 ? (time - a.time) / span : 1;
            Key k;
            k.time = time;
            k.position = {Lerp(a.position.x, b.position.x, t), Lerp(a.position.y, b.position.y, t)};
            k.rotation = Lerp(a.rotation, b.rotation, t);
            k.scale = {Lerp(a.scale.x, b.scale.x, t), Lerp(a.scale.y, b.scale.y, t)};
            k.alpha = Lerp(a.alpha, b.alpha, t);
            return k;
        }
    }
    return keys.back();
}

// On failure it returns false with the reason in error, and out may already hold some of the
// layers, so callers should use out only after true.
bool ReadHandModel(const std::string& text,
                   const std::function<std::string(const std::string&)>& pathOf, HandModelData& out,
                   std::string& error) {
    // With exceptions switched off, malformed text comes back as a discarded value and is handled
    // by the test below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("layers")) {
        error = "not a model";
        return false;
    }
    out = {};
    out.size = ReadPair(j, "size", out.size);
    // "fingertip" wins over "anchor", and without either the struct's default (36, 6) stays,
    // because out was reset just before.
    out.fingertip = ReadPair(j, "fingertip", ReadPair(j, "anchor", out.fingertip));
    for (const auto& l : j["layers"]) {
        HandModelData::Layer layer;
        layer.name = l.value("name", "");
        layer.image = l.value("image", "");
        layer.offset = ReadPair(l, "offset", {0, 0});
        layer.pivot = ReadPair(l, "pivot", {0, 0});
        layer.z = l.value("z", 0);
        layer.size = SvgSize(pathOf(layer.image));
        // One picture without a readable size rejects the whole model: Awake divides by the
        // layer's size to find its pivot.
        if (layer.size.x <= 0) {
            error = "no size for " + layer.image;
            return false;
        }
        out.layers.push_back(layer);
    }
    // Stable, so layers with equal z keep their order in the file.
    std::stable_sort(out.layers.begin(), out.layers.end(),
                     [](const auto& a, const auto& b) { return a.z < b.z; });
    // Without an "Idle" clip the tracks stay empty and the hand stands still in its default pose.
    if (j.contains("clips") && j["clips"].contains("Idle")) {
        const auto& clip = j["clips"]["Idle"];
        out.length = clip.value("length", 1.0);
        out.loop = clip.value("loop", true);
        if (clip.contains("tracks")) {
            for (const auto& [name, keys] : clip["tracks"].items()) {
                for (const auto& k : keys) {
                    HandModelData::Key key;
                    key.time = k.value("time", 0.0);
                    key.position = ReadPair(k, "position", {0, 0});
                    key.rotation = k.value("rotation", 0.0);
                    key.scale = ReadPair(k, "scale", {1, 1});
                    key.alpha = k.value("alpha", 1.0);
                    out.tracks[name].push_back(key);
                }
            }
        }
    }
    return true;
}

// An empty list counts as not ready, so a model that could not be read, or one without layers,
// never reports ready.
bool HandModel::ready() const {
    if (pictures_.empty()) {
        return false;
    }
    return std::all_of(pictures_.begin(), pictures_.end(),
                       [](const AssetHandlePtr& h) { return h && h->isDone; });
}

void HandModel::Awake() {
    AssetLoader& loader = engine().assets();
    std::string text, error;
    // After a failed read no children exist, so later updates have nothing to pose and the object
    // stays empty.
    if (!files::Read(loader.PathOf(reference_), text) ||
        !ReadHandModel(
            text, [&loader](const std::string& ref) { return loader.PathOf(ref); }, model_,
            error)) {
        log::Warning("tutorial hand " + reference_ + " cannot be read: " + error);
        return;
    }
    auto* rect = gameObject()->GetComponent<ui::RectTransform>();
    if (rect == nullptr) {
        rect = gameObject()->AddComponent<ui::RectTransform>();
    }
    const double s = kScale;
    rect->SetAnchors({0.5, 0.5}, {0.5, 0.5});
    rect->sizeDelta = {model_.size.x * s, model_.size.y * s};
    // The fingertip is measured from the top and the pivot from the bottom. With the default size
    // 96 x 128 and fingertip (36, 6) the pivot is (0.375, 0.953).
    rect->pivot = {model_.fingertip.x / model_.size.x, 1 - model_.fingertip.y / model_.size.y};
    rect->anchoredPosition = {0, 0};
    // Pictures at twice their size stay sharp on large windows.
    for (const auto& layer : model_.layers) {
        GameObject* go = scene().CreateObject(layer.name, transform());
        auto* r = go->AddComponent<ui::RectTransform>();
        // Anchored to the parent's top left corner, the origin of the model's coordinates, so
        // Apply only has to scale a position and negate its y.
        r->SetAnchors({0, 1}, {0, 1});
        r->sizeDelta = {layer.size.x * s, layer.size.y * s};
        // The layer's pivot is given in model coordinates, so the offset is taken off first.
        // Offset (10, 20), pivot (30, 40) and size 40 x 80 give (0.5, 0.75).
        r->pivot = {(layer.pivot.x - layer.offset.x) / layer.size.x,
                    1 - (layer.pivot.y - layer.offset.y) / layer.size.y};
        auto* image = go->AddComponent<ui::Image>();
        image->raycastTarget = false;
        image->hideWithoutSprite = true;
        pictures_.push_back(loader.LoadSpriteAsync(layer.image, static_cast<int>(layer.size.x * 2),
                                                   static_cast<int>(layer.size.y * 2)));
        images_.push_back(image);
        rects_.push_back(r);
    }
    // Poses the layers at once, so they don't wait for the first Update to reach their places.
    Apply();
}

void HandModel::Update() {
    time_ += engine().clock().deltaTime();
    // Wraps by remainder, so no time is lost at the seam: 1.03 in a clip of length 1 goes on at
    // 0.03. A clip that doesn't loop lets the time grow, and Pose then holds the last key. Length
    // 0 is kept away from fmod, which would return NaN.
    if (model_.loop && model_.length > 0) {
        time_ = std::fmod(time_, model_.length);
    }
    Apply();
}

void HandModel::Apply() {
    const double s = kScale;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        const auto& layer = model_.layers[i];
        const HandModelData::Key pose = model_.Pose(layer.name, time_);
        rects_[i]->anchoredPosition = {(layer.pivot.x + pose.position.x) * s,
                                       -(layer.pivot.y + pose.position.y) * s};
        // Model rotations turn clockwise on the screen; the interface turns counter-clockwise.
        rects_[i]->transform()->localRotation = -pose.rotation;
        rects_[i]->transform()->localScale = {pose.scale.x, pose.scale.y, 1};
        images_[i]->color.a = static_cast<float>(pose.alpha);
        // Pictures arrive at different times; each is handed over once, on the first pass after
        // its load is done, and until then the image has no sprite to show.
        if (!images_[i]->sprite && pictures_[i]->isDone) {
            images_[i]->sprite = pictures_[i]->sprite;
        }
    }
}

void HandModel::OnDestroy() {
    for (const AssetHandlePtr& h : pictures_) {
        engine().assets().Release(h);
    }
    pictures_.clear();
}

}  // namespace lumera
