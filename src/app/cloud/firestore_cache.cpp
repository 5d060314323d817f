/*
 * Keeps converted documents in one process-wide table, keyed by path, and turns failed or late
 * reads into none. The template in the header looks here first, makes room on a miss, then reads
 * and stores what came back.
 */
#include "app/cloud/firestore_cache.h"

#include <unordered_map>

#include "platform/core/process_state.h"

namespace orvessa::app {
namespace {

constexpr size_t kMaxEntries = 5000;

struct CacheEntry {
  std::any data;  ///< Empty for a missing document.
  double createdAt = 0;
};

auto& Table() { return ProcessState<std::unordered_map<std::string, CacheEntry>>(); }

Task<std::optional<cloud::DocumentSnapshot>> NoneOnFailure(Task<cloud::DocumentSnapshot> read) {
  co_await WhenSettled(read);
  if (read.Error()) co_return std::nullopt;
  co_return read.Result();
}

}  // namespace

void FirestoreCache::Flush() { Table().clear(); }

// The bound is strict: with a `maxAge` of 60, an entry made at 100 is served at 159 but not at
// 160. The pointer leads into the table, so it must be used before the entry is replaced or
// erased.
const std::any* FirestoreCache::FindYoungerThan(const std::string& path, float maxAge) {
  const auto entry = Table().find(path);
  return entry != Table().end() && Time::Real() - entry->second.createdAt < maxAge ? &entry->second.data : nullptr;
}

// Drops whichever entry the hash table lists first, not the oldest.
void FirestoreCache::MakeRoom() {
  if (Table().size() > kMaxEntries) Table().erase(Table().begin());
}

void FirestoreCache::Store(const std::string& path, std::any data, double createdAt) {
  Table()[path] = {std::move(data), createdAt};
}

Task<std::optional<cloud::DocumentSnapshot>> FirestoreCache::TryRead(cloud::DocumentReference document,
                                                                     cloud::Source source, float timeout) {
  const auto read = NoneOnFailure(document.Get(source));
  // Index 0 means the read won. NoneOnFailure has already absorbed its error.
  if (timeout > 0 && co_await WhenAny(read, Delay(timeout)) != 0) co_return std::nullopt;
  co_return co_await read;
}

}  // namespace orvessa::app
