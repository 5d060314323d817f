#pragma once

#include <string>
#include <vector>

#include "platform/animation/feedback_player.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"
#include "player/core/player_controller.h"

namespace orvessa::world {

/// An unseen island that fades in while a player stands on it.
class SwitchableBlinkingIsland : public Component {
 public:
  bool isOn = false;
  bool canTurnOff = true;
  Ref<FeedbackPlayer> switchOnFeedback, playerEnteredFeedback, playerLeftFeedback;
  Ref<Renderer> surfaceRenderer;
  float animationSpeed = 2;              ///< Alpha a second while it fades in; it fades out in one second.
  std::string baseColor = "_BaseColor";  ///< The material's colour that is faded.

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnFrame() override;
  void UpdateVisibilityFeedbacks();

  std::vector<Ref<player::IPlayerController>> overlappingPlayers_;
  float surfaceAlpha_ = 0;
};

}  // namespace orvessa::world
