#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "platform/cloud/transport.h"

namespace orvessa::backend {

class Backend;

/// Reaches a backend inside this process.
class EmbeddedTransport final : public cloud::Transport {
 public:
  /// `open` runs with the first request, so on the client's worker. While it fails, the backend counts as unreachable.
  explicit EmbeddedTransport(std::function<std::shared_ptr<Backend>()> open) : open_(std::move(open)) {}

  /// Cuts or restores the connection. Any thread.
  void SetOffline(bool offline) { offline_ = offline; }

  std::string Send(const std::string& request) override;

 private:
  std::function<std::shared_ptr<Backend>()> open_;
  std::shared_ptr<Backend> backend_;
  std::atomic<bool> offline_ = false;
  bool reportedFailure_ = false;
};

}  // namespace orvessa::backend
