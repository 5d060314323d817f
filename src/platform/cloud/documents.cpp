/*
 * Turns references, queries and batches into calls on the connection, and the views that come back
 * into snapshots. Reads pass through `ReadSnapshot` and listeners through `ListenForSnapshots`,
 * while a write on a single reference is a batch of one mutation, so all writes leave through
 * `WriteBatch::Commit`. The weak handle is locked anew for each call. Once the client is gone, a
 * read or write gives a failed task, a listener an empty subscription, and `Configure` throws.
 */
#include "platform/cloud/documents.h"

#include "platform/cloud/model/path.h"
#include "platform/cloud/sync/connection.h"

namespace orvessa::cloud {
namespace {

DocumentSnapshot SnapshotOf(const DocumentReference& reference, View view) {
  // A view without documents means that the document is missing: the snapshot gets no fields and
  // `Exists()` is false.
  if (view.documents.empty()) return {reference, std::nullopt, view.isFromCache};
  return {reference, std::move(view.documents.front().fields), view.isFromCache};
}

QuerySnapshot SnapshotOf(const ConnectionHandle& connection, View view) {
  QuerySnapshot snapshot{.isFromCache = view.isFromCache};
  for (StoredDocument& document : view.documents) {
    // Path and fields are moved out of separate members, so the order in which the arguments are
    // evaluated does not matter.
    snapshot.documents.emplace_back(DocumentReference(connection, std::move(document.path)), std::move(document.fields),
                                    view.isFromCache);
  }
  return snapshot;
}

// The type of `origin` picks the overload of `SnapshotOf`: a `DocumentReference` gives a
// `DocumentSnapshot`, a `ConnectionHandle` a `QuerySnapshot`.
template <class Origin>
auto ReadSnapshot(const ConnectionHandle& handle, const Origin& origin, Selection selection, Source source) {
  if (const auto connection = handle.lock()) connection->UseDocuments();
  // Origin and selection are captured by value, because the task may run after the reference or
  // query that asked for it is gone.
  return RunOn(handle, [origin, selection = std::move(selection), source](SyncEngine& engine) {
    return SnapshotOf(origin, engine.Read(selection, source == Source::Cache));
  });
}

template <class Origin, class Listener>
Subscription ListenForSnapshots(const ConnectionHandle& handle, const Origin& origin, Selection selection,
                                MetadataChanges metadata, Listener listener) {
  const auto connection = handle.lock();
  if (!connection) return {};
  return connection->Listen(
      std::move(selection), metadata == MetadataChanges::Include,
      [origin, listener = std::move(listener)](const View& view) { listener(SnapshotOf(origin, view)); });
}

}  // namespace

DocumentReference::DocumentReference(ConnectionHandle connection, std::string path)
    : connection_(std::move(connection)), path_(std::move(path)) {
  // Checks the member, since the parameter has been moved from by now.
  RequireDocumentPath(path_);
}

std::string DocumentReference::Id() const { return std::string(LastName(path_)); }

CollectionReference DocumentReference::Parent() const { return {connection_, std::string(ParentPath(path_))}; }

// The constructor of the result checks the joined path, so a path that names no collection throws
// here.
CollectionReference DocumentReference::Collection(std::string_view path) const {
  return {connection_, JoinPath(path_, path)};
}

Task<DocumentSnapshot> DocumentReference::Get(Source source) const {
  return ReadSnapshot(connection_, *this, Selection::OfDocument(path_), source);
}

Subscription DocumentReference::Listen(std::function<void(const DocumentSnapshot&)> listener,
                                       MetadataChanges metadata) const {
  return ListenForSnapshots(connection_, *this, Selection::OfDocument(path_), metadata, std::move(listener));
}

Task<> DocumentReference::Set(Map fields) const {
  return WriteBatch(connection_).Set(*this, std::move(fields)).Commit();
}

Task<> DocumentReference::Merge(Map fields) const {
  return WriteBatch(connection_).Merge(*this, std::move(fields)).Commit();
}

Task<> DocumentReference::Update(Map fieldsByPath) const {
  return WriteBatch(connection_).Update(*this, std::move(fieldsByPath)).Commit();
}

Task<> DocumentReference::Update(std::string fieldPath, Value value) const {
  return Update(Map{{std::move(fieldPath), std::move(value)}});
}

Task<> DocumentReference::Delete() const { return WriteBatch(connection_).Delete(*this).Commit(); }

// A null `fields_` means a missing document, while an empty map means one that exists without
// fields. Copies of the snapshot share the map.
DocumentSnapshot::DocumentSnapshot(DocumentReference reference, std::optional<Map> fields, bool isFromCache)
    : reference_(std::move(reference)),
      fields_(fields ? std::make_shared<const Map>(std::move(*fields)) : nullptr),
      isFromCache_(isFromCache) {}

const Map& DocumentSnapshot::Fields() const {
  // Static, so that the reference returned for a missing document outlives the snapshot. For one
  // that exists, the reference lasts only as long as some snapshot shares the map.
  static const Map kNoFields;
  return fields_ ? *fields_ : kNoFields;
}

Query::Query(ConnectionHandle connection, std::string collection)
    : connection_(std::move(connection)), selection_{std::move(collection)} {
  RequireCollectionPath(selection_.collection);
}

Query Query::Where(std::string field, Comparison comparison, Value operand) const {
  // Works on a copy, as the other building calls do, so one query can be the base of several.
  // Filters add up, whereas a later order or limit replaces the earlier one.
  Query query = *this;
  query.selection_.filters.push_back({std::move(field), comparison, std::move(operand)});
  return query;
}

Query Query::WhereEqualTo(std::string field, Value operand) const {
  return Where(std::move(field), Comparison::Equal, std::move(operand));
}

Query Query::OrderBy(std::string field) const {
  Query query = *this;
  query.selection_.orderBy = std::move(field);
  // Needed when the query was ordered descending before.
  query.selection_.descending = false;
  return query;
}

Query Query::OrderByDescending(std::string field) const {
  Query query = OrderBy(std::move(field));
  // Set after `OrderBy`, which resets it.
  query.selection_.descending = true;
  return query;
}

Query Query::Limit(std::size_t count) const {
  Query query = *this;
  query.selection_.limit = count;
  return query;
}

Task<QuerySnapshot> Query::Get(Source source) const {
  // The handle is passed twice: to reach the connection, and as the origin from which the
  // references in the snapshot are made.
  return ReadSnapshot(connection_, connection_, selection_, source);
}

Subscription Query::Listen(std::function<void(const QuerySnapshot&)> listener, MetadataChanges metadata) const {
  return ListenForSnapshots(connection_, connection_, selection_, metadata, std::move(listener));
}

DocumentReference CollectionReference::Document(std::string_view path) const {
  return {connection_, JoinPath(Path(), path)};
}

DocumentReference CollectionReference::Document() const { return Document(NewDocumentId()); }

WriteBatch& WriteBatch::Set(const DocumentReference& document, Map fields) {
  // Mutations keep the order of the calls, and a second one for the same document is added, not
  // merged with the first.
  mutations_.push_back({MutationKind::Set, document.Path(), std::move(fields)});
  return *this;
}

WriteBatch& WriteBatch::Merge(const DocumentReference& document, Map fields) {
  mutations_.push_back({MutationKind::Merge, document.Path(), std::move(fields)});
  return *this;
}

WriteBatch& WriteBatch::Update(const DocumentReference& document, Map fieldsByPath) {
  mutations_.push_back({MutationKind::Update, document.Path(), std::move(fieldsByPath)});
  return *this;
}

WriteBatch& WriteBatch::Delete(const DocumentReference& document) {
  mutations_.push_back({MutationKind::Delete, document.Path()});
  return *this;
}

Task<> WriteBatch::Commit() {
  const auto connection = connection_.lock();
  // The mutations are moved out, so committing the same batch again does not send these writes
  // twice.
  return connection ? connection->Write(std::exchange(mutations_, {})) : FailedTask(NoClientError());
}

void Documents::Configure(CacheSettings settings) const {
  const auto connection = connection_.lock();
  // There is no task here to carry the error, so it is thrown.
  if (!connection) std::rethrow_exception(NoClientError());
  connection->Configure(settings);
}

Subscription Documents::OnEarlierWriteRefused(std::function<void(const std::vector<std::string>&)> listener) const {
  const auto connection = connection_.lock();
  return connection ? connection->OnEarlierWriteRefused(std::move(listener)) : Subscription();
}

Task<> Documents::ClearPersistence() const {
  return RunOn(connection_, [](SyncEngine& engine) { engine.ClearCache(); });
}

}  // namespace orvessa::cloud
