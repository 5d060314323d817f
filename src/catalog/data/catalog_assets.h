#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalog/data/game_experience.h"

namespace orvessa::catalog {

/// The games and parameters that ship with the app. Content fills it at start; it lives for the process.
class CatalogAssets {
 public:
  /// A new game at the end of a category, which is made if it is new.
  static GameExperience& AddGame(std::string_view categoryName, std::string gameId);
  static const std::vector<GameCategory>& Categories();

  static void AddParameter(GameExperienceParamConfiguration parameter);
  /// Throws MissingReferenceError for an unknown key.
  static ParamConfigurationPtr Parameter(std::string_view persistenceKey);
};

}  // namespace orvessa::catalog
