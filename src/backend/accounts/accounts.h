#pragma once

#include "backend/accounts/mailer.h"
#include "backend/store/store.h"
#include "platform/cloud/model/protocol.h"

namespace orvessa::backend {

/// Accounts, sessions and mailed links. Call it inside a transaction; a refusal is a `cloud::Error`.
class Accounts {
 public:
  Accounts(Store& store, Mailer& mailer, int passwordCost)
      : store_(store), mailer_(mailer), passwordCost_(passwordCost) {}

  /// The account that holds this session; throws `Unauthenticated`.
  StoredAccount Authenticate(std::string_view token);

  cloud::protocol::Session CreateAnonymous(std::string id);
  /// None for a wrong address or password. That is no exception, because the failed attempt must be committed.
  std::optional<cloud::protocol::Session> SignIn(std::string_view email, std::string_view password);
  void SignOut(std::string_view token);

  void LinkPassword(StoredAccount& account, std::string_view email, std::string_view password);
  void ChangeEmail(StoredAccount& account, std::string_view email);

  void SendVerificationMail(const StoredAccount& account);
  void SendResetMail(std::string_view email);
  /// Does what opening a mailed link does, and uses it up. A reset link needs the new password and ends all sessions.
  StoredAccount FollowLink(std::string_view link, std::string_view newPassword);

  static bool IsResetLink(std::string_view link);

 private:
  std::string IssueToken(const std::string& accountId, TokenPurpose purpose);
  void SendLink(const StoredAccount& account, TokenPurpose purpose);
  void SetPassword(StoredAccount& account, std::string_view password) const;

  Store& store_;
  Mailer& mailer_;
  int passwordCost_;
};

/// What the account's own devices may know of it.
cloud::Account PublicAccount(const StoredAccount& account);

}  // namespace orvessa::backend
