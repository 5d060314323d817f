#pragma once

namespace orvessa::bench {

/// How many times the calling thread has allocated with `operator new` since it began.
long long ThreadAllocations();

}  // namespace orvessa::bench
