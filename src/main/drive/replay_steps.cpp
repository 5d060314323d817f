#include "engine/components/tavrin_component_controller.h"
#include "engine/recording/recording_controller.h"
#include "main/drive/steps.h"
#include "platform/core/files.h"
#include "platform/scene/scene.h"

namespace orvessa::main {
namespace {

constexpr double kEngineWaitSeconds = 30;

void Replay(Driver& driver, const std::filesystem::path& file) {
  auto text = ReadFile(file);
  if (!text) throw std::runtime_error("No such recording");
  Ref<engine::TavrinComponentController> controller;
  const auto engineRuns = [&] {
    controller = Scene::Find<engine::TavrinComponentController>();
    return controller && controller->IsInitialized();
  };
  if (!driver.RunUntil(engineRuns, kEngineWaitSeconds)) throw std::runtime_error("No engine runs in this scene");
  driver.StepFrame();   // Consumers subscribe.
  controller->Pause();  // Live events would mix with the recorded ones.

  const Ref replay = controller->Object().Add<engine::RecordingController>();
  replay->recording = std::make_shared<const std::string>(std::move(*text));
  replay->playOnStart = replay->loop = false;
  replay->playOnDevice = true;
  replay->StartReplay();
  // A recording runs on game time, so a paused game ends the step rather than holding it for ever.
  while (replay && replay->IsActiveAndEnabled() && replay->IsPlaying() && Time::Scale() > 0) driver.StepFrame();
  driver.StepFrame();  // The last event is delivered.
  if (replay) replay->DestroyNow();
  if (controller && controller->IsActiveAndEnabled()) controller->StartOrResume();
}

}  // namespace

void AddReplaySteps(Driver& driver) {
  driver.AddStep("replay", [&](const ScriptStep& step) { Replay(driver, driver.Resolve(step.Text(0))); });
}

}  // namespace orvessa::main
