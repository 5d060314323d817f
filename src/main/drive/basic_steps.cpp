/*
 * Adds the general script steps: including files, passing time, pressing keys, loading scenes and
 * restarting the app. Each step is a small callback that checks its arguments and leaves the work
 * to the driver, whose frame stepping moves the app on. A bad argument throws, and the driver adds
 * the file and the line to the message.
 */
#include "catalog/localization/localization_manager.h"
#include "main/drive/steps.h"
#include "platform/core/enum_names.h"
#include "platform/core/strings.h"
#include "platform/core/time.h"
#include "platform/device/input.h"
#include "platform/scene/application.h"
#include "platform/scene/scene_loader.h"

namespace orvessa::main {

namespace {

/// The hand that the driver's own parameters give every level: the last word on it wins.
std::string_view PlayedHand(const Driver& driver) {
  // Only the values "1" and "true" mean left. With "...hand=1" followed by "...hand=0" the result
  // is right, as a later parameter replaces an earlier one, and right is also the answer when none
  // is given.
  constexpr std::string_view kLeftHand = "key-mgsetting-use-left-hand=";
  std::string_view hand = "right";
  for (const std::string& parameter : driver.levelParameters) {
    if (parameter.starts_with(kLeftHand)) {
      const std::string_view value = std::string_view(parameter).substr(kLeftHand.size());
      hand = value == "1" || value == "true" ? "left" : "right";
    }
  }
  return hand;
}

// Replaces the first occurrence only; a text without the name stays as it is.
void Substitute(std::string& text, std::string_view name, std::string_view value) {
  if (const auto at = text.find(name); at != std::string::npos) text.replace(at, name.size(), value);
}

}  // namespace

void AddBasicSteps(Driver& driver) {
  driver.AddStep("include", [&](const ScriptStep& step) {
    // Moves that follow a mirrored layout differ by the direction of writing: "{writing}" names it. Those of a hand
    // differ by the hand that plays: "{hand}".
    std::string file = step.Text(0);
    // For a right-to-left language, "moves-{writing}.txt" becomes "moves-rtl.txt". The language is
    // read when the step runs, so an earlier step may have changed it.
    Substitute(file, "{writing}", catalog::LocalizationManager::IsRtlLanguage() ? "rtl" : "ltr");
    Substitute(file, "{hand}", PlayedHand(driver));
    driver.RunFile(driver.Resolve(file));
  });
  driver.AddStep("wait", [&](const ScriptStep& step) { driver.RunFor(step.Number(0)); });
  driver.AddStep("days", [&](const ScriptStep& step) {
    // The machine's clock cannot be moved, so a script played in a window fails here.
    if (!Time::IsStepped()) throw FormatError("Days can be skipped only on the stepped clock");
    // The step counts in days and the clock in seconds: "days 2" skips 172800.
    Time::SkipCalendar(step.Number(0) * 86400);
    driver.StepFrame();
  });
  driver.AddStep("expect-error", [&](const ScriptStep& step) { driver.ExpectError(step.Text(0)); });
  driver.AddStep("reset-stats", [&](const ScriptStep&) { driver.stats.Clear(); });

  driver.AddStep("key", [&](const ScriptStep& step) {
    // All names are parsed before any key goes down, so an unknown one fails the step without
    // pressing half of a chord.
    std::vector<Key> keys;
    for (const std::string& name : Split(step.Text(0), '+')) {
      const auto key = ParseEnum<Key>(name, true);
      if (!key) throw FormatError("Unknown key");
      keys.push_back(*key);
    }
    // Without a duration the keys are still held for one frame, as a shorter hold could round to
    // no frame at all.
    driver.HoldKeys(std::move(keys), std::max(step.NumberOr(1, 0), Driver::kFrameSeconds));
  });

  driver.AddStep("scene", [&](const ScriptStep& step) {
    SceneLoader::Load(step.Text(0));
    driver.StepFrame();
  });

  driver.AddStep("restart", [&](const ScriptStep&) {
    // Runs the boot again with the same options. The driver, its steps and its statistics live
    // outside the app and carry on.
    Application::Restart();
    driver.StepFrame();
  });
}

}  // namespace orvessa::main
