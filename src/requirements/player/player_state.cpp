/*
 * Makes single changes to the player's tags, points, animation, avatar, glide and face when an
 * objective starts. Only the emotion is set a second time, at the end; the other changes are left
 * in place.
 */
#include "requirements/player/player_state.h"

#include "platform/animation/animator/animator.h"
#include "platform/core/random.h"
#include "player/core/player_character_controller.h"

namespace orvessa::requirements {

void AddPlayerTag::OnStart() {
  using AnyTag = level::AnyTag<player::PlayerTag>;
  const PlayerRef target = LevelPlayer(characterController);
  if (!target) return;
  // Both tag types go into one AnyTag, so that a single value serves for adding and for removing.
  const AnyTag chosen =
      tag == Tag::DisableInput ? AnyTag(player::DisableInput{}) : AnyTag(player::ShowHandsExpansionTag{});
  removeTag ? target->tags.RemoveTag(chosen) : target->tags.AddTag(chosen);
}

void AddPointsToPlayer::OnStart() { LevelPlayer(controller)->AddPoints(amount); }

void CrossFadeAnimationRequirement::OnStart() {
  const PlayerRef target = LevelPlayer(player);
  if (!target || !target->characterAnimator) return;
  // A list with entries wins over parameterName, and the pick is made anew at each start.
  const AnimationId state(randomParameterNames.empty() ? parameterName : Random().Pick(randomParameterNames));
  target->characterAnimator->CrossFade(state, transitionDuration, layer, timeOffset, transitionTime);
}

void PlayerControllerReplaceVisuals::OnStart() {
  if (disable) return;
  const PlayerRef target = LevelPlayer(controller);
  // The new avatar is created as a child of the player's object before PrepareVisuals receives it.
  target->PrepareVisuals(Instantiate(visuals, &target->Object()));
}

void SetGlideParameters::OnStart() {
  LevelPlayer(player)->playerGroundBehaviour.glideController.SetGlideParameters(glideParameters);
}

void SetPlayerEmotion::OnStart() { LevelPlayer(player)->facialEmotionController.SetEmotion(onStartEmotion); }

void SetPlayerEmotion::OnEnd() { LevelPlayer(player)->facialEmotionController.SetEmotion(onEndEmotion); }

}  // namespace orvessa::requirements
