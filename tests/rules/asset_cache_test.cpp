/*
 * Checks how map objects that show the same model share one loaded asset, and when it is let go.
 * The tests make holders, move time on by frames and compare three views: the uses counted for a
 * key, whether a handle for the key is still held, and the engine's own use count for the file.
 * Each test builds a world of its own, so no count carries over. The last test covers a wall model
 * handing its pieces to its building.
 */
#include <gtest/gtest.h>

#include "rules/addressables.h"
#include "support_fixture.h"

namespace lumera {
namespace {

using testing::SupportWorld;

// The asset behind this key is models/wall.model.json, the path given to `useCount` and
// `FailNext`; the two have to stay in step.
const AssetKey kWall{"2Wall", 1};

// The plain pointers are for use while the object lives. The placeholder is a `Ref`, which reads
// false once its object is gone, so it can be tested afterwards.
struct Holder {
    GameObject* object = nullptr;
    ContainsAddressable* holder = nullptr;
    Ref<GameObject> placeholder;
};

// A holder as the map makes one: the key is set between creation and its first frame.
Holder MakeHolder(SupportWorld& world, const AssetKey& key, bool locked = false) {
    // No frame runs in here, so a caller can still hide or destroy the holder before it has asked
    // for its asset.
    Holder h;
    h.object = world.scene().CreateObject("Building");
    h.holder = h.object->AddComponent<ContainsAddressable>();
    h.placeholder = Ref<GameObject>(world.scene().CreateObject("PreSpawn", &h.object->transform()));
    h.holder->PlaceHolderPreAddressable = h.placeholder;
    h.holder->ParentForSpawn = Ref<GameObject>(h.object);
    h.holder->lockAddresable = locked;
    world.support->CheckIfObjectHasAddressableAndRequest(h.object, key);
    return h;
}

bool HasModel(GameObject* object) {
    for (Transform* child : object->transform().children()) {
        // `rfind` from position 0 matches at the start of the name alone, so the "PreSpawn"
        // placeholder does not pass for a model.
        if (child->gameObject()->name.rfind("model:", 0) == 0) {
            return true;
        }
    }
    return false;
}

TEST(AssetCache, TwoHoldersShareOneLoad) {
    SupportWorld world;
    Holder a = MakeHolder(world, kWall);
    Holder b = MakeHolder(world, kWall);
    ASSERT_TRUE(world.RunUntil([&] { return HasModel(a.object) && HasModel(b.object); }));
    // Two uses are counted for the key but the engine sees one: the holders share a single load,
    // and the engine's use is given back with the last of them.
    EXPECT_EQ(world.Count(kWall), 2);
    EXPECT_EQ(world.engine->assets().useCount("models/wall.model.json"), 1);
    EXPECT_FALSE(a.placeholder);

    world.support->DestroyGameobject(a.object);
    world.RunFrames(1);
    EXPECT_EQ(world.Count(kWall), 1);
    EXPECT_TRUE(world.HasHandle(kWall));

    world.support->DestroyGameobject(b.object);
    world.RunFrames(1);
    EXPECT_EQ(world.Count(kWall), 0);
    EXPECT_FALSE(world.HasHandle(kWall));
    EXPECT_EQ(world.engine->assets().useCount("models/wall.model.json"), 0);
}

TEST(AssetCache, LastHolderGoneWhileLoadingReleasesOnceLoaded) {
    SupportWorld world;
    Holder a = MakeHolder(world, kWall);
    world.RunFrames(1);  // started: the load is on its way
    ASSERT_EQ(world.Count(kWall), 1);
    world.support->DestroyGameobject(a.object);
    // The count falls at once, without a frame, while the handle may stay until the load has
    // ended. That is why the next line waits for it instead of checking straight away.
    EXPECT_EQ(world.Count(kWall), 0);
    ASSERT_TRUE(world.RunUntil([&] { return !world.HasHandle(kWall); }));
    EXPECT_EQ(world.engine->assets().useCount("models/wall.model.json"), 0);
}

TEST(AssetCache, NewHolderDuringTheReleaseWaitKeepsTheAsset) {
    SupportWorld world;
    Holder a = MakeHolder(world, kWall);
    world.RunFrames(1);
    world.support->DestroyGameobject(a.object);
    // The count is back at 0 here with the load still under way. The release that is due must
    // notice the new holder, or it would take the asset from under it.
    Holder b = MakeHolder(world, kWall);
    ASSERT_TRUE(world.RunUntil([&] { return HasModel(b.object); }));
    // Two more frames give a late release the chance to show itself after the model has appeared.
    world.RunFrames(2);
    EXPECT_EQ(world.Count(kWall), 1);
    EXPECT_TRUE(world.HasHandle(kWall));
}

TEST(AssetCache, FailedLoadIsRetriedWithGrowingPausesAndCountedOnce) {
    SupportWorld world;
    world.engine->assets().FailNext("models/wall.model.json", 3);
    const double started = world.engine->clock().time();
    Holder a = MakeHolder(world, kWall);
    ASSERT_TRUE(world.RunUntil([&] { return HasModel(a.object); }, 60 * 10));
    // Three failures: pauses of 0.5, 1 and 2 seconds before the attempt that succeeds.
    EXPECT_GE(world.engine->clock().time() - started, 3.5);
    EXPECT_EQ(a.object->transform().childCount(), 1);  // one model, called back once
    // Four attempts were made for one holder, and they count as a single use.
    EXPECT_EQ(world.Count(kWall), 1);
    world.support->DestroyGameobject(a.object);
    world.RunFrames(1);
    EXPECT_FALSE(world.HasHandle(kWall));
    EXPECT_EQ(world.engine->assets().useCount("models/wall.model.json"), 0);
}

TEST(AssetCache, RetryPausesGrowAndStopAtThirtySeconds) {
    EXPECT_EQ(SupportFunctions::RetryPause(1), 0.5);
    EXPECT_EQ(SupportFunctions::RetryPause(2), 1.0);
    EXPECT_EQ(SupportFunctions::RetryPause(3), 2.0);
    // The pauses double from 0.5, so the seventh would be 0.5 * 64 = 32 and is cut to 30. The call
    // with 100 shows that a long run of failures stays at the cap.
    EXPECT_EQ(SupportFunctions::RetryPause(7), 30.0);
    EXPECT_EQ(SupportFunctions::RetryPause(100), 30.0);
}

TEST(AssetCache, HolderGoneWhileItsLoadKeepsFailingStopsRetrying) {
    SupportWorld world;
    // More failures than the frames below can use up, so the handle can go only because the
    // retrying stops, not because a load got through.
    world.engine->assets().FailNext("models/wall.model.json", 100);
    Holder a = MakeHolder(world, kWall);
    world.RunFrames(60);
    world.support->DestroyGameobject(a.object);
    world.RunFrames(60 * 5);
    EXPECT_EQ(world.Count(kWall), 0);
    EXPECT_FALSE(world.HasHandle(kWall));
}

TEST(AssetCache, HolderDestroyedBeforeItAskedGivesNothingBack) {
    SupportWorld world;
    Holder shown = MakeHolder(world, kWall);
    ASSERT_TRUE(world.RunUntil([&] { return HasModel(shown.object); }));
    Holder early = MakeHolder(world, kWall);
    world.support->DestroyGameobject(early.object);  // before its first frame
    world.RunFrames(2);
    // Had the early holder given back a use it never took, the count would be 0 and the shown
    // building would lose its model's asset.
    EXPECT_EQ(world.Count(kWall), 1);
    EXPECT_TRUE(world.HasHandle(kWall));
}

TEST(AssetCache, InactiveHolderAskedToLoadTakesNothingAndGivesNothingBack) {
    SupportWorld world;
    Holder shown = MakeHolder(world, kWall);
    ASSERT_TRUE(world.RunUntil([&] { return HasModel(shown.object); }));
    Holder hidden = MakeHolder(world, kWall);
    hidden.object->SetActive(false);
    hidden.holder->LoadAddressableAsset();  // refused: its routines cannot run
    EXPECT_EQ(world.Count(kWall), 1);
    world.support->DestroyGameobject(hidden.object);
    world.RunFrames(2);
    EXPECT_EQ(world.Count(kWall), 1);
    EXPECT_TRUE(world.HasHandle(kWall));
}

TEST(AssetCache, LockedHolderNeverLoadsAndGivesItsUseBack) {
    SupportWorld world;
    Holder unit = MakeHolder(world, kWall);
    ASSERT_TRUE(world.RunUntil([&] { return HasModel(unit.object); }));
    // The dead unit's model carries the unit's use; the unit's own holder goes without a release.
    Holder model = MakeHolder(world, kWall, true);
    // Destroys the component alone and bypasses `DestroyGameobject`, so the unit's use stays
    // counted. The locked holder adds none of its own, yet gives one back when destroyed: the
    // count goes from 1 to 0.
    world.scene().Destroy(unit.holder);
    world.RunFrames(2);
    EXPECT_FALSE(HasModel(model.object));
    EXPECT_EQ(world.Count(kWall), 1);
    world.support->DestroyGameobject(model.object);
    world.RunFrames(1);
    EXPECT_EQ(world.Count(kWall), 0);
    EXPECT_FALSE(world.HasHandle(kWall));
}

TEST(AssetCache, UnregisteredKeyIsNeverLoadedOrCounted) {
    SupportWorld world;
    const AssetKey unknown{"9AirShop", 1};
    Holder a = MakeHolder(world, unknown);
    world.RunFrames(5);
    EXPECT_FALSE(world.HasHandle(unknown));
    EXPECT_TRUE(a.placeholder);
    world.support->DestroyGameobject(a.object);
    // Asks the map itself, since lowering a count that was never raised would leave an entry
    // behind.
    EXPECT_FALSE(world.support->ReferencesAssetsCount.contains(unknown));
}

TEST(AssetCache, DestroyGameobjectOfPlainObjects) {
    SupportWorld world;
    // Null is accepted and does nothing; an object without a holder is still destroyed.
    world.support->DestroyGameobject(nullptr);
    GameObject* plain = world.scene().CreateObject("Plain");
    Ref<GameObject> ref(plain);
    world.support->DestroyGameobject(plain);
    world.RunFrames(1);
    EXPECT_FALSE(ref);
}

// Stands in for the building above the wall model. It counts the calls as well as the pieces, so a
// second handover would show.
class FakeWallBuilding : public Component, public WallPiecesHolder {
  public:
    int finished = 0;
    std::size_t pieces = 0;
    void FinishWallAddressable(const std::vector<GameObject*>& wall) override {
        ++finished;
        pieces = wall.size();
    }
};

TEST(WallModel, TakesItsPiecesOnlyInBattle) {
    // Outside a battle; in a battle; in the tutorial's practice battle (step 23 in the fixture).
    const struct {
        bool attacking;
        int tutorial;
        // A battle is either an attack or tutorial step 23. Step 22 shows that the tutorial just
        // before it does not count.
        bool battle;
    } cases[] = {{false, 26, false}, {true, 26, true}, {false, 23, true}, {false, 22, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tutorial);
        const bool battle = c.battle;
        SupportWorld world;
        world.manager->attacking = c.attacking;
        world.player.tutorial = c.tutorial;
        GameObject* building = world.scene().CreateObject("Wall");
        auto* specs = building->AddComponent<FakeWallBuilding>();
        GameObject* model = world.scene().CreateObject("model", &building->transform());
        auto* wall = model->AddComponent<WallAdressableBehaviour>();
        for (int i = 0; i < 3; ++i) {
            wall->wallSprites.emplace_back(
                world.scene().CreateObject("piece", &model->transform()));
        }
        // Taken before the frames run, because the component is gone afterwards and `wall` must
        // not be used again.
        Ref<WallAdressableBehaviour> ref(wall);
        world.RunFrames(2);
        EXPECT_EQ(specs->finished, battle ? 1 : 0);
        EXPECT_EQ(specs->pieces, battle ? 3u : 0u);
        EXPECT_FALSE(ref);  // it removes itself either way
    }
}

}  // namespace
}  // namespace lumera
