#pragma once

#include "engine/components/tavrin_component_controller.h"
#include "engine/tavrin_engine.h"
#include "simulator/simulator.h"
#include "support/scene_test.h"

namespace orvessa::test {

/// The simulated pose engine, installed and started; a member for fixtures that have another base.
class SimulatedEngine {
 public:
  SimulatedEngine() : simulator_(simulator::Simulator::Install()) { engine::TavrinEngine::Initialize(); }

  simulator::Simulator& Simulator() { return simulator_; }
  simulator::Body& Patient() { return simulator_.Patient(); }

  /// Lets go of what the patient was doing and begins movements named as in scripts: "step-forward+lean-left:0.4".
  void Begin(std::string_view gestures) {
    Patient().Rest();
    Patient().Set(simulator::ParseGestures(gestures));
  }

 private:
  simulator::Simulator& simulator_;
};

/// A scene in which events come from the simulator's body, through real bytes and the engine's thread.
class SimulatorTest : public SceneTest, public SimulatedEngine {
 protected:
  /// Instantiates a controller (content/input/engine_controllers.h has the games') and waits until it runs.
  engine::TavrinComponentController& StartEngine(const Template& controller) {
    const auto started = Instantiate(controller).Find<engine::TavrinComponentController>();
    EXPECT_TRUE(RunUntil([&] { return started->IsInitialized(); }));
    Step(2);
    return *started;
  }

  /// Begins the movements and lets that much time pass.
  void Move(std::string_view gestures, double seconds) {
    Begin(gestures);
    RunFor(seconds);
  }
};

}  // namespace orvessa::test
