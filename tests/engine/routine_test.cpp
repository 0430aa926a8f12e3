/*
 * Checks how routines run, wait, nest and end. Each test starts coroutines on a Host component,
 * steps the engine, and reads two kinds of evidence: the journal shows how far the bodies got, and
 * the live counter shows whether their frames were freed. The counter matters because a stopped
 * routine writes nothing, so the journal alone cannot tell a freed frame from one that is merely
 * suspended. The ways to end covered here are finishing, being stopped, losing the owner and
 * throwing.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace lumera::testing {
namespace {

using ::testing::ElementsAre;

// Counts live frames of routines: a local of this type dies with its frame.
struct Alive {
    // The count is shared by pointer because the routine's frame may be destroyed long after the
    // call that started it.
    explicit Alive(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
    ~Alive() { --*count; }
    std::shared_ptr<int> count;
};

class Host : public Component {};

Routine ThreeSteps(Journal j, std::string label) {
    j->push_back(label + ".0");
    co_await NextFrame();
    j->push_back(label + ".1");
    co_await NextFrame();
    j->push_back(label + ".2");
}

Routine Child(Journal j, std::shared_ptr<int> live) {
    Alive alive(live);
    j->push_back("child.begin");
    co_await Seconds(0.5);
    j->push_back("child.end");
}

// Begins the child within its own first step, then waits on a condition these tests never meet, so
// that after the child ends the parent's frame alone stays live.
Routine Parent(Journal j, std::shared_ptr<int> live) {
    Alive alive(live);
    j->push_back("parent.begin");
    co_await Child(j, live);
    j->push_back("parent.after");
    auto never = [j] { return j->size() > 100; };
    co_await Until(never);
}

class RoutineTest : public EngineTest {
  protected:
    // The journal and the counter are already set up by their member initializers when this body
    // runs.
    RoutineTest() {
        owner = Make("owner");
        host = owner->AddComponent<Host>();
    }
    GameObject* owner;
    Host* host;
    Journal j = MakeJournal();
    std::shared_ptr<int> live = std::make_shared<int>(0);
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
    RoutineHandle h = host->StartRoutine(ThreeSteps(j, "a"));
    // The first part runs inside StartRoutine, before any frame.
    EXPECT_THAT(*j, ElementsAre("a.0"));
    EXPECT_TRUE(h.running());
    engine.Step();
    EXPECT_THAT(*j, ElementsAre("a.0", "a.1"));
    engine.Step();
    // The second step reaches the end of the body, and the handle reports it in that same step.
    EXPECT_FALSE(h.running());
    EXPECT_EQ(engine.routines().running(), 0);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndOnGameTime) {
    host->StartRoutine(Parent(j, live));
    EXPECT_THAT(*j, ElementsAre("parent.begin", "child.begin"));
    EXPECT_EQ(*live, 2);
    Steps(29);  // 0.4833 s
    EXPECT_EQ(j->size(), 2u);
    engine.Step();  // 0.5 s
    // The parent carries on in the very frame in which its child ends, without waiting for
    // another.
    EXPECT_THAT(*j, ElementsAre("parent.begin", "child.begin", "child.end", "parent.after"));
    EXPECT_EQ(*live, 1);  // the child's frame is gone, the parent waits on
}

TEST_F(RoutineTest, StoppedMidChildFreesEveryFrame) {
    RoutineHandle h = host->StartRoutine(Parent(j, live));
    engine.Step();
    // Only the outer handle is stopped, while the child is the one waiting. Both frames must be
    // freed inside this call.
    host->StopRoutine(h);
    EXPECT_EQ(*live, 0);
    EXPECT_FALSE(h.running());
    // Forty frames go past the child's half second, so a leftover wait would have written
    // "child.end" by now.
    Steps(40);
    EXPECT_EQ(j->size(), 2u);
}

TEST_F(RoutineTest, StopByNameStopsEveryRoutineOfThatNameOnThatComponent) {
    Host* other = Make("other")->AddComponent<Host>();
    host->StartRoutine(ThreeSteps(j, "x1"), "blink");
    host->StartRoutine(ThreeSteps(j, "x2"), "blink");
    host->StartRoutine(ThreeSteps(j, "y"), "walk");
    // The same name on another component must survive the stop, as must a different name on this
    // one.
    other->StartRoutine(ThreeSteps(j, "z"), "blink");
    EXPECT_TRUE(host->IsRoutineRunning("blink"));
    host->StopRoutine("blink");
    EXPECT_FALSE(host->IsRoutineRunning("blink"));
    j->clear();
    engine.Step();
    EXPECT_THAT(*j, ElementsAre("y.1", "z.1"));
}

Routine Forever(Journal j, std::shared_ptr<int> live, std::string label) {
    Alive alive(live);
    for (;;) {
        j->push_back(label);
        co_await NextFrame();
    }
}

// The scheduler keeps its routines by owner; a routine that ended leaves that record, and one
// started later by the same owner is still found by name and stopped when its object goes.
TEST_F(RoutineTest, AnOwnersLaterRoutinesAreFoundAfterEarlierOnesEnded) {
    host->StartRoutine(ThreeSteps(j, "a"), "blink");
    // ThreeSteps ends in the second of these frames; the third lets the owner go a whole frame
    // with nothing running.
    Steps(3);
    EXPECT_FALSE(host->IsRoutineRunning("blink"));
    host->StartRoutine(Parent(j, live), "blink");
    EXPECT_TRUE(host->IsRoutineRunning("blink"));
    EXPECT_EQ(*live, 2);
    scene().Destroy(owner);
    engine.Step();
    EXPECT_EQ(*live, 0);
    EXPECT_EQ(engine.routines().running(), 0);
}

TEST_F(RoutineTest, HidingAnAncestorDisablingOrDestroyingStopsRoutines) {
    GameObject* grand = Make("grand");
    GameObject* mid = Make("mid", grand);
    Host* deep = Make("deep", mid)->AddComponent<Host>();
    deep->StartRoutine(Forever(j, live, "deep"));
    Host* disabled = Make("d")->AddComponent<Host>();
    disabled->StartRoutine(Forever(j, live, "disabled"));
    Host* destroyed = Make("x")->AddComponent<Host>();
    Ref<Host> destroyedRef(destroyed);
    destroyed->StartRoutine(Forever(j, live, "destroyed"));
    EXPECT_EQ(*live, 3);

    // deep is two levels below the object being hidden. This and the disabling free their routines
    // at once, which takes the count from 3 to 1.
    grand->SetActive(false);
    disabled->SetEnabled(false);
    scene().Destroy(destroyed->gameObject());
    EXPECT_EQ(*live, 1);  // the destroyed one runs until the end of its frame
    j->clear();
    engine.Step();
    EXPECT_THAT(*j, ElementsAre("destroyed"));
    EXPECT_EQ(*live, 0);
    EXPECT_FALSE(destroyedRef);

    // Shown again, nothing comes back by itself; a hidden component cannot start one.
    grand->SetActive(true);
    engine.Step();
    EXPECT_EQ(j->size(), 1u);
    mid->SetActive(false);
    // Created only now, so the count below covers just the refused start.
    LogCapture logs;
    // The handle is not running and no live frame remains, with one line logged at level 1.
    EXPECT_FALSE(deep->StartRoutine(Forever(j, live, "never")).running());
    EXPECT_EQ(*live, 0);
    EXPECT_EQ(logs.Count(1), 1);
}

Routine StopsItself(Host* host, Journal j, std::shared_ptr<int> live) {
    Alive alive(live);
    j->push_back("before");
    co_await NextFrame();
    // The body is executing here, so its frame cannot be freed yet; that happens at the next
    // co_await.
    host->StopRoutine("self");
    j->push_back("after stop");  // runs on to its next wait, then is freed
    co_await NextFrame();
    j->push_back("never");
}

Routine DestroysOwner(Host* host, Journal j, std::shared_ptr<int> live) {
    Alive alive(live);
    co_await NextFrame();
    // The owner lives until the frame ends, so host may still be used here, but the following wait
    // is never resumed.
    host->scene().Destroy(host->gameObject());
    j->push_back("destroyed owner");
    co_await NextFrame();
    j->push_back("never");
}

Routine HidesOwner(Host* host, Journal j, std::shared_ptr<int> live) {
    Alive alive(live);
    // Runs inside StartRoutine, before the caller has its handle back.
    host->gameObject()->SetActive(false);
    j->push_back("hid owner");
    co_await NextFrame();
    j->push_back("never");
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDestroyOrHideItsOwner) {
    host->StartRoutine(StopsItself(host, j, live), "self");
    Host* victim = Make("victim")->AddComponent<Host>();
    Ref<Host> victimRef(victim);
    victim->StartRoutine(DestroysOwner(victim, j, live));
    Host* hidden = Make("hidden")->AddComponent<Host>();
    hidden->StartRoutine(HidesOwner(hidden, j, live));
    EXPECT_EQ(*live, 2);  // the hiding one was freed as soon as it suspended
    Steps(3);
    // The first two entries come from the starts, the last two from the first step, in the order
    // the routines were started.
    EXPECT_THAT(*j, ElementsAre("before", "hid owner", "after stop", "destroyed owner"));
    EXPECT_EQ(*live, 0);
    EXPECT_FALSE(victimRef);
}

Routine Throws(Journal j) {
    j->push_back("throws");
    co_await NextFrame();
    throw std::runtime_error("broken step");
}

// Has no handler, so the exception from the inner routine passes through here and ends this one as
// well.
Routine AwaitsThrower(Journal j) {
    co_await Throws(j);
    j->push_back("never");
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndStopsOnlyThatRoutine) {
    LogCapture logs;
    RoutineHandle bad = host->StartRoutine(AwaitsThrower(j), "bad");
    // Started after the failing routine, so it shows that the scheduler goes on with the rest of
    // its list.
    RoutineHandle good = host->StartRoutine(Forever(j, live, "good"));
    engine.Step();
    EXPECT_FALSE(bad.running());
    EXPECT_TRUE(good.running());
    EXPECT_TRUE(logs.Contains("broken step"));
    // The log names the routine that was started, although the throw happened in the one it
    // awaited.
    EXPECT_TRUE(logs.Contains("'bad'"));
    // "good" appears once from its start and once from the step in which the other failed.
    EXPECT_THAT(*j, ElementsAre("throws", "good", "good"));
}

Routine Waits(Journal j) {
    // A condition that already holds does not suspend, so the next entry is written during the
    // start.
    co_await Until([] { return true; });
    j->push_back("no wait");
    // Even a wait of zero seconds gives up the rest of the current frame.
    co_await Seconds(0);
    j->push_back("next frame");
    co_await Seconds(1);
    j->push_back("one second");
}

TEST_F(RoutineTest, UntilIsTestedAtOnceAndSecondsCountGameTime) {
    host->StartRoutine(Waits(j));
    EXPECT_THAT(*j, ElementsAre("no wait"));
    engine.Step();
    EXPECT_EQ(j->size(), 2u);
    // The one-second wait began in the previous step. At 60 steps a second, 59 more reach 0.983 s,
    // and the next one completes it.
    Steps(59);
    EXPECT_EQ(j->size(), 2u);
    engine.Step();
    EXPECT_EQ(j->size(), 3u);
}

}  // namespace
}  // namespace lumera::testing
