#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/store/postgresql_shards.h"
#include "platform/cloud/encoded_parts.h"

namespace orvessa::backend {

/// A document's text as a transaction of this process committed it, with what tells that row from every other: its
/// id, which a document made anew never shares, its count of writes, and the transaction that wrote it, which any
/// later write of the row changes, whoever makes it; with the start of the database server that ran it, as a server
/// started again from a copy of its files taken earlier gives the same numbers to other transactions.
struct StoredText {
  std::int64_t id = 0, version = 0, writer = 0;
  cloud::SharedText text;
  std::int64_t server = 0;
};

/// The large documents that the PostgreSQL stores of a process last committed, so that a writer who reads one again
/// asks the database only whether its row is still the one written, and takes the very text that was written rather
/// than receive it again. Whoever wrote the row since, another server or another version, changed its writer, so a
/// text is only ever taken while it is what is stored. Each database's documents apart; bounded in size and count. They
/// lie in shards by the hash of their database and path, each with its lock and an equal share of both bounds, so
/// that writers of different accounts seldom wait for each other; within a shard the longest unused go first, and a
/// text larger than a shard's share of the bytes is not kept. Any thread.
class StoredTexts {
 public:
  static constexpr std::size_t kBytes = std::size_t{64} << 20, kCount = 8192, kShards = 16;

  /// The one of this process, which all its stores share, as each request may go to another of them.
  static StoredTexts& OfProcess();

  /// The number under which the texts of the database of that name lie, the same for the same name.
  std::uint32_t NumberOf(const std::string& database);
  std::optional<StoredText> Find(std::uint32_t database, std::string_view path);
  /// The databases and paths of documents let go of for room: they are stored still, so that a writer must not take
  /// them to be missing (`UnkeptDocuments`).
  using LetGo = std::vector<std::pair<std::uint32_t, std::string>>;

  /// Replaces what was kept of the document; none forgets it. Tells what it let go of for room. Small ones are kept
  /// too, though a prefetch would cost little more were they sent again, so that a writer can take every document
  /// that it reads as known.
  LetGo Keep(std::uint32_t database, std::string_view path, StoredText text);
  void Forget(std::uint32_t database, std::string_view path);
  /// The same for the documents of one transaction, under one taking of each shard's lock.
  std::vector<std::optional<StoredText>> Find(std::uint32_t database, std::span<const std::string_view> paths);
  LetGo Keep(std::uint32_t database, std::vector<std::pair<std::string_view, StoredText>> texts);

  /// What the texts kept hold, and how many there are, in all the shards.
  std::size_t Bytes();
  std::size_t Count();

 private:
  /// A document's database and path, found without making a key of them.
  using Key = PathKey;
  using KeyView = PathKeyView;
  struct Entry;
  /// An entry stays where it is while the table grows.
  using Place = std::pair<const Key, Entry>*;
  /// The entries by their last use, the oldest first: one that is used again moves to the end without a search or an
  /// allocation, under the shard's lock.
  using Uses = std::list<Place>;
  struct Entry {
    StoredText text;
    std::size_t bytes;
    Uses::iterator use;
  };
  using Entries = std::unordered_map<Key, Entry, PathKeyHash, SamePathKey>;
  /// A shard's share of each bound.
  static constexpr std::size_t kShardBytes = kBytes / kShards, kShardCount = kCount / kShards;
  /// Apart on lines of their own, so that taking one shard's lock does not take the line of another's.
  struct alignas(64) Shard {
    std::mutex mutex;
    Entries texts;
    Uses byUse;
    std::size_t bytes = 0;
  };

  static KeyView ViewOf(std::uint32_t database, std::string_view path);
  Shard& ShardOf(const KeyView& key);
  /// Under the shard's lock; what they let go goes to `dropped`, to be freed once the lock is let go.
  static std::optional<StoredText> FindHeld(Shard& shard, const KeyView& key);
  static void KeepHeld(Shard& shard, const KeyView& key, StoredText text, std::vector<StoredText>& dropped,
                       LetGo& letGo);
  static void ForgetHeld(Shard& shard, const KeyView& key, std::vector<StoredText>& dropped);
  static void Drop(Shard& shard, Entries::value_type& entry, std::vector<StoredText>& dropped);

  std::mutex databasesMutex_;
  std::map<std::string, std::uint32_t, std::less<>> databases_;
  std::array<Shard, kShards> shards_;
};

}  // namespace orvessa::backend
