/*
 * Runs the companion in a window until it closes, and turns an exception into a message and exit
 * code 1.
 */
#include <cstdlib>
#include <iostream>

#include "main/companion_boot.h"
#include "platform/core/notification.h"
#include "platform/render/window/window.h"
#include "platform/scene/application.h"

int main(int argc, char** argv) {
  const orvessa::main::CompanionOptions options = orvessa::main::ParseCompanionOptions(argc, argv);
  // Set before the window is made, since SDL picks its video driver when video starts.
  if (options.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  try {
    orvessa::Window window("Orvessa companion");
    // Declared after the window, so the shutdown runs while the window still exists, also when an
    // exception leaves the block.
    const orvessa::Subscription shutDown(orvessa::Application::Shutdown);
    orvessa::Application::Start([&] {
      window.Connect();
      orvessa::main::BootCompanion(options);
    });
    window.Run();
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "The Orvessa companion cannot run. " << error.what() << '\n';
    return 1;
  }
}
