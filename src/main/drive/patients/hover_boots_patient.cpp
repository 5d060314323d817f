/*
 * Steers a hero on hover boots by leaning the trunk and sliding one foot forward. In each call of
 * Act, a lesson card comes first and a halt in gameplay next; otherwise Goal names a point and
 * SteerFor turns the bearing to it into a lean. Goal works from lists gathered once at
 * construction, and Nearest filters them afresh each time. Every path through Act ends in a single
 * call of Stand, which moves the foot gradually.
 */
#include "main/drive/patients/hover_boots_patient.h"

#include <algorithm>

#include "content/props/hover_course_kit.h"
#include "level/physics/layer_mask_util.h"
#include "level/status/level_status_controller.h"
#include "missions/feedback/objective_feedback.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "player/core/player_character_controller.h"
#include "player/core/player_events.h"
#include "world/objects/collectables/carriables_unpack_pad.h"
#include "world/objects/collectables/collectable_flower.h"
#include "world/objects/collectables/collectable_oxygen_tank.h"

namespace orvessa::main {
namespace {

using input::GuidelineType;
using simulator::Body;
using simulator::Movement;
using simulator::Side;
using Course = world::HoveringCourseCreator;
using Item = world::CollectableItem;
using Pad = world::CarriablesUnpackPad;

float GroundDistance(Vector3 a, Vector3 b) { return (a - b).WithY(0).Length(); }

/// Degrees to the right.
float BearingOf(const SceneObject& hero, Vector3 place) {
  // In the hero's own frame, straight ahead is 0: a place at x 3, z 3 is at 45 degrees, and one at
  // x -2, z 0 at -90.
  const Vector3 local = hero.InverseTransformPoint(place);
  return std::atan2(local.x, local.z) * kRadToDeg;
}

template <class T, class Filter>
Ref<T> Nearest(const SceneObject& hero, const std::vector<Ref<T>>& candidates, Filter accepts) {
  Ref<T> nearest;
  float least = kInfinity;
  for (const Ref<T>& each : candidates) {
    // The lists are kept for the patient's whole life, so an entry may be gone or inactive by now.
    // If nothing passes, the result is null.
    if (!each || !each->Object().IsActive() || !accepts(*each)) continue;
    if (const float distance = GroundDistance(hero.Position(), each->Object().Position()); distance < least) {
      least = distance;
      nearest = each;
    }
  }
  return nearest;
}

Ref<Course> CourseUnder(const SceneObject& hero) {
  // Starts a little above the feet, so that a floor level with them is still hit. Null means no
  // floor within reach, or one that is not part of a course.
  const auto floor = Physics::Raycast(hero.Position() + Vector3::Up() * 0.2f, Vector3::Down(), 2,
                                      {level::LayerMaskUtil::LayerMaskExcludingPlayer(), Triggers::Ignore});
  return floor ? floor->collider->Object().FindInParents<Course>() : nullptr;
}

/// A point of the centre line, a little further on than the hero.
Vector3 AheadOn(const Course& course, const SceneObject& hero) {
  constexpr float kStep = 0.1f, kLookAhead = 4.5f;
  const float end = static_cast<float>(course.course.size()) - 0.01f;
  const auto distanceAt = [&](float along) { return Distance(content::PointOnCourse(course, along), hero.Position()); };
  float nearest = 0, least = kInfinity;
  for (float along = 0; along < end; along += kStep) {
    // Finds the nearest point by sampling the whole line; the loop after it walks on from there
    // until the point is 4.5 away.
    if (const float distance = distanceAt(along); distance < least)
      std::tie(nearest, least) = std::pair(along, distance);
  }
  while (nearest < end && distanceAt(nearest) < kLookAhead) nearest += kStep / 2;
  // Near the end no point is far enough away, so the target is set beyond the last one and the
  // hero does not stop short on the walkway.
  return nearest < end ? content::PointOnCourse(course, nearest)
                       : content::PointOnCourse(course, end, {0, 0, kLookAhead});
}

class HoverBootsPatient : public VirtualPatient {
 public:
  void Act(Body& body) override {
    body.Rest();
    time_ += Time::Delta();
    isWeak_ = body.ability.range < 1;
    if (player::PlayerEventsTrackingSystem::HasEvent<player::PlayerWrongPositionUnpackAttempt>()) hasErred_ = true;

    // Comes before the status check, so that a lesson is imitated whatever the status is.
    if (const auto lesson = Lesson()) return Imitate(body, *lesson);
    if (level::LevelStatusController::Instance()->Status() != level::LevelStatus::Gameplay) return Stand(body, false);
    const auto goal = Goal();
    // Without a goal the foot stays forward, while outside gameplay it is drawn back.
    goal ? SteerFor(body, *goal) : Stand(body, true);
  }

