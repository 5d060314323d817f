#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvessa::main {

/// What the companion is told on the command line. Empty means the default.
struct CompanionOptions {
  std::string dataFolder;
  std::string language;
  std::string cameraFile;    ///< A picture that stands for the camera, read again whenever it changes.
  std::string cameraDevice;  ///< Such as /dev/video0; by default the first that opens.
  std::string move;          ///< A movement that the simulated patient holds, as in scripts: "climb".
  /// The pose engine watches the camera device, or this video or picture, in place of the simulated patient.
  bool watchCamera = false;
  std::string poseFile;
  std::optional<uint64_t> seed;
  bool headless = false;
  bool scan = false;  ///< Opens the pairing screen at once.
};

/// After --help or a bad option, prints the reason and ends the process.
CompanionOptions ParseCompanionOptions(int argc, char** argv);

/// Sets up the device, installs this device's pose engine (the simulator, or the camera's) and opens the splash.
void BootCompanion(const CompanionOptions& options);

}  // namespace orvessa::main
