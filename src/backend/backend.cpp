/*
 * Runs a backend over one store: opening it seeds documents, `Serve` answers encoded requests, and
 * the remaining methods read and maintain the store directly, without `RequestHandler`. Their work
 * on documents and files goes through `Transact`, which hands it a `Workspace` bound to the store,
 * the registry and one moment in time. Mailed links go to `accounts_` instead, which runs its own
 * transactions. `Serve` turns standard exceptions into error responses, while the other methods
 * let them reach their caller.
 */
#include "backend/backend.h"

#include "backend/access_rules.h"
#include "backend/request_handler.h"
#include "backend/store/sqlite_store.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace orvessa::backend {

// `accounts_` keeps references to the objects behind `store_` and `mailer_`, so both must be set
// before it and outlive it. The cost is read from `options_`, as the parameter has been moved from
// by then.
Backend::Backend(std::unique_ptr<Store> store, std::shared_ptr<Mailer> mailer, BackendOptions options)
    : store_(std::move(store)),
      mailer_(std::move(mailer)),
      options_(std::move(options)),
      accounts_(*store_, *mailer_, options_.passwordCost) {}

std::unique_ptr<Backend> Backend::Open(const std::filesystem::path& file, BackendOptions options) {
  return Open(OpenSqliteStore(file), std::make_shared<Outbox>(Outbox::Beside(file)), std::move(options));
}

std::unique_ptr<Backend> Backend::Open(std::unique_ptr<Store> store, std::shared_ptr<Mailer> mailer,
                                       BackendOptions options) {
  auto backend = std::make_unique<Backend>(std::move(store), std::move(mailer), std::move(options));
  // Seeding comes before the backend is handed out, so no caller sees it unseeded, and a bad seed
  // file makes `Open` throw.
  backend->Seed(ResourceFolder() / "backend");
  return backend;
}

// The time is taken once, before the transaction, so a repeated run of the work sees the same one.
// A result is assigned rather than collected, so the last run's stands; its type must be
// default-constructible. Work that returns nothing needs its own branch, since no variable can be
// void.
template <class Work>
auto Backend::Transact(Store::Mode mode, Work work) {
  Workspace workspace(*store_, options_.registry, Time::UtcNow());
  if constexpr (std::is_void_v<decltype(work(workspace))>) {
    store_->Transact(mode, [&] { work(workspace); });
  } else {
    decltype(work(workspace)) result;
    store_->Transact(mode, [&] { result = work(workspace); });
    return result;
  }
}

// The size is checked before decoding, so an oversized request costs no parsing. The shift turns
// bytes into whole MiB: 3145728 >> 20 gives 3. `Overloaded` derives from `cloud::Error`, so its
// handler must stay first or the flag would never be set.
Backend::Answer Backend::Serve(const std::string& request, std::string_view client, std::string room) {
  using cloud::ErrorCode;
  cloud::protocol::Response response;
  bool overloaded = false;
  try {
    if (request.size() > cloud::protocol::kMaxRequestBytes) {
      throw cloud::Error(ErrorCode::InvalidArgument, fmt::format("The request is larger than the limit of {} MiB",
                                                                 cloud::protocol::kMaxRequestBytes >> 20));
    }
    // The response comes encoded, as `Encode` would write it.
    return {RequestHandler(*store_, accounts_, options_, client, std::move(room))
                .Answer(cloud::FromValue<cloud::protocol::Request>(cloud::Decode(request)), request)};
  } catch (const Overloaded& error) {
    // A wait after failed sign-ins carries the same error code, `TooManyRequests`, so only this
    // flag tells the caller that the server itself was full.
    overloaded = true;
    response.error = {error.Code(), error.what()};
  } catch (const cloud::Error& error) {
    response.error = {error.Code(), error.what()};
  } catch (const cloud::ConversionError& error) {
    response.error = {ErrorCode::InvalidArgument, fmt::format("Malformed request: {}", error.what())};
  } catch (const std::exception& error) {
    // The fault is ours, so the client keeps its write and tries again; the log need not say so each time.
    if (std::exchange(lastFailure_, error.what()) != error.what()) Log::Error("Backend: {}", error.what());
    // The client gets a general text; the exception's own message goes to the log alone.
    response.error = {ErrorCode::Unavailable, "The backend cannot work just now"};
  }
  return {cloud::Encode(cloud::ToValue(std::move(response))), overloaded};
}

// Parses every seed file before the write transaction begins, so a malformed one stops the opening
// with nothing written.
void Backend::Seed(const std::filesystem::path& folder) {
  cloud::Map seeds;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    try {
      seeds.merge(cloud::Map(cloud::ParseJson(ReadFile(entry.path()).value()).AsMap()));
    } catch (const cloud::ConversionError& error) {
      // The parser's message does not know the file, so its path is put in front.
      throw FormatError(fmt::format("{}: {}", entry.path().string(), error.what()));
    }
  }
  Transact(Store::Mode::Write, [&](Workspace& workspace) {
    for (const auto& [path, fields] : seeds) {
      // Only paths still at version 0 are filled, so opening a store again does not put seeds over
      // documents that have moved past it.
      if (store_->Version(path) == 0) workspace.Set(path, fields.AsMap());
    }
  });
}

