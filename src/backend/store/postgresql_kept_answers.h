#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/cloud/encoded_parts.h"
#include "platform/cloud/model/selection.h"

namespace orvessa::backend {

/// What tells one state of a collection's documents from every other: its row of `versions`, which every write of a
/// document of the collection adds to (its count, and the transaction that wrote it last), and the start of the
/// database server, as a server started again from a copy of its files taken earlier (a restore to an earlier point)
/// counts and numbers its transactions from there again.
struct CollectionState {
  std::int64_t count = 0, writer = 0, server = 0;

  bool operator==(const CollectionState&) const = default;
};

/// A document of a kept answer, which answers that share it share rather than copy.
struct KeptDocument {
  std::string path;
  cloud::SharedText fields;
  std::int64_t sequence = 0;
  cloud::Map keys;  ///< Those that the selection filters and sorts by, decoded, for `Selection::Arrange`.
};

using KeptDocuments = std::vector<std::shared_ptr<const KeptDocument>>;

/// A selection's answer, its documents in their order, as it was at one state of its collection.
struct KeptAnswer {
  CollectionState state;
  /// Shared with the answer of the state before, where a write changed none of them.
  std::shared_ptr<const KeptDocuments> documents;
  std::size_t bytes = 0;  ///< What it holds, its documents' texts counted whole though another may share them.
  /// Kept by a read that found the answer before it out of date, as another server's writes leave it: a read of it
  /// brings the documents with the state in one statement, rather than in a second trip once the state differs.
  bool wasOutOfDate = false;

  /// Counts the bytes of the documents given.
  static std::shared_ptr<const KeptAnswer> Of(CollectionState state, KeptDocuments documents);
  /// With the bytes that they hold, as counted so.
  static std::shared_ptr<const KeptAnswer> Of(CollectionState state, KeptDocuments documents, std::size_t bytes);
};

/// A document of the collection as a transaction committed it: no fields where it deleted it.
struct WrittenDocument {
  std::string_view path;
  cloud::SharedText fields;
  std::int64_t sequence = 0;
  /// Where known, the values of its top-level indexed fields (`cloud::kIndexedFields`), those that it has, as its
  /// places in the index tell them, or null where a place does not tell its value: its keys for selections that
  /// filter and sort by nothing else, read from its text otherwise.
  const cloud::Map* indexed = nullptr;
};

/// The answers to selections through the index that the PostgreSQL stores of this process last read, so that a later
/// read of the same selection asks the database only for its collection's state, and takes the answer kept while
/// that state is the one that it was kept at. A write that the process commits carries each answer of its collection
/// forward where it can tell that nothing else came between (the count of the collection that the write's statement
/// tells is the kept one plus the write's own), applying its documents with the selection's own matching and order;
/// any other is dropped, and a write that another process makes leaves it at a state that no longer matches. Each
/// database's apart; a few selections of each collection, bounded in size. The collections lie in shards by the hash
/// of their database and name, each with its lock and an equal share of the bytes, so that readers and writers of
/// different accounts seldom wait for each other; within a shard the longest unused collections go first, and where
/// one is left over its share, its longest unused selections. Any thread.
class KeptAnswers {
 public:
  static constexpr std::size_t kBytes = std::size_t{64} << 20, kSelectionsOfACollection = 4, kShards = 8;
  /// A shard's share of the bytes, which an answer with its selection and its collection stays within.
  static constexpr std::size_t kShardBytes = kBytes / kShards;
  /// An answer carried over so many writes without being read in between is dropped at the next: a device reads the
  /// same selection after each of its writes, and one that it has moved on from (such as last week's) only costs.
  static constexpr int kUnreadWrites = 16;

  /// The one of this process, which all its stores share.
  static KeptAnswers& OfProcess();

  std::shared_ptr<const KeptAnswer> Find(std::uint32_t database, const cloud::Selection& selection);
  /// Replaces what was kept of the selection, unless that is of a later state of the same server.
  void Keep(std::uint32_t database, const cloud::Selection& selection, std::shared_ptr<const KeptAnswer> answer);
  /// After a committed write that left the collection at `after` and counted `own` writes there among `written`, the
  /// whole of what it wrote in the collection.
  void CarryForward(std::uint32_t database, std::string_view collection, std::int64_t own, CollectionState after,
                    std::span<const WrittenDocument> written);
  /// Of a write whose outcome there cannot be carried forward.
  void Forget(std::uint32_t database, std::string_view collection);
  /// A kept answer of another selection that this one moves on from (`StretchBeyond`), with the part of this one's
  /// stretch beyond it: the latest used of them.
  struct MovedOn {
    std::shared_ptr<const KeptAnswer> answer;
    cloud::Selection beyond;
  };
  std::optional<MovedOn> FindMovedOn(std::uint32_t database, const cloud::Selection& selection, std::string_view field);
  /// Whether any answer of the collection is kept, for each.
  std::vector<bool> Hold(std::uint32_t database, std::span<const std::string_view> collections);

