/*
 * Fills one root object with the process-wide managers, from the app services and the catalog to
 * the loader and the guideline screen. BuildMainScene passes this function to LoadAppControllers
 * as a prefab instead of calling it.
 */
#include "app/startup/load_app_controllers.h"
#include "catalog/catalog_manager.h"
#include "catalog/metadata/metadata_service.h"
#include "content/app/app_content.h"
#include "content/audio/audio_content.h"
#include "content/guidelines/guideline_content.h"
#include "content/hud/level_ui.h"
#include "content/level/level_managers.h"
#include "content/screens/shell_screens.h"
#include "engine/tavrin_engine_initializer.h"
#include "people/people_services.h"

namespace orvessa::content {

// Managers are created in this order, so each comes after those that it needs.
void BuildAppControllers(SceneObject& root) {
  app::AddAppServices(root);
  root.Add<catalog::CatalogManager>();
  root.Add<catalog::MetadataService>();
  people::AddPeopleServices(root);
  // Hands over the voice-over sets registered by then, so their registration must come first.
  AddAudioManagers(root);
  AddLevelManagers(root);
  AddResultScreen(root);
  root.Add<engine::TavrinEngineInitializer>();
  BuildLoader(root.AddChild("Loader"));
  BuildGuidelineScreen(root.AddChild("ExperienceGuidelineScreen"));
}

}  // namespace orvessa::content
