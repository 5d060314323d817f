/*
 * Derives a server's cap on connections from the soft limit on open files, falling back to 65536.
 */
#include "platform/net/connection_room.h"

#include <sys/resource.h>

#include <algorithm>

namespace orvessa::net {

std::size_t ConnectionRoom(std::size_t asked) {
  rlimit files{};
  std::size_t room = 1 << 16;
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
    const auto open = static_cast<std::size_t>(files.rlim_cur);
    // A limit of 1024 reserves 128 and leaves 896.
    const std::size_t reserve = std::max<std::size_t>(64, open / 8);
    room = open > reserve + 16 ? open - reserve : 16;
  }
  return asked == 0 ? room : std::min(asked, room);
}

}  // namespace orvessa::net