  /// What the answers kept hold with their selections, in bytes, and how many there are, in all the shards.
  std::size_t Bytes();
  std::size_t Count();
  /// The reads answered from them so far.
  void NoteTaken() { taken_.fetch_add(1, std::memory_order_relaxed); }
  std::uint64_t Taken() const { return taken_.load(std::memory_order_relaxed); }
  /// The answers made so far of one kept and the part beyond it (`FindMovedOn`).
  void NoteMovedOn() { movedOn_.fetch_add(1, std::memory_order_relaxed); }
  std::uint64_t MovedOnCount() const { return movedOn_.load(std::memory_order_relaxed); }

 private:
  struct Entry {
    /// Shared, so that a write that carries the answer forward takes it under the lock without a copy.
    std::shared_ptr<const cloud::Selection> selection;
    std::shared_ptr<const KeptAnswer> answer;
    std::uint64_t use = 0;
    /// The writes carried over since it was last read.
    int unread = 0;
    /// What the entry holds beside its answer: its selection, whose operands may be large, and its own room.
    std::size_t room = 0;
  };
  struct Collection {
    std::vector<Entry> entries;
    std::uint64_t use = 0;
    /// Its entries' rooms and answers, its name and its own room.
    std::size_t bytes = 0;
  };
  struct Key {
    std::uint32_t database;
    std::string collection;
  };
  /// Its hash is worked out once, for its shard and its place.
  struct KeyView {
    std::uint32_t database;
    std::string_view collection;
    std::size_t hash;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const Key& key) const { return HashOf(key.database, key.collection); }
    std::size_t operator()(const KeyView& key) const { return key.hash; }
  };
  struct SameKey {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.database == b.database && std::string_view(a.collection) == std::string_view(b.collection);
    }
  };
  using Collections = std::unordered_map<Key, Collection, KeyHash, SameKey>;
  using Dropped = std::vector<std::shared_ptr<const KeptAnswer>>;
  /// Apart on lines of their own, so that taking one shard's lock does not take the line of another's.
  struct alignas(64) Shard {
    std::mutex mutex;
    Collections collections;
    /// The same by their last use, the oldest first.
    std::map<std::uint64_t, Collections::value_type*> byUse;
    std::size_t bytes = 0;
    std::uint64_t uses = 0;
  };

  static std::size_t HashOf(std::uint32_t database, std::string_view collection);
  static KeyView ViewOf(std::uint32_t database, std::string_view collection);
  Shard& ShardOf(const KeyView& key);
  /// Under the shard's lock: marks the collection as the latest used.
  static void Use(Shard& shard, Collections::value_type& collection);
  static void Drop(Shard& shard, Collections::iterator collection, Dropped& dropped);
  /// Drops the longest unused collections while the shard is over its share, though never the last one left, and
  /// then that one's longest unused selections, though never its latest used.
  static void Bound(Shard& shard, Dropped& dropped);
  /// A selection's answer replaced, the collection's bytes and the shard's with it.
  static void Replace(Shard& shard, Collection& collection, Entry& entry, std::shared_ptr<const KeptAnswer> answer,
                      Dropped& dropped);

  std::array<Shard, kShards> shards_;
  std::atomic<std::uint64_t> taken_{0}, movedOn_{0};
};

/// Of two selections that filter `field` alone, from below and from above, and in the same ways, with operands of one
/// kind: where `selection`'s stretch begins within `kept`'s and ends with it or after it (a week's read a day later),
/// the selection of the part of its stretch beyond `kept`'s, with its order. The documents that `selection` takes are
/// then those that it takes of `kept`'s answer and those that the part beyond takes, and none of them twice. None
/// where the two differ otherwise, or a limit may cut either.
std::optional<cloud::Selection> StretchBeyond(const cloud::Selection& kept, const cloud::Selection& selection,
                                              std::string_view field);

/// The answer carried forward over a write that changed `written` in its collection, at the state `after`; none
/// where it cannot be told exactly (a limit that the write changes what falls within). `keys` holds at least the
/// selection's keys of each written document, decoded, in their order. What the write did not touch is shared with
/// `kept`.
std::shared_ptr<const KeptAnswer> CarriedForward(const cloud::Selection& selection, const KeptAnswer& kept,
                                                 CollectionState after, std::span<const WrittenDocument> written,
                                                 std::span<const cloud::Map> keys);

}  // namespace orvessa::backend
