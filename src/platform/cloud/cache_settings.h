#pragma once

#include <cstdint>

namespace orvessa::cloud {

struct CacheSettings {
  bool persistenceEnabled = true;      ///< Off: nothing read is kept on disk. Waiting writes always are.
  std::int64_t sizeBytes = 100 << 20;  ///< On disk. Past it, the documents fetched longest ago are dropped.
};

}  // namespace orvessa::cloud
