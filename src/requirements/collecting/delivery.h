#pragma once

#include <vector>

#include "input/character/collectable_type.h"
#include "requirements/requirement.h"

namespace orvessa::world {
class CarriablesUnpackPad;
class HoveringCourseCreator;
}  // namespace orvessa::world

namespace orvessa::requirements {

/// Gives each course and pad of a delivery level its kind, and publishes the score and targets: one item a course.
class DeliverySetupRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Collectables;

  struct DeliveryConfiguration {
    Ref<world::CarriablesUnpackPad> unpackPad;
    input::CollectableType type = input::CollectableType::Flower1;
    int targetAmount = 1;
  };
  struct CourseConfiguration {
    Ref<world::HoveringCourseCreator> course;
    input::CollectableType type = input::CollectableType::Flower1;
  };

  std::vector<DeliveryConfiguration> deliveryConfigurations;
  std::vector<CourseConfiguration> courseConfigurations;
  Ref<SceneObject> coursesContainer;  ///< With `randomizeCourses`, its active courses replace the list.
  /// Draws each course's kind from the pads' own, which must be distinct and equal their configurations'.
  bool randomizeCourses = false;
  bool canTeleportToNextCourse = false;  ///< If the therapist asks for it too.

  void OnStart() override;

 private:
  void RandomizeCourses();
  void PublishGoals() const;
};

/// Locks emptied courses, takes the player to the next one, and is met when the pads have all their items.
class DeliveryMonitorRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Collectables;

  Ref<DeliverySetupRequirement> configuration;

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override { return isMet_; }

 private:
  void TeleportIfDue();

  PlayerRef player_;
  int currentUnpackState_ = 0;
  bool isMet_ = false, shouldTeleportPlayer_ = false;
};

}  // namespace orvessa::requirements
