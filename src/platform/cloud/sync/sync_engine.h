#pragma once

#include "platform/cloud/model/call.h"
#include "platform/cloud/sync/document_cache.h"
#include "platform/cloud/sync/session_file.h"
#include "platform/cloud/sync/write_queue.h"

namespace orvessa::cloud {

/// The answer to a selection as the app sees it: the backend's documents with the waiting writes laid over them.
struct View {
  std::vector<StoredDocument> documents;
  bool isFromCache = false;

  bool operator==(const View&) const = default;
};

/// The client's logic as plain blocking calls: session, cache, write queue and watched selections. One thread at a
/// time.
class SyncEngine {
 public:
  using WatchId = std::uint64_t;

  /// What happened since the last `Sync`.
  struct News {
    std::vector<std::pair<WatchId, View>> views;
    struct AnsweredWrite {
      std::string id;
      std::exception_ptr refusal;      ///< Null when accepted.
      std::vector<std::string> paths;  ///< Of its documents, when refused.
    };
    std::vector<AnsweredWrite> answeredWrites;
  };

  SyncEngine(const std::filesystem::path& dataFolder, Transport& transport);

  static std::filesystem::path FolderIn(const std::filesystem::path& dataFolder) { return dataFolder / "cloud"; }

  std::optional<Account> CurrentAccount() const;
  /// The account whose session the backend ended, until it signs in here again. Known across restarts.
  const std::optional<Account>& EndedAccount() const { return endedAccount_; }
  void ForgetEndedAccount();
  /// Takes over a session that the backend opened, and ends the one before it.
  Account SignIn(protocol::Session session);
  Account UpdateAccount(Account account);
  void SignOut();

  /// Sends a request as the signed-in account.
  template <class Request>
  typename Request::Reply Send(const Request& request) {
    return FromValue<typename Request::Reply>(SendValue(Request::kName, ToFields(request)));
  }

  /// Documents are untouched until this is called, so that nothing is cached against the user's choice.
  void Start(CacheSettings settings) { settings_ = settings; }
  View Read(const Selection& selection, bool cacheOnly);
  /// Puts the write on disk and gives its id; a later `Sync` reports the backend's answer.
  std::string Write(std::vector<Mutation> mutations);
  void Watch(WatchId id, Selection selection) { watches_[id].interest.selection = std::move(selection); }
  void Unwatch(WatchId id) { watches_.erase(id); }

  /// Sends waiting writes, in order, until one gets no answer.
  void Flush();
  /// Flushes, then asks the backend about the watched selections.
  News Sync();

  void ClearCache();
  void CloseFiles();

 private:
  struct WatchState {
    protocol::Interest interest;
    std::optional<std::vector<StoredDocument>>
        confirmed;  ///< The backend's last answer, while the backend is reachable.
    std::optional<View> reported;
    std::uint64_t seenLocalChanges = 0;
  };

  /// Renews an expired session on the way. The values of members named `kept` stay encoded.
  Value SendValue(std::string_view op, Value body, std::string_view kept = {});
  /// Gives what `exchange` gives for the session's token; when the backend no longer knows the token, renews the
  /// session once and asks again.
  template <class Exchanged>
  auto Renewing(const Exchanged& exchange);
  /// A read whose documents come as they travel.
  std::vector<protocol::EncodedAnswer> SendRead(const protocol::Read& request);
  void RenewSession();
  /// Ends the session here when the backend has ended it.
  void LapseOn(const Error& error);
  void SetSession(std::optional<protocol::Session> session);
  void EndSessionAtBackend();
  bool SendOldestWrite();
  void RefreshWatches();
  void RefreshWatchesOffline();
  void Report(WatchId id, WatchState& watch, View view);
  std::optional<View> CachedView(const Selection& selection);
  View Overlay(const Selection& selection, View view);
  DocumentCache& Cache();
  WriteQueue& Queue();

  std::filesystem::path folder_;
  Transport& transport_;
  SessionFile sessionFile_;
  SessionFile endedFile_;  ///< Holds the ended session's account, without tokens.
  std::optional<protocol::Session> session_;
  std::optional<Account> endedAccount_;
  /// Whose session the backend ended, as a password reset does. Its writes are still kept, for its next sign-in.
  std::optional<std::string> lapsedAccountId_;
  std::optional<CacheSettings> settings_;
  std::optional<DocumentCache> cache_;
  std::optional<WriteQueue> queue_;
  std::map<WatchId, WatchState> watches_;
  std::uint64_t localChanges_ = 1;  ///< Counts the changes to the queue, so that an idle watch is not worked out again.
  News news_;
};

}  // namespace orvessa::cloud
