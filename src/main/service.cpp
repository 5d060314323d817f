#include "main/service.h"

#include <csignal>
#include <exception>
#include <iostream>

namespace orvessa::main {

int RunService(const char* program, int argc, char** argv, const ServiceCommand& command) {
  // Blocked before any thread starts, so that only the main thread takes them, when it waits for them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  try {
    command({argv + 1, argv + argc}, std::cout);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << program << ": " << error.what() << '\n';
    return 1;
  }
}

}  // namespace orvessa::main
