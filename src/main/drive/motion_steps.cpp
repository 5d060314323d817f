/*
 * Adds the steps that put gestures, an ability or a recorded motion on the simulated patient. They
 * act on the installed simulator, and where a step takes time, it lets the driver run frames until
 * that time has passed or a condition holds.
 */
#include <fmt/format.h>

#include "level/status/level_status_controller.h"
#include "main/drive/steps.h"
#include "platform/core/time.h"
#include "simulator/simulator.h"

namespace orvessa::main {
namespace {

using simulator::Simulator;

void Move(Driver& driver, const ScriptStep& step) {
  simulator::Body& patient = Simulator::Installed().Patient();
  const auto gestures = simulator::ParseGestures(step.Text(0));
  if (gestures.empty()) patient.Rest();
  patient.Set(gestures);
  // Without a time, the gestures stay asked for after the step, and no frame runs here.
  if (step.ArgumentCount() < 2) return;

  driver.RunFor(step.Number(1));
  // Asked for again, because the app may have restarted meanwhile.
  for (const auto& gesture : gestures) Simulator::Installed().Patient().Set(gesture.movement, 0, gesture.side);
}

void ChoosePatient(const ScriptStep& step) {
  const std::string& kind = step.Text(0);
  if (kind != "good" && kind != "weak") throw FormatError("A patient is good or weak");
  // Stays until it is set again, which a later `play` step does by its own kind.
  Simulator::Installed().Patient().ability = kind == "good" ? simulator::Ability::Good() : simulator::Ability::Weak();
}

/// Once, or with a time, over and over until that time has passed or the running level has ended.
void PlayMotion(Driver& driver, const ScriptStep& step) {
  const auto motion = simulator::RecordedMotion::Load(driver.Resolve(step.Text(0)));
  if (step.ArgumentCount() < 2) {
    Simulator::Installed().Play(motion);
    // The wait may last a second longer than the recording; running out of it does not fail the
    // step.
    driver.RunUntil([] { return !Simulator::Installed().IsPlaying(); }, motion.Duration() + 1);
    return;
  }
  const Ref status = level::LevelStatusController::Instance();
  // Remembered because `status` can turn null once its level is gone, which ends the step, while a
  // null from the start means that there is no level to watch.
  const bool inLevel = static_cast<bool>(status);
  const double start = Time::Unscaled();
  int plays = 0;
  const auto playOrEnd = [&] {
    if (inLevel && (!status || !status->IsActiveAndEnabled() || status->LevelHasFinished())) return true;
    if (!Simulator::Installed().IsPlaying()) {
      Simulator::Installed().Play(motion);
      // Counts starts, so a last play that the time limit cuts short counts too.
      ++plays;
    }
    return false;
  };
  const bool hasEnded = driver.RunUntil(playOrEnd, step.Number(1));
  fmt::print("motion: played {} times; {} after {:.0f} s\n", plays, hasEnded ? "the level ended" : "stopped",
             Time::Unscaled() - start);
  std::fflush(stdout);
}

}  // namespace

void AddMotionSteps(Driver& driver) {
  driver.AddStep("move", [&](const ScriptStep& step) { Move(driver, step); });
  driver.AddStep("patient", ChoosePatient);
  driver.AddStep("motion", [&](const ScriptStep& step) { PlayMotion(driver, step); });
}

}  // namespace orvessa::main
