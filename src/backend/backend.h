#pragma once

#include <filesystem>
#include <memory>

#include "backend/accounts/accounts.h"
#include "backend/workspace.h"
#include "platform/cloud/model/path.h"

namespace orvessa::backend {

struct BackendOptions {
  std::string region = "europe-west3";
  std::string bucket = "orvessa";
  int passwordCost = 15;  ///< scrypt's N as a power of two.
  std::function<std::string()> newAccountId = cloud::NewDocumentId;
  Registry registry = StandardRegistry();
};

/// The hosted side of the app. One thread at a time; several backends, in any processes, may share one store file.
class Backend {
 public:
  Backend(std::unique_ptr<Store> store, std::shared_ptr<Mailer> mailer, BackendOptions options = {});

  /// On a SQLite file, with its outbox beside it and the shipped seeds applied. Throws `StoreError`.
  static std::unique_ptr<Backend> Open(const std::filesystem::path& file, BackendOptions options = {});
  /// On any store, with the shipped seeds applied. Throws `StoreError`.
  static std::unique_ptr<Backend> Open(std::unique_ptr<Store> store, std::shared_ptr<Mailer> mailer,
                                       BackendOptions options = {});

  struct Answer {
    std::string body;
    bool overloaded = false;  ///< Refused at once for want of room now, as `Overloaded`; the body says so too.
  };
  /// Answers one request of the client's protocol from the client at that network address, after checking the
  /// caller. A failure is an answer too. A long answer is built in `room`, where it has room enough.
  Answer Serve(const std::string& request, std::string_view client, std::string room = {});
  /// The same, for the one client of a device's own backend.
  std::string Handle(const std::string& request) { return Serve(request, "this device").body; }

  /// Shares the room for hashing passwords and the count of failed sign-ins with the other backends of a server.
  void ShareSignInLimits(std::shared_ptr<SignInLimits> limits) { accounts_.ShareLimits(std::move(limits)); }

  // The rest is the operator's: no rule applies, and jobs run as for any write.

  /// Creates the documents of every JSON file in the folder (path to fields), except those that have ever existed.
  void Seed(const std::filesystem::path& folder);

  std::optional<cloud::Map> Get(std::string_view path);
  /// Path to fields, for a document and all below it, a collection, or by default everything.
  cloud::Map Dump(std::string_view path = {});
  void Write(const cloud::Mutation& mutation);
  void Put(std::string path, cloud::Map fields) {
    Write({cloud::MutationKind::Set, std::move(path), std::move(fields)});
  }
  void Merge(std::string path, cloud::Map fields) {
    Write({cloud::MutationKind::Merge, std::move(path), std::move(fields)});
  }
  void Delete(std::string path) { Write({cloud::MutationKind::Delete, std::move(path)}); }

  std::optional<std::string> GetFile(std::string_view path);
  void PutFile(std::string_view path, std::string_view content);
  std::vector<std::string> ListFiles();

  /// Oldest first.
  std::vector<cloud::Account> ListAccounts();
  /// As if the mail's reader had opened it. A reset link needs the new password.
  cloud::Account FollowLink(std::string_view link, std::string_view newPassword = {});
  /// Erases every account that has asked for it, with its documents and files, and gives their ids.
  std::vector<std::string> DeleteRequestedAccounts();

  /// What is wrong with the store; empty when it is sound.
  std::vector<std::string> CheckIntegrity();
  /// Recounts the statistics, insights and alerts of the account and its patients, or of every account, from their
  /// stored results, each player in a transaction of its own; gives the players' document paths.
  std::vector<std::string> RecountStatistics(std::optional<std::string> accountId = {});

 private:
  /// Runs `work(workspace)` in a transaction and gives its result.
  template <class Work>
  auto Transact(Store::Mode mode, Work work);

  std::unique_ptr<Store> store_;
  std::shared_ptr<Mailer> mailer_;
  BackendOptions options_;
  Accounts accounts_;
  std::string lastFailure_;
};

}  // namespace orvessa::backend
