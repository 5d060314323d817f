#include "content/games/catalog_entry.h"

#include "catalog/data/catalog_assets.h"

namespace orvessa::content {

using namespace catalog;

GameExperience& Describe(GameExperience& entry, const std::string& name) {
  entry.gameExperienceTitle = name + "_title";
  entry.gameExperienceSubtitle = name + "_subtitle";
  entry.gameExperienceDescription = name + "_description";
  entry.gameExperienceIcon = "pictures/" + name;
  entry.mediaItems = {{.clipLanguage = std::nullopt, .imageRef = entry.gameExperienceIcon}};
  return entry;
}

void Offer(GameExperience& entry, std::initializer_list<const char*> keys) {
  for (const char* key : keys) entry.gameExperienceParams.push_back(CatalogAssets::Parameter(key));
}

GameExperienceLevel& AddLevel(GameExperience& mode, const std::string& id, Template build) {
  GameExperienceLevel& level = mode.AddLevel(id);
  level.levelName = id;
  level.levelTitle = level.levelSubtitle = id + "_name";
  level.levelRef = "Levels/" + id;
  level.config = {.portrait = false, .portraitUpsideDown = false};
  level.maxStarCount = 3;
  Templates::Register(level.levelRef, std::move(build));
  return level;
}

GameExperienceLevel& AddTutorial(GameExperience& mode, const std::string& id, Template build) {
  mode.flags = GameFlags::IsTutorial;
  GameExperienceLevel& level = AddLevel(mode, id, std::move(build));
  level.flags = LevelFlags::IsTutorial;
  level.isTutorialFor = {mode.GetGame()};
  level.maxStarCount = 1;
  return level;
}

}  // namespace orvessa::content
