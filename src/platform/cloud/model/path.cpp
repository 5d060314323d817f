/*
 * Splits, joins and checks slash-separated paths. The three public checks share `RequirePath`,
 * which splits a path and tests its names with `IsSoundName`, and they differ in the number of
 * names that they accept. The splitting functions return views into the path they are given, so
 * its text must outlive them.
 */
#include "platform/cloud/model/path.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/cloud/error.h"
#include "platform/crypto/secure_random.h"

namespace orvessa::cloud {
namespace {

constexpr std::size_t kMaxPathLength = 2048;

bool IsSoundName(std::string_view name) {
  // The characters are compared as unsigned: where `char` is signed, the bytes of a UTF-8 letter
  // such as "é" would be negative, less than a space, and so refused.
  return !name.empty() && name != "." && name != ".." &&
         std::ranges::none_of(name, [](unsigned char c) { return c < ' ' || c == '\\'; });
}

void RequirePath(std::string_view path, std::string_view what, bool (*acceptsCount)(std::size_t)) {
  const auto names = SplitPath(path);
  if (path.size() > kMaxPathLength || !acceptsCount(names.size()) || !std::ranges::all_of(names, IsSoundName)) {
    throw Error(ErrorCode::InvalidArgument, fmt::format("\"{}\" is not the path of a {}", path, what));
  }
}

}  // namespace

std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> names;
  names.reserve(static_cast<std::size_t>(std::ranges::count(path, '/')) + 1);
  // An empty name is kept, so that the checks can refuse it: "a//b" gives "a", "" and "b", and an
  // empty path gives one empty name, which even a file's path may not have.
  for (std::size_t slash; (slash = path.find('/')) != path.npos; path.remove_prefix(slash + 1)) {
    names.push_back(path.substr(0, slash));
  }
  names.push_back(path);
  return names;
}

std::string JoinPath(std::string_view parent, std::string_view child) {
  if (parent.empty()) return std::string(child);
  std::string path;
  path.reserve(parent.size() + 1 + child.size());
  path.append(parent).append(1, '/').append(child);
  return path;
}

std::string_view ParentPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return path.substr(0, slash == path.npos ? 0 : slash);
}

std::string_view LastName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == path.npos ? path : path.substr(slash + 1);
}

void RequireDocumentPath(std::string_view path) {
  RequirePath(path, "document", [](std::size_t count) { return count % 2 == 0; });
}

void RequireCollectionPath(std::string_view path) {
  RequirePath(path, "collection", [](std::size_t count) { return count % 2 == 1; });
}

void RequireFilePath(std::string_view path) {
  RequirePath(path, "file", [](std::size_t) { return true; });
}

std::string NewDocumentId() {
  return crypto::RandomText(20, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
}

}  // namespace orvessa::cloud
