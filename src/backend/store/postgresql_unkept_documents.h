#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/store/postgresql_shards.h"

namespace orvessa::backend {

/// The documents that a PostgreSQL writer of this process found stored although the process keeps no text of them
/// (`StoredTexts`), so that a later writer does not take them to be missing without asking: it would be wrong each
/// time. Only ever a hint, as what a writer takes without asking is made sure of before anything is kept; each
/// database's apart, at most so many. They lie in shards by the hash of their database and path, each with its lock
/// and an equal share of the count, so that writers of different accounts seldom wait for each other; each shard's
/// older half is forgotten at once when its latest half is full. Any thread.
class UnkeptDocuments {
 public:
  static constexpr std::size_t kCount = 1 << 16;  ///< All the shards' halves together.
  static constexpr std::size_t kShards = 16;

  /// The one of this process, which all its stores share.
  static UnkeptDocuments& OfProcess();

  /// Whether any of the paths is among them.
  bool ContainsAny(std::uint32_t database, std::span<const std::string_view> paths);
  void Add(std::uint32_t database, std::span<const std::string_view> paths);
  /// Each path under its database's number.
  void Add(std::span<const std::pair<std::uint32_t, std::string>> paths);
  void Erase(std::uint32_t database, std::span<const std::string_view> paths);

  /// How many there are, in all the shards.
  std::size_t Count();

 private:
  /// Whether every shard holds none, as their counts tell without their locks: a path added meanwhile is a hint
  /// that comes a little late, as it would to a look-up made just before.
  bool IsEmpty() const;

  /// Of each shard's two halves.
  static constexpr std::size_t kHalf = kCount / kShards / 2;

  using Key = PathKey;
  using KeyView = PathKeyView;
  /// Apart on lines of their own, so that taking one shard's lock does not take the line of another's.
  struct alignas(64) Shard {
    std::mutex mutex;
    /// Each with the number of the half that it was added in: the latest, or the one before it.
    std::unordered_map<Key, std::uint64_t, PathKeyHash, SamePathKey> paths;
    std::uint64_t half = 0;
    std::size_t inHalf = 0;  ///< Those of the latest half.
    /// Written under the lock, read without it, so that a look-up in an empty shard takes none.
    std::atomic<std::size_t> count{0};
  };

  static KeyView ViewOf(std::uint32_t database, std::string_view path);
  static std::vector<KeyView> ViewsOf(std::uint32_t database, std::span<const std::string_view> paths);
  /// `visit(shard, key)` for each key, under one taking of each shard's lock; with `passesEmpty`, a shard that holds
  /// none is passed by without it.
  template <class Visit>
  void EachOf(std::span<const KeyView> keys, bool passesEmpty, Visit visit);
  /// Under the shard's lock.
  static void AddHeld(Shard& shard, const KeyView& key);

  std::array<Shard, kShards> shards_;
};

}  // namespace orvessa::backend
