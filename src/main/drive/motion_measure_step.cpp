#include <fmt/format.h>

#include <cmath>
#include <map>
#include <set>

#include "content/input/motion_inputs.h"
#include "engine/components/tavrin_component_controller.h"
#include "engine/messages/motion_metric_result.h"
#include "input/motion/motion_input.h"
#include "level/status/level_status_controller.h"
#include "main/drive/steps.h"
#include "platform/scene/scene.h"
#include "player/core/player_character_controller.h"
#include "player/ground/ground_executors.h"
#include "simulator/analysis/measures.h"
#include "simulator/simulator.h"

namespace orvessa::main {
namespace {

using input::MotionInput;
namespace Keys = input::MotionInputDeclaration;
using simulator::Joint;
using simulator::Side;

constexpr double kEngineWaitSeconds = 30;
/// The recorded person takes the simulated patient's place at once, which the engine sees as a leap of every joint.
/// Each recording holds its first pose for a second, so nothing that the person does is missed in this time.
constexpr double kSwapSeconds = 0.5;

/// Whether a game that reads the key would act on it in this frame: at its start or pulse, or, for the keys that the
/// walking game reads as values, past the threshold at which it walks or turns.
bool Fires(const std::string& key, const player::PlayerGroundBehaviour* walker) {
  if (MotionInput::GetStart(key) || MotionInput::GetPulse(key)) return true;
  if (!walker) return false;
  if (key == Keys::Turn) {
    return std::abs(player::ConvertTurnToAngle(MotionInput::GetValue(key))) > walker->movementController.minTurn;
  }
  if (key == Keys::MoveForward) return std::abs(MotionInput::GetValue(key)) > walker->movementController.minMovement;
  return false;
}

/// The largest absolute value of each named motion metric that the level's engine sends: degrees for angles.
class MetricExtremes {
 public:
  /// From this time on, unscaled.
  double from = 0;

  void Take(const engine::PublicEvent& event) {
    const auto* result = dynamic_cast<const engine::MotionMetricResult*>(&event);
    if (!result || Time::Unscaled() < from) return;
    for (const engine::MotionMetricScore& score : result->MotionMetricScores()) {
      const float value = std::abs(score.AggregatedFeatures()) * (score.Unit() == "rad" ? kRadToDeg : 1);
      float& extreme = extremes_[score.MetricType()];
      extreme = std::max(extreme, value);
    }
  }
  const std::map<std::string, float>& Extremes() const { return extremes_; }

 private:
  std::map<std::string, float> extremes_;
};

std::string Number(float value) { return std::isfinite(value) ? fmt::format("{:.2f}", value) : "null"; }

/// The engine's own angle functions at each row of the recording, in degrees; null where the joints are missing.
std::string AnglesOfRows(const simulator::RecordedMotion& motion) {
  const std::vector<double> times = motion.RowTimes();
  std::map<std::string, std::vector<float>> angles;
  for (double time : times) {
    const std::optional<simulator::Skeleton> person = motion.At(time - times.front());
    const auto add = [&](const std::string& name, bool isMeasurable, auto measure) {
      angles[name].push_back(person && isMeasurable ? measure(*person) * kRadToDeg : NAN);
    };
    const bool hasTrunk = person && person->HasAll(std::array{Joint::LeftShoulder, Joint::RightShoulder, Joint::LeftHip,
                                                              Joint::RightHip});
    add("TorsoBending", hasTrunk, simulator::TorsoBending);
    for (Side side : simulator::kSides) {
      const std::string name = side == Side::Left ? "Left" : "Right";
      const bool hasArm = hasTrunk && person->HasAll(std::array{simulator::OnSide(Joint::LeftElbow, side),
                                                                simulator::OnSide(Joint::LeftWrist, side)});
      add(name + "ShoulderAbduction", hasArm, [&](const auto& p) { return simulator::ShoulderAbduction(p, side); });
      add(name + "ElbowFlexion", hasArm, [&](const auto& p) { return simulator::ElbowFlexion(p, side); });
    }
  }
  std::string json = fmt::format("\"t\":[{:.4f}]", fmt::join(times, ","));
  for (const auto& [name, values] : angles) {
    std::vector<std::string> texts;
    for (float value : values) texts.push_back(Number(value));
    json += fmt::format(",\"{}\":[{}]", name, fmt::join(texts, ","));
  }
  return json;
}

/// Plays a recording as `motion` does, and prints one line of JSON: the keys that fired, each metric's extreme, and the
/// engine's angles at each row of the recording. The first half second, in which the recording takes the patient's
/// place, counts for neither.
void MeasureMotion(Driver& driver, const ScriptStep& step) {
  auto motion = simulator::RecordedMotion::Load(driver.Resolve(step.Text(0)));
  const std::string angles = AnglesOfRows(motion);

  Ref<engine::TavrinComponentController> controller;
  const auto engineRuns = [&] {
    controller = Scene::Find<engine::TavrinComponentController>();
    return controller && controller->IsInitialized();
  };
  if (!driver.RunUntil(engineRuns, kEngineWaitSeconds)) throw std::runtime_error("No engine runs in this scene");
  auto extremes = std::make_shared<MetricExtremes>();
  Task<std::int64_t> subscribing =
      controller->Subscribe(engine::TypesOf<engine::MotionMetricResult>().front(),
                            [extremes](const engine::PublicEvent& event) { extremes->Take(event); });
  if (!driver.RunUntil([&] { return subscribing.IsDone(); }, kEngineWaitSeconds)) {
    throw std::runtime_error("The engine sends no motion metrics");
  }
  const std::int64_t subscription = subscribing.Result();

  std::set<std::string> fired;
  const double seconds = motion.Duration();
  simulator::Simulator::Installed().Play(std::move(motion));
  extremes->from = Time::Unscaled() + kSwapSeconds;
  const auto watch = [&] {
    if (Time::Unscaled() < extremes->from) return false;
    const Ref status = level::LevelStatusController::Instance();
    const Ref hero = status ? status->PlayerCharacterController() : nullptr;
    for (const auto& entry : content::MotionInputEntries()) {
      if (Fires(entry.key, hero ? &hero->playerGroundBehaviour : nullptr)) fired.insert(entry.key);
    }
    return !simulator::Simulator::Installed().IsPlaying();
  };
  driver.RunUntil(watch, seconds + 1);
  if (controller) controller->Unsubscribe(subscription);

  std::vector<std::string> metrics;
  for (const auto& [name, extreme] : extremes->Extremes())
    metrics.push_back(fmt::format("\"{}\":{}", name, Number(extreme)));
  std::vector<std::string> keys;
  for (const std::string& key : fired) keys.push_back(fmt::format("\"{}\"", key));
  fmt::print("measure-motion {{\"fired\":[{}],\"metrics\":{{{}}},\"angles\":{{{}}}}}\n", fmt::join(keys, ","),
             fmt::join(metrics, ","), angles);
  std::fflush(stdout);
}

}  // namespace

void AddMotionMeasureSteps(Driver& driver) {
  driver.AddStep("measure-motion", [&](const ScriptStep& step) { MeasureMotion(driver, step); });
}

}  // namespace orvessa::main
