#pragma once

#include <string>
#include <vector>

#include "platform/scene/templates.h"
#include "player/effects/player_facial_emotion_controller.h"
#include "player/ground/player_glide_controller.h"
#include "requirements/requirement.h"

namespace orvessa::requirements {

class AddPlayerTag : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;

  enum class Tag { ShowHandsExpansionTag, DisableInput };

  PlayerRef characterController;
  Tag tag = Tag::ShowHandsExpansionTag;
  bool removeTag = false;

  void OnStart() override;
};

class AddPointsToPlayer : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;

  int amount = 0;
  PlayerRef controller;

  void OnStart() override;
};

/// Fades the avatar into an animation state. The three times are shares of a clip's length.
class CrossFadeAnimationRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;

  PlayerRef player;
  std::string parameterName;
  float transitionDuration = 0;
  int layer = -1;  ///< -1: the one that holds the state.
  float timeOffset = 0, transitionTime = 0;
  std::vector<std::string> randomParameterNames;  ///< When there are any, one of these is played instead.

  void OnStart() override;
};

/// Gives the player another avatar.
class PlayerControllerReplaceVisuals : public ObjectiveRequirement, public RequirementBasedModifier {
 public:
  static constexpr Category kCategory = Category::Player;

  bool disable = false;
  PlayerRef controller;
  Template visuals;

  void OnStart() override;
};

class SetGlideParameters : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Gliding;

  PlayerRef player;
  player::GlideParameters glideParameters;

  void OnStart() override;
};

class SetPlayerEmotion : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;

  PlayerRef player;
  player::Emotion onStartEmotion = player::Emotion::None, onEndEmotion = player::Emotion::None;

  void OnStart() override;
  void OnEnd() override;
};

}  // namespace orvessa::requirements
