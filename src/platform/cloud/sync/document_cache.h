#pragma once

#include <memory>

#include "platform/cloud/cache_settings.h"
#include "platform/cloud/model/document_table.h"

namespace orvessa::cloud {

/// The backend's documents as this device last saw them, without its own waiting writes. Everything here can be fetched
/// again, so trouble with the file is logged and the cache goes on empty; it never reaches the caller.
class DocumentCache {
 public:
  DocumentCache(std::filesystem::path file, CacheSettings settings);

  /// None for a single document of which the cache knows neither the content nor the absence.
  std::optional<std::vector<StoredDocument>> Find(const Selection& selection);
  /// Takes the backend's answer to a selection, and drops what that answer proves to be out of date.
  void Remember(const Selection& selection, const std::vector<StoredDocument>& documents);
  /// The same of documents as they travelled, which are kept as they came; gives them read.
  std::vector<StoredDocument> Remember(const Selection& selection, std::vector<EncodedDocument> documents);

 private:
  struct Tables {
    Tables(const std::filesystem::path& file);

    sqlite::Database database;
    DocumentTable documents;
    std::int64_t bytes;
  };

  void Keep(const Selection& selection, const std::vector<StoredDocument>& documents,
            const std::vector<EncodedDocument>* asTravelled);
  void Use(const std::function<void(Tables&)>& action);
  static void Note(Tables& tables, std::string_view path, std::size_t bytes);
  static void Forget(Tables& tables, std::string_view path);
  void Trim(Tables& tables) const;

  std::filesystem::path file_;  ///< Empty: in memory.
  std::int64_t maxBytes_;
  std::unique_ptr<Tables> tables_;
};

}  // namespace orvessa::cloud
