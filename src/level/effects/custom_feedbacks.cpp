#include "level/effects/custom_feedbacks.h"

#include "catalog/audio/audio_localization_manager.h"
#include "level/audio/sound_chance.h"
#include "level/focus/focus_level_controller.h"
#include "platform/core/random.h"

namespace orvessa::level {

void MMF_Animation_Fade::AutomateTargetAcquisition(FeedbackPlayer& owner) {
  if (!boundAnimator) boundAnimator = owner.Object().FindInChildren<Animator>();
}

void MMF_Animation_Fade::Play() {
  if (!boundAnimator) return;
  const std::string& state = randomParameterNames.empty() ? parameterName : Random().Pick(randomParameterNames);
  boundAnimator->CrossFade(state, transitionDuration, layer, timeOffset, transitionTime);
}

void MMF_Image_Sprite::AutomateTargetAcquisition(FeedbackPlayer& owner) {
  if (!boundImage) boundImage = owner.Object().FindInChildren<Image>();
}

void MMF_Image_Sprite::Play() {
  if (boundImage) boundImage->sprite = sprite;
}

void MMF_Localized_Audio::Play() {
  using catalog::AudioLocalizationManager;
  if (soundPath.empty() || (disableInFocusLevel && FocusLevelController::IsRunningFocusLevel())) return;
  AudioLocalizationManager::Instance()->PlayVoiceOver(SoundChance().Pick(soundPath), true,
                                                      AudioLocalizationManager::WaitForFinishDefault, volume);
}

void MMF_Standard_SFX::Play() {
  if (!sounds.empty()) catalog::SfxPlayer::Instance()->Play(SoundChance().Pick(sounds), volume);
}

}  // namespace orvessa::level
