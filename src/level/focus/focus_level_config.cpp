/*
 * Reads a focus level's configuration from JSON and holds the process-wide container of the
 * shipped ones. The struct descriptions tell the value reader which fields there are, so the JSON
 * keys are the C++ field names. Some answers are worked out on request instead of stored: a card's
 * guideline and the id under which the manager files a configuration.
 */
#include "level/focus/focus_level_config.h"

#include "platform/cloud/record.h"
#include "platform/core/process_state.h"
#include "platform/core/strings.h"

namespace orvessa {

// A missing axis counts as 0, so {"y": 2} gives (0, 2, 0). The specialization has to stand before
// FromJson, the first code here that needs it.
template <>
struct cloud::Codec<Vector3> {
  static Vector3 Read(const Value& value) {
    const auto axis = [&](std::string_view name) {
      const Value* number = FindField(value.AsMap(), name);
      return number ? FromValue<float>(*number) : 0;
    };
    return {axis("x"), axis("y"), axis("z")};
  }
};

namespace level {

// Reflection sees just the fields listed here; a new member has to be added to its list before
// JSON can set it. The two card types name FocusLevelCardConfig as their base, which brings in the
// shared fields.
BOOST_DESCRIBE_STRUCT(FocusLevelCardConfig, (),
                      (disabled, guidelineType, focusGuidelineType, titleKey, infoKey, mirrorCard,
                       mirrorCardOnLeftHand))
BOOST_DESCRIBE_STRUCT(FocusLevelTutorialConfig, (FocusLevelCardConfig),
                      (disabledOnLeftHand, disabledOnRightHand, initAudioDelay, initAudioTracks, motionInput,
                       motionType, considerHandedness, resetOnFailure, pulsesToSuccess, timeToSuccess, valueMax,
                       valueMin, vectorMask, vectorMax, vectorMin))
BOOST_DESCRIBE_STRUCT(FocusLevelTaskIntroConfig, (FocusLevelCardConfig),
                      (style, taskImage, showTaskDuration, audioDelayStart, delayAfterAudioEnded, audioTracksStart))
BOOST_DESCRIBE_STRUCT(FocusLevelConfig, (),
                      (configIdPrefix, metricId, metricWindow, scoreInterval, referenceScore, startingLiveScore,
                       tutorialConfigs, taskIntroConfigs, genericOpenLevelAudio, openLevelAudioDelay, scoreType,
                       gracePeriod, addGracePeriodVoiceOver, playVoiceOverOnSignificantMetricTrigger,
                       playPositiveVoiceOverTimeBased, playNegativeVoiceOverTimeBased, positiveVoiceOvers,
                       negativeVoiceOvers, minScoreChangesToVoiceOver, minScoreTrendCountForNegativeVoiceOver,
                       minScoreTrendCountForPositiveVoiceOver, minScoreTrendCountForNegativeVoiceOverInBounds,
                       minScoreTrendCountForPositiveVoiceOverInBounds))

input::GuidelineType FocusLevelCardConfig::GuidelineType() const {
  // The text wins; the enum field counts only when the text names no guideline.
  return ParseEnum<input::GuidelineType>(guidelineType).value_or(focusGuidelineType);
}

std::string FocusLevelConfig::ConfigID() const {
  // The prefix " arm " with the metric "reach" gives "arm_reach"; a blank prefix gives "reach".
  return IsBlank(configIdPrefix) ? metricId : std::string(Trim(configIdPrefix)) + "_" + metricId;
}

FocusLevelConfig FocusLevelConfig::FromJson(std::string_view json) {
  return cloud::FromValue<FocusLevelConfig>(cloud::ParseJson(json));
}

FocusLevelConfigurationContainer& FocusLevelConfigurationContainer::Shipped() {
  // The manager copies this container when it is constructed, so later additions do not reach its
  // map.
  return ProcessState<FocusLevelConfigurationContainer>();
}

}  // namespace level
}  // namespace orvessa
