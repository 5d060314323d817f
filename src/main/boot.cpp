#include "main/boot.h"

#include <random>

#include "app/startup/launcher.h"
#include "catalog/localization/localization_manager.h"
#include "content/content.h"
#include "devlink/server/development_link_panel.h"
#include "main/backend_link.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/device/device_settings.h"
#include "platform/scene/scene_loader.h"
#include "requirements/racing/network_manager.h"
#include "simulator/simulator.h"

namespace orvessa::main {

void Boot(const AppOptions& options) {
  if (!options.dataFolder.empty()) Device::SetDataFolder(options.dataFolder);
  if (!options.language.empty()) Device::SetLanguage(options.language);
  if (options.languageGiven)
    catalog::LocalizationManager::UseLanguageOfThisRun(catalog::LanguageFromCode(options.language));
  Random() = RandomSource(options.seed ? *options.seed : std::random_device()());

  ConnectBackend(options);
  if (options.devLink) devlink::RequestDevelopmentLink(options.devLinkPort);
  if (!options.relay.empty()) DeviceSettings::SetString(requirements::kRaceRelaySetting, options.relay);
  simulator::Simulator::Install(Random().Next());
  content::RegisterContent();
  SceneLoader::Load(app::kLauncherScene);
}

}  // namespace orvessa::main
