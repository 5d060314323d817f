/*
 * Keeps, for the whole process, the latest known text of documents, spread over shards that each
 * have a mutex, a hash of entries, a list in order of use and a count of bytes. A lookup or change
 * works out the key's shard, takes that shard's lock and goes through the `Held` functions, which
 * expect the lock to be held. Keeping a text may push out the longest unused ones of the same
 * shard, whose keys go back to the caller as `LetGo`. Texts that leave a shard are moved to a
 * `dropped` vector that outlives the lock, so that freeing them holds up no other thread.
 */
#include "backend/store/postgresql_stored_texts.h"

#include <functional>
#include <utility>
#include <vector>

#include "backend/store/postgresql_shards.h"

namespace orvessa::backend {

StoredTexts& StoredTexts::OfProcess() {
  static StoredTexts texts;
  return texts;
}

std::uint32_t StoredTexts::NumberOf(const std::string& database) {
  const std::scoped_lock lock(databasesMutex_);
  // The size is read before the insertion, so the first database gets 0 and the next 1; one
  // already known keeps its number.
  return databases_.try_emplace(database, static_cast<std::uint32_t>(databases_.size())).first->second;
}

StoredTexts::KeyView StoredTexts::ViewOf(std::uint32_t database, std::string_view path) {
  return ViewOfPath(database, path, kShards);
}

StoredTexts::Shard& StoredTexts::ShardOf(const KeyView& key) { return shards_[key.shard]; }

std::optional<StoredText> StoredTexts::Find(std::uint32_t database, std::string_view path) {
  const KeyView key = ViewOf(database, path);
  Shard& shard = ShardOf(key);
  const std::scoped_lock lock(shard.mutex);
  return FindHeld(shard, key);
}

// The answers stand in the order of `paths`, whatever order the shards are visited in, with none
// where no text is held.
std::vector<std::optional<StoredText>> StoredTexts::Find(std::uint32_t database,
                                                         std::span<const std::string_view> paths) {
  std::vector<KeyView> keys;
  std::vector<std::size_t> shardOf;
  keys.reserve(paths.size()), shardOf.reserve(paths.size());
  for (const std::string_view path : paths) shardOf.push_back(keys.emplace_back(ViewOf(database, path)).shard);
  std::vector<std::optional<StoredText>> found(paths.size());
  EachByShard(
      shardOf, [&](std::size_t shard) -> std::mutex& { return shards_[shard].mutex; },
      [&](std::size_t i) { found[i] = FindHeld(ShardOf(keys[i]), keys[i]); });
  return found;
}

StoredTexts::LetGo StoredTexts::Keep(std::uint32_t database, std::string_view path, StoredText text) {
  std::vector<StoredText> dropped;  // Freed once the lock is let go.
  LetGo letGo;
  const KeyView key = ViewOf(database, path);
  Shard& shard = ShardOf(key);
  const std::scoped_lock lock(shard.mutex);
  KeepHeld(shard, key, std::move(text), dropped, letGo);
  return letGo;
}

StoredTexts::LetGo StoredTexts::Keep(std::uint32_t database,
                                     std::vector<std::pair<std::string_view, StoredText>> texts) {
  std::vector<StoredText> dropped;
  // Most replace a text of their own, which goes.
  dropped.reserve(texts.size());
  LetGo letGo;
  std::vector<KeyView> keys;
  std::vector<std::size_t> shardOf;
  keys.reserve(texts.size()), shardOf.reserve(texts.size());
  for (const auto& [path, text] : texts) shardOf.push_back(keys.emplace_back(ViewOf(database, path)).shard);
  EachByShard(
      shardOf, [&](std::size_t shard) -> std::mutex& { return shards_[shard].mutex; },
      [&](std::size_t i) { KeepHeld(ShardOf(keys[i]), keys[i], std::move(texts[i].second), dropped, letGo); });
  return letGo;
}

void StoredTexts::Forget(std::uint32_t database, std::string_view path) {
  // Declared before the lock, since locals are destroyed in reverse order.
  std::vector<StoredText> dropped;
  const KeyView key = ViewOf(database, path);
  Shard& shard = ShardOf(key);
  const std::scoped_lock lock(shard.mutex);
  ForgetHeld(shard, key, dropped);
}

// Locks one shard after another, so under concurrent changes the sum need not match any single
// moment.
std::size_t StoredTexts::Bytes() {
  std::size_t bytes = 0;
  for (Shard& shard : shards_) {
    const std::scoped_lock lock(shard.mutex);
    bytes += shard.bytes;
  }
  return bytes;
}

std::size_t StoredTexts::Count() {
  std::size_t count = 0;
  for (Shard& shard : shards_) {
    const std::scoped_lock lock(shard.mutex);
    count += shard.texts.size();
  }
  return count;
}

std::optional<StoredText> StoredTexts::FindHeld(Shard& shard, const KeyView& key) {
  const auto found = shard.texts.find(key);
  if (found == shard.texts.end()) return std::nullopt;
  // Even a lookup changes the shard, which is why it needs the exclusive lock. Splicing moves the
  // list node without invalidating the iterator that the entry holds.
  shard.byUse.splice(shard.byUse.end(), shard.byUse, found->second.use);
  return found->second.text;
}

void StoredTexts::KeepHeld(Shard& shard, const KeyView& key, StoredText text, std::vector<StoredText>& dropped,
                           LetGo& letGo) {
  // A null text removes the entry and, unlike one too large, is not reported in `letGo`.
  if (!text.text) return ForgetHeld(shard, key, dropped);
  const std::size_t bytes = text.text->size();
  if (bytes > kShardBytes) {
    // Stored, but more than a shard may hold: asked for, as one let go of for room is.
    ForgetHeld(shard, key, dropped);
    dropped.push_back(std::move(text));
    letGo.emplace_back(key.database, std::string(key.path));
    return;
  }
  if (const auto found = shard.texts.find(key); found != shard.texts.end()) {
    // The same document again, as most are: its text is replaced, and it is the latest used.
    dropped.push_back(std::exchange(found->second.text, std::move(text)));
    // With 100 bytes in the shard, replacing a text of 30 by one of 50 leaves 120, which may
    // itself push others out below.
    shard.bytes = shard.bytes - found->second.bytes + bytes;
    found->second.bytes = bytes;
    shard.byUse.splice(shard.byUse.end(), shard.byUse, found->second.use);
  } else {
    shard.bytes += bytes;
    const auto kept =
        shard.texts.emplace(Key{key.database, std::string(key.path)}, Entry{std::move(text), bytes, {}}).first;
    // The list points at the map's own entry, so its place can be filled in only after the entry
    // exists.
    kept->second.use = shard.byUse.insert(shard.byUse.end(), &*kept);
  }
  // The longest unused go, never the one just kept, which is the last in use and within the share alone.
  while (shard.texts.size() > 1 && (shard.bytes > kShardBytes || shard.texts.size() > kShardCount)) {
    Entries::value_type& oldest = *shard.byUse.front();
    // The key is copied before `Drop` destroys the entry that it lies in.
    letGo.emplace_back(oldest.first.database, oldest.first.path);
    Drop(shard, oldest, dropped);
  }
}

void StoredTexts::ForgetHeld(Shard& shard, const KeyView& key, std::vector<StoredText>& dropped) {
  if (const auto found = shard.texts.find(key); found != shard.texts.end()) Drop(shard, *found, dropped);
}

void StoredTexts::Drop(Shard& shard, Entries::value_type& entry, std::vector<StoredText>& dropped) {
  dropped.push_back(std::move(entry.second.text));
  shard.bytes -= entry.second.bytes;
  shard.byUse.erase(entry.second.use);
  // Erased last, as `entry` refers into the map and is gone after this.
  shard.texts.erase(shard.texts.find(ViewOf(entry.first.database, entry.first.path)));
}

}  // namespace orvessa::backend
