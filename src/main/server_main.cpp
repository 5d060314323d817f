#include <malloc.h>
#ifdef ORVESSA_MIMALLOC
#include <mimalloc.h>
#endif

#include "main/server/server.h"
#include "main/service.h"

int main(int argc, char** argv) {
  // Blocks of 128 KiB or more, such as bodies and answers, come straight from the system and go back to it once freed.
  // Otherwise the allocator's threshold rises from there with the first large block freed, and blocks up to 32 MiB
  // then come from its heaps, which keep what many connections' growing bodies leave behind: well beyond the budget
  // that those bodies hold.
  mallopt(M_MMAP_THRESHOLD, 128 << 10);
#ifdef ORVESSA_MIMALLOC
  // The same where mimalloc allocates in glibc's place: what is freed goes back to the system after 2 ms rather than
  // after a while, so that the bodies of slow peers that begin again and again keep little more than the budget lets
  // them hold (HostileSlowBodies: a peak of 783 MB with its delays as they are, 586 MB with glibc's; on 15 processors
  // 583 MB given back at once, 727 MB so, 698 MB after 10 ms). Not at once, as a backend that answers a read frees the
  // pieces of hundreds of documents and the next takes as many again within that time: given back at once, each
  // read's pages were faulted in anew, which took some 40% of the server's processor a round with weeks of 200 to 560
  // results (SqliteRounds/300: 326 page faults a round, 2 so), and 27% of its samples late in a load run on SQLite.
  mi_option_set(mi_option_decommit_delay, 2);
  mi_option_set(mi_option_segment_decommit_delay, 0);
#endif
  return orvessa::main::RunService("orvessa-server", argc, argv, [](auto arguments, std::ostream& output) {
    orvessa::main::RunServer(std::move(arguments), output);
  });
}
