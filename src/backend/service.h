#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/net/https.h"

namespace orvessa::backend {

class Backend;

/// Answers a request at a path of its own with a backend of the service's, such as the operator's commands.
struct ServiceRoute {
  std::string path;
  std::function<net::HttpResponse(const net::HttpRequest&, const std::shared_ptr<Backend>&)> answer;
};

/// Serves backends over HTTPS: the client's requests at `cloud::NetworkTransport::kRequestPath`, health checks, and
/// the POST requests of `routes`. Each request is handled by one backend, which handles no other meanwhile.
class Service {
 public:
  /// `open` makes a backend whenever all are busy and there are fewer than `backends`; it may give the same one each
  /// time when `backends` is 1. Throws NetError as `HttpsServer` does.
  Service(net::HttpsServerOptions options, std::function<std::shared_ptr<Backend>()> open, int backends,
          std::vector<ServiceRoute> routes = {});
  ~Service();

  /// Answers the requests under way, then stops.
  void Stop();
  std::uint16_t Port() const;

 private:
  net::HttpResponse Answer(const net::HttpRequest& request);
  std::shared_ptr<Backend> Take();
  void Give(std::shared_ptr<Backend> backend);

  std::function<std::shared_ptr<Backend>()> open_;
  const int backends_;
  std::vector<ServiceRoute> routes_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::shared_ptr<Backend>> idle_;
  int opened_ = 0;
  std::unique_ptr<net::HttpsServer> server_;
};

}  // namespace orvessa::backend
