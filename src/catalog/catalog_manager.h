#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/singleton.h"
#include "catalog/data/catalog_assets.h"
#include "platform/core/ordered_map.h"

namespace orvessa::catalog {

/// The index of the catalog. Without a manager, every query finds nothing.
class CatalogManager : public app::SingletonAppManager<CatalogManager> {
 public:
  std::vector<GameCategory> catalogs = CatalogAssets::Categories();

  const std::vector<GameCategory>& Catalogs() const { return catalogs; }

  /// As the categories list them, whether indexed or not.
  static std::vector<GameExperience*> GetAllGameExperiences(bool respectAccess);
  /// The indexed ones: those with an id, and of a repeated id the first.
  static std::vector<GameExperience*> GetGameExperiences();
  static std::vector<GameExperienceLevel*> GetGameExperienceLevels();

  /// These four look only at the games that the user may play.
  static std::vector<GameExperience*> GetAssessmentModes();
  static std::vector<GameExperienceLevel*> GetAssessmentLevels();
  static bool HasAssessmentLevels() { return !GetAssessmentLevels().empty(); }
  static std::vector<std::string> GetAssessmentSkills();

  /// Null when there is none.
  static GameExperience* GetGameExperienceById(std::string_view experienceId);
  static GameExperience* GetGameExperienceModeById(std::string_view experienceId, std::string_view experienceModeId);
  /// In the mode, else among the game's own levels.
  static GameExperienceLevel* GetGameExperienceLevelById(std::string_view experienceId,
                                                         std::string_view experienceModeId,
                                                         std::string_view experienceLevelId);
  /// An unknown id is also logged and reported. An empty one stands for none.
  static GameExperienceLevel* GetGameExperienceLevelById(std::string_view levelId);

 private:
  void DoOnAwake() override { MapExperiencesCatalog(); }
  void MapExperiencesCatalog();
  void MapLevels(const GameExperience& owner);

  OrderedMap<std::string, GameExperience*> games_;
  OrderedMap<std::string, GameExperienceLevel*> levels_;
};

}  // namespace orvessa::catalog