std::optional<cloud::Map> Backend::Get(std::string_view path) {
  return Transact(Store::Mode::Read, [&](Workspace& workspace) { return workspace.Get(path); });
}

cloud::Map Backend::Dump(std::string_view path) {
  cloud::Map documents;
  Transact(Store::Mode::Read, [&](Workspace&) {
    // The store may do the work again, from its start.
    documents.clear();
    store_->ForEachDocumentBelow(path, [&](cloud::StoredDocument document) {
      documents.emplace(std::move(document.path), std::move(document.fields));
    });
  });
  return documents;
}

void Backend::Write(const cloud::Mutation& mutation) {
  // Preview and apply share one write transaction, so the change is applied in the same
  // transaction it was worked out in.
  Transact(Store::Mode::Write, [&](Workspace& workspace) { workspace.Apply(workspace.Preview(mutation)); });
}

std::optional<std::string> Backend::GetFile(std::string_view path) {
  return Transact(Store::Mode::Read, [&](Workspace&) { return store_->GetFile(path); });
}

void Backend::PutFile(std::string_view path, std::string_view content) {
  // Checked before the transaction, so a refused path never opens one.
  cloud::RequireFilePath(path);
  Transact(Store::Mode::Write, [&](Workspace&) { store_->PutFile(path, content); });
}

std::vector<std::string> Backend::ListFiles() {
  return Transact(Store::Mode::Read, [&](Workspace&) { return store_->ListFiles({}); });
}

std::vector<cloud::Account> Backend::ListAccounts() {
  std::vector<cloud::Account> accounts;
  for (const StoredAccount& account : Transact(Store::Mode::Read, [&](Workspace&) { return store_->ListAccounts(); })) {
    accounts.push_back(PublicAccount(account));
  }
  return accounts;
}

cloud::Account Backend::FollowLink(std::string_view link, std::string_view newPassword) {
  // Not wrapped in `Transact`, because `Accounts::FollowLink` runs its own transactions and may
  // hash a password, during which no lock should be held.
  return PublicAccount(accounts_.FollowLink(link, newPassword));
}

std::vector<std::string> Backend::DeleteRequestedAccounts() {
  // One write transaction covers all requests, so an account's documents, files and record go
  // together with the request itself. The list of ids is made inside the work, so a repeated run
  // starts it empty.
  return Transact(Store::Mode::Write, [&](Workspace& workspace) {
    std::vector<std::string> ids;
    for (const cloud::StoredDocument& request : workspace.Find({"RequestUserDeletion"})) {
      // The list holds only the collection's lock, while a request lies in its account's tree: read again under the
      // account's lock, a request that its user withdrew meanwhile is gone, and the account stays.
      if (!workspace.Get(request.path)) continue;
      // The request's last path segment is the account's id: "RequestUserDeletion/abc" gives
      // "abc". The reference into `ids` holds until the next round's `emplace_back`.
      const std::string& id = ids.emplace_back(cloud::LastName(request.path));
      workspace.DeleteTree(UserDocumentPath(id));
      workspace.DeleteTree(request.path);
      for (const std::string& file : store_->ListFiles(UserFileFolder(id))) store_->EraseFile(file);
      store_->EraseAccount(id);
    }
    return ids;
  });
}

// Each player, an account's user document or one of its patients, is recounted in a write
// transaction of its own, so no lock spans the whole run. The result names only those actually
// recounted.
std::vector<std::string> Backend::RecountStatistics(std::optional<std::string> accountId) {
  std::vector<std::string> accounts;
  if (accountId) {
    accounts.push_back(std::move(*accountId));
  } else {
    for (const StoredAccount& account :
         Transact(Store::Mode::Read, [&](Workspace&) { return store_->ListAccounts(); })) {
      accounts.push_back(account.id);
    }
  }
  std::vector<std::string> players;
  for (const std::string& account : accounts) {
    const std::string user = UserDocumentPath(account);
    std::vector<std::string> its{user};
    Transact(Store::Mode::Read, [&](Workspace& workspace) {
      for (const cloud::StoredDocument& patient : workspace.Find({cloud::JoinPath(user, "PatientData")})) {
        its.push_back(patient.path);
      }
    });
    for (const std::string& player : its) {
      // Without a recount function in the registry nothing is recounted, and the returned list
      // stays empty.
      if (!options_.registry.recountStatistics) continue;
      // Declared outside the work because it is needed after the transaction; each run assigns it
      // afresh.
      bool isThere = false;
      Transact(Store::Mode::Write, [&](Workspace& workspace) {
        // Listed before this transaction took the player's lock: an account erased, or a patient deleted, since then
        // gets no statistics anew.
        isThere = player == user ? store_->GetAccount(account).has_value() : workspace.Get(player).has_value();
        if (isThere) options_.registry.recountStatistics(workspace, player);
      });
      if (isThere) players.push_back(player);
    }
  }
  return players;
}

std::vector<std::string> Backend::CheckIntegrity() {
  return Transact(Store::Mode::Read, [&](Workspace&) { return store_->CheckIntegrity(); });
}

}  // namespace orvessa::backend
