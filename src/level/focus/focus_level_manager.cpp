/*
 * Files the shipped focus configurations by id when the manager awakes, and answers lookups of a
 * configuration or its metric from that map.
 */
#include "level/focus/focus_level_manager.h"

#include "level/focus/focus_level_controller.h"

namespace orvessa::level {

void FocusLevelManager::DoOnAwake() {
  if (!configContainer) return;
  for (const FocusLevelConfig& config : configContainer->configs) configMap_[config.ConfigID()] = config;
}

const FocusLevelConfig* FocusLevelManager::GetConfig(std::string_view key) {
  if (!HasInstance()) return nullptr;
  const auto& configs = Instance()->configMap_;
  // The map's transparent comparison lets a string_view be looked up without building a string.
  const auto found = configs.find(key);
  // The pointer leads into the manager's map, so callers that outlive the manager need a copy.
  return found == configs.end() ? nullptr : &found->second;
}

std::optional<std::string> FocusLevelManager::MetricIdOfConfig(std::string_view configId) const {
  const FocusLevelConfig* config = GetConfig(configId);
  return config ? std::optional(config->metricId) : std::nullopt;
}

void FocusLevelManager::MaybeAdaptLevelPreferences(app::LevelParameters& levelPreferences) {
  FocusLevelController::MaybeAdaptLevelPreferences(levelPreferences);
}

}  // namespace orvessa::level
