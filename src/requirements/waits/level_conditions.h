#pragma once

#include <vector>

#include "level/session/level_tags.h"
#include "requirements/requirement.h"

namespace orvessa {
class Button;
class FeedbackPlayer;
}  // namespace orvessa

namespace orvessa::requirements {

class WaitForButtonPressRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::LevelFlow;

  Ref<Button> buttonToPress;
  Ref<FeedbackPlayer> onStartFeedback, onEndFeedback;  ///< Optional.

  void OnStart() override;
  bool IsMet() override { return wasPressed_; }
  void OnEnd() override;

 private:
  bool wasPressed_ = false;
};

/// Met once the event has happened, even if that was before its objective began.
class WaitForEvent : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::LevelFlow;

  enum class Event { FinishLineCrossedEvent, FinishedTracing };

  Event eventType = Event::FinishLineCrossedEvent;

  bool IsMet() override { return isMet_; }

 private:
  void OnFrame() override;

  bool isMet_ = false;
};

class WaitForLevelHasTag : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::LevelFlow;

  enum class Tag { LevelIsCompleted };

  Tag tag = Tag::LevelIsCompleted;
  bool hasTag = true;

  bool IsMet() override;
};

/// At its start, and again at its end, removes level tags and then adds others.
class SetLevelTagsRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::LevelFlow;

  std::vector<level::LevelTagType> tagsToAddOnStart, tagsToRemoveOnStart, tagsToAddOnEnd, tagsToRemoveOnEnd;

  void OnStart() override;
  void OnEnd() override;
};

/// Keeps its objective for one hand.
class SkipIfUsingLeftHandRequirement : public ObjectiveRequirement, public ObjectivePredicate {
 public:
  static constexpr Category kCategory = Category::LevelFlow;

  bool shouldUseLeft = false;  ///< The hand for which the objective is played.

  bool EvaluateObjective() override;
};

}  // namespace orvessa::requirements
