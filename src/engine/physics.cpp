/*
 * Finds the colliders that overlap in the map plane, tells their objects when a contact begins or
 * ends, and answers ray queries. Colliders join when enabled and leave when disabled or destroyed.
 * Step compares the pairs that overlap now with the stored contacts and reports the difference,
 * while Remove ends the contacts of a collider that leaves. Handlers may remove colliders or clear
 * everything in the middle of a report, so pairs are checked again before they are told.
 */
#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/log.h"

namespace lumera {
namespace {

// A collider's shape in world units, in the map plane.
struct WorldShape {
    // Chooses the fields that count: radius for a circle, the half extents and axes for a box.
    bool circle = true;
    Vec2 centre;
    double radius = 0;
    Vec2 half;     // box half extents
    Vec2 u{1, 0};  // box axes
    Vec2 v{0, 1};
    double z = 0;
    // Upright bounds around the shape, used to rule pairs out cheaply before the exact test.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
};

WorldShape ShapeOf(const Collider& c) {
    const Transform& t = *c.transform();
    WorldShape s;
    Vec3 centre = t.TransformPoint({c.offset.x, c.offset.y, 0});
    s.centre = {centre.x, centre.y};
    s.z = centre.z;
    Vec3 scale = t.lossyScale();
    if (c.shape == Collider::Shape::Circle) {
        s.circle = true;
        // A circle stays a circle under unequal scales by taking the larger one, and a mirrored
        // scale counts by its size: radius 2 at scale (1, -3) gives 6.
        s.radius = c.radius * std::max(std::abs(scale.x), std::abs(scale.y));
        s.minX = s.centre.x - s.radius;
        s.maxX = s.centre.x + s.radius;
        s.minY = s.centre.y - s.radius;
        s.maxY = s.centre.y + s.radius;
    } else {
        s.circle = false;
        s.half = {c.size.x * std::abs(scale.x) / 2, c.size.y * std::abs(scale.y) / 2};
        double r = t.rotation() * (3.14159265358979323846 / 180.0);
        s.u = {std::cos(r), std::sin(r)};
        // The first axis turned by 90 degrees, so both are unit length and a dot product with them
        // measures along the box's sides.
        s.v = {-s.u.y, s.u.x};
        // How far the turned box reaches along x and y. Half extents (2, 1) turned by 90 degrees
        // give u = (0, 1) and v = (-1, 0), so ex is 1 and ey is 2.
        double ex = s.half.x * std::abs(s.u.x) + s.half.y * std::abs(s.v.x);
        double ey = s.half.x * std::abs(s.u.y) + s.half.y * std::abs(s.v.y);
        s.minX = s.centre.x - ex;
        s.maxX = s.centre.x + ex;
        s.minY = s.centre.y - ey;
        s.maxY = s.centre.y + ey;
    }
    return s;
}

double Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// A point on the edge counts as inside here, whereas Overlap does not count shapes that only
// touch.
bool Contains(const WorldShape& s, Vec2 p) {
    Vec2 d = p - s.centre;
    if (s.circle) {
        return Dot(d, d) <= s.radius * s.radius;
    }
    return std::abs(Dot(d, s.u)) <= s.half.x && std::abs(Dot(d, s.v)) <= s.half.y;
}

bool CircleBox(const WorldShape& c, const WorldShape& b) {
    Vec2 d = c.centre - b.centre;
    // Clamping the circle's centre in the box's own axes gives the nearest point of the box. For
    // half extents (2, 1) at the origin and a circle of radius 1 at (3, 0), that is (2, 0); the
    // squared gap 1 is not below 1, so they only touch.
    Vec2 local{std::clamp(Dot(d, b.u), -b.half.x, b.half.x),
               std::clamp(Dot(d, b.v), -b.half.y, b.half.y)};
    Vec2 nearest = b.centre + b.u * local.x + b.v * local.y;
    Vec2 gap = c.centre - nearest;
    return Dot(gap, gap) < c.radius * c.radius;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (a.circle && b.circle) {
        Vec2 d = a.centre - b.centre;
        double r = a.radius + b.radius;
        return Dot(d, d) < r * r;
    }
    if (a.circle) {
        return CircleBox(a, b);
    }
    if (b.circle) {
        return CircleBox(b, a);
    }
    // Separating axes of two boxes; touching edges do not count, so a grid of cells meets
    // only what stands on it.
    Vec2 d = b.centre - a.centre;
    for (Vec2 axis : {a.u, a.v, b.u, b.v}) {
        // Half the length of each box's shadow on the axis. Two upright unit cells with centres 1
        // apart have 0.5 + 0.5 = 1, which is not less than the distance, so they are apart.
        double ra = a.half.x * std::abs(Dot(a.u, axis)) + a.half.y * std::abs(Dot(a.v, axis));
        double rb = b.half.x * std::abs(Dot(b.u, axis)) + b.half.y * std::abs(Dot(b.v, axis));
        if (std::abs(Dot(d, axis)) >= ra + rb) {
            return false;
        }
    }
    return true;
}

// True for the same object or when one is an ancestor of the other, so both chains are walked.
// Siblings are not related and can meet.
bool Related(const GameObject* a, const GameObject* b) {
    for (const Transform* t = &a->transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject() == b) {
            return true;
        }
    }
    for (const Transform* t = &b->transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject() == a) {
            return true;
        }
    }
    return false;
}

