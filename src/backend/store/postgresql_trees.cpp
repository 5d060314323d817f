#include "backend/store/postgresql_trees.h"

#include <algorithm>
#include <vector>

#include "platform/cloud/model/path.h"

namespace orvessa::backend {

Tree AccountTree(std::string_view id) { return {"account/" + std::string(id), true}; }

namespace {

std::vector<std::string_view> Names(std::string_view path) {
  std::vector<std::string_view> names;
  names.reserve(static_cast<std::size_t>(std::ranges::count(path, '/')) + 1);
  for (std::size_t start = 0; start <= path.size() && !path.empty();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

}  // namespace

Tree DocumentTree(std::string_view path) {
  const std::vector<std::string_view> names = Names(path);
  if (names.empty()) return {};
  if (names.size() >= 2 &&
      (names[0] == "UserData" || names[0] == "RequestUserDeletion" || names[0] == "PatientLinks")) {
    return AccountTree(names[1]);
  }
  if (names.size() == 1) return {"collection/" + std::string(names[0])};
  return {"document/" + std::string(names[0]) + "/" + std::string(names[1])};
}

bool CountsCollectionOf(std::string_view path) {
  const Tree tree = DocumentTree(path);
  return !tree.isAccount || cloud::ParentPath(cloud::ParentPath(path)).size() > 0;
}

Tree FileTree(std::string_view path) {
  const std::vector<std::string_view> names = Names(path);
  if (names.size() >= 2 && names[0] == "user_data") return AccountTree(names[1]);
  return {path.empty() ? std::string() : "file/" + std::string(path)};
}

std::int64_t LockKey(std::string_view name) {
  std::uint64_t hash = 0xcbf2'9ce4'8422'2325;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x0000'0100'0000'01b3;
  return static_cast<std::int64_t>(hash);
}

}  // namespace orvessa::backend
