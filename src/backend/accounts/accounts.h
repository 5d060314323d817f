#pragma once

#include "backend/accounts/mailer.h"
#include "backend/accounts/sign_in_limits.h"
#include "backend/store/store.h"
#include "platform/cloud/model/protocol.h"

namespace orvessa::backend {

/// Accounts, sessions and mailed links. A refusal is a `cloud::Error`.
///
/// A session grants access for `kAccessSeconds`; then its device trades the refresh token for a new pair. A refresh
/// token works once. The one before the newest still works while the newest has not been used, because the answer
/// that carried the newest may have been lost; any other used one ends the session, because two holders have it.
///
/// Calls marked "Own transactions" run their own: those that hash a password, which takes long, hold no lock through
/// the hashing, and those that refuse keep what the refusal changed. Call the others inside a transaction.
///
/// Every hashing takes a place in the `SignInLimits`, and may be refused there as `Overloaded`; a wrong password is
/// counted there for the client and the address, which then wait before their next attempt.
class Accounts {
 public:
  static constexpr double kAccessSeconds = 3600;

  Accounts(Store& store, Mailer& mailer, int passwordCost)
      : store_(store), mailer_(mailer), passwordCost_(passwordCost), limits_(SignInLimits::ForDevice()) {}

  /// Shares the room for hashing and the count of failures with the other backends of a server.
  void ShareLimits(std::shared_ptr<SignInLimits> limits) { limits_ = std::move(limits); }

  /// The account that holds this access token; throws `Unauthenticated`, or `SessionExpired` for a token that must
  /// be renewed.
  StoredAccount Authenticate(std::string_view token);

  cloud::protocol::Session CreateAnonymous(std::string id);
  /// Own transactions. Throws `Unauthenticated` when the session has ended.
  cloud::protocol::Session Renew(std::string_view refreshToken);
  /// Ends the session that the token belongs to, whether or not its access has expired.
  void SignOut(std::string_view token);

  /// Own transactions. Throws `WrongPassword` for a wrong address or password, after counting the attempt, and
  /// `TooManyRequests` when the client or the address must wait before its next one. `client` is the address of
  /// whoever tries.
  cloud::protocol::Session SignIn(std::string_view email, std::string_view password, std::string_view client);
  /// Own transactions. Gives the anonymous account of the session an address and a password.
  cloud::Account LinkPassword(std::string_view token, std::string_view email, std::string_view password);
  /// Own transactions. An account that has a password must give it, and a wrong one counts as at the sign-in; the
  /// old address is told.
  cloud::Account ChangeEmail(std::string_view token, std::string_view email, std::string_view password,
                             std::string_view client);

  void SendVerificationMail(const StoredAccount& account);
  void SendResetMail(std::string_view email);
  /// Own transactions. Does what opening a mailed link does, and uses it up. A reset link needs the new password and
  /// ends all sessions.
  StoredAccount FollowLink(std::string_view link, std::string_view newPassword);

  static bool IsResetLink(std::string_view link);

 private:
  template <class Work>
  auto Transact(Store::Mode mode, Work work);

  /// None when the token was used twice: then the session has ended.
  std::optional<cloud::protocol::Session> TryRenew(std::string_view refreshToken);
  cloud::protocol::Session OpenSession(const StoredAccount& account, std::string family, std::string predecessor);
  std::string IssueToken(const std::string& accountId, TokenPurpose purpose, std::string family = {},
                         std::string predecessor = {});
  /// Ends every session of the account, or every one but the session of `keptToken`.
  void EndSessions(std::string_view accountId, std::string_view keptToken = {});
  void EndSession(const StoredToken& token);
  /// Changes the address, if it is another, with all that follows; tells whether it did.
  bool SetEmail(StoredAccount& account, const std::string& address);
  void SendLink(const StoredAccount& account, TokenPurpose purpose);
  std::string NewPasswordHash(std::string_view password) const;
  bool Matches(std::string_view password, std::string_view hash) const;

  Store& store_;
  Mailer& mailer_;
  int passwordCost_;
  std::shared_ptr<SignInLimits> limits_;
};

/// What the account's own devices may know of it.
cloud::Account PublicAccount(const StoredAccount& account);

}  // namespace orvessa::backend
