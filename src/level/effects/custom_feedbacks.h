#pragma once

#include <string>
#include <vector>

#include "catalog/audio/sfx_player.h"
#include "platform/animation/animator/animator.h"
#include "platform/animation/feedback_player.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::level {

/// A feedback whose whole type can be switched off.
template <class T>
class AuthorizedFeedback : public Feedback {
 public:
  static bool& FeedbackTypeAuthorized() { return ProcessState<Switch>().on; }

 private:
  struct Switch {
    bool on = true;
  };

  void CustomPlayFeedback(Vector3, float) final {
    if (FeedbackTypeAuthorized()) Play();
  }
  virtual void Play() = 0;
};

/// Cross-fades an animator to a state.
class MMF_Animation_Fade : public AuthorizedFeedback<MMF_Animation_Fade> {
 public:
  Ref<Animator> boundAnimator;
  std::string parameterName;                      ///< The state.
  std::vector<std::string> randomParameterNames;  ///< When there are any, one of these in its place.
  int layer = Animator::kAnyLayer;
  float transitionDuration = 0, timeOffset = 0, transitionTime = 0;  ///< Normalized.

 private:
  void AutomateTargetAcquisition(FeedbackPlayer& owner) override;
  void Play() override;
};

class MMF_Image_Sprite : public AuthorizedFeedback<MMF_Image_Sprite> {
 public:
  Ref<Image> boundImage;
  Sprite sprite;

 private:
  void AutomateTargetAcquisition(FeedbackPlayer& owner) override;
  void Play() override;
};

/// Speaks one of the voice-overs.
class MMF_Localized_Audio : public AuthorizedFeedback<MMF_Localized_Audio> {
 public:
  std::vector<std::string> soundPath;
  bool disableInFocusLevel = false;
  float volume = 1;

 private:
  void Play() override;
};

/// Plays one of the button sounds.
class MMF_Standard_SFX : public AuthorizedFeedback<MMF_Standard_SFX> {
 public:
  std::vector<catalog::SfxEffect> sounds;
  float volume = 1;

 private:
  void Play() override;
};

}  // namespace orvessa::level
