/*
 * Turns account calls into requests on a sync connection that this class does not keep alive. The
 * plain methods lock the connection and, when it is gone, return nothing or do nothing. The others
 * give RunOn a function that sends a request through the SyncEngine and passes the answer to
 * SignIn or UpdateAccount, or ignores it.
 */
#include "platform/cloud/auth.h"

#include "platform/cloud/sync/connection.h"

namespace orvessa::cloud {

// Empty when the connection is gone as well as when it has no account, so a caller cannot tell the
// two apart.
std::optional<Account> Auth::CurrentUser() const {
  const auto connection = connection_.lock();
  return connection ? connection->CurrentAccount() : std::nullopt;
}

std::optional<Account> Auth::EndedSession() const {
  const auto connection = connection_.lock();
  return connection ? connection->EndedAccount() : std::nullopt;
}

void Auth::ForgetEndedSession() const {
  if (const auto connection = connection_.lock()) connection->ForgetEndedAccount();
}

Task<Account> Auth::SignInAnonymously() const {
  return RunOn(connection_,
               [](SyncEngine& engine) { return engine.SignIn(engine.Send(protocol::SignInAnonymously{})); });
}

Task<Account> Auth::SignInWithEmailAndPassword(std::string email, std::string password) const {
  // The request is built here and owned by the function, so the work does not depend on the
  // caller's strings.
  return RunOn(connection_, [request = protocol::SignIn{std::move(email), std::move(password)}](SyncEngine& engine) {
    return engine.SignIn(engine.Send(request));
  });
}

Task<Account> Auth::LinkWithEmailAndPassword(std::string email, std::string password) const {
  // The answer goes to UpdateAccount, not SignIn: linking a password changes the present account
  // and does not start another session.
  return RunOn(connection_, [request = protocol::LinkPassword{std::move(email), std::move(password)}](
                                SyncEngine& engine) { return engine.UpdateAccount(engine.Send(request)); });
}

Task<> Auth::UpdateEmail(std::string email, std::string password) const {
  // The task carries no account, only success or failure; the answer goes to UpdateAccount.
  return RunOn(connection_, [request = protocol::ChangeEmail{std::move(email), std::move(password)}](
                                SyncEngine& engine) { engine.UpdateAccount(engine.Send(request)); });
}

Task<> Auth::SendEmailVerification() const {
  // The answer is not used, so this leaves the stored account as it is.
  return RunOn(connection_, [](SyncEngine& engine) { engine.Send(protocol::SendVerificationMail{}); });
}

Task<> Auth::SendPasswordResetEmail(std::string email) const {
  return RunOn(connection_, [email](SyncEngine& engine) { engine.Send(protocol::SendResetMail{email}); });
}

Task<> Auth::Reload() const {
  // Fetches the account again and hands it to UpdateAccount, without a new sign-in.
  return RunOn(connection_, [](SyncEngine& engine) { engine.UpdateAccount(engine.Send(protocol::GetAccount{})); });
}

void Auth::SignOut() const {
  // Called directly rather than through RunOn, so there is no task to wait for.
  if (const auto connection = connection_.lock()) connection->SignOut();
}

}  // namespace orvessa::cloud
