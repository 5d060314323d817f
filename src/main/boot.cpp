#include "main/boot.h"

#include <random>

#include "app/startup/launcher.h"
#include "camera/camera_engine.h"
#include "catalog/localization/localization_manager.h"
#include "content/content.h"
#include "devlink/server/development_link_panel.h"
#include "main/backend_link.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/device/device_settings.h"
#include "platform/scene/scene_loader.h"
#include "requirements/racing/network_manager.h"
#include "simulator/simulator.h"
#include "vision/frame_source.h"

namespace orvessa::main {
namespace {

/// The camera engine on the file or the camera that the options name, or the simulator when they name none.
void InstallPoseEngine(const AppOptions& options) {
  camera::CameraOptions camera{.device = options.camera, .file = options.cameraFile};
  if (camera.device == "auto") {
    const auto cameras = vision::FrameSource::Cameras();
    camera.device = cameras.empty() ? "" : cameras.front();
  }
  if (camera.file.empty() && camera.device.empty()) {
    simulator::Simulator::Install(Random().Next());
    return;
  }
  // A desktop has no leave to ask for: a camera this user may not open is the engine's to tell, on the camera picture
  // of the level, with what to do about it.
  Log::Info("Pose engine: watching {}", camera.file.empty() ? camera.device : camera.file.string());
  camera::CameraEngine::Install(std::move(camera));
}

}  // namespace

void Boot(const AppOptions& options) {
  if (!options.dataFolder.empty()) Device::SetDataFolder(options.dataFolder);
  if (!options.language.empty()) Device::SetLanguage(options.language);
  if (options.languageGiven)
    catalog::LocalizationManager::UseLanguageOfThisRun(catalog::LanguageFromCode(options.language));
  Random() = RandomSource(options.seed ? *options.seed : std::random_device()());

  ConnectBackend(options);
  if (options.devLink) devlink::RequestDevelopmentLink(options.devLinkPort);
  if (!options.relay.empty()) DeviceSettings::SetString(requirements::kRaceRelaySetting, options.relay);
  InstallPoseEngine(options);
  content::RegisterContent();
  SceneLoader::Load(app::kLauncherScene);
}

}  // namespace orvessa::main
