#pragma once

#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/cloud/encoded_parts.h"
#include "platform/cloud/model/selection.h"
#include "platform/sqlite/database.h"

namespace orvessa::cloud {

/// One of a large document's pieces as stored: where it lies among them, a hash of its bytes and their count.
struct StoredPiece {
  std::int64_t place, hash;
  std::size_t size;
};

/// Documents in a SQLite database, indexed by collection and by the fields that queries use. The backend's store and
/// the device's cache are both one of these. The caller wraps writes in a transaction, and says when each ends.
class DocumentTable {
 public:
  /// Creates the tables when they are missing. A document whose encoded fields reach `piecesFrom` bytes is kept in
  /// pieces cut where its text says, so that a change writes anew only the pieces that it touched, and adding to a
  /// large document writes little; every read gives it whole. Without `piecesFrom`, each document is kept in one piece.
  explicit DocumentTable(sqlite::Database& database, std::optional<std::size_t> piecesFrom = {});

  std::optional<StoredDocument> Get(std::string_view path);
  /// The fields of the document at `path` as they are stored, unread. A large document that is known as stored is
  /// given as the very text that was read or written (see `EndTransaction`), shared.
  SharedText GetEncoded(std::string_view path);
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
  /// How a large document's text is written in pieces over those stored: which stay, which are written over, which
  /// go and where new ones go (see `PlanPieces`).
  struct PiecesPlan {
    struct Stored {
      std::int64_t place, hash, size;
      bool kept = false, isOverwritten = false;
    };
    struct Piece {
      std::string_view bytes;  ///< Of `text`.
      std::int64_t hash;
    };
    std::vector<Stored> stored;
    std::vector<Piece> pieces;
    std::vector<std::optional<std::size_t>> from;  ///< Of each piece, the stored one that it keeps.
    std::vector<std::int64_t> places;
    std::vector<bool> isOverwrite;
    SharedText text;

    /// The pieces as they are stored once written.
    std::vector<StoredPiece> Written() const;
  };
  /// Whether a text of `size` bytes is kept in pieces.
  bool IsInPieces(std::size_t size) const { return piecesFrom_ && size >= *piecesFrom_; }
  /// Works out how `text` is written over the document's pieces as this connection reads them now, or as new pieces
  /// where `isStored` is false, so that the cutting and comparing can be done before the write, in a transaction that
  /// reads the same pieces as the one that writes. The caller may know the stored pieces, `given` of `givenText`, so
  /// that they need not be read.
  PiecesPlan PlanPieces(std::string_view path, SharedText text, bool isStored = true,
                        const std::vector<StoredPiece>* given = nullptr, SharedText givenText = {});
  /// A document's row as the caller knows it to be stored, so that a write need not look for it.
  struct StoredRow {
    std::int64_t id;
    bool isInPieces = false;
    bool isIndexed = true;  ///< False when the row is known to have no places in the index.
  };
  /// The same with the fields' encoded form, which is stored as it is, and of the fields only those that are indexed.
  /// With `newId` the caller knows that the document has no row, and the one made takes that id, which must be free;
  /// with `stored`, it knows the row that the document has. Otherwise the row is looked for.
  /// With `pieces`, the text is written in pieces as planned there, against the pieces as they are stored now.
  std::size_t PutEncoded(std::string_view path, const Map& indexed, SharedText encoded,
                         std::optional<std::int64_t> newId = {}, const StoredRow* row = nullptr,
                         const PiecesPlan* pieces = nullptr);
  void Erase(std::string_view path);
  /// From now on a new document's row takes its id from `take`, when it is given none, rather than SQLite's next.
  /// `take` gives none where SQLite should choose.
  void TakeIdsFrom(std::function<std::optional<std::int64_t>()> take) { takeId_ = std::move(take); }
  /// Says that the caller's transaction ended, kept or not. The large documents that a kept one wrote are then known
  /// as they are stored, and the next transaction takes them without reading their pieces, for as long as no other
  /// connection has written the file since. Those that one not kept wrote are read again, as a commit that failed
  /// may have landed all the same.
  void EndTransaction(bool kept);

 private:
  /// A large document as this connection last read or wrote it, pieces and all.
  struct InPieces {
    std::string path;
    SharedText text;
    using Piece = StoredPiece;
    std::vector<Piece> pieces;
    std::int64_t fileVersion = 0;  ///< SQLite's `data_version` as it was read or written.
  };

  /// Of a row that begins with path and fields, the fields: as stored, or whole in `whole`, from their pieces or as
  /// known.
  std::string_view FieldsOf(const sqlite::Rows& row, SharedText& whole);
  std::size_t PutText(std::string_view path, const Map& fields, std::optional<std::int64_t> sequence, SharedText text,
                      std::optional<std::int64_t> newId = {}, const StoredRow* row = nullptr,
                      const PiecesPlan* pieces = nullptr);
  void PutPieces(std::string_view path, SharedText text);
  void WritePieces(std::string_view path, const PiecesPlan& plan);
  /// The document's pieces as they are stored, when this connection knows them without reading them.
  const InPieces* Known(std::string_view path);
  void Remember(InPieces document);
  void Forget(std::string_view path);
  template <class Document>
  std::vector<Document> FindAs(const Selection& selection);
  template <class Document>
  std::vector<Document> FindByIndex(const Selection& selection, const std::string& field);

  sqlite::Database& database_;
  std::optional<std::size_t> piecesFrom_;
  std::function<std::optional<std::int64_t>()> takeId_;
  /// The large documents read or written in transactions that were kept, the latest used first, up to a bound on their
  /// text: each stands as stored while no other connection has written the file, which changes its version, and so
  /// all share one version. The one writer of a busy server knows those of many accounts; a connection that only
  /// reads, while others write, hardly more than those of its last transaction.
  std::list<InPieces> known_;
  std::map<std::string_view, std::list<InPieces>::iterator, std::less<>> knownByPath_;
  std::size_t knownBytes_ = 0;
  /// Those written in the transaction under way, which are known once it is kept; none for one erased.
  std::map<std::string, std::optional<InPieces>, std::less<>> written_;
};

}  // namespace orvessa::cloud
