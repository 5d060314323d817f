#include "main/drive/patients/race_patient.h"

#include <cmath>

#include "content/props/hover_course_kit.h"
#include "level/status/level_status_controller.h"
#include "missions/feedback/cards/feedback_motion_instruction.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"
#include "player/core/player_character_controller.h"
#include "player/vehicles/hoverbike_controller.h"
#include "world/builders/hover_course/hovering_course_creator.h"

namespace orvessa::main {
namespace {

using simulator::Body;
using simulator::Movement;

/// How far ahead, in pieces of the course, the patient looks; and the bearing, in degrees, of a full turn.
constexpr float kLookAhead = 0.75f, kFullTurn = 35;
/// A weak patient's arms drop for the last seconds of each such period.
constexpr float kTiringPeriod = 12, kRestTime = 1.5f;

class RacePatient : public VirtualPatient {
 public:
  void Act(Body& body) override {
    body.Rest();
    const auto status = level::LevelStatusController::Instance();
    if (!status) return;
    const bool isWeak = body.ability.range < 1;
    if (FollowCard(body) || !status->IsInGameplay()) return;
    const auto hero = status->playerCharacterController;
    const auto bike = hero ? hero->Object().FindInParents<player::HoverbikeController>() : nullptr;
    const auto course = Scene::Find<world::HoveringCourseCreator>();
    if (!bike || !course || course->course.empty()) return;

    driving_ += Time::Delta();
    if (isWeak && std::fmod(driving_, kTiringPeriod) > kTiringPeriod - kRestTime) return;
    body.Set(Movement::Drive);
    const SceneObject& ride = bike->Object();
    const Vector3 ahead = content::PointOnCourse(*course, Along(*course, ride.Position()) + kLookAhead);
    const float bearing = SignedAngle(ride.Forward().WithY(0), (ahead - ride.Position()).WithY(0), Vector3::Up());
    const float turn = Clamp(bearing / kFullTurn, -1, 1);
    body.Set(Movement::Handlebar, turn);
    if (isWeak && std::abs(turn) > 0.3f) body.Set(Movement::Lean, std::copysign(0.8f, turn));
  }

 private:
  /// Does what the card on screen asks for, if one does.
  static bool FollowCard(Body& body) {
    for (const auto& card : Scene::FindAll<missions::FeedbackMotionInstruction>()) {
      if (!card->IsShown()) continue;
      body.Set(Movement::Drive);
      if (card->guideline == input::GuidelineType::HoverbikeTurn) body.Set(Movement::Handlebar, 0.8f);
      return true;
    }
    return false;
  }

  /// Where along the course, in pieces, the place is nearest; a piece's start or middle, refined to a tenth.
  static float Along(const world::HoveringCourseCreator& course, Vector3 place) {
    float best = 0, bestDistance = kInfinity;
    const float pieces = static_cast<float>(course.course.size());
    for (float along = 0; along < pieces; along += 0.1f) {
      const float distance = (content::PointOnCourse(course, along) - place).WithY(0).Length();
      if (distance < bestDistance) {
        bestDistance = distance;
        best = along;
      }
    }
    return best;
  }

  float driving_ = 0;
};

}  // namespace

std::unique_ptr<VirtualPatient> MakeRacePatient() { return std::make_unique<RacePatient>(); }

}  // namespace orvessa::main
