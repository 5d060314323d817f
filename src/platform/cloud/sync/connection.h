#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/cloud/connection_handle.h"
#include "platform/cloud/sync/sync_engine.h"
#include "platform/core/notification.h"
#include "platform/core/task.h"

namespace orvessa::cloud {

/// Puts a `SyncEngine` behind a worker thread. Jobs run there in order, in batches that each end with a sync, and the
/// outcome is handed out on the main thread at the start of a frame: listeners first, then tasks.
///
/// Without the thread, each frame runs the batch itself.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(const std::filesystem::path& dataFolder, std::shared_ptr<Transport> transport, bool useThread);
  ~Connection();

  const std::optional<Account>& CurrentAccount() const { return account_; }
  const std::optional<Account>& EndedAccount() const { return endedAccount_; }
  void ForgetEndedAccount();
  void SignOut();

  /// Throws `Error` once documents are in use.
  void Configure(CacheSettings settings);
  /// Configures with the defaults if nobody has.
  void UseDocuments();
  Task<> Write(std::vector<Mutation> mutations);
  Subscription Listen(Selection selection, bool includeMetadata, std::function<void(const View&)> callback);
  /// Hears the document paths of each write that an earlier run made and the backend has now refused. Those refused
  /// while nobody listened, as while the app starts, are heard at once by the first listener.
  Subscription OnEarlierWriteRefused(std::function<void(const std::vector<std::string>&)> listener);

  /// Runs `work(engine)` on the worker.
  template <class Work, class T = std::invoke_result_t<Work, SyncEngine&>>
  Task<T> Run(Work work) {
    TaskSource<T> source;
    Submit({[source, work = std::move(work)](SyncEngine& engine) -> Completion {
              if constexpr (std::is_void_v<T>) {
                work(engine);
                return [source] { source.SetResult(); };
              } else {
                return [source, result = work(engine)]() mutable { source.SetResult(std::move(result)); };
              }
            },
            [source](std::exception_ptr error) { source.SetError(std::move(error)); }});
    return source.GetTask();
  }

 private:
  using Completion = std::function<void()>;
  struct Job {
    std::function<Completion(SyncEngine&)> work;
    std::function<void(std::exception_ptr)> fail;
  };
  struct Outcome {
    std::uint64_t jobsDone;
    std::optional<Account> account, endedAccount;
    SyncEngine::News news;
    std::vector<Completion> completions;
  };
  struct Listener {
    Selection selection;
    bool includeMetadata;
    std::function<void(const View&)> callback;
    std::uint64_t lastWrite = 0;  ///< The job of the last write to its documents. Older views would undo that write.
    std::optional<View> waiting, delivered;
  };

  void Submit(Job job);
  void Serve();
  bool RunBatch();
  void OnFrame();
  void Deliver(Outcome outcome);
  void NotifyListeners();

  std::shared_ptr<Transport> transport_;

  // The worker's.
  SyncEngine engine_;
  std::uint64_t jobsRun_ = 0;
  std::string lastSyncError_;

  // Shared, under the mutex.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Job> jobs_;
  std::vector<Outcome> outcomes_;
  bool stopping_ = false;

  // The main thread's.
  std::optional<Account> account_, endedAccount_;
  bool isConfigured_ = false;
  std::uint64_t jobsSubmitted_ = 0, jobsDelivered_ = 0, lastSignOut_ = 0;
  double nextPoll_ = 0;
  std::map<SyncEngine::WatchId, std::shared_ptr<Listener>> listeners_;
  std::map<std::string, TaskSource<>> unansweredWrites_;
  Notification<const std::vector<std::string>&> earlierWriteRefused_;
  std::vector<std::vector<std::string>> unheardRefusals_;
  Subscription frameSystem_;
  std::thread worker_;
};

/// The failure of a handle whose client is gone.
std::exception_ptr NoClientError();

/// `Connection::Run` through a handle.
template <class Work, class T = std::invoke_result_t<Work, SyncEngine&>>
Task<T> RunOn(const ConnectionHandle& handle, Work work) {
  const auto connection = handle.lock();
  return connection ? connection->Run(std::move(work)) : FailedTask<T>(NoClientError());
}

}  // namespace orvessa::cloud
