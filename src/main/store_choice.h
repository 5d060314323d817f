#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace orvessa::backend {
class Backend;
class Store;
}  // namespace orvessa::backend

namespace orvessa::main {

/// A backend's store as the server's --store names it, with the outbox of its mails.
struct StoreChoice {
  std::function<std::unique_ptr<backend::Store>()> open;
  std::filesystem::path outbox;
  bool isDatabaseServer = false;  ///< Rather than a file of this machine's.

  /// With the shipped seeds applied. Throws `backend::StoreError`.
  std::shared_ptr<backend::Backend> OpenBackend() const;
};

/// Whether the text names a store ("sqlite:..." or "postgresql:...") rather than a file.
bool IsStoreName(std::string_view text);

/// Of "sqlite:FILE" or "postgresql:CONNINFO". Without `outbox`, a SQLite store's is beside its file, and
/// PostgreSQL's orvessa-server.outbox in the current folder. Throws for an unknown kind, without repeating the text,
/// which may hold a password.
StoreChoice ChooseStore(const std::string& store, const std::string& outbox = {});

}  // namespace orvessa::main
