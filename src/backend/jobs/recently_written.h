#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvessa::backend {

/// What this process last wrote of some documents, taken apart, so that the next result need not read them again from
/// their text: it is taken only when the stored texts are still the same, byte for byte, whoever wrote them since (at
/// once where the store gives back the very text that was written). A `Read` says whether it is of the stored texts
/// (`IsOf`), and its size. A key that was taken keeps its place, empty, for what is kept under it next, so that the
/// write that follows a read allocates nothing here.
///
/// Bounded in size and count. The keys lie in shards by their hash, each with its lock and an equal share of both
/// bounds, so that the writers of different players seldom wait for each other; within a shard the longest unused go
/// first, and a read larger than a shard's share of the bytes is not kept. Any thread.
template <class Read, std::size_t kBytes, std::size_t kCount, std::size_t kShards = 16>
class RecentlyWritten {
  static_assert(kCount % kShards == 0 && kBytes % kShards == 0, "each shard takes an equal share of the bounds");

 public:
  /// What was kept under the key, when it is of these texts.
  template <class... Texts>
  std::optional<Read> Take(std::string_view key, const Texts&... texts) {
    const std::size_t hash = Hash()(key);
    return ShardOf(hash).Take(key, hash, texts...);
  }

  void Keep(std::string_view key, Read&& read) {
    const std::size_t hash = Hash()(key);
    ShardOf(hash).Keep(key, hash, std::move(read));
  }

  void Clear() {
    for (Shard& shard : shards_) shard.Clear();
  }

  /// What is kept, in bytes, and under how many keys, in all the shards.
  std::size_t Bytes() {
    std::size_t bytes = 0;
    for (Shard& shard : shards_) bytes += shard.Bytes();
    return bytes;
  }
  std::size_t Count() {
    std::size_t count = 0;
    for (Shard& shard : shards_) count += shard.Count();
    return count;
  }

 private:
  using Hash = std::hash<std::string_view>;

  /// A key with its hash, worked out once for its shard and its place there.
  struct KeyView {
    std::string_view key;
    std::size_t hash;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return Hash()(key); }
    std::size_t operator()(const std::string& key) const { return Hash()(key); }
    std::size_t operator()(const KeyView& key) const { return key.hash; }
  };
  struct SameKey {
    using is_transparent = void;
    static std::string_view ViewOf(std::string_view key) { return key; }
    static std::string_view ViewOf(const KeyView& key) { return key.key; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return ViewOf(a) == ViewOf(b);
    }
  };

  /// Apart on lines of their own, so that taking one shard's lock does not take the line of another's.
  class alignas(64) Shard {
   public:
    static constexpr std::size_t kShareBytes = kBytes / kShards, kShareCount = kCount / kShards;

    template <class... Texts>
    std::optional<Read> Take(std::string_view key, std::size_t hash, const Texts&... texts) {
      // Moved once, and given back as it is.
      std::optional<Read> taken;
      {
        const std::scoped_lock lock(mutex_);
        const auto found = read_.find(KeyView{key, hash});
        if (found != read_.end() && found->second.read) {
          taken.emplace(std::move(*found->second.read));
          found->second.read.reset();
          bytes_ -= std::exchange(found->second.bytes, 0);
        }
      }
      // Compared, and dropped where it is of other texts, while the others take and keep theirs.
      if (taken && !taken->IsOf(texts...)) taken.reset();
      return taken;
    }

    void Keep(std::string_view key, std::size_t hash, Read&& read) {
      const std::size_t bytes = read.Bytes();
      std::vector<Read> dropped;  // Freed once the lock is let go.
      const std::scoped_lock lock(mutex_);
      const auto found = read_.find(KeyView{key, hash});
      Place kept = found == read_.end() ? nullptr : &*found;
      if (bytes > kShareBytes) {
        // More than the shard may hold: what was kept under the key is of texts no longer stored.
        if (kept) {
          if (kept->second.read) dropped.push_back(std::move(*kept->second.read));
          Forget(kept);
        }
        dropped.push_back(std::move(read));
        return;
      }
      if (kept) {
        // Its place stays, now as the last used.
        if (kept->second.read) dropped.push_back(*std::exchange(kept->second.read, std::nullopt));
        bytes_ -= std::exchange(kept->second.bytes, 0);
        auto use = byUse_.extract(kept->second.use);
        use.key() = kept->second.use = ++uses_;
        byUse_.insert(std::move(use));
      }
      while (!read_.empty() && (bytes_ + bytes > kShareBytes || (!kept && read_.size() >= kShareCount))) {
        const Place oldest = byUse_.begin()->second;
        if (oldest == kept) break;  // The only one left.
        if (oldest->second.read) dropped.push_back(std::move(*oldest->second.read));
        Forget(oldest);
      }
      bytes_ += bytes;
      if (!kept) {
        kept = &*read_.emplace(std::string(key), Entry{std::nullopt, 0, ++uses_}).first;
        byUse_.emplace(uses_, kept);
      }
      kept->second.read = std::move(read);
      kept->second.bytes = bytes;
    }

    void Clear() {
      const std::scoped_lock lock(mutex_);
      read_.clear();
      byUse_.clear();
      bytes_ = 0;
    }

    std::size_t Bytes() {
      const std::scoped_lock lock(mutex_);
      return bytes_;
    }
    std::size_t Count() {
      const std::scoped_lock lock(mutex_);
      return read_.size();
    }

   private:
    struct Entry {
      std::optional<Read> read;  ///< None while taken.
      std::size_t bytes;
      std::uint64_t use;
    };
    /// By hash rather than in order: the keys are paths of one player, which share long beginnings that every
    /// comparison of an ordered map's search would walk again.
    using Entries = std::unordered_map<std::string, Entry, KeyHash, SameKey>;
    /// An entry stays where it is while the table grows, where its iterators would not.
    using Place = typename Entries::value_type*;

    void Forget(Place entry) {
      bytes_ -= entry->second.bytes;
      byUse_.erase(entry->second.use);
      read_.erase(read_.find(std::string_view(entry->first)));
    }

    std::mutex mutex_;
    Entries read_;
    /// The same by their last use, the oldest first.
    std::map<std::uint64_t, Place> byUse_;
    std::size_t bytes_ = 0;
    std::uint64_t uses_ = 0;
  };

  Shard& ShardOf(std::size_t hash) {
    // The hash's high bits, mixed: the table within the shard takes its place from the low ones.
    return shards_[((hash * 0x9e37'79b9'7f4a'7c15) >> 32) % kShards];
  }

  std::array<Shard, kShards> shards_;
};

}  // namespace orvessa::backend
