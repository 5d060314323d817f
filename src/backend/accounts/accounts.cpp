#include "backend/accounts/accounts.h"

#include <algorithm>

#include "backend/accounts/password_hash.h"
#include "platform/core/time.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/secure_random.h"

namespace orvessa::backend {
namespace {

using cloud::Error;
using cloud::ErrorCode;

constexpr double kHour = 3600;
constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kMinPasswordLength = 8;
constexpr std::size_t kMaxEmailLength = 254;
constexpr int kMaxFailedSignIns = 10;
constexpr double kLockSeconds = 300;
constexpr int kMaxMailsPerHour = 5;

struct LinkKind {
  std::string_view subject;
  std::string_view address;  ///< The token follows it.
  double lifeSeconds;
};
constexpr LinkKind kVerification{"Verify your e-mail address", "orvessa://verify-email?token=", 72 * kHour};
constexpr LinkKind kReset{"Reset your password", "orvessa://reset-password?token=", kHour};

// A token is long and random, so a fast hash without salt is enough.
std::string HashToken(std::string_view token) { return EncodeHex(crypto::Sha256(AsBytes(token))); }

std::string NormalEmail(std::string_view email) { return ToLower(Trim(email)); }

bool IsEmail(std::string_view email) {
  const std::size_t at = email.find('@');
  return email.size() <= kMaxEmailLength && at > 0 && at != email.npos && at == email.rfind('@') &&
         email.find('.', at + 2) != email.npos && email.back() != '.' &&
         std::ranges::none_of(email, [](unsigned char c) { return c <= ' '; });
}

}  // namespace

cloud::Account PublicAccount(const StoredAccount& account) {
  return {.id = account.id,
          .email = account.email,
          .isAnonymous = account.passwordHash.empty(),
          .isEmailVerified = account.isEmailVerified};
}

StoredAccount Accounts::Authenticate(std::string_view token) {
  const auto session = store_.GetToken(HashToken(token));
  if (!session || session->purpose != TokenPurpose::Session) {
    throw Error(ErrorCode::Unauthenticated,
                token.empty() ? "Nobody is signed in" : "The backend does not know this session");
  }
  return store_.GetAccount(session->accountId).value();
}

cloud::protocol::Session Accounts::CreateAnonymous(std::string id) {
  const StoredAccount account{std::move(id)};
  if (store_.GetAccount(account.id)) throw Error(ErrorCode::Internal, "The new account's id is taken");
  store_.PutAccount(account);
  return {IssueToken(account.id, TokenPurpose::Session), PublicAccount(account)};
}

std::optional<cloud::protocol::Session> Accounts::SignIn(std::string_view email, std::string_view password) {
  std::optional<StoredAccount> account = store_.FindAccountByEmail(NormalEmail(email));
  if (!account || account->passwordHash.empty()) {
    HashPassword(password, passwordCost_);  // So that the time taken does not tell an unknown address from a known one.
    return std::nullopt;
  }
  const DateTime now = Time::UtcNow();
  if (now < account->lockedUntil) throw Error(ErrorCode::TooManyRequests, "Too many failed attempts; try again later");

  const bool matches = PasswordMatches(password, account->passwordHash);
  account->failedSignIns = matches ? 0 : account->failedSignIns + 1;
  if (account->failedSignIns >= kMaxFailedSignIns) account->lockedUntil = now.AddSeconds(kLockSeconds);
  store_.PutAccount(*account);
  if (!matches) return std::nullopt;
  return cloud::protocol::Session{IssueToken(account->id, TokenPurpose::Session), PublicAccount(*account)};
}

void Accounts::SignOut(std::string_view token) { store_.EraseToken(HashToken(token)); }

void Accounts::LinkPassword(StoredAccount& account, std::string_view email, std::string_view password) {
  if (!account.passwordHash.empty()) {
    // The same request again, after its answer was lost.
    if (account.email == NormalEmail(email) && PasswordMatches(password, account.passwordHash)) return;
    throw Error(ErrorCode::FailedPrecondition, "The account already has a password");
  }
  ChangeEmail(account, email);
  SetPassword(account, password);
  store_.PutAccount(account);
}

void Accounts::ChangeEmail(StoredAccount& account, std::string_view email) {
  const std::string address = NormalEmail(email);
  if (!IsEmail(address)) throw Error(ErrorCode::InvalidEmail, "The e-mail address is badly formed");
  if (address == account.email) return;
  if (store_.FindAccountByEmail(address)) {
    throw Error(ErrorCode::EmailAlreadyInUse, "The e-mail address is used by another account");
  }
  account.email = address;
  account.isEmailVerified = false;
  store_.PutAccount(account);
  // A link mailed to the old address proves nothing about the new one.
  store_.EraseTokens(account.id, TokenPurpose::VerifyEmail);
  store_.EraseTokens(account.id, TokenPurpose::ResetPassword);
}

void Accounts::SendVerificationMail(const StoredAccount& account) {
  if (account.email.empty()) throw Error(ErrorCode::FailedPrecondition, "The account has no e-mail address");
  SendLink(account, TokenPurpose::VerifyEmail);
}

void Accounts::SendResetMail(std::string_view email) {
  const std::string address = NormalEmail(email);
  if (!IsEmail(address)) throw Error(ErrorCode::InvalidEmail, "The e-mail address is badly formed");
  if (const auto account = store_.FindAccountByEmail(address)) SendLink(*account, TokenPurpose::ResetPassword);
}

bool Accounts::IsResetLink(std::string_view link) { return link.starts_with(kReset.address); }

StoredAccount Accounts::FollowLink(std::string_view link, std::string_view newPassword) {
  const bool isReset = IsResetLink(link);
  const LinkKind& kind = isReset ? kReset : kVerification;
  const TokenPurpose purpose = isReset ? TokenPurpose::ResetPassword : TokenPurpose::VerifyEmail;
  const auto token =
      link.starts_with(kind.address) ? store_.GetToken(HashToken(link.substr(kind.address.size()))) : std::nullopt;
  if (!token || token->purpose != purpose || Time::UtcNow().SecondsSince(token->issuedAt) > kind.lifeSeconds) {
    throw Error(ErrorCode::NotFound, "The link is unknown, used or expired");
  }
  StoredAccount account = store_.GetAccount(token->accountId).value();
  account.isEmailVerified = true;
  if (isReset) {
    SetPassword(account, newPassword);
    store_.EraseTokens(account.id, TokenPurpose::Session);
  }
  store_.PutAccount(account);
  store_.EraseTokens(account.id, purpose);
  return account;
}

std::string Accounts::IssueToken(const std::string& accountId, TokenPurpose purpose) {
  std::string token = EncodeHex(crypto::RandomBytes(kTokenBytes));
  store_.PutToken({HashToken(token), purpose, accountId, Time::UtcNow()});
  return token;
}

void Accounts::SendLink(const StoredAccount& account, TokenPurpose purpose) {
  const DateTime now = Time::UtcNow();
  if (store_.CountMail(account.id, now, now.AddSeconds(-kHour)) > kMaxMailsPerHour) {
    throw Error(ErrorCode::TooManyRequests, "Too many mails were asked for; try again later");
  }
  const LinkKind& kind = purpose == TokenPurpose::ResetPassword ? kReset : kVerification;
  mailer_.Send({account.email, std::string(kind.subject), std::string(kind.address) + IssueToken(account.id, purpose),
                now.ToIso8601()});
}

void Accounts::SetPassword(StoredAccount& account, std::string_view password) const {
  if (password.size() < kMinPasswordLength) throw Error(ErrorCode::WeakPassword, "The password is too short");
  account.passwordHash = HashPassword(password, passwordCost_);
  account.failedSignIns = 0;
  account.lockedUntil = {};
}

}  // namespace orvessa::backend
