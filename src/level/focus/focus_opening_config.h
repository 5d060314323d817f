#pragma once

#include <string>
#include <vector>

#include "input/guidelines/guideline_type.h"
#include "missions/feedback/motion_type.h"
#include "platform/math/vector.h"

/// The steps with which a focus level opens.
namespace orvessa::level {

/// What both kinds of step say of their card.
struct FocusLevelCardConfig {
  bool disabled = false;
  std::string guidelineType;  ///< The name of a GuidelineType. When it names one, it wins over the next.
  input::GuidelineType focusGuidelineType = input::GuidelineType::None;
  std::string titleKey, infoKey;
  bool mirrorCard = false, mirrorCardOnLeftHand = false;

  input::GuidelineType GuidelineType() const;
};

/// A movement that the player must perform before play.
struct FocusLevelTutorialConfig : FocusLevelCardConfig {
  bool disabledOnLeftHand = false, disabledOnRightHand = false;
  float initAudioDelay = 1.5f;
  std::vector<std::string> initAudioTracks;  ///< Voice-over keys; one is picked.
  std::string motionInput;
  missions::MotionType motionType = missions::MotionType::OnGoing;
  bool considerHandedness = true;
  bool resetOnFailure = false;
  int pulsesToSuccess = 0;
  float timeToSuccess = 0, valueMax = 0, valueMin = 0;
  Vector3 vectorMask, vectorMax, vectorMin;
};

/// A card that explains the task.
struct FocusLevelTaskIntroConfig : FocusLevelCardConfig {
  enum class IntroStyle { Image, Guideline };

  IntroStyle style = IntroStyle::Image;
  std::string taskImage;        ///< The asset address of a Texture.
  float showTaskDuration = -1;  ///< Seconds; when not positive, for as long as the voice-over lasts.
  float audioDelayStart = 1.5f, delayAfterAudioEnded = 1.5f;
  std::vector<std::string> audioTracksStart;  ///< Voice-over keys; one is picked.
};

}  // namespace orvessa::level
