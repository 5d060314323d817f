/*
 * Keeps a sharded set of document paths in which each path carries the number of the half it was
 * last added in. Calls that take paths turn them into hashed views, and EachOf visits these shard
 * by shard under the shard's lock. Each change to a shard's paths ends by storing their number in
 * its atomic count, from which look-ups and erasures tell, without a lock, that there is nothing
 * to do.
 */
#include "backend/store/postgresql_unkept_documents.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "backend/store/postgresql_shards.h"

namespace orvessa::backend {

UnkeptDocuments& UnkeptDocuments::OfProcess() {
  static UnkeptDocuments documents;
  return documents;
}

UnkeptDocuments::KeyView UnkeptDocuments::ViewOf(std::uint32_t database, std::string_view path) {
  return ViewOfPath(database, path, kShards);
}

template <class Visit>
void UnkeptDocuments::EachOf(std::span<const KeyView> keys, bool passesEmpty, Visit visit) {
  std::vector<std::size_t> shardOf;
  shardOf.reserve(keys.size());
  for (const KeyView& key : keys) shardOf.push_back(key.shard);
  EachByShard(
      shardOf, [&](std::size_t shard) -> std::mutex& { return shards_[shard].mutex; },
      [&](std::size_t i) { visit(shards_[keys[i].shard], keys[i]); },
      [&](std::size_t shard) { return passesEmpty && shards_[shard].count.load(std::memory_order_acquire) == 0; });
}

std::vector<UnkeptDocuments::KeyView> UnkeptDocuments::ViewsOf(std::uint32_t database,
                                                               std::span<const std::string_view> paths) {
  std::vector<KeyView> keys;
  keys.reserve(paths.size());
  for (const std::string_view path : paths) keys.push_back(ViewOf(database, path));
  return keys;
}

bool UnkeptDocuments::IsEmpty() const {
  return std::ranges::all_of(shards_,
                             [](const Shard& shard) { return shard.count.load(std::memory_order_acquire) == 0; });
}

bool UnkeptDocuments::ContainsAny(std::uint32_t database, std::span<const std::string_view> paths) {
  // Mostly none are: then no path is hashed.
  if (IsEmpty()) return false;
  bool contains = false;
  EachOf(ViewsOf(database, paths), true,
         [&](Shard& shard, const KeyView& key) { contains = contains || shard.paths.contains(key); });
  return contains;
}

void UnkeptDocuments::AddHeld(Shard& shard, const KeyView& key) {
  auto found = shard.paths.find(key);
  // Counting a path of the latest half again would fill that half with repeats.
  if (found != shard.paths.end() && found->second == shard.half) return;
  // kHalf is 65536 / 16 / 2 = 2048, so a path that would be the 2049th of the latest half turns
  // the halves over, and a shard holds at most 4096.
  if (shard.inHalf >= kHalf) {
    // The older half goes, not all: what was added last is what writers are likeliest to read again.
    std::erase_if(shard.paths, [&](const auto& entry) { return entry.second != shard.half; });
    ++shard.half;
    shard.inHalf = 0;
    // A key found in the older half has just been erased, so the iterator from before must not be
    // used.
    found = shard.paths.find(key);
  }
  if (found != shard.paths.end()) {
    // Moving to the latest half lets the path outlive the next turn; inHalf grows, though the
    // shard's size does not.
    found->second = shard.half;
  } else {
    shard.paths.emplace(Key{key.database, std::string(key.path)}, shard.half);
  }
  ++shard.inHalf;
  shard.count.store(shard.paths.size(), std::memory_order_release);
}

void UnkeptDocuments::Add(std::uint32_t database, std::span<const std::string_view> paths) {
  // Empty shards must not be passed by here, or they would never get their first path.
  EachOf(ViewsOf(database, paths), false, AddHeld);
}

void UnkeptDocuments::Add(std::span<const std::pair<std::uint32_t, std::string>> paths) {
  std::vector<KeyView> keys;
  keys.reserve(paths.size());
  for (const auto& [database, path] : paths) keys.push_back(ViewOf(database, path));
  EachOf(keys, false, AddHeld);
}

void UnkeptDocuments::Erase(std::uint32_t database, std::span<const std::string_view> paths) {
  if (IsEmpty()) return;
  EachOf(ViewsOf(database, paths), true, [](Shard& shard, const KeyView& key) {
    const auto found = shard.paths.find(key);
    if (found == shard.paths.end()) return;
    // inHalf leaves out the older half, so lowering it for a path from there would let the latest
    // half outgrow kHalf.
    if (found->second == shard.half) --shard.inHalf;
    shard.paths.erase(found);
    shard.count.store(shard.paths.size(), std::memory_order_release);
  });
}

std::size_t UnkeptDocuments::Count() {
  std::size_t count = 0;
  for (Shard& shard : shards_) {
    // The shards are locked in turn, so the sum may mix moments while other threads add or erase.
    const std::scoped_lock lock(shard.mutex);
    count += shard.paths.size();
  }
  return count;
}

}  // namespace orvessa::backend