 private:
  const SceneObject& Hero() const { return player_->Object(); }
  Side FrontLeg() const { return player_->playerGroundBehaviour.flipLegs ? Side::Left : Side::Right; }

  /// What the card that has stopped the game shows.
  static std::optional<GuidelineType> Lesson() {
    for (const auto& card : Scene::FindAll<missions::ObjectiveFeedback>()) {
      if (card->IsShown() && card->stopGameplay) return card->guideline;
    }
    return std::nullopt;
  }

  void Imitate(Body& body, GuidelineType lesson) {
    using enum GuidelineType;
    Stand(body, lesson == MoveForward);
    if (lesson != MoveForward && lesson != Guidance && lesson != HoverStopMoving)
      body.Set(Movement::Lean, std::sin(time_ * 1.5f));
  }

  void SteerFor(Body& body, Vector3 goal) {
    constexpr float kFullLeanAt = 32, kAnticipation = 0.3f;
    constexpr float kRestEvery = 17, kRestFor = 3, kStumbleEvery = 19, kTurnRadius = 3.5f;
    const float heading = Hero().EulerAngles().y;
    // The lower bound keeps a frame of no length from dividing by zero.
    const float turnRate = DeltaAngle(std::exchange(lastHeading_, heading), heading) / std::max(Time::Delta(), 0.001f);
    const float bearing = BearingOf(Hero(), goal) + (isWeak_ ? 29 * std::sin(time_ * 0.9f) : 0);
    // Takes off the turn expected in the next 0.3 s. With the goal at 20 degrees and a turn of 30
    // degrees a second, the lean is (20 - 9) / 32 = 0.34; at 80 a second it is -0.125, which
    // already checks the turn.
    const float lean = Clamp((bearing - turnRate * kAnticipation) / kFullLeanAt, -1, 1);
    body.Set(Movement::Lean, lean);

    // A goal inside the turning circle cannot be reached on the move.
    const Vector3 local = Hero().InverseTransformPoint(goal);
    // The circle's centre is 3.5 to the side. A goal at x 3, z 1 is 1.1 from it, under the limit
    // of 2.5, and at 72 degrees: the foot comes back until the hero has turned further.
    const bool isTooTight =
        std::hypot(std::abs(local.x) - kTurnRadius, local.z) < kTurnRadius - 1 && std::abs(bearing) > 30;
    const bool rests = isWeak_ && Repeat(time_, kRestEvery) < kRestFor;
    Stand(body, !isTooTight && !rests);
    if (!isWeak_) return;
    body.Set(Movement::TurnHips, Clamp(3.5f * lean, -1, 1));
    // The offset puts the first stumble at 13 seconds, clear of the rests that begin at 0 and 17.
    if (Repeat(time_ + 6, kStumbleEvery) < 1) body.Set(Movement::Sidestep, 0.85f);
  }

  /// Moves the foot calmly: a hasty step counts as a loss of balance.
  void Stand(Body& body, bool footForward) {
    // A full stride takes about 0.8 s. A second call in the same frame would double the pace.
    stride_ = MoveTowards(stride_, footForward ? 1 : 0, 1.3f * Time::Delta());
    body.Set(Movement::StepForward, stride_, FrontLeg());
  }

  std::optional<Vector3> Goal() const {
    const Ref<Course> walkway = CourseUnder(Hero());
    const bool isCarrying = player_->IsCarryingItem();
    if (const auto item = PickupAhead(walkway ? 9 : 16)) return item->Object().Position();
    // Comes before the bed, so that a hero with a load first follows the walkway to its end.
    if (walkway) return AheadOn(*walkway, Hero());
    if (isCarrying) return WayToBed();

    // Where there are no pads, any course will do; otherwise only one that still has items to
    // carry.
    if (const auto course =
            Nearest(Hero(), courses_, [&](Course& each) { return pads_.empty() || each.HasMoreItemsToCarry(); })) {
      // Lines up with the gate first.
      const Vector3 local = course->Object().InverseTransformPoint(Hero().Position());
      // The lane widens with distance before the gate: 1.5 to either side at z 0, and 4.5 at z -5.
      // Outside it, the hero makes for the point 5 before the gate; inside, for one 2 beyond it.
      const bool isLinedUp = course->course.empty() || (local.z < 0.5f && std::abs(local.x) < 1.5f - local.z * 0.6f);
      return course->Object().TransformPoint({0, 0, isLinedUp ? (course->course.empty() ? 0.0f : 2) : -5});
    }
    const auto next = Nearest(Hero(), items_, [&](Item& item) { return !item.IsCollected() && IsBeforeTank(item); });
    return next ? std::optional(next->Object().Position()) : std::nullopt;
  }

