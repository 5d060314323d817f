/*
 * Hands the process's arguments and standard output to RunRelay by way of RunService, whose result
 * becomes the exit code.
 */
#include "main/relay/relay_command.h"
#include "main/service.h"

int main(int argc, char** argv) {
  return orvessa::main::RunService("orvessa-relay", argc, argv, [](auto arguments, std::ostream& output) {
    orvessa::main::RunRelay(std::move(arguments), output);
  });
}
