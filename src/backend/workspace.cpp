#include "backend/workspace.h"

#include "platform/cloud/model/path.h"
#include "platform/core/log.h"

namespace orvessa::backend {

std::optional<cloud::Map> Workspace::Get(std::string_view path) const {
  auto document = store_.GetDocument(path);
  return document ? std::optional(std::move(document->fields)) : std::nullopt;
}

DocumentChange Workspace::Preview(const cloud::Mutation& mutation, std::optional<cloud::Map> made) const {
  if (made && mutation.kind == cloud::MutationKind::Set) return {mutation.path, Get(mutation.path), std::move(made)};
  mutation.Validate();
  DocumentChange change{mutation.path, Get(mutation.path)};
  if (mutation.kind == cloud::MutationKind::Update && !change.before) {
    throw cloud::Error(cloud::ErrorCode::NotFound, "No document to update: " + mutation.path);
  }
  change.after = mutation.ApplyTo(change.before, now_);
  return change;
}

std::vector<std::optional<cloud::Map>> Workspace::PrefetchFor(std::span<cloud::Mutation> mutations) const {
  std::vector<std::string> paths;
  std::vector<std::optional<cloud::Map>> documents(mutations.size());
  for (const cloud::Mutation& mutation : mutations) paths.push_back(mutation.path);
  for (std::size_t i = 0; i < mutations.size(); ++i) {
    cloud::Mutation& mutation = mutations[i];
    // Only a set tells the document that it makes without the one that it replaces.
    if (mutation.kind != cloud::MutationKind::Set) continue;
    auto [reads, end] = registry_.reads.equal_range(cloud::LastName(cloud::ParentPath(mutation.path)));
    if (reads == end) continue;
    try {
      mutation.Validate();
    } catch (const cloud::Error&) {
      continue;  // The mutation's own preview tells what is wrong with it.
    }
    DocumentChange made{mutation.path, std::nullopt, std::move(mutation).ApplyTo(std::nullopt, now_)};
    try {
      for (; reads != end; ++reads) reads->second(made, paths);
    } catch (const cloud::Error&) {
      // Read as each job reads it, then.
    } catch (const cloud::ConversionError&) {
      // The same.
    }
    documents[i] = std::move(made.after);
  }
  store_.Prefetch(paths);
  return documents;
}

void Workspace::Apply(const DocumentChange& change, bool readsFetched) {
  if (change.before == change.after) return;
  store_.PutDocument(change.path, change.after);
  const std::string_view collection = cloud::LastName(cloud::ParentPath(change.path));
  // One trip to a store far away for what all the jobs read, with the write, rather than one for each job's first read
  // after the writes of the jobs before it.
  if (auto [reads, end] = registry_.reads.equal_range(collection); reads != end && !readsFetched) {
    std::vector<std::string> paths;
    for (; reads != end; ++reads) reads->second(change, paths);
    store_.Prefetch(paths);
  }
  for (auto [job, end] = registry_.jobs.equal_range(collection); job != end; ++job) {
    try {
      job->second(*this, change);
    } catch (const cloud::ConversionError& error) {
      Log::Warn("Backend: a job could not process {}: {}", change.path, error.what());
    }
  }
}

void Workspace::Set(std::string path, cloud::Map fields) {
  Apply(Preview({cloud::MutationKind::Set, std::move(path), std::move(fields)}));
}

void Workspace::SetEncoded(const std::string& path, const cloud::SharedText& before, const cloud::EncodedMap& fields) {
  cloud::SharedText after = fields.JoinedText() ? fields.JoinedShared() : cloud::SharedText(fields.Encoded());
  if (before == after) return;
  // The jobs of a collection see the change as values.
  if (registry_.jobs.contains(cloud::LastName(cloud::ParentPath(path)))) {
    const auto decoded = [](const std::string& encoded) { return cloud::Map(cloud::Decode(encoded).AsMap()); };
    Apply({path, before ? std::optional(decoded(*before)) : std::nullopt, decoded(*after)});
    return;
  }
  store_.PutEncodedDocument(path, fields, std::move(after));
}

void Workspace::Update(std::string path, cloud::Map fieldsByPath) {
  Apply(Preview({cloud::MutationKind::Update, std::move(path), std::move(fieldsByPath)}));
}

void Workspace::DeleteTree(std::string_view path) {
  cloud::RequireDocumentPath(path);
  std::vector<std::string> paths;
  store_.ForEachDocumentBelow(path, [&](cloud::StoredDocument document) { paths.push_back(std::move(document.path)); });
  for (const std::string& each : paths) store_.PutDocument(each, std::nullopt);
}

}  // namespace orvessa::backend
