#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include <vector>

#include "platform/cloud/encoded_parts.h"
#include "platform/cloud/model/document_table.h"

namespace orvessa::backend {

/// The large documents that the writes of a process on snapshots of a SQLite file read or committed, each with the
/// count of writes at which it stands, so that a write on a snapshot that finds the document at that count takes the
/// text without reading its pieces. The count rises with every write of the document, in any process, and a text is
/// kept only as read or as committed, so it is taken only while it is the stored one. The latest used are kept, up to
/// a bound on their text; most of it is shared with what the writer's connection knows. For several threads.
class KnownTexts {
 public:
  /// Keeps only texts of `from` bytes or more.
  explicit KnownTexts(std::size_t from) : from_(from) {}

  /// The text of the document at `path` when it stands at `writes`; none when it is not known so. With `pieces`, also
  /// its pieces as stored, when they are known (else they are left empty).
  cloud::SharedText Find(std::string_view path, std::int64_t writes, std::vector<cloud::StoredPiece>* pieces = nullptr);
  /// `pieces`, when given, are the text's pieces as committed.
  void Keep(std::string_view path, std::int64_t writes, cloud::SharedText text,
            std::vector<cloud::StoredPiece> pieces = {});

 private:
  struct Entry {
    std::string path;
    std::int64_t writes;
    cloud::SharedText text;
    std::vector<cloud::StoredPiece> pieces;
  };

  void Drop(std::string_view path);

  std::size_t from_;
  std::mutex mutex_;
  std::list<Entry> entries_;  ///< The latest used first.
  std::map<std::string_view, std::list<Entry>::iterator, std::less<>> byPath_;
  std::size_t bytes_ = 0;
};

}  // namespace orvessa::backend
