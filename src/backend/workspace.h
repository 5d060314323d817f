#pragma once

#include "backend/registry.h"
#include "backend/store/store.h"
#include "platform/cloud/model/mutation.h"

namespace orvessa::backend {

/// The documents as one transaction sees them, with full rights. Every write runs the jobs of its collection.
class Workspace {
 public:
  Workspace(Store& store, const Registry& registry, DateTime now) : store_(store), registry_(registry), now_(now) {}

  /// The same for the whole transaction.
  DateTime Now() const { return now_; }

  std::optional<cloud::Map> Get(std::string_view path) const;
  /// The fields as they are stored (`cloud::Encode`'s form), for a job that changes a few fields of a large document.
  /// It is shared with the store: see `Store::GetEncodedDocument`.
  cloud::SharedText GetEncoded(std::string_view path) const { return store_.GetEncodedDocument(path); }
  /// Says that these documents are about to be read, so that a store far away fetches them together.
  void Prefetch(std::span<const std::string> paths) const { store_.Prefetch(paths); }
  /// Says that the mutations' documents are about to be read, and with them what the jobs of each would read if it
  /// makes a new document, as a device's results do: a store far away then fetches all of it in one trip, before it
  /// is known whether the mutations are to be done (a repeated write's are not), rather than in one for the documents
  /// and another for the jobs, once the documents tell that a job runs. Gives, by the mutations' places, the documents
  /// that it made of sets so, to be handed to `Preview`; none where it made none. The fields of those sets are moved
  /// into what it gives, and only their paths and kinds are left.
  std::vector<std::optional<cloud::Map>> PrefetchFor(std::span<cloud::Mutation> mutations) const;
  std::vector<cloud::StoredDocument> Find(const cloud::Selection& selection) const {
    return store_.FindDocuments(selection);
  }
  /// The same, with the fields as they are stored, of which only those that the selection filters and sorts by are
  /// read; for a job that needs few of a document's fields, or of its documents.
  std::vector<cloud::EncodedDocument> FindEncoded(const cloud::Selection& selection) const {
    return store_.FindEncodedDocuments(selection);
  }

  /// What a mutation would do. Throws `cloud::Error` when it is malformed or updates a missing document. `made` is
  /// what `PrefetchFor` made of it, if anything: a set makes the same document whatever it replaces.
  DocumentChange Preview(const cloud::Mutation& mutation, std::optional<cloud::Map> made = std::nullopt) const;
  /// Writes the change and runs its collection's jobs. `readsFetched` says that what the jobs read of it was asked for
  /// already, by `PrefetchFor` of the mutation that made it, and need not be named again.
  void Apply(const DocumentChange& change, bool readsFetched = false);

  void Set(std::string path, cloud::Map fields);
  /// Writes the fields that a job made from `before`, the document's fields as `GetEncoded` gave them, unless they are
  /// the same. The text of a map made by `Joined` goes to the store as it is, shared.
  void SetEncoded(const std::string& path, const cloud::SharedText& before, const cloud::EncodedMap& after);
  /// Replaces the fields at the given dotted paths.
  void Update(std::string path, cloud::Map fieldsByPath);
  /// Deletes a document and all below it, without running jobs.
  void DeleteTree(std::string_view path);

 private:
  Store& store_;
  const Registry& registry_;
  DateTime now_;
};

}  // namespace orvessa::backend
