#include "platform/scene/frame_loop.h"

#include "platform/core/main_thread.h"
#include "platform/device/input.h"
#include "platform/scene/application.h"
#include "platform/scene/scene_runtime.h"

namespace orvessa {
namespace {

struct LoopState {
  Notification<> systems[static_cast<int>(FramePhase::Draw) + 1];
  double unsteppedSeconds = 0;  ///< Game time that no physics step has covered yet.
};

Notification<>& Systems(FramePhase phase) { return ProcessState<LoopState>().systems[static_cast<int>(phase)]; }

void RunPhysicsSteps(SceneRuntime& scene) {
  double& unstepped = ProcessState<LoopState>().unsteppedSeconds;
  unstepped += Time::Delta();
  Time::SetInPhysicsStep(true);
  for (; unstepped >= Time::FixedStep() - 1e-6; unstepped -= Time::FixedStep()) {
    scene.RunHook(OptionalHook::PhysicsStep);
    Systems(FramePhase::PhysicsStep).Notify();
    scene.RunRoutines(RoutinePhase::PhysicsStep);
    scene.RunFirstFrameHooks();
  }
  Time::SetInPhysicsStep(false);
}

}  // namespace

void FrameLoop::Step(double realSeconds) {
  SceneRuntime& scene = SceneRuntime::Get();
  // The engine takes its pictures during input, and must find the loads that the last frame asked for done.
  MainThread::SettlePendingWork();
  Time::BeginFrame(realSeconds);
  Input::BeginFrame();
  Systems(FramePhase::Input).Notify();
  Systems(FramePhase::UiEvents).Notify();
  MainThread::RunContinuations();
  scene.RunFirstFrameHooks();

  RunPhysicsSteps(scene);
  scene.RunHook(OptionalHook::Frame);
  Systems(FramePhase::AfterFrameHooks).Notify();
  scene.RunRoutines(RoutinePhase::Frame);
  Systems(FramePhase::Animation).Notify();
  scene.RunFirstFrameHooks();
  scene.RunHook(OptionalHook::LateFrame);

  Systems(FramePhase::Layout).Notify();
  Systems(FramePhase::Draw).Notify();
  scene.RunRoutines(RoutinePhase::EndOfFrame);
  scene.DestroyDue();
  scene.FreeDestroyed();
  Application::RestartIfAsked();
}

Subscription FrameLoop::AddSystem(FramePhase phase, std::function<void()> system) {
  return Systems(phase).Add(std::move(system));
}

}  // namespace orvessa
