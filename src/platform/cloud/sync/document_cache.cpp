#include "platform/cloud/sync/document_cache.h"

#include <set>

#include "platform/core/log.h"

namespace orvessa::cloud {
namespace {

constexpr std::int64_t kMaxBytesInMemory = 8 << 20;

}  // namespace

DocumentCache::Tables::Tables(const std::filesystem::path& file)
    : database(file, sqlite::Durability::Rebuildable), documents(database) {
  // A path that is known but has no document is known to be missing. Rows stand in the order of their last fetch.
  database.ExecuteScript("CREATE TABLE IF NOT EXISTS known (path TEXT NOT NULL UNIQUE, bytes INTEGER NOT NULL)");
  bytes = database.QueryInt("SELECT coalesce(sum(bytes), 0) FROM known").value();
}

DocumentCache::DocumentCache(std::filesystem::path file, CacheSettings settings)
    : file_(settings.persistenceEnabled ? std::move(file) : std::filesystem::path()), maxBytes_(settings.sizeBytes) {}

std::optional<std::vector<StoredDocument>> DocumentCache::Find(const Selection& selection) {
  std::optional<std::vector<StoredDocument>> found;
  Use([&](Tables& tables) {
    if (!selection.documentId || tables.database.QueryInt("SELECT 1 FROM known WHERE path = ?", {selection.Path()})) {
      found = tables.documents.Find(selection);
    }
  });
  return found;
}

void DocumentCache::Remember(const Selection& selection, const std::vector<StoredDocument>& documents) {
  Keep(selection, documents, nullptr);
}

std::vector<StoredDocument> DocumentCache::Remember(const Selection& selection,
                                                    std::vector<EncodedDocument> documents) {
  std::vector<StoredDocument> read;
  read.reserve(documents.size());
  for (const EncodedDocument& document : documents) {
    Map* fields = nullptr;
    Value value;
    try {
      value = Decode(document.fields);
      fields = value.TryGet<Map>();
    } catch (const ConversionError&) {
      // Reported below.
    }
    if (!fields) throw Error(ErrorCode::Internal, fmt::format("The backend's {} is damaged", document.path));
    read.push_back({document.path, std::move(*fields), document.sequence});
  }
  Keep(selection, read, &documents);
  return read;
}

void DocumentCache::Keep(const Selection& selection, const std::vector<StoredDocument>& documents,
                         const std::vector<EncodedDocument>* asTravelled) {
  Use([&](Tables& tables) {
    sqlite::Transaction transaction(tables.database);
    std::set<std::string_view> current;
    for (std::size_t i = 0; i < documents.size(); ++i) {
      const StoredDocument& document = documents[i];
      const auto encoded = asTravelled ? std::optional<std::string_view>((*asTravelled)[i].fields) : std::nullopt;
      Note(tables, document.path, tables.documents.Put(document.path, document.fields, document.sequence, encoded));
      current.insert(document.path);
    }
    // Under a limit, dropping a stale document can bring another one into view.
    for (bool again = true; again;) {
      again = false;
      for (const StoredDocument& cached : tables.documents.Find(selection)) {
        if (current.contains(cached.path)) continue;
        Forget(tables, cached.path);
        again = selection.limit.has_value();
      }
    }
    if (selection.documentId && documents.empty()) Note(tables, selection.Path(), 0);
    Trim(tables);
    transaction.Commit();
  });
}

void DocumentCache::Use(const std::function<void(Tables&)>& action) {
  for (bool rebuilt = false;;) {
    try {
      if (!tables_) tables_ = std::make_unique<Tables>(file_);
      return action(*tables_);
    } catch (const sqlite::DatabaseError& error) {
      if (file_.empty()) throw;
      tables_.reset();
      if (error.IsCorrupt() && !std::exchange(rebuilt, true)) {
        Log::Error("Cloud: the offline cache is damaged and starts empty: {}", error.what());
        sqlite::Database::Remove(file_);
      } else {
        Log::Error("Cloud: the offline cache cannot be used until the next start: {}", error.what());
        file_.clear();
      }
    }
  }
}

void DocumentCache::Note(Tables& tables, std::string_view path, std::size_t bytes) {
  const auto size = static_cast<std::int64_t>(bytes + path.size());
  tables.bytes +=
      size - tables.database.QueryInt("DELETE FROM known WHERE path = ? RETURNING bytes", {path}).value_or(0);
  tables.database.Execute("INSERT INTO known VALUES (?, ?)", {path, size});
}

void DocumentCache::Forget(Tables& tables, std::string_view path) {
  tables.documents.Erase(path);
  tables.bytes -= tables.database.QueryInt("DELETE FROM known WHERE path = ? RETURNING bytes", {path}).value_or(0);
}

void DocumentCache::Trim(Tables& tables) const {
  while (tables.bytes > (file_.empty() ? kMaxBytesInMemory : maxBytes_)) {
    const auto oldest = tables.database.QueryText("SELECT path FROM known ORDER BY rowid LIMIT 1");
    if (!oldest) return;
    Forget(tables, *oldest);
  }
}

}  // namespace orvessa::cloud
