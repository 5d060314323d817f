#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace orvessa::backend {

/// The shard, of `shards`, of a key of that hash in a cache that the PostgreSQL backends of a process share: from the
/// hash's high bits, mixed, as a table within the shard takes a key's place from its low bits.
constexpr std::size_t ShardOfHash(std::size_t hash, std::size_t shards) {
  return static_cast<std::size_t>((hash * 0x9e37'79b9'7f4a'7c15) >> 32) % shards;
}

/// Visits the keys of one call shard by shard, taking each shard's lock once for all its keys: `shardOf[i]` is key
/// i's shard, `mutexOf(shard)` its lock, and `visit(i)` runs under it, in the keys' order within the shard. One lock
/// at a time, so that no order among them can deadlock. `isEmpty(shard)`, asked without the lock, passes a shard by.
template <class MutexOf, class Visit, class IsEmpty>
void EachByShard(std::span<const std::size_t> shardOf, MutexOf mutexOf, Visit visit, IsEmpty isEmpty) {
  std::vector<bool> done(shardOf.size());
  for (std::size_t i = 0; i < shardOf.size(); ++i) {
    if (done[i]) continue;
    const std::size_t shard = shardOf[i];
    if (isEmpty(shard)) {
      for (std::size_t j = i; j < shardOf.size(); ++j) done[j] = done[j] || shardOf[j] == shard;
      continue;
    }
    const std::scoped_lock lock(mutexOf(shard));
    for (std::size_t j = i; j < shardOf.size(); ++j) {
      if (done[j] || shardOf[j] != shard) continue;
      done[j] = true;
      visit(j);
    }
  }
}

template <class MutexOf, class Visit>
void EachByShard(std::span<const std::size_t> shardOf, MutexOf mutexOf, Visit visit) {
  EachByShard(shardOf, mutexOf, visit, [](std::size_t) { return false; });
}

}  // namespace orvessa::backend
