/*
 * Rebuilds a result screen from its stored configuration, then looks its level up by ids, with an
 * empty mode id when none was stored.
 */
#include "level/results/level_result_log.h"

#include "catalog/catalog_manager.h"

namespace orvessa::level {

ResultScreenConfiguration LevelResultLog::ToResultScreenConfiguration() const {
  ResultScreenConfiguration configuration = resultScreenConfiguration.ToResultScreenConfiguration();
  configuration.Level =
      catalog::CatalogManager::GetGameExperienceLevelById(level.gameId, level.modeId.value_or(""), level.levelId);
  return configuration;
}

}  // namespace orvessa::level
