/*
 * Opens the window, starts the application, boots the app inside that start and then hands control
 * to the window's loop.
 */
#include <iostream>

#include "main/boot.h"
#include "platform/audio/audio_output.h"
#include "platform/core/notification.h"
#include "platform/render/window/window.h"
#include "platform/scene/application.h"

int main(int argc, char** argv) {
  const orvessa::main::AppOptions options = orvessa::main::ParseAppOptions(argc, argv);
  try {
    orvessa::Window window("Orvessa");
    // Declared after the window and so destroyed before it, also when starting or running throws.
    const orvessa::Subscription shutDown(orvessa::Application::Shutdown);
    orvessa::Application::Start([&] {
      window.Connect();
      orvessa::OpenAudioOutput();
      orvessa::main::Boot(options);
    });
    window.Run();
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "Orvessa cannot run. " << error.what() << '\n';
    return 1;
  }
}
