#pragma once

#include <string>
#include <vector>

#include "requirements/requirement.h"

namespace orvessa {
class Animator;
class FeedbackPlayer;
}  // namespace orvessa

namespace orvessa::requirements {

class ToggleObject : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::GameObject;

  Ref<SceneObject> target;  ///< May be empty.
  bool on = false;

  void OnStart() override;
};

class DisableGameObject : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::GameObject;

  Ref<SceneObject> gameObject;

  void OnStart() override { gameObject->SetActive(false); }
};

class ChangeParentRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Transform;

  Ref<SceneObject> target, newParent;
  bool returnToPreviousOnEnd = false;

  void OnStart() override;
  void OnEnd() override;

 private:
  Ref<SceneObject> oldParent_;
};

class SnapToObjectRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Transform;

  Ref<SceneObject> target, location;  ///< Nothing happens unless both are set.
  Vector3 offset;
  bool changeRotation = false;
  Vector3 rotation;  ///< Euler degrees, in the world.

  void OnStart() override;
};

/// Eases an object towards another's position, rotation or both. Met on arrival; with neither chosen, never.
class MoveToLocation : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Transform;

  Ref<SceneObject> target, location;
  float speed = 0;  ///< The share of the remaining way covered per second.
  bool position = false, rotation = false;

  void OnUpdate() override;
  bool IsMet() override;
};

class SetAnimatorBoolParameter : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Animation;

  Ref<Animator> animator;
  std::string parameterName;
  bool value = false;
  bool reverseOnEnd = false;

  void OnStart() override;
  void OnEnd() override;
};

/// Plays lists of effects.
class PlayMMFeedbacksRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Feedback;

  std::vector<Ref<FeedbackPlayer>> feedbacks;

  void OnStart() override;
};

}  // namespace orvessa::requirements
