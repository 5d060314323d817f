#include <malloc.h>

#include "main/server/server.h"
#include "main/service.h"

int main(int argc, char** argv) {
  // Blocks of 128 KiB or more, such as bodies and answers, come straight from the system and go back to it once freed.
  // Otherwise the allocator's threshold rises from there with the first large block freed, and blocks up to 32 MiB
  // then come from its heaps, which keep what many connections' growing bodies leave behind: well beyond the budget
  // that those bodies hold.
  mallopt(M_MMAP_THRESHOLD, 128 << 10);
  return orvessa::main::RunService("orvessa-server", argc, argv, [](auto arguments, std::ostream& output) {
    orvessa::main::RunServer(std::move(arguments), output);
  });
}
