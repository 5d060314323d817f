// The events of AnalyticsManager that name a level.

#include "app/analytics/analytics_manager.h"
#include "app/navigation/navigation_manager.h"
#include "catalog/data/game_experience_level.h"
#include "platform/core/enum_names.h"

namespace orvessa::app {

// Takes the map by value and returns it with the level's entries added, so a map that the caller
// passes as a copy stays as it was. An entry already present under one of these keys is
// overwritten.
AnalyticsManager::Properties AnalyticsManager::EnrichedWithLevelProperties(
    Properties properties, const catalog::GameExperienceLevel* level, const LevelRuntimeConfiguration* configuration) {
  // Without a level the map comes back unchanged, so the event still goes out, only without the
  // level entries.
  if (!level) return properties;
  properties[ParamLevelId] = level->id;
  properties[ParamLevelIndex] = level->levelIndex;
  properties[ParamLevelVersion] = level->levelVersion;
  // A missing id is written as an empty string, so the key is present whenever there is a level.
  properties[ParamGameModeId] = level->GameModeId().value_or("");
  properties[ParamGameModeIndex] = level->GameModeIndex();
  properties[ParamGame] = level->GameId().value_or("");
  // False for a null configuration; the null test must stay first, because it guards the call.
  properties[ParamIsDailyMission] = configuration && configuration->IsForMissionLevel();
  return properties;
}

// Level and configuration are read at the moment of the call, so an event raised after the current
// level has changed is attributed to the new one.
AnalyticsManager::Properties AnalyticsManager::EnrichedWithLevelProperties(Properties properties) {
  return EnrichedWithLevelProperties(std::move(properties), NavigationManager::CurrentLevel(),
                                     NavigationManager::LastRuntimeConfiguration());
}

void AnalyticsManager::TrackStartExperience(const catalog::GameExperienceLevel* level,
                                            const LevelRuntimeConfiguration* configuration) {
  TrackEvent(StartExperienceStartEventKey, EnrichedWithLevelProperties({}, level, configuration));
}

void AnalyticsManager::TrackFinishExperience(const catalog::GameExperienceLevel* level, LevelFinishStatus status,
                                             int score, double durationInSeconds,
                                             const LevelRuntimeConfiguration* configuration) {
  // The status travels as its enumerator's name, so renaming an enumerator changes the reported
  // value.
  const Properties outcome{
      {ParamLevelFinishStatus, EnumName(status)}, {"score", score}, {"duration", durationInSeconds}};
  TrackEvent(FinishExperienceStartEventKey, EnrichedWithLevelProperties(outcome, level, configuration));
}

void AnalyticsManager::TrackShowFeedback(std::string_view name, bool isInstruction) {
  // Here the kind of message selects the event key, while the two player-in-view events below keep
  // one key each and carry the kind as a property.
  TrackEvent(isInstruction ? ShowInstructionStartEventKey : ShowFeedbackStartEventKey,
             EnrichedWithLevelProperties({{"feedbackType", name}}));
}

void AnalyticsManager::TrackShowPlayerInViewFeedbackEvent(bool isInstruction) {
  TrackEvent(ShowPlayerInViewEventKey, EnrichedWithLevelProperties({{"isInstruction", isInstruction}}));
}

void AnalyticsManager::TrackHidePlayerInViewFeedbackEvent(bool isInstruction, float showDuration,
                                                          bool gameplayStopped) {
  TrackEvent(HidePlayerInViewEventKey, EnrichedWithLevelProperties({{"isInstruction", isInstruction},
                                                                    {"showDuration", showDuration},
                                                                    {"gameplayStopped", gameplayStopped}}));
}

}  // namespace orvessa::app
