#pragma once

#include <functional>

#include "platform/cloud/cache_settings.h"
#include "platform/cloud/connection_handle.h"
#include "platform/cloud/model/mutation.h"
#include "platform/cloud/model/selection.h"
#include "platform/core/notification.h"
#include "platform/core/task.h"

namespace orvessa::cloud {

class CollectionReference;
class DocumentSnapshot;
struct QuerySnapshot;

enum class Source {
  Default,  ///< The backend; the cache when it cannot be reached.
  Cache,    ///< This device only.
};

/// Whether a listener also hears when only `IsFromCache` changed.
enum class MetadataChanges { Exclude, Include };

/// The address of a document, which need not exist. A malformed path throws `Error` when the reference is made.
///
/// A write is on disk within moments, shows in this client's reads and listeners at once, and reaches the backend once
/// and in order, also after a restart. Its task completes when the backend has accepted it, so offline it stays
/// open: never make the user wait for one. A refused write fails its task with an `Error` and is undone.
class DocumentReference {
 public:
  DocumentReference(ConnectionHandle connection, std::string path);

  const std::string& Path() const { return path_; }
  std::string Id() const;
  CollectionReference Parent() const;
  CollectionReference Collection(std::string_view path) const;

  /// Fails with `Unavailable` when it must rely on the cache and the cache knows nothing of the document.
  Task<DocumentSnapshot> Get(Source source = Source::Default) const;

  /// Calls `listener` in a later frame with the present state, then after every change, until the token is dropped.
  /// It is silent while the signed-in account may not read the document.
  Subscription Listen(std::function<void(const DocumentSnapshot&)> listener,
                      MetadataChanges metadata = MetadataChanges::Exclude) const;

  /// Creates or replaces the document.
  Task<> Set(Map fields) const;
  template <Record T>
  Task<> Set(const T& record) const {
    return Set(ToFields(record));
  }
  /// Creates the document or changes the given fields, nested maps field by field.
  Task<> Merge(Map fields) const;
  /// Replaces the fields at the given dotted paths; fails with `NotFound` when the document is missing.
  Task<> Update(Map fieldsByPath) const;
  Task<> Update(std::string fieldPath, Value value) const;
  /// The collections below the document stay.
  Task<> Delete() const;

  bool operator==(const DocumentReference& other) const { return path_ == other.path_; }

 private:
  ConnectionHandle connection_;
  std::string path_;
};

/// A document at one moment.
class DocumentSnapshot {
 public:
  DocumentSnapshot(DocumentReference reference, std::optional<Map> fields, bool isFromCache);

  const DocumentReference& Reference() const { return reference_; }
  std::string Id() const { return reference_.Id(); }
  bool Exists() const { return fields_ != nullptr; }
  /// The backend has not confirmed this state.
  bool IsFromCache() const { return isFromCache_; }

  /// Empty for a missing document.
  const Map& Fields() const;
  /// The field at a dotted path, or null.
  const Value* Find(std::string_view fieldPath) const { return FindField(Fields(), fieldPath); }

  /// Throws `ConversionError`. A missing document gives a record with its defaults.
  template <Record T>
  T ConvertTo() const {
    T record = FromFields<T>(Fields());
    if constexpr (requires { T::kDocumentId; }) record.*T::kDocumentId = Id();
    return record;
  }

 private:
  DocumentReference reference_;
  std::shared_ptr<const Map> fields_;
  bool isFromCache_;
};

struct QuerySnapshot {
  std::vector<DocumentSnapshot> documents;
  bool isFromCache = false;

  /// Every document as a record; throws `ConversionError`.
  template <Record T>
  std::vector<T> ConvertTo() const {
    std::vector<T> records;
    for (const DocumentSnapshot& document : documents) records.push_back(document.ConvertTo<T>());
    return records;
  }
};

/// A choice of documents from one collection. Fields are dotted paths. Without an order, the documents come sorted by
/// the field of the first range filter, else oldest first.
class Query {
 public:
  Query Where(std::string field, Comparison comparison, Value operand) const;
  Query WhereEqualTo(std::string field, Value operand) const;
  Query OrderBy(std::string field) const;
  Query OrderByDescending(std::string field) const;
  Query Limit(std::size_t count) const;

  /// From the cache, the answer is whatever this device has seen of the collection.
  Task<QuerySnapshot> Get(Source source = Source::Default) const;
  /// As `DocumentReference::Listen`.
  Subscription Listen(std::function<void(const QuerySnapshot&)> listener,
                      MetadataChanges metadata = MetadataChanges::Exclude) const;

 protected:
  Query(ConnectionHandle connection, std::string collection);

  ConnectionHandle connection_;
  Selection selection_;
};

/// The address of a collection, and the query for all of it.
class CollectionReference : public Query {
 public:
  CollectionReference(ConnectionHandle connection, std::string path) : Query(std::move(connection), std::move(path)) {}

  const std::string& Path() const { return selection_.collection; }
  DocumentReference Document(std::string_view path) const;
  /// With a new automatic id. Nothing is written.
  DocumentReference Document() const;
};

/// Writes that the backend applies together or not at all.
class WriteBatch {
 public:
  explicit WriteBatch(ConnectionHandle connection) : connection_(std::move(connection)) {}

  WriteBatch& Set(const DocumentReference& document, Map fields);
  WriteBatch& Merge(const DocumentReference& document, Map fields);
  WriteBatch& Update(const DocumentReference& document, Map fieldsByPath);
  WriteBatch& Delete(const DocumentReference& document);
  /// Leaves the batch empty.
  Task<> Commit();

 private:
  ConnectionHandle connection_;
  std::vector<Mutation> mutations_;
};

/// The backend's document database.
class Documents {
 public:
  /// Bound to no client: every read and write fails.
  Documents() = default;
  explicit Documents(ConnectionHandle connection) : connection_(std::move(connection)) {}

  CollectionReference Collection(std::string path) const { return {connection_, std::move(path)}; }
  DocumentReference Document(std::string path) const { return {connection_, std::move(path)}; }
  WriteBatch Batch() const { return WriteBatch(connection_); }

  /// Once, before the first read or write; afterwards it throws `Error` (`FailedPrecondition`).
  void Configure(CacheSettings settings) const;
  /// Forgets every cached document.
  Task<> ClearPersistence() const;
  /// Hears the document paths of each write of an earlier run, waiting on this device, that the backend refused: no
  /// task is left to fail with it. The first listener hears at once of those refused before it came, as while the app
  /// starts. Nothing for a handle without a client.
  Subscription OnEarlierWriteRefused(std::function<void(const std::vector<std::string>& paths)> listener) const;

 private:
  ConnectionHandle connection_;
};

}  // namespace orvessa::cloud
