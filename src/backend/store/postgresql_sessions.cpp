/*
 * Keeps sessions in one map by token hash and, in a second, each account's hashes, so that a
 * change to an account finds its sessions without a scan. One lock guards both maps, which Keep
 * and the Forget methods change together. Entries are constant and shared, so one that Find
 * returned stays valid after it is forgotten.
 */
#include "backend/store/postgresql_sessions.h"

#include <cstring>
#include <shared_mutex>

namespace orvessa::backend {

KnownSessions& KnownSessions::OfProcess() {
  static KnownSessions sessions;
  return sessions;
}

// The number's bytes come first at a fixed width, so no two pairs of database and name share a
// key; Find builds the same bytes itself.
std::string KnownSessions::KeyOf(std::uint32_t database, std::string_view name) {
  std::string key(sizeof database, '\0');
  std::memcpy(key.data(), &database, sizeof database);
  key.append(name);
  return key;
}

SharedSession KnownSessions::Find(std::uint32_t database, std::string_view hash) {
  // Each request looks its session up, so the key is made in room that the thread keeps.
  thread_local std::string key;
  key.assign(reinterpret_cast<const char*>(&database), sizeof database);
  key.append(hash);
  const std::shared_lock lock(mutex_);
  const auto found = sessions_.find(key);
  if (found == sessions_.end()) return nullptr;
  return found->second;
}

void KnownSessions::Keep(std::uint32_t database, const KnownSession& session) {
  std::string key = KeyOf(database, session.token.hash);
  std::string account = KeyOf(database, session.token.accountId);
  const std::scoped_lock lock(mutex_);
  // At 65,536 sessions both maps are emptied, even if this hash is already among them.
  if (sessions_.size() >= kCount) {
    sessions_.clear();
    byAccount_.clear();
  }
  sessions_.insert_or_assign(std::move(key), std::make_shared<const KnownSession>(session));
  byAccount_[std::move(account)].insert(session.token.hash);
}

void KnownSessions::Forget(std::uint32_t database, std::string_view hash) {
  const std::string key = KeyOf(database, hash);
  const std::scoped_lock lock(mutex_);
  const auto found = sessions_.find(key);
  if (found == sessions_.end()) return;
  if (const auto account = byAccount_.find(KeyOf(database, found->second->token.accountId));
      account != byAccount_.end()) {
    account->second.erase(found->second->token.hash);
    // Without this, accounts whose sessions have all gone would pile up as empty sets.
    if (account->second.empty()) byAccount_.erase(account);
  }
  sessions_.erase(found);
}

void KnownSessions::ForgetAccount(std::uint32_t database, std::string_view accountId) {
  const std::scoped_lock lock(mutex_);
  const auto account = byAccount_.find(KeyOf(database, accountId));
  if (account == byAccount_.end()) return;
  for (const std::string& hash : account->second) sessions_.erase(KeyOf(database, hash));
  byAccount_.erase(account);
}

}  // namespace orvessa::backend
