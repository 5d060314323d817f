#include <fstream>
#include <iostream>

#include "app/navigation/navigation_manager.h"
#include "catalog/catalog_manager.h"
#include "catalog/localization/localization_manager.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "level/status/level_status_controller.h"
#include "main/drive/key_pace.h"
#include "main/drive/patients/virtual_patient.h"
#include "main/drive/steps.h"
#include "missions/core/mission.h"
#include "platform/core/number_text.h"
#include "platform/device/input.h"
#include "platform/scene/scene.h"
#include "requirements/racing/game_controller.h"
#include "screens/stack/app_screens_manager.h"
#include "simulator/simulator.h"

namespace orvessa::main {
namespace {

using app::NavigationManager;
using catalog::CatalogManager;
using level::LevelStatusController;

constexpr double kLoadLimit = 30;
constexpr double kPlayLimit = 900;

void WaitForCatalog(Driver& driver) {
  if (!driver.RunUntil(CatalogManager::HasInstance, kLoadLimit)) throw std::runtime_error("The app has not started");
}

Ref<LevelStatusController> WaitForLevel(Driver& driver) {
  const auto isPlayable = [] {
    const auto status = LevelStatusController::Instance();
    const bool isStarted = NavigationManager::CurrentLevel() || Scene::Find<requirements::GameController>();
    return isStarted && status && status->IsActiveAndEnabled() && status->HasStarted();
  };
  if (!driver.RunUntil(isPlayable, kLoadLimit)) throw std::runtime_error("No level is running");
  return LevelStatusController::Instance();
}

/// The running level's game: the navigation manager's level's, or in a game frame, that of the catalog's level by
/// the frame's level's name.
std::string RunningGameId() {
  if (const auto* level = NavigationManager::CurrentLevel()) return level->GameId().value_or("");
  const auto frame = Scene::Find<requirements::GameController>();
  if (!frame || !frame->levelDefinition) return "";
  for (const auto* level : CatalogManager::GetGameExperienceLevels()) {
    const std::string name = catalog::LocalizationManager::GetLocalizedStringForKey(level->levelTitle);
    if (name == frame->levelDefinition->LevelName) return level->GameId().value_or("");
  }
  return "";
}

/// A line for each running mission: its objective, and that objective's requirements, each marked met or not.
std::string WhereScriptsWait() {
  std::string text;
  for (const auto& mission : Scene::FindAll<missions::Mission>()) {
    const auto objective = mission->GetCurrentObjective();
    if (mission->CurrentState() != missions::Mission::State::Run || !objective) continue;
    text += fmt::format("\n  {} waits at {}:", mission->Object().name, objective->Object().name);
    for (const auto& requirement : objective->requirements) {
      text += fmt::format(" {}{}", requirement->ClassName(), requirement->IsMet() ? "+" : "-");
    }
  }
  return text;
}

void PrintLevels(Driver& driver) {
  WaitForCatalog(driver);
  for (const auto* level : CatalogManager::GetGameExperienceLevels()) std::cout << level->id << '\n';
}

/// From the driver's own, then the arguments behind the level's id, which win.
std::optional<app::LevelParameters> ParseOverrides(const Driver& driver, const ScriptStep& step) {
  std::vector<std::string> texts = driver.levelParameters;
  for (int i = 1; i < step.ArgumentCount(); ++i) texts.push_back(step.Text(i));
  if (texts.empty()) return std::nullopt;
  app::LevelParameters overrides;
  for (const std::string& text : texts) {
    const size_t equals = text.find('=');
    if (equals == text.npos) throw FormatError("A parameter is written KEY=VALUE");
    overrides[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return overrides;
}

void Start(Driver& driver, const ScriptStep& step) {
  WaitForCatalog(driver);
  catalog::GameExperienceLevel* level = CatalogManager::GetGameExperienceLevelById(step.Text(0));
  if (!level) throw std::runtime_error("The catalog has no level " + step.Text(0));

  // As a level's row starts it: from the 2D screens, once they are back from the last level.
  const auto screens = [] { return Scene::Find<screens::AppScreensManager>(); };
  if (!driver.RunUntil([&] { return !NavigationManager::CurrentLevel() && screens(); }, kLoadLimit)) {
    throw std::runtime_error("The app's screens are not showing");
  }
  NavigationManager::Instance()->StartExperience(*level, {.parameterOverrides = ParseOverrides(driver, step)},
                                                 screens());
  WaitForLevel(driver);
}

void Play(Driver& driver, const ScriptStep& step) {
  const std::string& kind = step.Text(0);
  if (kind != "good" && kind != "weak" && kind != "idle") throw FormatError("A patient plays good, weak or idle");
  const Ref<LevelStatusController> status = WaitForLevel(driver);

  std::unique_ptr<VirtualPatient> patient;
  if (kind != "idle") {
    const std::string gameId = RunningGameId();
    patient = MakeVirtualPatient(gameId);
    if (!patient) throw std::runtime_error("No virtual patient knows the game " + gameId);
  }

  simulator::Body& body = simulator::Simulator::Installed().Patient();
  const bool isLeft = catalog::ExperienceConfigurationController::ShouldUseLeftHand();
  body.dominantSide = isLeft ? simulator::Side::Left : simulator::Side::Right;
  body.ability = kind == "weak" ? simulator::Ability::Weak() : simulator::Ability::Good();
  body.Rest();

  const auto actOrEnd = [&] {
    if (!status || !status->IsActiveAndEnabled() || status->LevelHasFinished()) return true;
    if (patient) patient->Act(body);
    return false;
  };
  const bool isTimed = step.ArgumentCount() > 1;
  const bool hasEnded = driver.RunUntil(actOrEnd, step.NumberOr(1, kPlayLimit));
  if (hasEnded) {
    body.Hold(std::nullopt);
    body.Rest();
  } else if (!isTimed) {
    throw std::runtime_error("The level did not end; its status is " + EnumName(status->Status()) + WhereScriptsWait());
  }
}

/// Whether the patient leads a hand about as a pointer, which the arrows then move, rather than lean the body.
bool PointsAHand(const simulator::Body& body) {
  using enum simulator::Movement;
  return body.Asked(Aim) > 0 || body.Asked(Point) > 0 || body.Asked(Steer) != 0 || body.Asked(Lift) != 0;
}

/// The keys of the README that stand for what the patient was asked to do: a movement that is at least half asked
/// holds its key, and the arrows do what they do with the keys held, as the simulator reads them: they lead a hand
/// that points where the patient wants it, from where the keys have brought it (`current`); otherwise they take the
/// climber sideways or down, turn the handlebar, tilt spread arms, or lean the body, for more than 0.35 asked.
std::vector<Key> KeysFor(const simulator::Body& asked, const simulator::Body& current) {
  using enum simulator::Movement;
  constexpr float kHalf = 0.5f, kArrow = 0.35f, kNear = 0.005f;
  std::vector<Key> keys;
  for (const auto [movement, key] : {std::pair{Climb, Key::Q},
                                     {SpreadArms, Key::E},
                                     {Flap, Key::R},
                                     {HandsUp, Key::T},
                                     {HandsForward, Key::Y},
                                     {OpenArms, Key::U},
                                     {CrossArms, Key::Z},
                                     {Drive, Key::V},
                                     {Wave, Key::G},
                                     {Shake, Key::X},
                                     {PressThumb, Key::H},
                                     {PressIndex, Key::J},
                                     {PressMiddle, Key::K},
                                     {PressRing, Key::L},
                                     {PressLittle, Key::Semicolon},
                                     {PinchIndex, Key::I},
                                     {PinchMiddle, Key::O},
                                     {PinchRing, Key::LeftBracket},
                                     {PinchLittle, Key::RightBracket},
                                     {StepForward, Key::Up},
                                     {Aim, Key::B},
                                     {Point, Key::P},
                                     {Fist, Key::M}}) {
    if (asked.Asked(movement) >= kHalf) keys.push_back(key);
  }
  const auto arrows = [&](float sideways, float upward, float threshold) {
    if (sideways > threshold) keys.push_back(Key::Right);
    if (sideways < -threshold) keys.push_back(Key::Left);
    if (upward > threshold) keys.push_back(Key::Up);
    if (upward < -threshold) keys.push_back(Key::Down);
  };
  if (PointsAHand(asked)) {
    arrows(asked.Asked(Steer) - current.Asked(Steer), asked.Asked(Lift) - current.Asked(Lift), kNear);
  } else if (asked.Asked(Climb) >= kHalf || std::abs(asked.Asked(ClimbSideways)) > kArrow ||
             asked.Asked(ClimbDown) > kArrow) {
    // Sideways or down, the climber's hands still hold on: Q stays down under the arrows.
    keys.push_back(Key::Q);
    arrows(asked.Asked(ClimbSideways), -asked.Asked(ClimbDown), kArrow);
  } else if (asked.Asked(Drive) >= kHalf) {
    arrows(asked.Asked(Handlebar), 0, kArrow);
  } else {
    // With the arms out, the arrows tilt them; otherwise they lean the body.
    const bool armsOut = asked.Asked(SpreadArms) >= kHalf || asked.Asked(Flap) >= kHalf;
    arrows(asked.Asked(armsOut ? Bank : Lean), 0, kArrow);
  }
  std::ranges::sort(keys);
  keys.erase(std::ranges::unique(keys).begin(), keys.end());
  return keys;
}

std::string StepFor(const std::vector<Key>& keys, int frames) {
  const double seconds = frames * Driver::kFrameSeconds;
  if (keys.empty()) return fmt::format("wait {:.2f}\n", seconds);
  std::string names;
  for (const Key key : keys) names += (names.empty() ? "" : "+") + EnumName(key);
  return fmt::format("key {} {:.2f}\n", names, seconds);
}

/// The game's virtual patient plays by the keys, at a person's pace (`KeyPace`). The keys are written as the steps that
/// play the same again.
void PlayByKeys(Driver& driver, const ScriptStep& step) {
  const Ref<LevelStatusController> status = WaitForLevel(driver);
  const std::string gameId = RunningGameId();
  const auto patient = MakeVirtualPatient(gameId);
  if (!patient) throw std::runtime_error("No virtual patient knows the game " + gameId);
  // Seconds first, if given, then the file that the steps go to.
  const bool isTimed = step.ArgumentCount() > 0 && ParseDouble(step.Text(0));
  std::ofstream script;
  if (step.ArgumentCount() > (isTimed ? 1 : 0)) {
    const std::string& file = step.Text(isTimed ? 1 : 0);
    script.open(file);
    if (!script) throw std::runtime_error("Cannot write " + file);
  }

  const simulator::Body& body = simulator::Simulator::Installed().Patient();
  KeyPace pace;
  const int limit = RoundToInt((isTimed ? step.Number(0) : kPlayLimit) / Driver::kFrameSeconds);
  for (int frame = 0; frame < limit; ++frame) {
    if (!status || !status->IsActiveAndEnabled() || status->LevelHasFinished()) break;
    simulator::Body asked = body;
    patient->Act(asked);
    const std::vector<Key> held = pace.Held();
    const int framesHeld = pace.FramesHeld();
    if (pace.Step(KeysFor(asked, body), PointsAHand(asked))) {
      const std::vector<Key>& next = pace.Held();
      if (framesHeld > 0) script << StepFor(held, framesHeld);
      for (const Key key : held) {
        if (!std::ranges::binary_search(next, key)) Input::Push(KeyEvent{key, false});
      }
      for (const Key key : next) {
        if (!std::ranges::binary_search(held, key)) Input::Push(KeyEvent{key, true});
      }
      // A `wait` step lets go of the keys in a frame of its own.
      if (next.empty()) driver.StepFrame();
    }
    driver.StepFrame();
  }
  if (pace.FramesHeld() > 0) script << StepFor(pace.Held(), pace.FramesHeld());
  for (const Key key : pace.Held()) Input::Push(KeyEvent{key, false});
  driver.StepFrame();
  if (!isTimed && status && status->IsActiveAndEnabled() && !status->LevelHasFinished())
    throw std::runtime_error("The level did not end by keys; its status is " + EnumName(status->Status()) +
                             WhereScriptsWait());
}

void ExpectParameter(Driver& driver, const ScriptStep& step) {
  WaitForLevel(driver);
  const std::string value = catalog::ExperienceConfigurationController::GetParamString(step.Text(0));
  if (value != step.Text(1)) throw std::runtime_error("The level reads \"" + value + "\"");
}

}  // namespace

void AddLevelSteps(Driver& driver) {
  driver.AddStep("expect-parameter", [&](const ScriptStep& step) { ExpectParameter(driver, step); });
  driver.AddStep("levels", [&](const ScriptStep&) { PrintLevels(driver); });
  driver.AddStep("start", [&](const ScriptStep& step) { Start(driver, step); });
  driver.AddStep("play", [&](const ScriptStep& step) { Play(driver, step); });
  driver.AddStep("play-by-keys", [&](const ScriptStep& step) { PlayByKeys(driver, step); });
}

}  // namespace orvessa::main
