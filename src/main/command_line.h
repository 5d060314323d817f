#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvessa::main {

/// What the app and the script driver are told on the command line. Empty means the default.
struct AppOptions {
  std::string dataFolder;
  std::string backend;   ///< The backend's database file, or its server's https:// address.
  std::string trust;     ///< A certificate file (PEM) to trust for the server, beside the system's.
  std::string language;  ///< The device's language: "en", "he" or "ar".
  /// The language was given on the command line, and so wins over the one chosen in the settings, until the user
  /// chooses again.
  bool languageGiven = false;
  std::optional<uint64_t> seed;
  bool devLink = false;  ///< Also on when the device's setting says so, on the default port.
  int devLinkPort = 8433;
  std::string relay;  ///< The session relay of online races, ws://HOST:PORT/; else the device's setting.
  /// The pose engine's camera: a device such as /dev/video0; "auto" for the first camera there is, else the simulator;
  /// empty for the simulator.
  std::string camera;
  std::string cameraFile;  ///< A video or picture that the pose engine reads in place of a camera.
};

struct DriveOptions {
  AppOptions app;
  std::string script;
  std::string statsFile;
  std::string framesFile;
  bool verbose = false;
  bool window = false;
  std::vector<std::string> parameters;  ///< KEY=VALUE, laid over the presets of every level that the script starts.
};

/// After --help or a bad option, these print the reason and end the process.
AppOptions ParseAppOptions(int argc, char** argv);
DriveOptions ParseDriveOptions(int argc, char** argv);

}  // namespace orvessa::main
