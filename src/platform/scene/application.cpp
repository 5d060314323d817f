#include "platform/scene/application.h"

#include "platform/core/main_thread.h"
#include "platform/scene/scene_runtime.h"

namespace orvessa {
namespace {

struct ApplicationState {
  std::function<void()> boot;
  bool paused = false, quitting = false, restarting = false;
};

ApplicationState& State() { return ProcessState<ApplicationState>(); }

void DestroyScene() {
  SceneRuntime& scene = SceneRuntime::Get();
  // Newest first, so that long-lived services outlast their users.
  while (!scene.roots.empty()) scene.DestroyNow(*scene.roots.back());
  scene.FreeDestroyed();
}

}  // namespace

void Application::Start(std::function<void()> boot) {
  State().boot = boot;
  boot();
}

void Application::Restart() { State().restarting = true; }

void Application::RestartIfAsked() {
  if (!State().restarting) return;
  std::function<void()> boot = std::move(State().boot);
  Shutdown();
  if (boot) Start(std::move(boot));
}

void Application::SetPaused(bool paused) {
  if (std::exchange(State().paused, paused) != paused) SceneRuntime::Get().NotifyPause(paused);
}

bool Application::IsPaused() { return State().paused; }

void Application::Quit() { State().quitting = true; }

bool Application::IsQuitting() { return State().quitting; }

void Application::Shutdown() {
  Quit();
  SceneRuntime::Get().NotifyQuit();
  DestroyScene();
  // Unfinished tasks go while the services they hold still exist, and what those post as they close goes after them.
  MainThread::Shutdown();
  ResetProcessState();
  MainThread::Shutdown();
  ResetProcessState();
  Time::Reset();
}

}  // namespace orvessa
