/*
 * Poses the pieces of a model from one clip at a time, chosen by boolean parameters. SetBool keeps
 * the true parameters in order, Start stores the rest pose of the animated pieces, and Update runs
 * Apply, which picks the state, moves the time on, writes the poses and then calls the event
 * handlers. Poses are worked out from the stored rest and not from the last frame, so nothing adds
 * up over time. Start has to run before the first Update, since a track whose piece has no stored
 * rest is skipped.
 */
#include "engine/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace lumera {
namespace {

// Holds the first key before its time and the last key after its time, and blends linearly in
// between. With rotation 0 at time 0 and 90 at time 2, t = 0.5 gives f = 0.25 and a rotation of
// 22.5.
Keyframe Sample(const std::vector<Keyframe>& keys, double t) {
    if (keys.empty()) {
        return {};
    }
    if (t <= keys.front().time) {
        return keys.front();
    }
    if (t >= keys.back().time) {
        return keys.back();
    }
    // Finds the first key later than t, which needs the keys in time order. The two checks above
    // guarantee that it exists and has a key before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](double v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    double span = b.time - a.time;
    double f = span > 0 ? (t - a.time) / span : 1;
    Keyframe k;
    k.time = t;
    k.position = a.position + (b.position - a.position) * f;
    k.rotation = a.rotation + (b.rotation - a.rotation) * f;
    k.scale = a.scale + (b.scale - a.scale) * f;
    k.alpha = a.alpha + (b.alpha - a.alpha) * f;
    return k;
}

// An empty path stands for the animator's own object.
Transform* Piece(Transform* root, const std::string& path) {
    return path.empty() ? root : root->Find(path);
}

}  // namespace

// Erasing first keeps a name in order_ at most once and moves a repeated true to the end. With Run
// and then Attack set true, Attack plays; setting Attack false falls back to Run.
void Animator::SetBool(const std::string& parameter, bool value) {
    parameters_[parameter] = value;
    std::erase(order_, parameter);
    if (value) {
        order_.push_back(parameter);
    }
}

bool Animator::GetBool(const std::string& parameter) const {
    auto it = parameters_.find(parameter);
    return it != parameters_.end() && it->second;
}

void Animator::Start() {
    // The rest pose of every piece any clip moves: keyframes are offsets from it.
    for (const auto& [state, clip] : states) {
        if (!clip) {
            continue;
        }
        for (const auto& [path, keys] : clip->tracks) {
            // Several clips may move the same piece, and one stored rest serves them all.
            if (rest_.count(path) != 0) {
                continue;
            }
            // A path that finds no piece gets no rest entry, and Apply then passes over its track.
            if (Transform* t = Piece(transform(), path)) {
                Keyframe rest;
                rest.position = {t->localPosition.x, t->localPosition.y};
                rest.rotation = t->localRotation;
                rest.scale = {t->localScale.x, t->localScale.y};
                auto* sprite = t->gameObject()->GetComponent<SpriteRenderer>();
                rest.alpha = sprite != nullptr ? sprite->color.a : 1;
                rest_[path] = rest;
            }
        }
    }
}

// The first frame shows a clip's time 0.
void Animator::Update() {
    Apply();
}

void Animator::Apply() {
    std::string wanted = defaultState;
    // Goes from the newest parameter to the oldest and passes over those without a clip, so a true
    // flag that names no state does not hide an older one that does.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        if (states.count(*it) != 0 && states.at(*it)) {
            wanted = *it;
            break;
        }
    }
    auto found = states.find(wanted);
    AnimationClipPtr clip = found != states.end() ? found->second : nullptr;

    double before = time_;
    // Only a change of state name restarts the time; setting the playing state true again lets its
    // clip run on.
    bool entering = wanted != current_;
    if (entering) {
        current_ = wanted;
        time_ = 0;
        before = -1;  // events at time 0 are raised on entry
        // Pieces the old clip moved go back to rest before the new one takes them.
        for (const auto& [path, rest] : rest_) {
            if (Transform* t = Piece(transform(), path)) {
                t->localPosition.x = rest.position.x;
                t->localPosition.y = rest.position.y;
                t->localRotation = rest.rotation;
                t->localScale.x = rest.scale.x;
                t->localScale.y = rest.scale.y;
                if (auto* s = t->gameObject()->GetComponent<SpriteRenderer>()) {
                    s->color.a = static_cast<float>(rest.alpha);
                }
            }
        }
    } else {
        time_ += engine().clock().deltaTime() * speed;
    }
    if (!clip) {
        return;
    }

    std::vector<std::string> raised;
    // The tiny minimum keeps fmod below from dividing by zero when a clip has no length.
    double length = std::max(clip->length, 1e-6);
    auto collect = [&](double from, double to, bool inclusiveEnd) {
        for (const auto& [at, name] : clip->events) {
            if (at > from && (at < to || (inclusiveEnd && at <= to))) {
                raised.push_back(name);
            }
        }
    };
    if (clip->loop) {
        if (time_ >= length) {
            collect(before, length, false);
            // The overshoot is kept, so a loop does not lose time: in a clip of length 1, 0.9 plus
            // a step of 0.3 gives 1.2, which wraps to 0.2.
            time_ = std::fmod(time_, length);
            collect(-1, time_, false);
        } else {
            collect(before, time_, false);
        }
    } else if (time_ >= length) {
        // The time is pinned to length below, so the next frame starts with before equal to length
        // and does not raise "End" again.
        if (before < length) {
            collect(before, length, true);
            raised.push_back("End");
        }
        time_ = length;
    } else {
        collect(before, time_, false);
    }

    for (const auto& [path, keys] : clip->tracks) {
        auto rest = rest_.find(path);
        Transform* t = Piece(transform(), path);
        if (rest == rest_.end() || t == nullptr) {
            continue;
        }
        // Position and rotation are added to the rest, scale and alpha multiply it, so a default
        // key leaves the piece at rest. A rest scale of 2 with a key of 1.5 gives 3.
        Keyframe k = Sample(keys, time_);
        const Keyframe& r = rest->second;
        t->localPosition.x = r.position.x + k.position.x;
        t->localPosition.y = r.position.y + k.position.y;
        t->localRotation = r.rotation + k.rotation;
        t->localScale.x = r.scale.x * k.scale.x;
        t->localScale.y = r.scale.y * k.scale.y;
        if (auto* s = t->gameObject()->GetComponent<SpriteRenderer>()) {
            s->color.a = static_cast<float>(r.alpha * k.alpha);
        }
    }

    if (raised.empty()) {
        return;
    }
    // The list is taken before the first call, so a handler that adds a component does not disturb
    // the loop.
    std::vector<Component*> receivers;
    for (const auto& c : gameObject()->components()) {
        receivers.push_back(c.get());
    }
    // A handler may destroy this animator; the reference then turns null and the loop stops before
    // going on to another receiver.
    Ref<Animator> self(this);
    for (const std::string& name : raised) {
        for (Component* c : receivers) {
            if (!self) {
                return;
            }
            // An exception from one receiver is logged and the others still get the event.
            try {
                c->OnAnimationEvent(name);
            } catch (const std::exception& e) {
                log::Error("OnAnimationEvent '" + name + "' on '" + gameObject()->name +
                           "' threw: " + e.what());
            }
        }
    }
}

}  // namespace lumera
