#pragma once

#include "platform/cloud/record.h"

namespace orvessa::cloud {

enum class MutationKind { Set, Merge, Update, Delete };

/// The most that a document's fields may take, encoded as the protocol sends them.
inline constexpr std::size_t kMaxDocumentBytes = 1 << 20;

/// One change to one document. The backend applies it for good, the client to its own view while it waits.
struct Mutation {
  MutationKind kind = MutationKind::Set;
  std::string path;
  Map fields = {};  ///< For `Update`, the keys are dotted paths.

  /// Throws `Error` (`InvalidArgument`) for an unknown kind, a bad path, a misplaced instruction or too deep a nesting.
  void Validate() const;

  /// The document afterwards; none when it is deleted, or missing and only updated. `now` replaces server timestamps.
  std::optional<Map> ApplyTo(std::optional<Map> document, const Value& now) const&;
  /// The same, moving the fields rather than copying them.
  std::optional<Map> ApplyTo(std::optional<Map> document, const Value& now) &&;
};
BOOST_DESCRIBE_STRUCT(Mutation, (), (kind, path, fields))

/// Throws `Error` (`InvalidArgument`) when the fields exceed `kMaxDocumentBytes`. The limit binds what devices send;
/// the backend's own functions and jobs are trusted.
void RequireDocumentSize(std::string_view path, const Map& fields);

}  // namespace orvessa::cloud
