#pragma once

#include <deque>
#include <functional>

#include "platform/cloud/model/selection.h"
#include "platform/sqlite/database.h"

namespace orvessa::cloud {

/// Documents in a SQLite database, indexed by collection and by the fields that queries use. The backend's store and
/// the device's cache are both one of these. The caller wraps writes in a transaction.
class DocumentTable {
 public:
  /// Creates the tables when they are missing. A document whose encoded fields reach `piecesFrom` bytes is kept in
  /// pieces cut where its text says, so that a change writes anew only the pieces that it touched, and adding to a
  /// large document writes little; every read gives it whole. Without `piecesFrom`, each document is kept in one piece.
  explicit DocumentTable(sqlite::Database& database, std::optional<std::size_t> piecesFrom = {});

  std::optional<StoredDocument> Get(std::string_view path);
  /// The fields of the document at `path` as they are stored, unread.
  std::optional<std::string> GetEncoded(std::string_view path);
  /// Reads only the selection's own collection, and through an index only the documents in its range.
  std::vector<StoredDocument> Find(const Selection& selection);
  /// The same, with the fields as they are stored; only those that the selection needs are decoded.
  std::vector<EncodedDocument> FindEncoded(const Selection& selection);
  /// Visits the document at `path` and all below it in the order of their paths; every document for an empty path.
  void ForEachBelow(std::string_view path, const std::function<void(StoredDocument)>& visit);

  /// Creates or replaces a document and gives its stored size in bytes. Without a `sequence`, a new document takes
  /// the next one. `encoded`, when given, is the fields' encoded form, which is stored as it is.
  std::size_t Put(std::string_view path, const Map& fields, std::optional<std::int64_t> sequence = {},
                  std::optional<std::string_view> encoded = {});
  void Erase(std::string_view path);

 private:
  /// Of a row that begins with path and fields, the fields: as stored, or made whole in `whole` from their pieces.
  std::string_view FieldsOf(const sqlite::Rows& row, std::string& whole);
  void PutPieces(std::string_view path, std::string_view encoded);
  template <class Document>
  std::vector<Document> FindAs(const Selection& selection);
  template <class Document>
  std::vector<Document> FindByIndex(const Selection& selection, const std::string& field);

  sqlite::Database& database_;
  std::optional<std::size_t> piecesFrom_;
  /// The sizes of the documents in pieces that were read last, the latest first, so that one read again is made whole
  /// in room of the size it had.
  struct ReadInPieces {
    std::string path;
    std::size_t size = 0;
  };
  std::deque<ReadInPieces> lastRead_;
};

}  // namespace orvessa::cloud
