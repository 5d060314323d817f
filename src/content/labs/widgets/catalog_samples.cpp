/*
 * Fills a gallery column with list rows and cards made from real catalog data. AddCatalogSamples
 * only attaches a component; the samples appear on that component's first frame, each made from a
 * template and then filled through the controller found on it. The rows use the first category,
 * its first experience and that experience's first mode, so the catalog has to hold at least
 * these.
 */
#include "catalog/catalog_manager.h"
#include "catalog/metadata/metadata_service.h"
#include "content/kit/kit.h"
#include "content/labs/widgets/samples.h"
#include "content/screens/catalog/catalog_templates.h"
#include "screens/catalog/experience_category_controller.h"
#include "screens/catalog/game_experience_levels_controller.h"
#include "screens/game_intro/diagnosis_list_item.h"
#include "screens/missions/mission_list_items.h"

namespace orvessa::content {
namespace {

/// Fills the column from the shipped catalog, which is indexed only once the app has started.
class CatalogSamples final : public Component {
  template <class Controller>
  Controller& AddSample(const Template& source) {
    return Instantiate(source, &Object()).template Get<Controller>();
  }

  void OnFirstFrame() override {
    const catalog::GameCategory& category = catalog::CatalogManager::Instance()->Catalogs().at(0);
    AddSample<screens::ExperienceCategoryController>(BuildPagedCategory).PopulateUI(category);

    const catalog::GameExperience& game = *category.experiencesList.at(0);
    const catalog::GameExperience& mode = *game.GameExperienceModes().at(0);
    AddSample<screens::GameModeItemController>(BuildGameModeRow)
        .PopulateUI({mode.gameExperienceTitle, mode.gameExperienceSubtitle, mode.Levels()}, game);

    // The row takes indexes 0 to 2, so the experience needs at least three levels in all. They
    // show one level with a star, one without and one locked.
    const auto levels = game.GetAllLevelsRecursively();
    AddSample<screens::MultiMissionListItem>(BuildMissionRow)
        .UpdateUI({{.level = levels.at(0), .achivedStars = 1},
                   {.level = levels.at(1)},
                   {.level = levels.at(2), .IsLocked = true}},
                  0, [](const screens::MissionViewModel&) {});

    // Held by value, so that the sample explanation is written to a copy and not to the service's
    // entry.
    catalog::Diagnosis diagnosis = catalog::MetadataService::Instance()->GetAllDiagnosis().at(0);
    diagnosis.info.info = {.en = "A sample explanation."};
    AddSample<screens::DiagnosisListItem>(BuildDiagnosisRow).UpdateUI(diagnosis, true, [](const std::string&, bool) {});
  }
};

}  // namespace

void AddCatalogSamples(SceneObject& column) { column.Add<CatalogSamples>(); }

}  // namespace orvessa::content
