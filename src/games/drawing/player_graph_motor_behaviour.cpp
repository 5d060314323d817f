/*
 * Marks the player's animator as seated in the cannon and blends the pointing arm's weight each
 * frame.
 */
#include "games/drawing/player_graph_motor_behaviour.h"

#include "platform/animation/animator/animator.h"
#include "platform/core/time.h"

namespace orvessa::games {

void PlayerGraphMotorBehaviour::Setup(player::IPlayerController& controller,
                                      const std::vector<player::AttributeInfo>& attributes) {
  if (const Ref<Animator> animator = controller.GetAnimator()) animator->SetBool(AnimationId(kIsInCannon), true);
}

void PlayerGraphMotorBehaviour::Update() {
  if (!pointerRig) return;
  const float step = Time::Delta();
  // The weight moves by elapsed seconds, so switching midway turns back from the weight reached,
  // without a jump.
  pointerRig->weight = Clamp01(pointerRig->weight + (pointerRigOn ? step : -step));
}

}  // namespace orvessa::games
