/*
 * Checks trigger contacts and ray casts against hand-placed shapes. PhysicsTest makes circles that
 * carry a recorder and boxes that carry none, steps the engine so that contacts are worked out,
 * then reads the contact entries through Contacts(), which also empties the journal. Ray tests
 * query the physics object directly and need no step. Distances are chosen so that each pair is
 * clearly touching or clearly apart.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace lumera::testing {
namespace {

using ::testing::ElementsAre;

class PhysicsTest : public EngineTest {
  protected:
    // The place is local to the parent, so a child at {0, 0, 0} sits exactly on it.
    GameObject* Body(const std::string& name, Vec3 at, double radius, int layer = 0,
                     GameObject* parent = nullptr) {
        GameObject* o = Make(name, parent);
        o->layer = layer;
        o->transform().localPosition = at;
        auto* c = o->AddComponent<Collider>();
        c->radius = radius;
        o->AddComponent<Recorder>(j, name);
        return o;
    }
    // Has no recorder, so a contact with a box shows only as an entry of the other side.
    GameObject* Box(const std::string& name, Vec3 at, Vec2 size, int layer = 0,
                    double degrees = 0) {
        GameObject* o = Make(name);
        o->layer = layer;
        o->transform().localPosition = at;
        o->transform().localRotation = degrees;
        auto* c = o->AddComponent<Collider>();
        c->shape = Collider::Shape::Box;
        c->size = size;
        return o;
    }
    // Reading uses the entries up: the journal is cleared, other hooks included, so each call
    // reports what came since the last one. Tests also call it just to discard setup contacts.
    std::vector<std::string> Contacts() {
        std::vector<std::string> out;
        for (const auto& line : *j) {
            if (line.find(".Enter:") != std::string::npos ||
                line.find(".Exit:") != std::string::npos) {
                out.push_back(line);
            }
        }
        j->clear();
        return out;
    }
    Journal j = MakeJournal();
};

TEST_F(PhysicsTest, ContactsBeginAndEndOnceInARepeatableOrder) {
    // With radii of 1, circles touch below a distance of 2. a is 1.5 from both b and c, while b
    // and c are 3 apart and stay silent.
    GameObject* a = Body("a", {0, 0, 0}, 1);
    Body("b", {1.5, 0, 0}, 1);
    Body("c", {-1.5, 0, 0}, 1);
    Body("far", {10, 0, 0}, 1);
    engine.Step();
    // Pairs in the order their colliders were added; both sides hear of each.
    EXPECT_THAT(Contacts(), ElementsAre("a.Enter:b", "b.Enter:a", "a.Enter:c", "c.Enter:a"));
    engine.Step();
    // A lasting overlap is not reported again.
    EXPECT_TRUE(Contacts().empty());

    a->transform().localPosition = {3, 0, 0};  // still 1.5 from b, now 4.5 from c
    engine.Step();
    EXPECT_THAT(Contacts(), ElementsAre("a.Exit:c", "c.Exit:a"));
}

TEST_F(PhysicsTest, LayerTableAndPartsOfOneObjectKeepThingsApart) {
    engine.physics().SetLayerCollision(3, 4, false);
    // Set as (3, 4) and asked as (4, 3): the table must hold in both directions.
    EXPECT_FALSE(engine.physics().LayersMeet(4, 3));
    Body("zone", {0, 0, 0}, 1, 3);
    Body("ghost", {0.5, 0, 0}, 1, 4);
    GameObject* unit = Body("unit", {0, 0.5, 0}, 1, 5);
    // unit and part share a place but belong to one object tree, so no contact between them is
    // expected. zone and ghost overlap too, at 0.5 apart, but their layers are kept apart.
    Body("part", {0, 0, 0}, 1, 5, Make("mid", unit));  // a grandchild of unit
    engine.Step();
    EXPECT_THAT(Contacts(), ElementsAre("zone.Enter:unit", "unit.Enter:zone", "zone.Enter:part",
                                        "part.Enter:zone", "ghost.Enter:unit", "unit.Enter:ghost",
                                        "ghost.Enter:part", "part.Enter:ghost"));
}

TEST_F(PhysicsTest, TheSurvivorHearsTheEndWhenTheOtherSideIsDestroyedOrHidden) {
    // tower reaches 2 and so touches both small circles at distance 1. Those two are 2 apart with
    // radii adding up to 1, so they never meet.
    Body("tower", {0, 0, 0}, 2);
    GameObject* unit = Body("unit", {1, 0, 0}, 0.5);
    GameObject* holder = Make("holder");
    Body("other", {-1, 0, 0}, 0.5, 0, holder);
    engine.Step();
    Contacts();

    scene().Destroy(unit);
    EXPECT_TRUE(Contacts().empty());  // it still exists this frame
    engine.Step();
    // Only the survivor is told; unit gets no exit entry of its own.
    EXPECT_THAT(Contacts(), ElementsAre("tower.Exit:unit"));

    // Hiding ends the contact inside SetActive, without a step, even though the collider sits on a
    // child of the hidden object. Showing it again needs a step before the contact returns.
    holder->SetActive(false);
    EXPECT_THAT(Contacts(), ElementsAre("tower.Exit:other"));
    holder->SetActive(true);
    engine.Step();
    EXPECT_THAT(Contacts(), ElementsAre("tower.Enter:other", "other.Enter:tower"));
    Steps(2);
    EXPECT_TRUE(Contacts().empty());
}

TEST_F(PhysicsTest, BoxesTurnWithTheirObjects) {
    // A long thin box turned by 90 degrees reaches up, not sideways.
    Box("bar", {0, 0, 0}, {4, 0.2}, 0, 90);
    // Once turned, the bar spans 2 up and down but only 0.1 to each side. The circle at y 1.5 is
    // inside that reach; the one at x 1.5 would touch only an unturned bar.
    Body("above", {0, 1.5, 0}, 0.2);
    Body("beside", {1.5, 0, 0}, 0.2);
    engine.Step();
    EXPECT_THAT(Contacts(), ElementsAre("above.Enter:bar"));
}

TEST_F(PhysicsTest, RaysHitEachColliderInItsOwnPlaneNearestFirstWithinTheMask) {
    Box("cell", {0, 0, 0}, {1, 1}, 10);
    Box("land", {0, 0, 0.5}, {100, 100}, 11);
    Body("building", {0.2, 0.2, -0.1}, 0.5, 6);
    Box("elsewhere", {5, 5, 0}, {1, 1}, 10);
    Box("turned", {3, 0, 0}, {2, 0.2}, 6, 90);
    Physics& p = engine.physics();

    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) {
            out.push_back(h.collider->gameObject()->name);
        }
        return out;
    };
    // Going down from z -0.25, the ray meets building at 0.15, cell at 0.25 and land at 0.75. It
    // passes 0.28 from building's centre, inside the radius of 0.5.
    Vec3 from{0, 0, -0.25};
    Vec3 down{0, 0, 1};
    EXPECT_THAT(names(p.RaycastAll(from, down, 10, ~0u)), ElementsAre("building", "cell", "land"));
    // The mask has one bit per layer; building is on layer 6 and drops out.
    EXPECT_THAT(names(p.RaycastAll(from, down, 10, (1u << 10) | (1u << 11))),
                ElementsAre("cell", "land"));
    // A reach of 0.5 stops short of land at 0.75.
    EXPECT_THAT(names(p.RaycastAll(from, down, 0.5, ~0u)), ElementsAre("building", "cell"));
    // The direction has length 2, yet the distance must come back as 0.75 and not 0.375, so it is
    // measured in world units.
    auto hit = p.Raycast(from, {0, 0, 2}, 10, 1u << 11);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 0.75, 1e-12);
    EXPECT_NEAR(hit->point.z, 0.5, 1e-12);
    // A slanted ray from a camera lands where it crosses each plane.
    EXPECT_THAT(names(p.RaycastAll({4, 4, -1}, {1, 1, 1}, 10, 1u << 10)), ElementsAre("elsewhere"));
    // The turned box spans y from -1 to 1 and x from 2.9 to 3.1. So y 0.8 hits, while the next ray
    // at x 3.8 would hit only if the turn were ignored.
    EXPECT_THAT(names(p.RaycastAll({3, 0.8, -1}, down, 10, 1u << 6)), ElementsAre("turned"));
    EXPECT_TRUE(p.RaycastAll({3.8, 0, -1}, down, 10, 1u << 6).empty());
    EXPECT_TRUE(p.RaycastAll(from, {0, 0, -1}, 10, ~0u).empty());  // all behind
}

}  // namespace
}  // namespace lumera::testing
