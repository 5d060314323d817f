#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvessa::backend {

/// The shard, of `shards`, of a key of that hash in a cache that the PostgreSQL backends of a process share: from the
/// hash's high bits, mixed, as a table within the shard takes a key's place from its low bits.
constexpr std::size_t ShardOfHash(std::size_t hash, std::size_t shards) {
  return static_cast<std::size_t>((hash * 0x9e37'79b9'7f4a'7c15) >> 32) % shards;
}

/// A document's database and path, the key of those caches that keep something of each document.
struct PathKey {
  std::uint32_t database;
  std::string path;
};
/// One to look up, found without making a key of it; its hash and its shard are worked out once.
struct PathKeyView {
  std::uint32_t database;
  std::string_view path;
  std::size_t hash;
  std::size_t shard;
};

inline std::size_t HashOfPath(std::uint32_t database, std::string_view path) {
  return std::hash<std::string_view>()(path) ^ (std::size_t{database} * 0x9e37'79b9'7f4a'7c15);
}

inline PathKeyView ViewOfPath(std::uint32_t database, std::string_view path, std::size_t shards) {
  const std::size_t hash = HashOfPath(database, path);
  return {database, path, hash, ShardOfHash(hash, shards)};
}

/// By hash rather than in order: the paths of one account share long beginnings, which every comparison of an
/// ordered map's search walks again.
struct PathKeyHash {
  using is_transparent = void;
  std::size_t operator()(const PathKey& key) const { return HashOfPath(key.database, key.path); }
  std::size_t operator()(const PathKeyView& key) const { return key.hash; }
};
struct SamePathKey {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return a.database == b.database && std::string_view(a.path) == std::string_view(b.path);
  }
};

/// Visits the keys of one call shard by shard, taking each shard's lock once for all its keys: `shardOf[i]` is key
/// i's shard, `mutexOf(shard)` its lock, and `visit(i)` runs under it, in the keys' order within the shard. One lock
/// at a time, so that no order among them can deadlock. `isEmpty(shard)`, asked without the lock, passes a shard by.
template <class MutexOf, class Visit, class IsEmpty>
void EachByShard(std::span<const std::size_t> shardOf, MutexOf mutexOf, Visit visit, IsEmpty isEmpty) {
  // The shards visited, as bits, where there are so few as the caches have: nothing to allocate for each call.
  constexpr std::size_t kBits = 64;
  if (std::ranges::all_of(shardOf, [](std::size_t shard) { return shard < kBits; })) {
    std::uint64_t visited = 0;
    for (std::size_t i = 0; i < shardOf.size(); ++i) {
      const std::size_t shard = shardOf[i];
      if ((visited >> shard) & 1) continue;
      visited |= std::uint64_t{1} << shard;
      if (isEmpty(shard)) continue;
      const std::scoped_lock lock(mutexOf(shard));
      for (std::size_t j = i; j < shardOf.size(); ++j) {
        if (shardOf[j] == shard) visit(j);
      }
    }
    return;
  }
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
