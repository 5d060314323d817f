/*
 * Reads a token with its account, either as the process last kept them, with the check deferred to
 * a later statement, or by a query at once. The deferred check ends in SessionChecked, unless
 * TakeSessionCheck hands it to another statement, for which CheckOf lays out the expected values.
 * A mismatch throws WrongGuess, and Transact then repeats the work without guessing. Once a
 * transaction changes a session, it neither takes nor keeps guesses until it ends.
 */
#include "backend/store/postgresql_store_internal.h"

#include "backend/store/postgresql_sessions.h"

namespace orvessa::backend {
namespace {

using postgresql::Rows;
using postgresql::Sql;

bool IsSame(const StoredAccount& a, const StoredAccount& b) {
  return a.id == b.id && a.email == b.email && a.passwordHash == b.passwordHash &&
         a.isEmailVerified == b.isEmailVerified && a.failedSignIns == b.failedSignIns && a.lockedUntil == b.lockedUntil;
}

bool IsSame(const StoredToken& a, const StoredToken& b) {
  return a.hash == b.hash && a.purpose == b.purpose && a.accountId == b.accountId && a.issuedAt == b.issuedAt &&
         a.family == b.family && a.predecessor == b.predecessor;
}

// Columns 0 to 5 are the token's and 6 to 11 the account's; a token without an account row still
// comes back, with column 6 null.
constexpr Sql kSelectToken = R"(
    SELECT hash, purpose, account, issued_at, family, predecessor,
      a.id, a.email, a.password_hash, a.verified, a.failed_sign_ins, a.locked_until
    FROM tokens LEFT JOIN accounts a ON a.id = account WHERE hash = $1)";

}  // namespace

std::optional<StoredToken> PostgresqlStore::GetToken(std::string_view hash) {
  SharedSession guess;
  if (mayGuessSessions_ && !hasChangedSessions_) guess = KnownSessions::OfProcess().Find(texts_, hash);
  if (guess) {
    // Deferred ahead of the check, so that a writer's check reads the row under the account's
    // lock.
    Hold(AccountTreeName(guess->token.accountId), true);
    ++guessing_;
    // A query through the index or a writer's prefetch that follows at once checks it in its own statement.
    sessionToCheck_ = guess;
    // The captured pointer keeps the guess alive until the answer comes, even if another thread
    // forgets it. A missing row counts as wrong, as does an account that has appeared or gone
    // since.
    sessionCheckOpening_ = database_.DeferOpen(kSelectToken, {B(hash)}, [this, guess](const Rows& rows) {
      SessionChecked(*guess, rows.Count() > 0 && IsSame(ReadToken(rows, 0), guess->token) &&
                                 rows.IsNull(0, 6) == !guess->account &&
                                 (!guess->account || IsSame(ReadAccount(rows, 0, 6), *guess->account)));
    });
    if (guess->account) accounts_.insert_or_assign(guess->token.accountId, guess->account);
    return guess->token;
  }
  // A token belongs to one account for good, so a writer that has seen it before takes the lock at once.
  if (const auto known = tokenAccounts_.find(hash); isWriting_ && known != tokenAccounts_.end()) {
    Hold(AccountTreeName(known->second), true);
  }
  // A reader's Hold returns false, so it queries once. A writer without the lock drops its first
  // row, as Hold has only now asked for the lock, and the second pass reads what was committed
  // before it was granted.
  for (;;) {
    const Rows rows = database_.Query(kSelectToken, {B(hash)});
    if (rows.Count() == 0) return std::nullopt;
    if (tokenAccounts_.size() >= kKnownTokens) tokenAccounts_.clear();
    tokenAccounts_.try_emplace(std::string(hash), rows.Text(0, 2));
    // A refresh token works once: read again under the account's lock, which its renewal holds.
    if (!Hold(AccountTreeName(rows.View(0, 2)), true)) {
      StoredToken token = ReadToken(rows, 0);
      std::optional<StoredAccount> account;
      if (!rows.IsNull(0, 6)) {
        account = ReadAccount(rows, 0, 6);
        accounts_.insert_or_assign(token.accountId, account);
      }
      // Only sessions, which each request shows, are guessed; what a transaction changes of its own it reads.
      if (token.purpose == TokenPurpose::Session && !hasChangedSessions_) {
        KnownSessions::OfProcess().Keep(texts_, {token, account});
      }
      return token;
    }
  }
}

// The texts are views into the guess, which must outlive the check. Number 2 is 1 only with an
// account, which tells a missing one from one whose values are empty or zero.
SessionCheck CheckOf(const KnownSession& guess) {
  const StoredToken& token = guess.token;
  SessionCheck check{{token.hash, token.accountId, token.family, token.predecessor},
                     {static_cast<std::int64_t>(token.purpose), token.issuedAt.UnixMicroseconds()}};
  if (const std::optional<StoredAccount>& account = guess.account) {
    check.texts[4] = account->email, check.texts[5] = account->passwordHash;
    check.numbers[2] = 1, check.numbers[3] = account->isEmailVerified ? 1 : 0;
    check.numbers[4] = account->failedSignIns, check.numbers[5] = account->lockedUntil.UnixMicroseconds();
  }
  return check;
}

SharedSession PostgresqlStore::TakeSessionCheck() {
  SharedSession guess = std::exchange(sessionToCheck_, nullptr);
  if (guess && database_.TakeOver(sessionCheckOpening_)) return guess;
  return nullptr;
}

void PostgresqlStore::SessionChecked(const KnownSession& guess, bool isAsGuessed) {
  if (!isAsGuessed) {
    // Forgotten before the throw, so that no other store takes the same stale session; guessing_
    // falls only for a confirmed guess.
    KnownSessions::OfProcess().Forget(texts_, guess.token.hash);
    throw WrongGuess();
  }
  --guessing_;
}

// Another store may keep the old row again before this commits, which the check against the row
// then finds.
void PostgresqlStore::ChangingSession(std::string_view hash) {
  hasChangedSessions_ = true;
  KnownSessions::OfProcess().Forget(texts_, hash);
}

// Each kept session holds a copy of its account, so a change to the account makes all of them
// stale.
void PostgresqlStore::ChangingSessionsOf(std::string_view accountId) {
  hasChangedSessions_ = true;
  KnownSessions::OfProcess().ForgetAccount(texts_, accountId);
}

}  // namespace orvessa::backend
