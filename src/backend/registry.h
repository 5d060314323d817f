#pragma once

#include <functional>

#include "platform/cloud/value.h"

namespace orvessa::backend {

class Workspace;

/// A document was created, changed or deleted.
struct DocumentChange {
  std::string path;
  std::optional<cloud::Map> before, after;
};

/// The backend's own logic. Functions and jobs have full rights and run inside the transaction of the request that
/// caused them, so their effect is kept exactly when that request's is.
struct Registry {
  /// Checks what its caller may do, and refuses by throwing a `cloud::Error`.
  using Function = std::function<cloud::Value(Workspace&, const std::string& caller, const cloud::Value& argument)>;
  /// When it cannot read a document, that is logged and the write stands.
  using Job = std::function<void(Workspace&, const DocumentChange&)>;
  /// Adds the paths of the documents that a job will read for a change, as far as the change tells them, so that a
  /// store far away fetches those of all of a collection's jobs together, before the first of them runs.
  using Reads = std::function<void(const DocumentChange&, std::vector<std::string>& paths)>;

  std::map<std::string, Function, std::less<>> functions;
  /// By the last name of the written document's collection, wherever that lies.
  std::multimap<std::string, Job, std::less<>> jobs;
  /// By the same names: what the jobs will read.
  std::multimap<std::string, Reads, std::less<>> reads;
  /// The operator's repair of a player's statistics (a user's or a patient's document path): all of them recounted.
  std::function<void(Workspace&, std::string_view player)> recountStatistics = {};
};

/// The functions and jobs that the app relies on.
Registry StandardRegistry();

}  // namespace orvessa::backend
