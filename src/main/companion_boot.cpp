/*
 * Reads the companion's options and brings the companion up from them. Two things are chosen apart
 * from each other: what the pose engine watches, and what the pairing screen uses as its camera.
 * The same --camera device can serve both, but it reaches the pose engine only with --watch. The
 * boot seeds chance first and loads the first scene last, when the engine and the camera source
 * are already in place.
 */
#include "main/companion_boot.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <random>

#include "camera/camera_engine.h"
#include "content/companion/companion_content.h"
#include "content/content.h"
#include "devlink/companion/camera_source.h"
#include "devlink/companion/companion_app_menu_controller.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/scene/scene_loader.h"
#include "simulator/body/movement.h"
#include "simulator/simulator.h"
#include "vision/frame_source.h"

namespace orvessa::main {

CompanionOptions ParseCompanionOptions(int argc, char** argv) {
  CompanionOptions options;
  CLI::App parser("The Orvessa companion: runs the pose engine for an app that has its development link on.");
  parser.add_option("--data-dir", options.dataFolder, "The folder for this device's files");
  parser.add_option("--lang", options.language, "The device's language")->check(CLI::IsMember({"en", "he", "ar"}));
  parser.add_option("--camera-file", options.cameraFile, "A PNG or JPEG that the pairing screen reads as its camera");
  parser.add_option("--camera", options.cameraDevice, "The Video4Linux camera of the pairing screen");
  parser.add_option("--move", options.move, "A movement that the simulated patient holds, such as climb");
  parser.add_flag("--watch", options.watchCamera,
                  "The pose engine watches the camera (--camera, else the first there is) in place of the simulated "
                  "patient, once the pairing is done");
  parser.add_option("--pose-file", options.poseFile,
                    "A video, played over and over, or a picture, that the pose engine watches in place of the "
                    "simulated patient");
  parser.add_option("--seed", options.seed, "Makes the sensor noise repeat");
  parser.add_flag("--headless", options.headless, "Draws off screen, with no window");
  parser.add_flag("--scan", options.scan, "Opens the pairing screen at once, without the splash and the menu");
  try {
    parser.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Ends the process here, with 0 after --help and a nonzero code after a bad option, so the
    // caller only sees options that parsed.
    std::exit(parser.exit(error));
  }
  return options;
}

void BootCompanion(const CompanionOptions& options) {
  if (!options.dataFolder.empty()) Device::SetDataFolder(options.dataFolder);
  if (!options.language.empty()) Device::SetLanguage(options.language);
  // One seed serves both the shared random source and the simulator, so a single --seed makes the
  // two repeat together.
  const std::uint64_t seed = options.seed ? *options.seed : std::random_device()();
  Random() = RandomSource(seed);

  // Without --watch a named camera is left to the pairing screen, and this stays empty.
  std::string camera = options.watchCamera ? options.cameraDevice : "";
  // When no camera is found, the name stays empty and the simulated patient below takes over,
  // unless there is a pose file.
  if (options.watchCamera && camera.empty()) {
    const auto cameras = vision::FrameSource::Cameras();
    if (!cameras.empty()) camera = cameras.front();
  }
  if (!options.poseFile.empty() || !camera.empty()) {
    // The engine opens the camera only while the app's level runs, after the pairing screen has let go of it.
    camera::CameraEngine::Install({.device = camera, .file = options.poseFile});
  } else {
    simulator::Simulator& engine = simulator::Simulator::Install(seed);
    // --move has an effect only on this branch, as only the simulator has a patient to hold the
    // movement.
    if (!options.move.empty()) engine.Patient().Set(simulator::ParseGestures(options.move));
  }
  // A picture file wins over a device for the pairing screen. With neither, no source is set here
  // and the default one stays.
  if (!options.cameraFile.empty()) {
    // The callbacks hold their own copy of the name, so they do not depend on how long options
    // lives.
    devlink::UseCamera([file = options.cameraFile](bool) { return std::make_unique<devlink::FileCamera>(file); });
  } else if (!options.cameraDevice.empty()) {
    devlink::UseCamera([device = options.cameraDevice](bool) { return devlink::OpenV4l2Camera(device, 1280, 720); });
  }
  content::RegisterContent();
  SceneLoader::Load(options.scan ? devlink::CompanionAppMenuController::kQrScene : content::kCompanionSplashScene);
}

}  // namespace orvessa::main
