#pragma once

#include "platform/cloud/record.h"

namespace orvessa::cloud {

enum class MutationKind { Set, Merge, Update, Delete };

/// One change to one document. The backend applies it for good, the client to its own view while it waits.
struct Mutation {
  MutationKind kind = MutationKind::Set;
  std::string path;
  Map fields = {};  ///< For `Update`, the keys are dotted paths.

  /// Throws `Error` (`InvalidArgument`) for a bad path, a misplaced instruction or too deep a nesting.
  void Validate() const;

  /// The document afterwards; none when it is deleted, or missing and only updated. `now` replaces server timestamps.
  std::optional<Map> ApplyTo(std::optional<Map> document, const Value& now) const;
};
BOOST_DESCRIBE_STRUCT(Mutation, (), (kind, path, fields))

}  // namespace orvessa::cloud
