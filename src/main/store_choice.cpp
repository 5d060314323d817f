/*
 * Turns the text of --store into a StoreChoice, whose opener is called later and as often as
 * needed. Nothing is opened while choosing, so a store that cannot be reached shows only in
 * OpenBackend.
 */
#include "main/store_choice.h"

#include <fmt/format.h>

#include "backend/backend.h"
#include "backend/store/postgresql_store.h"
#include "backend/store/sqlite_store.h"

namespace orvessa::main {

// Each call opens the store anew and makes another Outbox on the same path.
std::shared_ptr<backend::Backend> StoreChoice::OpenBackend() const {
  return backend::Backend::Open(open(), std::make_shared<backend::Outbox>(outbox));
}

bool IsStoreName(std::string_view text) { return text.starts_with("sqlite:") || text.starts_with("postgresql:"); }

StoreChoice ChooseStore(const std::string& store, const std::string& outbox) {
  // Splits at the first colon, so the target may hold more of them, as a connection URI does.
  // Without a colon the whole text counts as the kind.
  const auto colon = store.find(':');
  const std::string kind = store.substr(0, colon);
  const std::string target = colon == std::string::npos ? std::string() : store.substr(colon + 1);
  if (kind == "sqlite") {
    if (target.empty()) throw std::runtime_error("The store sqlite: needs a file");
    const std::filesystem::path file = target;
    // The lambda owns its copy of the path, as it outlives this call.
    return {[file] { return backend::OpenSqliteStore(file); }, outbox.empty() ? file.string() + ".outbox" : outbox};
  }
  if (kind == "postgresql") {
    if (target.empty()) throw std::runtime_error("The store postgresql: needs a connection string");
    return {[target] { return backend::OpenPostgresqlStore(target); },
            outbox.empty() ? std::string("orvessa-server.outbox") : outbox, true};
  }
  throw std::runtime_error(fmt::format("Unknown store \"{}\"; give sqlite:FILE or postgresql:CONNINFO", kind));
}

}  // namespace orvessa::main
