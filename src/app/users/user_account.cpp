// The operations of UserManager that concern the account rather than its document.

#include "app/cloud/firebase_manager.h"
#include "app/cloud/firestore_utils.h"
#include "app/users/user_manager.h"

namespace orvessa::app {
namespace {

using FirestoreUtils::LogFailure;

cloud::Auth Auth() { return FirebaseManager::App().Auth(); }

}  // namespace

bool UserManager::IsSingUpCompleted() const {
  const auto account = FirebaseManager::User();
  return IsLoggedIn() && account && account->isEmailVerified;
}

bool UserManager::IsAnonymous() const {
  const auto account = FirebaseManager::User();
  return account && account->isAnonymous;
}

std::optional<std::string> UserManager::AuthEmail() const {
  const auto account = FirebaseManager::User();
  if (!account || account->isAnonymous) return std::nullopt;
  return account->email;
}

Task<> UserManager::SignInWithEmailAndPassword(std::string email, std::string password,
                                               std::function<void(bool)> callback) {
  const char* step = "task";
  bool succeeded = false;
  try {
    FirebaseManager::SetUserAfterUserLoggingCompleted(co_await Auth().SignInWithEmailAndPassword(email, password));
    step = "LoadUser task";
    co_await LoadUserAfterCreation();
    Log::Info("SignInWithEmailAndPassword: LoadUser Completed Successfully");
    succeeded = true;
  } catch (const std::exception& error) {
    Log::Error("SignInWithEmailAndPassword: {} failed:Faulted {}", step, error.what());
  }
  if (callback) callback(succeeded);
}

Task<> UserManager::ConvertUserWithEmailAndPassword(std::string email, std::string password) {
  Log::Info("Converting user with id {} with provider {}", FirebaseManager::UserId(),
            FirebaseManager::User().value_or(cloud::Account()).ProviderId());
  const cloud::Account account = co_await LogFailure(Auth().LinkWithEmailAndPassword(email, password),
                                                     "UserManager: Link account with password failed");
  Log::Info("UserManager: Linked a password to user \"{}\" ({})", account.displayName, account.id);
}

Task<> UserManager::UpdateMail(std::string email) {
  co_await LogFailure(Auth().UpdateEmail(email), "UserManager: Updating email failed");
  Log::Info("UserManager: Email updated");
}

Task<> UserManager::SendPasswordResetEmail(std::string email) {
  co_await LogFailure(Auth().SendPasswordResetEmail(email), "UserManager: Send password reset email failed");
  Log::Info("UserManager: Password reset email sent");
}

Task<> UserManager::SendEmailVerification() {
  co_await LogFailure(Auth().SendEmailVerification(), "SendEmailVerification: failed with error");
  Log::Info("SendEmailVerification executed successfully");
}

Task<> UserManager::ReloadUserData() {
  co_await LogFailure(Auth().Reload(), "ReloadUserData: failed with error");
  Log::Info("ReloadUserData executed successfully");
}

cloud::CollectionReference UserManager::RequestUserDeletionCollection() {
  return FirebaseManager::Firestore().Collection("RequestUserDeletion");
}

Task<> UserManager::DeleteUser() {
  if (!currentUser_) throw MissingReferenceError("No user is loaded");
  co_await RequestUserDeletionCollection()
      .Document(currentUser_->id)
      .Set({{"createdAt", cloud::FieldValue::ServerTimestamp}});
}

}  // namespace orvessa::app
