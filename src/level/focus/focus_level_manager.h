#pragma once

#include <map>
#include <optional>

#include "app/navigation/level_ports.h"
#include "app/singleton.h"
#include "catalog/ports.h"
#include "level/focus/focus_level_config.h"

namespace orvessa::level {

/// The focus configurations by id.
class FocusLevelManager : public app::SingletonAppManager<FocusLevelManager>,
                          public app::LevelPreferencesAdapter,
                          public catalog::FocusConfigSource {
 public:
  /// Read on creation. Of two configurations with one id, the later counts.
  std::optional<FocusLevelConfigurationContainer> configContainer = FocusLevelConfigurationContainer::Shipped();

  /// Null for an unknown id, and without a manager.
  static const FocusLevelConfig* GetConfig(std::string_view key);
  static bool HasConfig(std::string_view key) { return GetConfig(key) != nullptr; }

  std::optional<std::string> MetricIdOfConfig(std::string_view configId) const override;
  void MaybeAdaptLevelPreferences(app::LevelParameters& levelPreferences) override;

 private:
  void DoOnAwake() override;

  std::map<std::string, FocusLevelConfig, std::less<>> configMap_;
};

}  // namespace orvessa::level
