#include <csignal>
#include <iostream>

#include "main/relay/relay_command.h"

int main(int argc, char** argv) {
  // Blocked before any thread starts, so that only the main thread takes them, when it waits for them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  try {
    orvessa::main::RunRelay({argv + 1, argv + argc}, std::cout);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "orvessa-relay: " << error.what() << '\n';
    return 1;
  }
}
