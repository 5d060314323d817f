#pragma once

#include <cstddef>

namespace orvessa::net {

/// As many connections as the process's limit on open files leaves room for, less a reserve of max(64, an eighth of
/// the limit) for its stores, logs and everything else, at least 16; `asked` instead when it is smaller and not 0.
/// Read once, as a server starts.
std::size_t ConnectionRoom(std::size_t asked = 0);

}  // namespace orvessa::net
