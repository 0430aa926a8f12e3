/*
 * Pins down the frame loop: the order of its steps, when new components start, when hiding and
 * destroying take effect, and how a scene load, a throwing hook and a pause behave. Most checks
 * step the engine by hand and compare the shared journal with an exact list, so both a missing
 * entry and an extra one fail. Small components act from inside a hook, by destroying, spawning,
 * loading or throwing, because the moment of the request decides which frame sees its result.
 * Tests clear the journal between phases to leave setup entries out of the next comparison.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace lumera::testing {
namespace {

using ::testing::ElementsAre;

// Puts the input and draw steps into the same journal as the component hooks, so their place in
// the frame can be compared directly.
class JournalFrameSystem : public FrameSystem {
  public:
    explicit JournalFrameSystem(Journal j) : journal(std::move(j)) {}
    void ProcessInput(Engine&) override { journal->push_back("input"); }
    void Draw(RenderDevice&) override { journal->push_back("draw"); }
    bool IsPointerOverUI(ScreenPoint) override { return false; }
    Journal journal;
};

// Waits before its first note, so starting it writes nothing and the first entry comes from the
// next frame's routine step.
Routine NoteEachFrame(Journal journal) {
    for (;;) {
        co_await NextFrame();
        journal->push_back("routine");
    }
}

// Destroys its own object late in its first frame.
class SelfDestroying : public Recorder {
  public:
    using Recorder::Recorder;
    void LateUpdate() override {
        Recorder::LateUpdate();
        // Destruction is only requested here; OnDisable and OnDestroy follow after LateUpdate has
        // returned.
        scene().Destroy(gameObject());
    }
};

TEST_F(EngineTest, FrameRunsItsStepsInOrder) {
    auto j = MakeJournal();
    engine.SetFrameSystem(std::make_unique<JournalFrameSystem>(j));
    GameObject* a = Make("a");
    // Both objects stay at their default place, so the two colliders overlap and give the trigger
    // entry. Object b has no recorder, which is why only a's side appears.
    a->AddComponent<Collider>();
    auto* rec = a->AddComponent<SelfDestroying>(j, "a");
    GameObject* b = Make("b");
    b->AddComponent<Collider>();
    rec->StartRoutine(NoteEachFrame(j));
    // Posted work waits for the frame and runs between input and the Start hooks.
    engine.Post([j] { j->push_back("host"); });
    // Drops the Awake and OnEnable entries that AddComponent wrote at once.
    j->clear();

    engine.Step();
    EXPECT_THAT(*j, ElementsAre("input", "host", "a.Start", "a.Update", "routine", "a.Enter:b",
                                "a.LateUpdate", "a.OnDisable", "a.OnDestroy", "draw"));
    j->clear();
    engine.Step();
    // The posted call ran once, and a's hooks and routine went with a, so only the frame system is
    // left to write.
    EXPECT_THAT(*j, ElementsAre("input", "draw"));
}

// Makes a child object with a recorder during one of its hooks.
class Spawner : public Component {
  public:
    Spawner(Journal j, bool inStart) : journal(std::move(j)), inStart(inStart) {}
    void Start() override {
        if (inStart) {
            Spawn("fromStart");
        }
    }
    // The flag limits this to one spawn; without it a new object would appear in every frame.
    void Update() override {
        if (!inStart && !spawned) {
            Spawn("fromUpdate");
        }
    }
    void Spawn(const std::string& label) {
        spawned = true;
        scene().CreateObject(label)->AddComponent<Recorder>(journal, label);
    }
    Journal journal;
    bool inStart;
    bool spawned = false;
};

TEST_F(EngineTest, ComponentsMadeBeforeTheStartStepStartThatFrameAndLaterOnesTheNext) {
    auto j = MakeJournal();
    // The spawners write nothing themselves; all entries come from the recorders they create. One
    // spawns in Start and the other in Update, on either side of the point where a new component
    // can still join the frame.
    Make("s1")->AddComponent<Spawner>(j, true);
    Make("s2")->AddComponent<Spawner>(j, false);
    engine.Step();
    // Made by a Start: starts and updates in the same frame. Made by an Update: only wakes.
    EXPECT_THAT(*j, ElementsAre("fromStart.Awake", "fromStart.OnEnable", "fromStart.Start",
                                "fromUpdate.Awake", "fromUpdate.OnEnable", "fromStart.Update",
                                "fromStart.LateUpdate"));
    j->clear();
    engine.Step();
    // The late recorder gets its Start before any Update of this frame, then takes its turn after
    // the older one.
    EXPECT_THAT(*j, ElementsAre("fromUpdate.Start", "fromStart.Update", "fromUpdate.Update",
                                "fromStart.LateUpdate", "fromUpdate.LateUpdate"));
}

TEST_F(EngineTest, HiddenObjectsWakeWhenFirstShownAndHooksFollowActivity) {
    auto j = MakeJournal();
    GameObject* parent = Make("parent");
    parent->SetActive(false);
    // Made under a hidden parent, so adding the recorder does not even call Awake. Two whole
    // frames then pass without a hook.
    GameObject* child = Make("child", parent);
    child->AddComponent<Recorder>(j, "c");
    Steps(2);
    EXPECT_TRUE(j->empty());

    // Showing calls Awake and OnEnable inside SetActive, while Start waits for the next frame.
    parent->SetActive(true);
    EXPECT_THAT(*j, ElementsAre("c.Awake", "c.OnEnable"));
    j->clear();
    engine.Step();
    EXPECT_THAT(*j, ElementsAre("c.Start", "c.Update", "c.LateUpdate"));
    j->clear();

    // The first call already hides the child, so hiding the parent as well must not send a second
    // OnDisable. Turning the child's own flag back on sends nothing while the parent is hidden.
    child->SetActive(false);
    parent->SetActive(false);
    child->SetActive(true);  // still hidden by its parent
    EXPECT_THAT(*j, ElementsAre("c.OnDisable"));
    j->clear();
    parent->SetActive(true);
    // Awake belongs to the first showing only, so it does not come again.
    EXPECT_THAT(*j, ElementsAre("c.OnEnable"));
    j->clear();

    // Moving under a hidden parent hides it too.
    GameObject* hidden = Make("hidden");
    hidden->SetActive(false);
    child->transform().SetParent(&hidden->transform());
    EXPECT_THAT(*j, ElementsAre("c.OnDisable"));
    EXPECT_FALSE(child->activeInHierarchy());
}

// What activeInHierarchy answers follows every way of showing, hiding and moving objects: it
// matches the walk up through the parents after each step.
TEST_F(EngineTest, ActiveInHierarchyFollowsShowingHidingAndMoving) {
    GameObject* a = Make("a");
    GameObject* b = Make("b", a);
    GameObject* c = Make("c", b);
    GameObject* d = Make("d", c);
    GameObject* other = Make("other");
    std::vector<GameObject*> all{a, b, c, d, other};
    // Works out the expected answer afresh by walking from the object to its root and requiring
    // activeSelf at each level. SCOPED_TRACE adds the step's name to a failure, since every step
    // shares this one expectation.
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        for (GameObject* o : all) {
            bool walked = true;
            for (const Transform* t = &o->transform(); t != nullptr; t = t->parent()) {
                walked = walked && t->gameObject()->activeSelf();
            }
            EXPECT_EQ(o->activeInHierarchy(), walked) << o->name;
        }
    };
    check("made");
    b->SetActive(false);
    check("middle hidden");
    // Both flags change while b already hides the branch. Showing b must then leave c and d hidden
    // by their own flags.
    d->SetActive(false);
    c->SetActive(false);
    b->SetActive(true);
    check("shown again with hidden ones below");
    d->SetActive(true);
    c->SetActive(true);
    check("all shown");
    other->SetActive(false);
    // The flags of c and d stay on; only the new parent hides them, so a move has to update the
    // whole branch.
    c->transform().SetParent(&other->transform());
    check("moved under a hidden root");
    // A new object has to take its state from d's ancestors, not just from d's own flag, which is
    // on.
    GameObject* late = Make("late", d);
    all.push_back(late);
    check("made under a hidden branch");
    c->transform().SetParent(nullptr);
    check("moved to the root");
    // Several changes pile up before one check: late is hidden by itself, the branch moves under
    // a, and a is then hidden. Showing other must no longer affect the branch.
    late->SetActive(false);
    c->transform().SetParent(&a->transform());
    other->SetActive(true);
    a->SetActive(false);
    check("hidden at the top");
    a->SetActive(true);
    late->SetActive(true);
    check("all shown again");
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesReadGone) {
    GameObject* root = Make("root");
    GameObject* child = Make("child", root);
    auto* comp = child->AddComponent<Recorder>(MakeJournal(), "c");
    // After the step the raw pointers may not be used, so what became of the objects is read
    // through these handles.
    Ref<GameObject> rootRef(root);
    Ref<GameObject> childRef(child);
    Ref<Recorder> compRef(comp);

    // The request reaches the child too. Both objects still exist until the frame ends, but
    // lookups by component and by name already skip them.
    scene().Destroy(root);
    EXPECT_TRUE(rootRef);
    EXPECT_TRUE(childRef->destroyRequested());
    EXPECT_EQ(child->GetComponent<Recorder>(), nullptr);  // already leaving
    EXPECT_EQ(scene().Find("child"), nullptr);
    engine.Step();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    // Checks the scene's own lists as well, since a handle can read gone while a stale entry
    // remains there.
    EXPECT_EQ(scene().objectCount(), 0u);
    EXPECT_TRUE(scene().roots().empty());

    // Destroying one component leaves its object.
    GameObject* keep = Make("keep");
    auto* gone = keep->AddComponent<Recorder>(MakeJournal(), "g");
    Ref<Recorder> goneRef(gone);
    scene().Destroy(gone);
    engine.Step();
    EXPECT_FALSE(goneRef);
    // The component left its object's list, and the object can still be found by name.
    EXPECT_EQ(keep->components().size(), 0u);
    EXPECT_EQ(scene().Find("keep"), keep);
}

// A scripted client: requests stay open until the test finishes them.
class HeldHttpClient : public HttpClient {
  public:
    HttpRequestPtr PostForm(const std::string&, const FormFields&) override { return Add(); }
    HttpRequestPtr Get(const std::string&) override { return Add(); }
    void Poll() override {}
    // Marks each open request before dropping it, so a caller that kept its pointer can still see
    // the cancellation. done stays false.
    void CancelAll() override {
        for (auto& r : open) {
            r->cancelled = true;
        }
        open.clear();
    }
    int pending() const override { return static_cast<int>(open.size()); }
    HttpRequestPtr Add() {
        open.push_back(std::make_shared<HttpRequest>());
        return open.back();
    }
    std::vector<HttpRequestPtr> open;
};

Routine WaitForReply(HttpRequestPtr request, Journal journal) {
    // The lambda holds its own shared pointer, so the request outlives its removal from the
    // client's list.
    auto replied = [request] { return request->done; };
    co_await Until(replied);
    journal->push_back("reply");
}

// Asks for a scene load from its Update.
class Loader : public Recorder {
  public:
    using Recorder::Recorder;
    void Update() override {
        Recorder::Update();
        // Asked for in mid-frame, the load must wait: this object still gets its LateUpdate before
        // it is torn down.
        engine().LoadScene(1);
    }
};

TEST_F(EngineTest, SceneLoadAtTheEndOfTheFrameDropsEverything) {
    auto http = std::make_unique<HeldHttpClient>();
    // Ownership moves into the engine below, so this raw pointer is good only while that engine
    // lives.
    HeldHttpClient* client = http.get();
    EngineServices services;
    services.http = std::move(http);
    // A separate engine is needed because the scripted client has to be passed in at construction,
    // and the fixture's engine was built with default services.
    Engine e(std::move(services));
    auto j = MakeJournal();
    e.RegisterScene(0, [j](Scene& s) {
        GameObject* o = s.CreateObject("old");
        o->AddComponent<Collider>();
        o->AddComponent<Loader>(j, "old");
    });
    e.RegisterScene(1, [j](Scene& s) { s.CreateObject("new"); });
    e.LoadScene(0);
    Ref<GameObject> old(e.scene()->Find("old"));
    auto* rec = old->GetComponent<Loader>();
    HttpRequestPtr request = e.http().PostForm("u", {});
    // Suspends at once, as nothing has set done, and so is still running when the scene is
    // replaced.
    rec->StartRoutine(WaitForReply(request, j));
    EXPECT_EQ(e.routines().running(), 1);
    j->clear();

    // One step runs the old scene's full frame and then swaps scenes. The old object gets
    // OnDisable and OnDestroy before it goes.
    e.Step();
    EXPECT_THAT(*j, ElementsAre("old.Start", "old.Update", "old.LateUpdate", "old.OnDisable",
                                "old.OnDestroy"));
    EXPECT_FALSE(old);
    EXPECT_EQ(e.scene()->index(), 1);
    ASSERT_NE(e.scene()->Find("new"), nullptr);
    EXPECT_TRUE(request->cancelled);
    EXPECT_EQ(client->pending(), 0);
    EXPECT_EQ(e.routines().running(), 0);
    // The ray runs through the origin with every layer in its mask, so a collider left behind by
    // the old scene would show up.
    EXPECT_TRUE(e.physics().RaycastAll({0, 0, -1}, {0, 0, 1}, 10, ~0u).empty());
    // A reply that turns up anyway reaches nobody.
    request->done = true;
    e.Step();
    // The five entries are those of the first step; a routine that had survived would have added
    // "reply" as a sixth.
    EXPECT_EQ(j->size(), 5u);
}

class Thrower : public Component {
  public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(EngineTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    LogCapture logs;
    auto j = MakeJournal();
    // Made before the good object, so the throw comes first and the recorder shows that later
    // hooks still run.
    Make("bad")->AddComponent<Thrower>();
    Make("good")->AddComponent<Recorder>(j, "good");
    engine.Step();
    EXPECT_TRUE(logs.Contains("boom"));
    EXPECT_NE(std::find(j->begin(), j->end(), "good.LateUpdate"), j->end());
}

TEST_F(EngineTest, PauseStopsTimeAndReachesComponents) {
    auto j = MakeJournal();
    Make("a")->AddComponent<Recorder>(j, "a");
    // Runs one normal frame first, so Start is out of the way and the clock has moved before its
    // time is noted.
    engine.Step();
    double t = engine.clock().time();
    j->clear();
    engine.Pause(true);
    Steps(3);
    // Exact equality is meant: paused steps must add nothing at all to the clock.
    EXPECT_EQ(engine.clock().time(), t);
    engine.Pause(false);
    // Three paused steps left no Update or LateUpdate between the two entries.
    EXPECT_THAT(*j, ElementsAre("a.Pause", "a.Resume"));
}

}  // namespace
}  // namespace lumera::testing
