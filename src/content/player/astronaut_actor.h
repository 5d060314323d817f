#pragma once

#include "player/core/player_character_controller.h"

namespace orvessa::content {

/// On the astronaut's model: acts out what its player is doing, with body, face and sounds. It changes nothing in the
/// game. It celebrates by itself once the level is finished, and its face gives way to any emotion but `Normal`.
class AstronautActor : public Component {
 public:
  Ref<SceneObject> leftGrip, rightGrip;  ///< Where the climbing rig puts the hands.

  /// Jumps for joy, for so many seconds.
  void Celebrate(float seconds) { celebrationLeft_ = seconds; }

 private:
  void OnFrame() override;
  void PlaceGrips(Animator& body);
  void ShowMood(const player::PlayerCharacterController& player, player::Emotion mood);
  void ReactToEvents();

  float celebrationLeft_ = 0;
  float reactionLeft_ = 0;  ///< Seconds for which `reaction_` stays on the face.
  player::Emotion reaction_ = player::Emotion::Normal;
  float fallTime_ = 0;
  float flap_ = 0;
  float leftReach_ = 0, rightReach_ = 0;  ///< -1 low, 1 high.
};

}  // namespace orvessa::content
