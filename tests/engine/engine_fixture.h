/*
 * Gives engine tests a ready world to drive by hand. EngineTest builds an engine, registers two
 * empty scenes and loads the first, so a test body can make objects and advance frames at once.
 * Recorder components and routines append to one shared Journal, which lets a test compare the
 * order of events across several objects in a single list. LogCapture does the same for log lines
 * while it is in scope.
 */
#pragma once
// A headless engine with one empty scene, and a component that writes its hooks to a journal.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/routine_scheduler.h"

namespace lumera::testing {

using Journal = std::shared_ptr<std::vector<std::string>>;

inline Journal MakeJournal() {
    return std::make_shared<std::vector<std::string>>();
}

// Records every hook as "<label>.<hook>".
class Recorder : public Component {
  public:
    Recorder(Journal j, std::string label) : journal(std::move(j)), label(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // The argument picks the label, so one hook leaves two different entries.
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnTriggerEnter(Collider& other) override { Note("Enter:" + other.gameObject()->name); }
    void OnTriggerExit(Collider& other) override { Note("Exit:" + other.gameObject()->name); }
    void OnAnimationEvent(const std::string& name) override { Note("Event:" + name); }

    void Note(const std::string& what) { journal->push_back(label + "." + what); }
    Journal journal;
    std::string label;
};

// Collects log lines for the length of a test.
class LogCapture {
  public:
    LogCapture() {
        // The sink holds a raw this, so the capture must not move while it is installed.
        log::SetSink([this](int level, const std::string& line) {
            lines.push_back({level, line});
        });
    }
    // Clears the sink rather than restoring an earlier one, so captures should not overlap.
    ~LogCapture() { log::SetSink(nullptr); }
    int Count(int level) const {
        int n = 0;
        for (const auto& l : lines) {
            n += l.first == level ? 1 : 0;
        }
        return n;
    }
    bool Contains(const std::string& text) const {
        for (const auto& l : lines) {
            if (l.second.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::pair<int, std::string>> lines;
};

class EngineTest : public ::testing::Test {
  protected:
    // Scene 0 is loaded outside a frame and is current straight away; scene() dereferences it
    // without a check.
    explicit EngineTest(EngineServices services = {}) : engine(std::move(services)) {
        engine.RegisterScene(0, [](Scene&) {});
        engine.RegisterScene(1, [](Scene&) {});
        engine.LoadScene(0);
    }
    Scene& scene() { return *engine.scene(); }
    // A null parent makes a root object.
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return scene().CreateObject(name, parent != nullptr ? &parent->transform() : nullptr);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step();
        }
    }
    Engine engine;
};

}  // namespace lumera::testing
