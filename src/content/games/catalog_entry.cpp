/*
 * Fills in catalog entries by convention, deriving text keys, picture and level addresses from one
 * name or id. A game describes itself, adds modes, then adds levels or a tutorial to a mode; focus
 * configurations are made beforehand and passed to AddMode.
 */
#include "content/games/catalog_entry.h"

#include "catalog/data/catalog_assets.h"

namespace orvessa::content {

using namespace catalog;

GameExperience& Describe(GameExperience& entry, const std::string& name) {
  entry.gameExperienceTitle = name + "_title";
  entry.gameExperienceSubtitle = name + "_subtitle";
  entry.gameExperienceDescription = name + "_description";
  entry.gameExperienceIcon = "pictures/" + name;
  // The icon doubles as the one media item, with no language set; existing media items are
  // replaced.
  entry.mediaItems = {{.clipLanguage = std::nullopt, .imageRef = entry.gameExperienceIcon}};
  return entry;
}

GameExperience& AddMode(GameExperience& game, std::string id, const std::string& name,
                        std::vector<FocusConfiguration> focusConfigurations) {
  GameExperience& mode = Describe(game.AddMode(std::move(id)), name);
  mode.focusConfigurations = std::move(focusConfigurations);
  return mode;
}

void Offer(GameExperience& entry, std::initializer_list<const char*> keys) {
  // Parameters are looked up at once, so they must be registered before this runs.
  for (const char* key : keys) entry.gameExperienceParams.push_back(CatalogAssets::Parameter(key));
}

GameExperienceLevel& AddLevel(GameExperience& mode, const std::string& id, Template build) {
  GameExperienceLevel& level = mode.AddLevel(id);
  level.levelName = id;
  level.levelTitle = level.levelSubtitle = id + "_name";
  level.levelRef = "Levels/" + id;
  level.config = {.portrait = false, .portraitUpsideDown = false};
  level.maxStarCount = 3;
  // The template is registered under the reference the level stores: id "cave" gives "Levels/cave"
  // in both places.
  Templates::Register(level.levelRef, std::move(build));
  return level;
}

GameExperienceLevel& AddTutorial(GameExperience& mode, const std::string& id, Template build) {
  // This replaces the mode's flags, so set others afterwards.
  mode.flags = GameFlags::IsTutorial;
  GameExperienceLevel& level = AddLevel(mode, id, std::move(build));
  level.flags = LevelFlags::IsTutorial;
  level.isTutorialFor = {mode.GetGame()};
  // Overrides the three stars that AddLevel has just set.
  level.maxStarCount = 1;
  return level;
}

catalog::FocusConfiguration AddFocus(level::FocusLevelConfig config) {
  // The config is moved into the shared container first, and the id is then read from the stored
  // element.
  return {level::FocusLevelConfigurationContainer::Shipped().configs.emplace_back(std::move(config)).metricId};
}

level::FocusLevelConfig FocusWithTaskCard(const std::string& game, const std::string& metricId,
                                          input::GuidelineType figure, const std::string& praise) {
  // One string serves three uses: for game "race" and metric "speed", "race/focus_speed" is the
  // opening track and the negative voice-over, and "vo_race/focus_speed" the card's text.
  const std::string advice = game + "/focus_" + metricId;
  level::FocusLevelTaskIntroConfig task;
  task.style = level::FocusLevelTaskIntroConfig::IntroStyle::Guideline;
  task.focusGuidelineType = figure;
  task.titleKey = game + "_focus_title";
  task.infoKey = "vo_" + advice;
  task.audioTracksStart = {advice};
  return {.metricId = metricId,
          .referenceScore = 0.7f,
          .startingLiveScore = 0.7f,
          .taskIntroConfigs = {task},
          .positiveVoiceOvers = {praise},
          .negativeVoiceOvers = {advice}};
}

}  // namespace orvessa::content
