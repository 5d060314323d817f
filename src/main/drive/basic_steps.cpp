#include "catalog/localization/localization_manager.h"
#include "main/drive/steps.h"
#include "platform/core/enum_names.h"
#include "platform/core/strings.h"
#include "platform/core/time.h"
#include "platform/device/input.h"
#include "platform/scene/application.h"
#include "platform/scene/scene_loader.h"

namespace orvessa::main {

void AddBasicSteps(Driver& driver) {
  driver.AddStep("include", [&](const ScriptStep& step) {
    // Moves that follow a mirrored layout differ by the direction of writing: "{writing}" names it.
    std::string file = step.Text(0);
    if (const auto at = file.find("{writing}"); at != std::string::npos)
      file.replace(at, 9, catalog::LocalizationManager::IsRtlLanguage() ? "rtl" : "ltr");
    driver.RunFile(driver.Resolve(file));
  });
  driver.AddStep("wait", [&](const ScriptStep& step) { driver.RunFor(step.Number(0)); });
  driver.AddStep("days", [&](const ScriptStep& step) {
    if (!Time::IsStepped()) throw FormatError("Days can be skipped only on the stepped clock");
    Time::SkipCalendar(step.Number(0) * 86400);
    driver.StepFrame();
  });
  driver.AddStep("expect-error", [&](const ScriptStep& step) { driver.ExpectError(step.Text(0)); });
  driver.AddStep("reset-stats", [&](const ScriptStep&) { driver.stats.Clear(); });

  driver.AddStep("key", [&](const ScriptStep& step) {
    std::vector<Key> keys;
    for (const std::string& name : Split(step.Text(0), '+')) {
      const auto key = ParseEnum<Key>(name, true);
      if (!key) throw FormatError("Unknown key");
      keys.push_back(*key);
    }
    driver.HoldKeys(std::move(keys), std::max(step.NumberOr(1, 0), Driver::kFrameSeconds));
  });

  driver.AddStep("scene", [&](const ScriptStep& step) {
    SceneLoader::Load(step.Text(0));
    driver.StepFrame();
  });

  driver.AddStep("restart", [&](const ScriptStep&) {
    Application::Restart();
    driver.StepFrame();
  });
}

}  // namespace orvessa::main
