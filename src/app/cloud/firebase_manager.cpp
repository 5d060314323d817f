/*
 * Signs the app in and holds the backend clients and the user id in one shared Backend. Setup
 * authenticates first, then creates the function and document clients, and only then reports Setup
 * as the status. TryToAuthenticate prefers the remembered account to a new anonymous one, and a
 * failed sign-in ends in FailForLackOfConnection, which throws. Code that uses Firestore() or
 * Functions() has to wait until Setup has finished.
 */
#include "app/cloud/firebase_manager.h"

#include "app/device/native_layer_api.h"
#include "app/dialogs/predefined_dialogs.h"
#include "app/preferences/app_preferences.h"
#include "platform/cloud/crash_reporter.h"

namespace orvessa::app {
namespace {

// Cloud functions are addressed by region, so this must match the region they are deployed in.
constexpr const char* kFunctionsRegion = "europe-west3";
// 500 MiB, that is 524,288,000 bytes; the shift is done in int and still fits.
constexpr int64_t kCacheSizeBytes = 500 << 20;

struct Backend {
  FirebaseManager::Status status = FirebaseManager::Status::Uninitialized;
  cloud::Documents documents;
  cloud::Functions functions;
  std::string userId;
};

Backend& TheBackend() { return ProcessState<Backend>(); }

void ConfigureCache(const cloud::Documents& documents) {
  const bool enabled = AppPreferences::LocalDataStorageEnabled();
  Guarded("Could not set firestore properties",
          [&] { documents.Configure({.persistenceEnabled = enabled, .sizeBytes = enabled ? kCacheSizeBytes : 0}); });
}

}  // namespace

Task<> FirebaseManager::Setup() {
  // Read before the next line overwrites the status. It keeps a repeated Setup from configuring
  // the cache again, as Firestore accepts settings only before its first use.
  const bool wasSetUp = IsSetup();
  TheBackend().status = Status::InSetup;

  const cloud::DependencyStatus dependencies = co_await App().CheckDependencies();
  if (dependencies != cloud::DependencyStatus::Available) {
    // Unavailable dependencies are only logged, and setup goes on to the sign-in.
    Log::Error("Could not resolve all Firebase dependencies: {}", EnumName(dependencies));
  }
  cloud::CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
  if (AppPreferences::IsDeveloperPhone()) cloud::CrashReporter::SetCustomKey("DeveloperPhone", "true");

  // A failure leaves the function here: the status stays InSetup, so IsSetup remains false, and
  // the clients below are not assigned.
  co_await TryToAuthenticate();

  Backend& backend = TheBackend();
  backend.functions = App().Functions(kFunctionsRegion);
  backend.documents = App().Documents();
  if (!wasSetUp) ConfigureCache(backend.documents);
  backend.status = Status::Setup;
}

FirebaseManager::Status FirebaseManager::State() { return TheBackend().status; }
cloud::Client& FirebaseManager::App() { return cloud::Client::Default(); }
const cloud::Documents& FirebaseManager::Firestore() { return TheBackend().documents; }
const cloud::Functions& FirebaseManager::Functions() { return TheBackend().functions; }
const std::string& FirebaseManager::UserId() { return TheBackend().userId; }

std::optional<cloud::Account> FirebaseManager::User() {
  // The stored id decides first: after ClearData this gives none without asking the client.
  return UserId().empty() ? std::nullopt : App().Auth().CurrentUser();
}

Task<bool> FirebaseManager::TryToAuthenticate() {
  const cloud::Auth auth = App().Auth();
  if (const auto remembered = auth.CurrentUser(); remembered && !remembered->id.empty()) {
    SetUserAfterUserLoggingCompleted(*remembered);
    Log::Info("FirebaseManager: Logged in with id: {}", UserId());
    co_return true;
  }

  Log::Info("FirebaseManager: A new user started. Trying to sign in to Firebase.");
  try {
    const cloud::Account account = co_await auth.SignInAnonymously();
    // Lands in the catch below, so an account without an id is treated like a failed sign-in.
    if (account.id.empty()) throw std::runtime_error("Could not load user.");
    SetUserAfterUserLoggingCompleted(account);
  } catch (const std::exception& error) {
    Log::Warn("Could not authenticate: {}", error.what());
    FailForLackOfConnection();
  }
  // Reached only after a successful sign-in, because FailForLackOfConnection does not return.
  Log::Info("FirebaseManager: Logged in anonymously with id: {}", UserId());
  co_return true;
}

Task<> FirebaseManager::RetryAuthentication(TaskSource<bool> completion) {
  completion.SetResult(co_await TryToAuthenticate());
}

void FirebaseManager::SetUserAfterUserLoggingCompleted(const cloud::Account& user) { TheBackend().userId = user.id; }

void FirebaseManager::SignOut() { App().Auth().SignOut(); }

Task<> FirebaseManager::ClearData() {
  Log::Info("FirebaseManager: Clearing out all Firebase Data");
  SignOut();
  // Firestore's cache can be cleared only while its instance is not running, so the client is
  // disposed of before ClearPersistence.
  App().Dispose();
  TheBackend().userId.clear();
  try {
    co_await App().Documents().ClearPersistence();
  } catch (...) {
    Log::Exception("FirebaseManager");
    Log::Warn("FirebaseManager: Could not clear firestore cache.");
  }
}

void FailForLackOfConnection() {
  PredefinedDialogs::ShowRequireConnectionOnFirstStart(NativeLayerAPI::Quit);
  throw NoInternetConnectionException();
}

}  // namespace orvessa::app
