/*
 * Turns the command lines of the app and of the script driver into plain option structs, which the
 * boot code acts on later. Each entry point registers its own options first and then hands the
 * parser to a shared function, which adds the common ones and parses at once, so an option
 * registered after that call would come too late.
 */
#include "main/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

namespace orvessa::main {
namespace {

// The parser keeps references to the members of options, so the struct must stay in place until
// parsing is over. An option that is not given leaves its member's default untouched.
void Parse(CLI::App& parser, AppOptions& options, int argc, char** argv) {
  parser.add_option("--data-dir", options.dataFolder, "The folder for this device's files");
  parser.add_option("--backend", options.backend,
                    "The backend's database, or its server as https://HOST:PORT (default: $ORVESSA_BACKEND, else a "
                    "database in the data folder)");
  parser.add_option("--trust", options.trust,
                    "A certificate (PEM) to trust for the server, beside the system's (default: $ORVESSA_TRUST)");
  parser
      .add_option("--lang", options.language,
                  "The device's language, which for this run also wins over the one chosen in the settings")
      ->check(CLI::IsMember({"en", "he", "ar"}));
  // Unset is not the same as 0: --seed 0 repeats like any other seed, while without one the app
  // draws its own and the driver takes 1.
  parser.add_option("--seed", options.seed, "Makes chance repeat");
  parser.add_flag("--devlink", options.devLink,
                  "Lets a companion on this network run the pose engine. For development only: the link checks nobody");
  parser.add_option("--devlink-port", options.devLinkPort, "The development link's port")->check(CLI::Range(1, 65535));
  parser.add_option("--relay", options.relay,
                    "The session relay of online races as ws://HOST:PORT/, kept as the device's setting (default: "
                    "$ORVESSA_RELAY, else the setting, else a relay inside the app)");
  parser.add_option("--camera", options.camera,
                    "The camera that the pose engine watches, such as /dev/video0 (the app's default: the first "
                    "camera there is, else the simulated patient; the script driver's: the simulated patient)");
  parser.add_option("--camera-file", options.cameraFile,
                    "A video, played over and over, or a picture, that the pose engine watches in place of a camera");
  try {
    parser.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help arrives here as a ParseError too: exit() prints the text and gives 0 for it, and a
    // nonzero code for a bad option.
    std::exit(parser.exit(error));
  }
  // The variable only fills a gap, so --relay wins over it. Whichever is taken, the boot stores it
  // as the device's setting.
  if (const char* relay = std::getenv("ORVESSA_RELAY"); options.relay.empty() && relay) options.relay = relay;
  // Noted before the driver fills in its own "en", so that this default sets the device's language
  // without overriding the one chosen in the settings.
  options.languageGiven = !options.language.empty();
}

}  // namespace

AppOptions ParseAppOptions(int argc, char** argv) {
  AppOptions options;
  CLI::App parser("Orvessa: movement therapy through games.");
  bool simulated = false;
  parser.add_flag("--simulator", simulated, "The simulated patient in place of a camera");
  Parse(parser, options, argc, argv);
  // Only the app asks for "auto", which the boot resolves to a device. The driver leaves the
  // camera empty and so gets the simulator.
  if (options.camera.empty() && !simulated) options.camera = "auto";
  return options;
}

DriveOptions ParseDriveOptions(int argc, char** argv) {
  DriveOptions options;
  CLI::App parser("Plays a script against the app, headless, on a stepped clock. Without --data-dir it starts empty.");
  parser.add_option("script", options.script, "One step a line; - reads standard input")->required();
  parser.add_option("--stats", options.statsFile, "Writes frame times, draw calls and memory as JSON");
  parser.add_option("--frames", options.framesFile, "With --window, writes each frame's times as CSV");
  parser.add_flag("--verbose", options.verbose, "Prints the whole log, not only warnings and errors");
  parser.add_option("--param", options.parameters,
                    "KEY=VALUE, a game parameter for every level started, below a start step's own; repeatable");
  parser.add_flag("--window", options.window,
                  "Plays in a window on the machine's clock, as the app runs, and adds the frame rate to --stats");
  Parse(parser, options.app, argc, argv);
  return options;
}

}  // namespace orvessa::main
