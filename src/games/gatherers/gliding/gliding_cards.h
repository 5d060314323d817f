#pragma once

#include "games/gatherers/gatherer_card.h"
#include "games/gatherers/gliding/metrics_gatherer_gliding.h"
#include "missions/feedback/feedback_predicate.h"
#include "missions/feedback/feedback_simple_predicate.h"

namespace orvessa::games {

using GlidingPostureCard = GathererCard<MetricsGathererGliding, missions::FeedbackSimplePredicate>;

/// Shows when the trunk has been bent for `timeToShow`, in the air or not.
class FeedbackGlidingTorsoBending : public GlidingPostureCard {
 private:
  bool ConditionHolds() override { return metricsGatherer->IsExcessiveTorsoBent(); }
};

/// Shows when both elbows have been bent for `timeToShow` while gliding.
class KeepArmsStretched : public GlidingPostureCard {
 private:
  bool ConditionHolds() override { return metricsGatherer->IsGliding() && !metricsGatherer->IsArmsStretched(); }
};

/// Tells a trapped player how to get free, and goes when that is done.
class FeedbackEscapeGeysir : public missions::ObjectiveFeedback {
 public:
  /// Left empty, it is the level's.
  Ref<player::PlayerCharacterController> characterController;
  float geysirsToShowImmediate = 1;    ///< It shows at once while `geysirsShown` is no more than this.
  float timeToShowAfterNthGeysir = 7;  ///< Seconds of being held after that; negative for never.
  int geysirsShown = 0;                ///< Grows with every frame of being held while the card is hidden.

  void OnUpdate() override;

 private:
  float timeToShowCard_ = 0;
};

/// Lets a card show only while gliding, or only while not. Without a gatherer in the scene, the player glides.
class FeedbackPredicateIsGliding : public missions::FeedbackPredicate {
 public:
  enum class Type { CharacterIsGliding, MotionSaysGliding };

  /// Left empty, it is the scene's.
  Ref<MetricsGathererGliding> metricsGathererGliding;
  Type type = Type::CharacterIsGliding;
  bool negate = false;

  bool IsFeedbackEnabled() override;

 private:
  void OnCreate() override;
};

}  // namespace orvessa::games