  /// On the open sea: whether the item is the tank that shows, or a star that has not been passed on the way to it.
  bool IsBeforeTank(const Item& item) const {
    const auto tank = Nearest(Hero(), tanks_, [](Item& each) { return !each.IsCollected(); });
    if (!tank || &item == tank.Get()) return true;
    const Vector3 end = tank->Object().Position(), place = item.Object().Position();
    // With the hero 20 from the tank, a star 17 from it still counts, but one at 19 does not, so
    // the hero does not turn back for it.
    return GroundDistance(place, end) < GroundDistance(Hero().Position(), end) - 2;
  }

  /// The nearest that lies in the hero's way.
  Ref<Item> PickupAhead(float range) const {
    return Nearest(Hero(), items_, [&](Item& item) {
      const Vector3 place = item.Object().Position();
      if (item.IsCollected() || dynamic_cast<world::CollectableFlower*>(&item)) return false;
      if (Distance(place, Hero().Position()) > range || std::abs(BearingOf(Hero(), place)) > 40) return false;
      const Ref<Course> owner = item.Object().FindInParents<Course>();
      // Items of another walkway, or of none, must not draw the hero off this one.
      return owner && owner == CourseUnder(Hero());
    });
  }

  std::optional<Vector3> WayToBed() const {
    constexpr float kBerth = 5;
    // Needs a carried item, which Goal checks before it calls this.
    const auto kind = player_->GetCarriedItem().As<input::Collectable>()->GetCollectableType();
    const bool errs =
        isWeak_ && !hasErred_ && std::ranges::any_of(pads_, [](const Ref<Pad>& pad) { return pad->unpackedItems > 0; });
    // When the patient errs, the comparison is turned round and only beds of another kind are
    // accepted. This waits until some pad has an unpacked item, and ends with the first wrong
    // attempt.
    const auto bed = Nearest(Hero(), pads_, [&](Pad& pad) { return (pad.type == kind) != errs; });
    if (!bed) return std::nullopt;

    const Vector3 here = Hero().Position().WithY(0), goal = bed->Object().Position().WithY(0);
    const Vector3 forward = (goal - here).Normalized(), right = Cross(Vector3::Up(), forward);
    const auto inTheWay = Nearest(Hero(), pads_, [&](Pad& pad) {
      const Vector3 offset = pad.Object().Position() - here;
      const float ahead = Dot(offset, forward);
      return &pad != bed.Get() && ahead > 0 && ahead < Distance(here, goal) && std::abs(Dot(offset, right)) < kBerth;
    });
    if (!inTheWay) return goal;
    const Vector3 other = inTheWay->Object().Position();
    // Passes on the side where the direct line runs: with the other bed 2 to the right of the
    // line, the point is 6 to the left of that bed, so 4 to the left of the line.
    return other - right * Sign(Dot(other - here, right)) * (kBerth + 1);
  }

  Ref<player::PlayerCharacterController> player_ = Scene::Find<player::PlayerCharacterController>();
  std::vector<Ref<Course>> courses_ = Scene::FindAll<Course>();
  std::vector<Ref<Pad>> pads_ = Scene::FindAll<Pad>();
  // Inactive items and tanks are listed too, so that those which appear later can be found.
  std::vector<Ref<Item>> items_ = Scene::FindAll<Item>(Inactive::Include);
  std::vector<Ref<world::CollectableOxygenTank>> tanks_ =
      Scene::FindAll<world::CollectableOxygenTank>(Inactive::Include);
  float time_ = 0, lastHeading_ = 0, stride_ = 0;
  bool isWeak_ = false, hasErred_ = false;
};

}  // namespace

// The scene is searched during construction and not again, so the hero, courses and pads must be
// there before this is called.
std::unique_ptr<VirtualPatient> MakeHoverBootsPatient() { return std::make_unique<HoverBootsPatient>(); }

}  // namespace orvessa::main