int LayerOf(const Collider& c) {
    // Keeps the layer usable as an array index and a shift of a 32-bit mask; layer 40 is treated
    // as 31.
    return std::clamp(c.gameObject()->layer, 0, 31);
}

void Tell(Collider& receiver, Collider& other, bool enter) {
    GameObject* o = receiver.gameObject();
    // The pointers are copied first, because a handler that adds a component changes the vector
    // that would otherwise be walked.
    std::vector<Component*> list;
    for (const auto& c : o->components()) {
        list.push_back(c.get());
    }
    for (Component* c : list) {
        // Caught for each component, so one that throws does not keep the rest, or the other
        // contacts of the step, from being reported.
        try {
            if (enter) {
                c->OnTriggerEnter(other);
            } else {
                c->OnTriggerExit(other);
            }
        } catch (const std::exception& e) {
            log::Error(std::string(enter ? "OnTriggerEnter" : "OnTriggerExit") + " on '" + o->name +
                       "' threw: " + e.what());
        }
    }
}

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

}  // namespace

struct Physics::Impl {
    // Bit b of row a says whether layers a and b meet; SetLayerCollision writes both rows to keep
    // the table symmetric.
    std::uint32_t meets[32];
    std::vector<Collider*> colliders;  // in the order they were added
    std::unordered_map<const Collider*, std::uint64_t> ids;
    // Ids only rise, and Clear does not reset them, so a collider that leaves and comes back
    // counts as a new one.
    std::uint64_t nextId = 1;
    // Current contacts by the pair of ids, lower first.
    std::map<PairKey, std::pair<Collider*, Collider*>> contacts;
    std::set<PairKey> undelivered;  // began this step, not yet reported

    // The pointer alone is not enough: the same address may have been added again under a new id
    // since the pair was noted.
    bool Registered(const Collider* c, std::uint64_t id) const {
        auto it = ids.find(c);
        return it != ids.end() && it->second == id;
    }
};

Physics::Physics() : impl_(std::make_shared<Impl>()) {
    // Until told otherwise, all layers meet.
    std::fill(std::begin(impl_->meets), std::end(impl_->meets), 0xffffffffu);
}

void Physics::SetLayerCollision(int a, int b, bool meet) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        return;
    }
    if (meet) {
        impl_->meets[a] |= 1u << b;
        impl_->meets[b] |= 1u << a;
    } else {
        impl_->meets[a] &= ~(1u << b);
        impl_->meets[b] &= ~(1u << a);
    }
}

bool Physics::LayersMeet(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        return false;
    }
    return (impl_->meets[a] >> b) & 1u;
}

void Physics::Add(Collider* collider) {
    if (impl_->ids.count(collider) != 0) {
        return;
    }
    impl_->ids[collider] = impl_->nextId++;
    impl_->colliders.push_back(collider);
}

void Physics::Remove(Collider* collider) {
    auto it = impl_->ids.find(collider);
    // A second removal does nothing, which lets both OnDisable and OnDestroy call this.
    if (it == impl_->ids.end()) {
        return;
    }
    std::uint64_t id = it->second;
    // Taken out before anyone is told, so a handler that calls back into the physics no longer
    // finds this collider.
    impl_->ids.erase(it);
    std::erase(impl_->colliders, collider);
    // The other side of each contact hears that it ended, unless it never heard it begin.
    std::vector<std::pair<Collider*, std::uint64_t>> survivors;
    for (auto c = impl_->contacts.begin(); c != impl_->contacts.end();) {
        const PairKey& key = c->first;
        if (key.first != id && key.second != id) {
            ++c;
            continue;
        }
        bool delivered = impl_->undelivered.erase(key) == 0;
        if (delivered) {
            Collider* other = key.first == id ? c->second.second : c->second.first;
            survivors.emplace_back(other, key.first == id ? key.second : key.first);
        }
        c = impl_->contacts.erase(c);
    }
    auto keep = impl_;  // a handler may clear the physics meanwhile
    for (auto& [other, otherId] : survivors) {
        // An earlier handler in this loop may have removed this one as well.
        if (keep->Registered(other, otherId)) {
            Tell(*other, *collider, false);
        }
    }
}

void Physics::Clear() {
    impl_->colliders.clear();
    impl_->ids.clear();
    impl_->contacts.clear();
    impl_->undelivered.clear();
}

