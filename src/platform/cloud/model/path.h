#pragma once

// Paths of documents, collections and files are names joined by "/". A document's path has an even number of names:
// collection, id, collection, id.

#include <string>
#include <string_view>
#include <vector>

namespace orvessa::cloud {

std::vector<std::string_view> SplitPath(std::string_view path);
std::string JoinPath(std::string_view parent, std::string_view child);
/// All but the last name; empty for a single name.
std::string_view ParentPath(std::string_view path);
std::string_view LastName(std::string_view path);

/// Each throws `Error` (`InvalidArgument`) for a name that is empty, "." or "..", or holds a backslash or a control
/// character, and for the wrong number of names.
void RequireDocumentPath(std::string_view path);
void RequireCollectionPath(std::string_view path);
void RequireFilePath(std::string_view path);

/// 20 unpredictable letters and digits, so that devices never pick the same id.
std::string NewDocumentId();

}  // namespace orvessa::cloud
