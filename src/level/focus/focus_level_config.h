#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level/focus/focus_opening_config.h"
#include "level/session/focus_score_type.h"

namespace orvessa::level {

/// How a level is played and scored on the quality of one movement metric. Times are seconds, scores 0..1.
struct FocusLevelConfig {
  std::string configIdPrefix;
  std::string metricId;
  int metricWindow = 10;  ///< The live score looks back this far.
  float scoreInterval = 0.5f;
  float referenceScore = 0.5f;  ///< The target line on the focus bar.
  float startingLiveScore = 0;  ///< Shown until the metric has data.
  std::vector<FocusLevelTutorialConfig> tutorialConfigs;
  std::vector<FocusLevelTaskIntroConfig> taskIntroConfigs;
  bool genericOpenLevelAudio = true;
  float openLevelAudioDelay = 1.5f;
  FocusScoreType scoreType = FocusScoreType::Focus;
  float gracePeriod = 5;              ///< Of play, before live scores are announced.
  float addGracePeriodVoiceOver = 5;  ///< On top of that, before spoken feedback.

  bool playVoiceOverOnSignificantMetricTrigger = true;
  bool playPositiveVoiceOverTimeBased = true;  ///< Allows voice-overs above the reference score.
  bool playNegativeVoiceOverTimeBased = true;  ///< Allows them at or below it.
  std::vector<std::string> positiveVoiceOvers, negativeVoiceOvers;
  int minScoreChangesToVoiceOver = 4;
  int minScoreTrendCountForNegativeVoiceOver = 4;
  int minScoreTrendCountForPositiveVoiceOver = 4;
  int minScoreTrendCountForNegativeVoiceOverInBounds = 2;
  int minScoreTrendCountForPositiveVoiceOverInBounds = 2;

  /// The metric id, after the prefix and "_" when there is a prefix.
  std::string ConfigID() const;

  /// From a JSON object with these fields' names; enums by name or number. Throws for anything else.
  static FocusLevelConfig FromJson(std::string_view json);
};

/// The configurations that ship with the app. Content fills it at start; it lives for the process.
struct FocusLevelConfigurationContainer {
  std::vector<FocusLevelConfig> configs;

  static FocusLevelConfigurationContainer& Shipped();
};

}  // namespace orvessa::level