void Physics::Step() {
    auto keep = impl_;
    Impl& m = *impl_;
    struct Item {
        Collider* c;
        std::uint64_t id;
        WorldShape s;
    };
    std::vector<Item> items;
    items.reserve(m.colliders.size());
    for (Collider* c : m.colliders) {
        items.push_back({c, m.ids[c], ShapeOf(*c)});
    }
    // Sort and sweep along x.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // Ties go by id, so the sweep order does not depend on how the sort treats equal elements.
        return a.s.minX != b.s.minX ? a.s.minX < b.s.minX : a.id < b.id;
    });
    std::map<PairKey, std::pair<Collider*, Collider*>> now;
    // Holds pointers into items, which must not grow from here on.
    std::vector<const Item*> open;
    for (const Item& item : items) {
        // Items come by rising left edge, so a shape that ends left of this one cannot reach a
        // later one either.
        std::erase_if(open, [&](const Item* o) { return o->s.maxX < item.s.minX; });
        for (const Item* o : open) {
            // The lower id goes first whichever way the sweep met them, so ids 7 and 3 make the
            // key {3, 7} in every step and can be compared with the stored contacts.
            const Item& a = o->id < item.id ? *o : item;
            const Item& b = o->id < item.id ? item : *o;
            if (a.s.maxY < b.s.minY || b.s.maxY < a.s.minY) {
                continue;
            }
            // At least one of the two must be a trigger; two solid colliders make no contact.
            if (!a.c->isTrigger && !b.c->isTrigger) {
                continue;
            }
            if (!LayersMeet(LayerOf(*a.c), LayerOf(*b.c))) {
                continue;
            }
            if (Related(a.c->gameObject(), b.c->gameObject())) {
                continue;
            }
            if (Overlap(a.s, b.s)) {
                now.emplace(PairKey{a.id, b.id}, std::pair{a.c, b.c});
            }
        }
        open.push_back(&item);
    }
    std::vector<std::pair<PairKey, std::pair<Collider*, Collider*>>> ended;
    std::vector<PairKey> began;
    for (auto& [key, pair] : m.contacts) {
        if (now.count(key) == 0) {
            ended.emplace_back(key, pair);
        }
    }
    for (auto& [key, pair] : now) {
        if (m.contacts.count(key) == 0) {
            began.push_back(key);
        }
    }
    // Stored before any handler runs, so a Remove called from one works on the new contacts and
    // can withdraw beginnings not yet reported.
    m.contacts = now;
    m.undelivered.insert(began.begin(), began.end());
    // Ends first, then beginnings, each in the order of the pairs' ids.
    for (auto& [key, pair] : ended) {
        auto [a, b] = pair;
        if (keep->Registered(a, key.first) && keep->Registered(b, key.second)) {
            Tell(*a, *b, false);
        }
        // Checked again because the first handler may have removed either side.
        if (keep->Registered(a, key.first) && keep->Registered(b, key.second)) {
            Tell(*b, *a, false);
        }
    }
    for (const PairKey& key : began) {
        if (keep->undelivered.erase(key) == 0) {
            continue;  // one side left before it could hear of it
        }
        auto it = keep->contacts.find(key);
        if (it == keep->contacts.end()) {
            continue;
        }
        // Copied out of the map, since a handler may erase this entry while it is being reported.
        auto [a, b] = it->second;
        Tell(*a, *b, true);
        if (keep->Registered(a, key.first) && keep->Registered(b, key.second)) {
            Tell(*b, *a, true);
        }
    }
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction,
                                            double maxDistance, std::uint32_t layerMask) const {
    std::vector<std::pair<std::uint64_t, RaycastHit>> hits;
    double len = std::sqrt(direction.x * direction.x + direction.y * direction.y +
                           direction.z * direction.z);
    // Written as a negation so that a NaN length is refused along with zero.
    if (!(len > 0)) {
        return {};
    }
    // With a direction of length 1, t below is a distance in world units, comparable with
    // maxDistance.
    Vec3 d = direction / len;
    for (Collider* c : impl_->colliders) {
        if (((layerMask >> LayerOf(*c)) & 1u) == 0) {
            continue;
        }
        WorldShape s = ShapeOf(*c);
        // Each collider lies in the plane of its own z.
        if (std::abs(d.z) < 1e-12) {
            // A ray running along the planes would divide by almost zero; it hits nothing.
            continue;
        }
        // Where the ray crosses the collider's plane: from z -10 along (0, 0, 1), a collider at z
        // 0 gives t = 10. A negative t lies behind the origin.
        double t = (s.z - origin.z) / d.z;
        if (t < 0 || t > maxDistance) {
            continue;
        }
        Vec3 p = origin + d * t;
        if (Contains(s, {p.x, p.y})) {
            hits.push_back({impl_->ids.at(c), RaycastHit{c, p, t}});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        // Colliders at the same z are equally far along a ray, so the id decides and the one added
        // earlier comes first.
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                      : a.first < b.first;
    });
    std::vector<RaycastHit> out;
    for (auto& h : hits) {
        out.push_back(h.second);
    }
    return out;
}

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction,
                                           double maxDistance, std::uint32_t layerMask) const {
    auto all = RaycastAll(origin, direction, maxDistance, layerMask);
    if (all.empty()) {
        return std::nullopt;
    }
    // The hits are sorted, so the first is the nearest.
    return all.front();
}

void Collider::OnEnable() {
    engine().physics().Add(this);
}
void Collider::OnDisable() {
    engine().physics().Remove(this);
}
void Collider::OnDestroy() {
    engine().physics().Remove(this);
}

}  // namespace lumera
