#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "backend/store/store.h"

namespace orvessa::backend {

/// A session token as a PostgreSQL store of this process last read it, with its account.
struct KnownSession {
  StoredToken token;
  std::optional<StoredAccount> account;
};

/// Shared as it was kept, as a request's guess goes into the statements that check it and their answers' readers.
using SharedSession = std::shared_ptr<const KnownSession>;

/// The sessions that the PostgreSQL stores of a process read, so that a request's transaction may take its session
/// as it was and read it again beside its next statement, rather than wait for it first. Only ever a guess, which the
/// store checks against the stored row before anything of the transaction counts; so one that went stale (ended,
/// renewed or changed by another server) costs a transaction done again, never a wrong answer. Each database's apart,
/// at most so many, forgotten all at once when full. Any thread; each request looks its session up, and those look-ups
/// share the lock, which only a change takes alone.
class KnownSessions {
 public:
  /// The one of this process, which all its stores share, as each request may go to another of them.
  static KnownSessions& OfProcess();

  /// Null when none is known.
  SharedSession Find(std::uint32_t database, std::string_view hash);
  void Keep(std::uint32_t database, const KnownSession& session);
  void Forget(std::uint32_t database, std::string_view hash);
  /// Every session of the account.
  void ForgetAccount(std::uint32_t database, std::string_view accountId);

 private:
  static constexpr std::size_t kCount = 1 << 16;

  static std::string KeyOf(std::uint32_t database, std::string_view name);

  std::shared_mutex mutex_;
  std::map<std::string, SharedSession, std::less<>> sessions_;  ///< By database and hash.
  /// The hashes of each account's sessions here, by database and account.
  std::map<std::string, std::set<std::string>, std::less<>> byAccount_;
};

}  // namespace orvessa::backend
