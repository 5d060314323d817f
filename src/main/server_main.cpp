#include "main/server/server.h"
#include "main/service.h"

int main(int argc, char** argv) {
  return orvessa::main::RunService("orvessa-server", argc, argv, [](auto arguments, std::ostream& output) {
    orvessa::main::RunServer(std::move(arguments), output);
  });
}
