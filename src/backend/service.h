#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/spinning_mutex.h"
#include "platform/net/https.h"

namespace orvessa::backend {

class Backend;
class SignInLimits;

/// Answers a request at a path of its own with a backend of the service's, such as the operator's commands.
struct ServiceRoute {
  std::string path;
  std::function<net::HttpResponse(const net::HttpRequest&, const std::shared_ptr<Backend>&)> answer;
};

/// How many backends a service runs by default: 8 on a SQLite file, which takes one writer at a time, so that more
/// would only queue; on a database server, four for each processor (from 8 to 64). A backend spends most of a request
/// waiting: for the database server's answers, which come after its process has been woken and has run, and for each
/// write's commit to reach the disk, which those of others share. With two for each processor that waiting left about
/// a fifth of the processors idle while requests queued for a backend; beyond four, more only add processes of the
/// database server's that take turns on the processors. Each holds a connection, so the database must take as many
/// for each server that shares it.
int DefaultBackends(bool isDatabaseServer);

/// Serves backends over HTTPS: the client's requests at `cloud::NetworkTransport::kRequestPath`, health checks, and
/// the POST requests of `routes`. The server's network threads only read and write; each request is handled on a
/// thread of the service's by one backend, which handles no other meanwhile. Writes never take every backend, so
/// that reads are answered while writes wait for the store; downloads, whose answers are whole files, take a small
/// share of the backends and never those left to reads, and beyond a bounded number waiting one is answered 503 at
/// once. The hashing of passwords, shared by all backends, has a bounded room of its own: beyond it a request that
/// needs one is answered 429 at once.
class Service {
 public:
  /// `open` makes a backend for each of `backends` threads as it starts, or at its next request when that failed; it
  /// may give the same one each time when `backends` is 1. Throws NetError as `HttpsServer` does.
  Service(net::HttpsServerOptions options, std::function<std::shared_ptr<Backend>()> open, int backends,
          std::vector<ServiceRoute> routes = {});
  ~Service();

  /// Answers the requests under way, then stops.
  void Stop();
  std::uint16_t Port() const;

 private:
  enum class Lane { Read, Write, File };
  struct Job {
    net::HttpRequest request;
    net::HttpReply reply;
    Lane lane;
    const ServiceRoute* route;  ///< None for the client's requests.
  };
  /// Where the network threads leave the jobs, and what wakes a backend for them, without a lock that a backend's
  /// thread may hold while it waits for the processor.
  struct Inbox;

  /// On a network thread: answers at once what needs no backend, and queues the rest.
  void Dispatch(net::HttpRequest request, net::HttpReply reply);
  /// One backend's thread.
  void Work();
  /// Opens the thread's backend if it has none yet; false, logged, when it cannot.
  bool Open(std::shared_ptr<Backend>& backend);
  net::HttpResponse Answer(Job& job, std::shared_ptr<Backend>& backend);

  std::function<std::shared_ptr<Backend>()> open_;
  const int backends_;
  /// Writes and downloads handled at once at most, so that the other backends are left to reads.
  const int writers_;
  const int fileWorkers_;           ///< Downloads handled at once at most.
  const std::size_t filesWaiting_;  ///< Downloads queued at most; more are refused at once.
  std::vector<ServiceRoute> routes_;
  std::shared_ptr<SignInLimits> limits_;
  std::unique_ptr<Inbox> inbox_;
  /// Downloads handed over and not yet begun, counted as they are handed over.
  std::atomic<std::size_t> filesQueued_ = 0;
  /// Writes handed over and not yet answered, counted once they are in the inbox: beyond `writers_` of them a write
  /// wakes no backend, and is taken by one that frees a place.
  std::atomic<std::size_t> writesUnfinished_ = 0;
  /// The backends' own: the jobs taken from the inbox into their lanes, and what is under way.
  SpinningMutex mutex_;
  std::condition_variable_any opened_;  ///< Once each thread has opened its backend, or failed to.
  std::deque<Job> reads_, writes_, files_;
  int writing_ = 0;
  int sending_ = 0;  ///< Downloads under way.
  int tried_ = 0;    ///< Threads that have opened their backend, or failed to.
  bool stopping_ = false;
  std::vector<std::thread> workers_;
  std::unique_ptr<net::HttpsServer> server_;
};

}  // namespace orvessa::backend
