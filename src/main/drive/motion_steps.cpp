#include "main/drive/steps.h"
#include "simulator/simulator.h"

namespace orvessa::main {
namespace {

using simulator::Simulator;

void Move(Driver& driver, const ScriptStep& step) {
  simulator::Body& patient = Simulator::Installed().Patient();
  const auto gestures = simulator::ParseGestures(step.Text(0));
  if (gestures.empty()) patient.Rest();
  patient.Set(gestures);
  if (step.ArgumentCount() < 2) return;

  driver.RunFor(step.Number(1));
  // Asked for again, because the app may have restarted meanwhile.
  for (const auto& gesture : gestures) Simulator::Installed().Patient().Set(gesture.movement, 0, gesture.side);
}

void ChoosePatient(const ScriptStep& step) {
  const std::string& kind = step.Text(0);
  if (kind != "good" && kind != "weak") throw FormatError("A patient is good or weak");
  Simulator::Installed().Patient().ability = kind == "good" ? simulator::Ability::Good() : simulator::Ability::Weak();
}

void PlayMotion(Driver& driver, const ScriptStep& step) {
  auto motion = simulator::RecordedMotion::Load(driver.Resolve(step.Text(0)));
  const double seconds = motion.Duration();
  Simulator::Installed().Play(std::move(motion));
  driver.RunUntil([] { return !Simulator::Installed().IsPlaying(); }, seconds + 1);
}

}  // namespace

void AddMotionSteps(Driver& driver) {
  driver.AddStep("move", [&](const ScriptStep& step) { Move(driver, step); });
  driver.AddStep("patient", ChoosePatient);
  driver.AddStep("motion", [&](const ScriptStep& step) { PlayMotion(driver, step); });
}

}  // namespace orvessa::main
