#pragma once

#include <vector>

#include "requirements/requirement.h"

namespace orvessa::world {
class HoveringCourseCreator;
}

namespace orvessa::requirements {

/// Adds what a container's descendants are worth to the level's maximum score and collectables target.
class AddMaxScoreFromCollectableContainer : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::MaxScore;

  Ref<SceneObject> container;                               ///< May be empty.
  int maxElements = 0;                                      ///< How many of the collectables count; below 1, all.
  bool publishMaxScore = true, publishCollectables = true;  ///< Whether the HUD shows them.

  void OnStart() override;
};

/// Publishes the maximum score a few frames in, once the level's objects have set themselves up.
class PublishLevelMaxScore : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::MaxScore;

  int framesToWait = 10;

  void OnUpdate() override;
  bool IsMet() override { return isMet_; }

 protected:
  virtual void Publish();
  virtual int GetMaxScore() { return 0; }

 private:
  int frames_ = 0;
  bool isMet_ = false;
};

/// Publishes what the level's spawners will produce: score, collectables and obstacles.
class PublishCollectionLevelMaxScore : public PublishLevelMaxScore {
 public:
  bool publishScore = true, publishCollectableAmount = true;
  int reachDestinationScore = 0;

 protected:
  void Publish() override;
  int GetMaxScore() override;
};

class SetMaxLevelScore : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::MaxScore;

  int maxLevelScore = 0;
  bool forceOverride = false;  ///< Otherwise an earlier maximum stays.

  void OnStart() override;
};

/// Publishes what lies on hover courses: the score of every collectable, and the minerals as the target.
class SetupHoverCourseScore : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::MaxScore;

  std::vector<Ref<world::HoveringCourseCreator>> courseConfigurations;

  void OnStart() override;
};

/// Decides whether the HUD's counters show their targets.
class ShowCollectablesTargetRequirement : public ObjectiveRequirement, public RequirementBasedModifier {
 public:
  static constexpr Category kCategory = Category::Collectables;

  bool show = false;

  void OnStart() override;
};

}  // namespace orvessa::requirements
