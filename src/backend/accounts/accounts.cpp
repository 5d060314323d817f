/*
 * Creates accounts, signs them in and out, and changes their address or password, keeping
 * everything in the store. A session is a family of tokens: a short-lived access token, a refresh
 * token that is traded for a new pair, and the spent refresh tokens before it. The store holds
 * hashes of tokens, and the plain ones leave in the answer or the mail. Methods that check or set
 * a password read in one transaction, do the slow hashing outside it, and then check again in a
 * write transaction, since the account may have changed in between.
 */
#include "backend/accounts/accounts.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "backend/accounts/password_hash.h"
#include "platform/core/time.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/secure_random.h"

namespace orvessa::backend {
namespace {

using cloud::Error;
using cloud::ErrorCode;

constexpr double kHour = 3600;
// Written as hex, a token is twice as long: 64 characters.
constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kMinPasswordLength = 8;
constexpr std::size_t kMaxEmailLength = 254;
constexpr int kMaxMailsPerHour = 5;
constexpr std::size_t kFamilyBytes = 16;
/// How long a used refresh token is remembered, to notice a second use.
constexpr double kSpentRefreshSeconds = 90 * 24 * kHour;

// What a mailed link says, how it starts and how long its token is accepted, counted from the time
// of issue.
struct LinkKind {
  std::string_view subject;
  std::string_view address;  ///< The token follows it.
  double lifeSeconds;
};
constexpr LinkKind kVerification{"Verify your e-mail address", "orvessa://verify-email?token=", 72 * kHour};
constexpr LinkKind kReset{"Reset your password", "orvessa://reset-password?token=", kHour};

// A token is long and random, so a fast hash without salt is enough.
std::string HashToken(std::string_view token) { return EncodeHex(crypto::Sha256(AsBytes(token))); }

// Addresses are stored and looked up in this form, so that case and outer spaces do not make two
// accounts of one address.
std::string NormalEmail(std::string_view email) { return ToLower(Trim(email)); }

// Tells the tokens of a session from those in mailed links, so that a link's token can neither
// renew nor end a session, and ending sessions leaves links alone.
bool IsSessionToken(TokenPurpose purpose) {
  return purpose == TokenPurpose::Session || purpose == TokenPurpose::Refresh || purpose == TokenPurpose::SpentRefresh;
}

Error SessionEnded() { return Error(ErrorCode::Unauthenticated, "The session has ended"); }

bool IsEmail(std::string_view email) {
  const std::size_t at = email.find('@');
  return email.size() <= kMaxEmailLength && at > 0 && at != email.npos && at == email.rfind('@') &&
         email.find('.', at + 2) != email.npos && email.back() != '.' &&
         std::ranges::none_of(email, [](unsigned char c) { return c <= ' '; });
}

std::string RequireEmail(std::string_view email) {
  std::string address = NormalEmail(email);
  if (!IsEmail(address)) throw Error(ErrorCode::InvalidEmail, "The e-mail address is badly formed");
  return address;
}

// SignIn gives this same error for an unknown address and for a wrong password, so that the answer
// does not tell which it was.
Error WrongPassword() { return Error(ErrorCode::WrongPassword, "The e-mail address or the password is wrong"); }

}  // namespace

// Leaves the password hash and the sign-in counters behind. Anonymous means without a password: an
// account that has an address but no password still counts as anonymous.
cloud::Account PublicAccount(const StoredAccount& account) {
  return {.id = account.id,
          .email = account.email,
          .isAnonymous = account.passwordHash.empty(),
          .isEmailVerified = account.isEmailVerified};
}

// Carries the result out of the store's transaction. The optional lets Work return a type that has
// no default value, and reading it relies on the store having run the work before it returns.
template <class Work>
auto Accounts::Transact(Store::Mode mode, Work work) {
  std::optional<decltype(work())> result;
  store_.Transact(mode, [&] { result.emplace(work()); });
  return std::move(*result);
}

// Accepts access tokens only; a refresh token gets the same error as an unknown one. Expiry has an
// error code of its own, which tells the client to renew rather than sign in again.
StoredAccount Accounts::Authenticate(std::string_view token) {
  const auto session = store_.GetToken(HashToken(token));
  if (!session || session->purpose != TokenPurpose::Session) {
    throw Error(ErrorCode::Unauthenticated,
                token.empty() ? "Nobody is signed in" : "The backend does not know this session");
  }
  if (Time::UtcNow().SecondsSince(session->issuedAt) > kAccessSeconds) {
    throw Error(ErrorCode::SessionExpired, "The session's access has expired; renew it");
  }
  // Throws if the account is gone, so whatever removes an account must remove its tokens too.
  return store_.GetAccount(session->accountId).value();
}

// Opens the session with an empty family and predecessor, which starts a new family.
cloud::protocol::Session Accounts::CreateAnonymous(std::string id) {
  const StoredAccount account{std::move(id)};
  if (store_.GetAccount(account.id)) throw Error(ErrorCode::Internal, "The new account's id is taken");
  store_.PutAccount(account);
  return OpenSession(account, {}, {});
}

cloud::protocol::Session Accounts::Renew(std::string_view refreshToken) {
  // The end of a session must be kept, so it is no exception inside the transaction.
  std::optional<cloud::protocol::Session> renewed =
      Transact(Store::Mode::Write, [&] { return TryRenew(refreshToken); });
  if (!renewed)
    throw Error(ErrorCode::Unauthenticated, "The session was renewed twice with one token, so it has ended");
  return std::move(*renewed);
}

// Spends the presented token and opens a new pair in the same family. An unknown or forgotten
// token throws and changes nothing; an empty result means that a second use was noticed and the
// session was ended, which the caller must commit before it throws.
std::optional<cloud::protocol::Session> Accounts::TryRenew(std::string_view refreshToken) {
  const std::string hash = HashToken(refreshToken);
  const std::optional<StoredToken> presented = store_.GetToken(hash);
  if (!presented || !IsSessionToken(presented->purpose)) throw SessionEnded();
  const StoredAccount account = store_.GetAccount(presented->accountId).value();
  // A snapshot: the loops below erase from the store while they walk this list, and the filters
  // are lazy views into it, so it must outlive them.
  const std::vector<StoredToken> tokens = store_.ListTokens(account.id);
  const auto ofFamily = [&](TokenPurpose purpose) {
    return std::views::filter(tokens, [&family = presented->family, purpose](const StoredToken& token) {
      return token.family == family && token.purpose == purpose;
    });
  };

  switch (presented->purpose) {
    case TokenPurpose::Session:
      // A session from before refresh tokens trades its own token, once.
      if (!presented->family.empty()) throw SessionEnded();
      // Erased before the new session opens, so that the old token cannot be traded again.
      store_.EraseToken(hash);
      return OpenSession(account, {}, {});
    case TokenPurpose::Refresh: {
      // Clears out this family's old spent tokens. The age counts from issue, not from use, as the
      // spent record keeps its issuedAt. A token erased here is afterwards merely unknown, and
      // using it no longer ends the session.
      const DateTime forgetBefore = Time::UtcNow().AddSeconds(-kSpentRefreshSeconds);
      for (const StoredToken& spent : ofFamily(TokenPurpose::SpentRefresh)) {
        if (spent.issuedAt < forgetBefore) store_.EraseToken(spent.hash);
      }
      StoredToken spent = *presented;
      spent.purpose = TokenPurpose::SpentRefresh;
      store_.PutToken(spent);
      break;
    }
    case TokenPurpose::SpentRefresh: {
      auto newest = ofFamily(TokenPurpose::Refresh);
      // Say R1 was traded for R2, and R1 comes again. R2 names R1 as its predecessor, so the
      // answer may have been lost: R2 is spent and R3 issued, also with R1 as predecessor. If R2
      // is then used, R3 does not name it, and the session ends. The same happens to R1 once R2
      // has been renewed. A family has at most one unspent refresh token, so the front is the
      // newest.
      if (newest.empty() || newest.front().predecessor != hash) {
        EndSession(*presented);
        return std::nullopt;
      }
      // The answer that carried the newest pair may never have arrived. The newest is spent rather than forgotten, so
      // that if it was heard after all, its holder's next renewal ends the session for both holders.
      StoredToken unused = newest.front();
      unused.purpose = TokenPurpose::SpentRefresh;
      store_.PutToken(unused);
      break;
    }
    default:
      throw SessionEnded();
  }
  // Access tokens from earlier renewals stop working at once, even if they had time left.
  for (const StoredToken& access : ofFamily(TokenPurpose::Session)) store_.EraseToken(access.hash);
  return OpenSession(account, presented->family, hash);
}

// Any token of the session will do, an expired or spent one included, and the whole family goes.
// An unknown token is passed over, so signing out twice is no error.
void Accounts::SignOut(std::string_view token) {
  const std::optional<StoredToken> presented = store_.GetToken(HashToken(token));
  if (presented && IsSessionToken(presented->purpose)) EndSession(*presented);
}

// The turn is held until the method returns, so it covers the password check and the counting of
// its outcome.
cloud::protocol::Session Accounts::SignIn(std::string_view email, std::string_view password, std::string_view client) {
  const std::string address = NormalEmail(email);
  // Before anything is looked up, so that a wait tells nothing of whether the address has an account.
  const SignInLimits::Turn turn = limits_->RequireTurn(store_, client, address, Time::UtcNow());
  const std::optional<StoredAccount> before =
      Transact(Store::Mode::Read, [&] { return store_.FindAccountByEmail(address); });
  // An account may have an address without a password, through ChangeEmail. It is treated like an
  // unknown address.
  if (!before || before->passwordHash.empty()) {
    // So that the time taken does not tell an unknown address from a known one.
    limits_->Hash([&] { HashPassword(password, passwordCost_); });
    limits_->CountFailure(store_, client, address, Time::UtcNow());
    throw WrongPassword();
  }
  if (!Matches(password, before->passwordHash)) {
    limits_->CountFailure(store_, client, address, Time::UtcNow());
    throw WrongPassword();
  }
  // Reads the account again by id, as the hashing ran outside any transaction opened here and the
  // account may have changed or gone meanwhile.
  std::optional<cloud::protocol::Session> session = Transact(Store::Mode::Write, [&] {
    std::optional<StoredAccount> account = store_.GetAccount(before->id);
    // A password changed meanwhile has not been checked.
    if (!account || account->passwordHash != before->passwordHash) return std::optional<cloud::protocol::Session>();
    return std::optional(OpenSession(*account, {}, {}));
  });
  if (!session) throw WrongPassword();
  // Counted only once the session is open; a password that matched but was replaced meanwhile
  // clears nothing.
  limits_->CountSuccess(store_, address);
  return std::move(*session);
}

// Gives an account without a password an address and a password together. The session that asks
// stays open, and the account's other sessions end.
cloud::Account Accounts::LinkPassword(std::string_view token, std::string_view email, std::string_view password) {
  const StoredAccount before = Transact(Store::Mode::Read, [&] { return Authenticate(token); });
  if (!before.passwordHash.empty()) {
    // The same request again, after its answer was lost.
    if (before.email == NormalEmail(email) && Matches(password, before.passwordHash)) {
      return PublicAccount(before);
    }
    throw Error(ErrorCode::FailedPrecondition, "The account already has a password");
  }
  const std::string address = RequireEmail(email);
  const std::string passwordHash = NewPasswordHash(password);
  return Transact(Store::Mode::Write, [&] {
    // Authenticated a second time because the session may have ended during the hashing, or
    // another request may have set a password.
    StoredAccount account = Authenticate(token);
    if (!account.passwordHash.empty()) throw Error(ErrorCode::FailedPrecondition, "The account already has a password");
    SetEmail(account, address);
    account.passwordHash = passwordHash;
    store_.PutAccount(account);
    EndSessions(account.id, token);
    return PublicAccount(account);
  });
}

cloud::Account Accounts::ChangeEmail(std::string_view token, std::string_view email, std::string_view password,
                                     std::string_view client) {
  // Checked first, so that a badly formed address costs no turn and no password check.
  const std::string address = RequireEmail(email);
  const StoredAccount before = Transact(Store::Mode::Read, [&] { return Authenticate(token); });
  // An anonymous account has nothing but its session to prove itself with.
  const bool needsPassword = !before.passwordHash.empty();
  if (needsPassword) {
    // Turns and failures count against the present address, not the one asked for.
    const SignInLimits::Turn turn = limits_->RequireTurn(store_, client, before.email, Time::UtcNow());
    if (!Matches(password, before.passwordHash)) {
      limits_->CountFailure(store_, client, before.email, Time::UtcNow());
      throw Error(ErrorCode::WrongPassword, "The password is wrong");
    }
    limits_->CountSuccess(store_, before.email);
  }

  const std::optional<StoredAccount> changed = Transact(Store::Mode::Write, [&] {
    StoredAccount account = Authenticate(token);
    // A password set or changed since the first read was not the one checked, so nothing is
    // written. The empty result becomes an error outside the transaction.
    if (account.passwordHash != before.passwordHash) return std::optional<StoredAccount>();
    // With the address unchanged nothing is stored and the other sessions stay open.
    if (SetEmail(account, address)) {
      store_.PutAccount(account);
      EndSessions(account.id, token);
    }
    return std::optional(account);
  });
  if (!changed) throw Error(ErrorCode::WrongPassword, "The password is wrong");
  return PublicAccount(*changed);
}

// Changes the caller's copy and returns whether it did; the caller must store the account. It
// belongs in the same write transaction as that store, so that no other account can take the
// address between the look-up and the write.
bool Accounts::SetEmail(StoredAccount& account, const std::string& address) {
  if (address == account.email) return false;
  // Comes after the comparison with the present address, or an account would find its own address
  // taken.
  if (store_.FindAccountByEmail(address)) {
    throw Error(ErrorCode::EmailAlreadyInUse, "The e-mail address is used by another account");
  }
  if (!account.email.empty()) {
    // So that its owner learns of a change that was not theirs.
    mailer_.Send({account.email, fmt::format("The address of your account was changed to {}", address), "",
                  Time::UtcNow().ToIso8601()});
  }
  account.email = address;
  account.isEmailVerified = false;
  // A link mailed to the old address proves nothing about the new one.
  store_.EraseTokens(account.id, TokenPurpose::VerifyEmail);
  // A reset link would otherwise let a reader of the old mailbox set the password, and FollowLink
  // would mark the new address as verified.
  store_.EraseTokens(account.id, TokenPurpose::ResetPassword);
  return true;
}

void Accounts::SendVerificationMail(const StoredAccount& account) {
  if (account.email.empty()) throw Error(ErrorCode::FailedPrecondition, "The account has no e-mail address");
  SendLink(account, TokenPurpose::VerifyEmail);
}

// A badly formed address throws, while an unknown one is passed over without an error. An account
// that has no password yet can get its first one this way.
void Accounts::SendResetMail(std::string_view email) {
  if (const auto account = store_.FindAccountByEmail(RequireEmail(email))) {
    SendLink(*account, TokenPurpose::ResetPassword);
  }
}

bool Accounts::IsResetLink(std::string_view link) { return link.starts_with(kReset.address); }

// Checks the token twice: first so that a dead link costs no slow hashing, then in the write
// transaction, so that of two requests with one link only the first succeeds.
StoredAccount Accounts::FollowLink(std::string_view link, std::string_view newPassword) {
  const bool isReset = IsResetLink(link);
  const LinkKind& kind = isReset ? kReset : kVerification;
  const TokenPurpose purpose = isReset ? TokenPurpose::ResetPassword : TokenPurpose::VerifyEmail;
  // A link that starts with neither address gets an empty hash and ends as NotFound, like a used
  // one.
  const std::string hash = link.starts_with(kind.address) ? HashToken(link.substr(kind.address.size())) : "";
  const auto requireToken = [&] {
    const auto token = hash.empty() ? std::nullopt : store_.GetToken(hash);
    // The purpose must match too, so a verification token put behind the reset address is refused.
    if (!token || token->purpose != purpose || Time::UtcNow().SecondsSince(token->issuedAt) > kind.lifeSeconds) {
      throw Error(ErrorCode::NotFound, "The link is unknown, used or expired");
    }
    return *token;
  };
  Transact(Store::Mode::Read, requireToken);
  // Throws for a short password before anything is written, so the link can be tried again with a
  // longer one.
  const std::string passwordHash = isReset ? NewPasswordHash(newPassword) : "";

  StoredAccount followed = Transact(Store::Mode::Write, [&] {
    StoredAccount account = store_.GetAccount(requireToken().accountId).value();
    account.isEmailVerified = true;
    if (isReset) {
      account.passwordHash = passwordHash;
      account.failedSignIns = 0;
      account.lockedUntil = {};
      // No token is kept: after a reset, every device has to sign in again.
      EndSessions(account.id);
    }
    store_.PutAccount(account);
    // Erases the followed token along with the account's others of the same purpose, so earlier
    // mails of that kind stop working as well.
    store_.EraseTokens(account.id, purpose);
    return account;
  });
  // Whoever read the mail owns the address; the guesses at it no longer slow its owner.
  if (isReset) limits_->CountSuccess(store_, followed.email);
  return followed;
}

// Only the refresh token records a predecessor, the hash of the token that was traded for it;
// TryRenew compares against it when a spent token returns.
cloud::protocol::Session Accounts::OpenSession(const StoredAccount& account, std::string family,
                                               std::string predecessor) {
  if (family.empty()) family = EncodeHex(crypto::RandomBytes(kFamilyBytes));
  std::string access = IssueToken(account.id, TokenPurpose::Session, family);
  std::string refresh = IssueToken(account.id, TokenPurpose::Refresh, family, std::move(predecessor));
  return {std::move(access), PublicAccount(account), std::move(refresh)};
}

// The plain token exists only in the return value. Once lost it cannot be read back from the
// store, and a new one has to be issued.
std::string Accounts::IssueToken(const std::string& accountId, TokenPurpose purpose, std::string family,
                                 std::string predecessor) {
  std::string token = EncodeHex(crypto::RandomBytes(kTokenBytes));
  store_.PutToken({HashToken(token), purpose, accountId, Time::UtcNow(), std::move(family), std::move(predecessor)});
  return token;
}

void Accounts::EndSessions(std::string_view accountId, std::string_view keptToken) {
  const std::optional<StoredToken> kept = keptToken.empty() ? std::nullopt : store_.GetToken(HashToken(keptToken));
  for (const StoredToken& token : store_.ListTokens(accountId)) {
    // The kept token's whole family stays, so its refresh token goes on working. Without the test
    // for an empty family, keeping a token that has none would also keep every other session
    // without one.
    const bool isKept = kept && (token.hash == kept->hash || (!kept->family.empty() && token.family == kept->family));
    if (IsSessionToken(token.purpose) && !isKept) store_.EraseToken(token.hash);
  }
}

void Accounts::EndSession(const StoredToken& token) {
  // A token without a family is erased alone; matching on the empty family would take all the
  // account's tokens that have none.
  if (token.family.empty()) return store_.EraseToken(token.hash);
  for (const StoredToken& each : store_.ListTokens(token.accountId)) {
    if (each.family == token.family) store_.EraseToken(each.hash);
  }
}

void Accounts::SendLink(const StoredAccount& account, TokenPurpose purpose) {
  const DateTime now = Time::UtcNow();
  // Counted by account over the past 3600 seconds, whatever the kind of link, and checked before a
  // token is issued or a mail sent.
  if (store_.CountMail(account.id, now, now.AddSeconds(-kHour)) > kMaxMailsPerHour) {
    throw Error(ErrorCode::TooManyRequests, "Too many mails were asked for; try again later");
  }
  const LinkKind& kind = purpose == TokenPurpose::ResetPassword ? kReset : kVerification;
  mailer_.Send({account.email, std::string(kind.subject), std::string(kind.address) + IssueToken(account.id, purpose),
                now.ToIso8601()});
}

std::string Accounts::NewPasswordHash(std::string_view password) const {
  // Counts bytes, not characters: seven are refused, eight accepted, and a letter that takes two
  // bytes in UTF-8 counts twice.
  if (password.size() < kMinPasswordLength) throw Error(ErrorCode::WeakPassword, "The password is too short");
  return limits_->Hash([&] { return HashPassword(password, passwordCost_); });
}

// Compares through limits_->Hash, as checking a password costs as much as hashing one.
bool Accounts::Matches(std::string_view password, std::string_view hash) const {
  return limits_->Hash([&] { return PasswordMatches(password, hash); });
}

}  // namespace orvessa::backend
