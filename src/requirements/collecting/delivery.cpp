/*
 * Sets up a delivery level once and then follows it update by update. The setup settles which kind
 * each course carries, hands the kinds to pads and courses, and derives score and targets from
 * them. The monitor reads the same two lists through its configuration, so the target amounts
 * found there decide when it is met. A change in the number of unpacked items that falls short of
 * the goal raises an event and may request a teleport, which is carried out on a later update.
 */
#include "requirements/collecting/delivery.h"

#include <algorithm>

#include "catalog/parameters/experience_configuration_controller.h"
#include "platform/core/random.h"
#include "platform/scene/scene.h"
#include "player/core/player_character_controller.h"
#include "player/core/player_events.h"
#include "requirements/collecting/level_goals.h"
#include "world/builders/hover_course/hovering_course_creator.h"
#include "world/objects/collectables/carriables_unpack_pad.h"
#include "world/scene/animated_teleportation_controller.h"

namespace orvessa::requirements {

void DeliverySetupRequirement::OnStart() {
  // Has to come first, because the pads, the courses and the published goals below all read the
  // kinds it draws.
  if (randomizeCourses) RandomizeCourses();
  for (const auto& delivery : deliveryConfigurations) delivery.unpackPad->Setup(delivery.type);
  for (const auto& entry : courseConfigurations) entry.course->SetType(entry.type);
  PublishGoals();
}

void DeliverySetupRequirement::RandomizeCourses() {
  if (coursesContainer) {
    courseConfigurations.clear();
    for (const auto& course : coursesContainer->FindAllInChildren<world::HoveringCourseCreator>()) {
      courseConfigurations.push_back({.course = course});
    }
  }
  // The kind comes from the pad itself, at a time when OnStart has not yet called Setup on it.
  for (auto& entry : courseConfigurations) entry.type = Random().Pick(deliveryConfigurations).unpackPad->type;
  // Replaces the configured targets with the number of courses drawn for each kind. Five courses
  // drawn as three of one kind and two of another give targets of 3 and 2, and a kind that was not
  // drawn gets 0.
  for (auto& delivery : deliveryConfigurations) {
    delivery.targetAmount =
        static_cast<int>(std::ranges::count(courseConfigurations, delivery.type, &CourseConfiguration::type));
  }
}

void DeliverySetupRequirement::PublishGoals() const {
  level::LevelCollectablesAmount target;
  int score = 0;
  for (const auto& [course, type] : courseConfigurations) {
    ++target.map[type];
    for (const auto& item : course->Object().FindAllInChildren<input::Collectable>()) {
      score += item->GetScore();
      // Items of another kind than their course's still add to the score above, but are not listed
      // as targets.
      if (item->GetCollectableType() == type) target.items.emplace_back(item->GetTransform());
    }
  }
  PublishCollectables(std::move(target));
  PublishMaxScore(score);
}

void DeliveryMonitorRequirement::OnStart() {
  for (const PlayerRef& each : Scene::FindAll<player::PlayerCharacterController>()) {
    if (each->HasTag<player::IsLocalPlayerTag>()) player_ = each;
  }
}

void DeliveryMonitorRequirement::OnUpdate() {
  if (isMet_) return;
  // Runs ahead of the locking, so it goes by the locks set on earlier updates. A request made at
  // the end of one update is served on the next at the earliest.
  TeleportIfDue();
  for (const auto& entry : configuration->courseConfigurations) {
    if (!entry.course->HasMoreItemsToCarry()) entry.course->LockCourse();
  }

  int unpacked = 0, wanted = 0;
  for (const auto& delivery : configuration->deliveryConfigurations) {
    unpacked += delivery.unpackPad->unpackedItems;
    wanted += delivery.targetAmount;
  }
  isMet_ = unpacked >= wanted;
  // The exchange stores the new count and returns the old one, so the lines below run once per
  // change. With 3 wanted, going from 1 to 2 passes, staying at 2 returns, and reaching 3 returns
  // because the goal is met.
  if (std::exchange(currentUnpackState_, unpacked) == unpacked || isMet_) return;
  player::PlayerEventsTrackingSystem::AddEvent<player::PlayerHasMoreFlowersToCollect>();
  shouldTeleportPlayer_ |=
      configuration->canTeleportToNextCourse && catalog::ExperienceConfigurationController::GetTeleportOnDelivery();
}

void DeliveryMonitorRequirement::TeleportIfDue() {
  constexpr float kAnimationTime = 1;  // Once to vanish, and once to appear.
  // A request that cannot be served yet stays set and is tried again on the next update.
  if (!shouldTeleportPlayer_ || !player_ || player_->HasTag<player::DisableForTime>()) return;
  // Cleared before the search, so the request lapses when every course is locked.
  shouldTeleportPlayer_ = false;
  for (const auto& entry : configuration->courseConfigurations) {
    if (entry.course->IsCourseLocked()) continue;
    const SceneObject& start = entry.course->Object();
    world::AnimatedTeleportationController::Instance()->AddTask(player_->Object(), start.Position(), start.Rotation(),
                                                                kAnimationTime);
    player_->AddTag(player::DisableForTime{.time = 2 * kAnimationTime});
    return;
  }
}

}  // namespace orvessa::requirements
