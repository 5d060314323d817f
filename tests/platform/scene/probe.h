/*
 * Provides a component that records its hooks in a trace, and the fixture that owns this trace and
 * reads it.
 */
#pragma once

#include <map>

#include "support/scene_test.h"

namespace orvessa::test {

using Trace = std::vector<std::string>;

/// Writes "<label>.<hook>" into a trace, and then does what the test planted for that hook.
class Probe : public Component {
 public:
  Probe(Trace& trace, std::string label) : trace_(&trace), label_(std::move(label)) {}

  // Keyed by the hook names passed to Note, or by a message's own name.
  std::map<std::string, std::function<void()>> on;

 private:
  void Note(const std::string& hook) {
    // Written before the action, which may throw or destroy this probe.
    trace_->push_back(label_ + "." + hook);
    // Asking first matters: indexing a missing key would insert an empty function, and calling
    // that throws.
    if (on.contains(hook)) on[hook]();
  }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnPhysicsStep() override { Note("physics"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnMessage(std::string_view name) override { Note(std::string(name)); }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { Note("quit"); }

  Trace* trace_;
  std::string label_;
};

// A base listed before SceneTest, so it is destroyed after it and probes can still write during
// the teardown.
struct TraceHolder {
  Trace trace;
};

class ProbeTest : protected TraceHolder, public SceneTest {
 protected:
  Probe& AddProbe(SceneObject& object, std::string label) { return object.Add<Probe>(trace, std::move(label)); }
  /// The entries since the last call, with blanks between.
  std::string Taken() { return Join(std::exchange(trace, {}), " "); }
};

}  // namespace orvessa::test
