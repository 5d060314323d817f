#include "backend/store/postgresql_unkept_documents.h"

#include <functional>

namespace orvessa::backend {

UnkeptDocuments& UnkeptDocuments::OfProcess() {
  static UnkeptDocuments documents;
  return documents;
}

std::size_t UnkeptDocuments::HashOf(std::uint32_t database, std::string_view path) {
  return std::hash<std::string_view>()(path) ^ (std::size_t{database} * 0x9e37'79b9'7f4a'7c15);
}

UnkeptDocuments::KeyView UnkeptDocuments::ViewOf(std::uint32_t database, std::string_view path) {
  return {database, path, HashOf(database, path)};
}

UnkeptDocuments::Shard& UnkeptDocuments::ShardOf(const KeyView& key) {
  // The hash's high bits, mixed: the table within the shard takes its place from the low ones.
  return shards_[((key.hash * 0x9e37'79b9'7f4a'7c15) >> 32) % kShards];
}

bool UnkeptDocuments::ContainsAny(std::uint32_t database, std::span<const std::string_view> paths) {
  for (const std::string_view path : paths) {
    const KeyView key = ViewOf(database, path);
    Shard& shard = ShardOf(key);
    if (shard.count.load(std::memory_order_acquire) == 0) continue;
    const std::scoped_lock lock(shard.mutex);
    if (shard.paths.contains(key)) return true;
  }
  return false;
}

void UnkeptDocuments::AddHeld(Shard& shard, const KeyView& key) {
  auto found = shard.paths.find(key);
  if (found != shard.paths.end() && found->second == shard.half) return;
  if (shard.inHalf >= kHalf) {
    // The older half goes, not all: what was added last is what writers are likeliest to read again.
    std::erase_if(shard.paths, [&](const auto& entry) { return entry.second != shard.half; });
    ++shard.half;
    shard.inHalf = 0;
    found = shard.paths.find(key);
  }
  if (found != shard.paths.end()) {
    found->second = shard.half;
  } else {
    shard.paths.emplace(Key{key.database, std::string(key.path)}, shard.half);
  }
  ++shard.inHalf;
  shard.count.store(shard.paths.size(), std::memory_order_release);
}

void UnkeptDocuments::Add(std::uint32_t database, std::span<const std::string_view> paths) {
  for (const std::string_view path : paths) {
    const KeyView key = ViewOf(database, path);
    Shard& shard = ShardOf(key);
    const std::scoped_lock lock(shard.mutex);
    AddHeld(shard, key);
  }
}

void UnkeptDocuments::Add(std::span<const std::pair<std::uint32_t, std::string>> paths) {
  for (const auto& [database, path] : paths) {
    const KeyView key = ViewOf(database, path);
    Shard& shard = ShardOf(key);
    const std::scoped_lock lock(shard.mutex);
    AddHeld(shard, key);
  }
}

void UnkeptDocuments::Erase(std::uint32_t database, std::span<const std::string_view> paths) {
  for (const std::string_view path : paths) {
    const KeyView key = ViewOf(database, path);
    Shard& shard = ShardOf(key);
    if (shard.count.load(std::memory_order_acquire) == 0) continue;
    const std::scoped_lock lock(shard.mutex);
    const auto found = shard.paths.find(key);
    if (found == shard.paths.end()) continue;
    if (found->second == shard.half) --shard.inHalf;
    shard.paths.erase(found);
    shard.count.store(shard.paths.size(), std::memory_order_release);
  }
}

std::size_t UnkeptDocuments::Count() {
  std::size_t count = 0;
  for (Shard& shard : shards_) {
    const std::scoped_lock lock(shard.mutex);
    count += shard.paths.size();
  }
  return count;
}

}  // namespace orvessa::backend
