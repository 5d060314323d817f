#include "app/startup/load_app_controllers.h"

#include "app/access/app_access_manager.h"
#include "app/analytics/analytics_manager.h"
#include "app/cloud/connection_manager.h"
#include "app/cloud/firebase_manager.h"
#include "app/crypto/crypto_manager.h"
#include "app/navigation/navigation_manager.h"
#include "app/startup/launcher.h"
#include "app/uploads/file_upload_manager.h"
#include "platform/scene/scene_loader.h"

namespace orvessa::app {
namespace {

struct Bundle {
  bool isInstantiated = false;
};

}  // namespace

bool LoadAppControllers::RequiresReloading() { return !FirebaseManager::IsSetup(); }

void LoadAppControllers::OnCreate() {
  if (RequiresReloading()) {
    SceneLoader::Load(kLauncherScene);
  } else if (!std::exchange(ProcessState<Bundle>().isInstantiated, true)) {
    Scene::KeepAcrossLoads(Instantiate(AppControllerPrefab, {.name = "AppControllers"}));
  }
}

void AddAppServices(SceneObject& bundle) {
  bundle.Add<AnalyticsManager>();
  bundle.Add<AppAccessManager>();
  bundle.Add<ConnectionManager>();
  bundle.Add<CryptoManager>();
  bundle.Add<FileUploadManager>();
  bundle.Add<NavigationManager>();
}

}  // namespace orvessa::app
