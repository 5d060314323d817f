#include "backend/store/postgresql_trees.h"

#include "platform/cloud/model/path.h"

namespace orvessa::backend {

Tree AccountTree(std::string_view id) { return {"account/" + std::string(id), true}; }

namespace {

/// The first two names of a path, which alone choose its tree: every lock asks for them, and a path may be long.
struct Head {
  std::string_view first, second;
  bool hasSecond = false;
};

Head HeadOf(std::string_view path) {
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) return {path};
  const std::string_view rest = path.substr(slash + 1);
  return {path.substr(0, slash), rest.substr(0, rest.find('/')), true};
}

}  // namespace

Tree DocumentTree(std::string_view path) {
  if (path.empty()) return {};
  const Head head = HeadOf(path);
  if (head.hasSecond &&
      (head.first == "UserData" || head.first == "RequestUserDeletion" || head.first == "PatientLinks")) {
    return AccountTree(head.second);
  }
  if (!head.hasSecond) return {"collection/" + std::string(head.first)};
  return {"document/" + std::string(head.first) + "/" + std::string(head.second)};
}

bool CountsCollectionOf(std::string_view path) {
  const Tree tree = DocumentTree(path);
  return !tree.isAccount || cloud::ParentPath(cloud::ParentPath(path)).size() > 0;
}

Tree FileTree(std::string_view path) {
  const Head head = HeadOf(path);
  if (head.hasSecond && head.first == "user_data") return AccountTree(head.second);
  return {path.empty() ? std::string() : "file/" + std::string(path)};
}

std::int64_t LockKey(std::string_view name) {
  std::uint64_t hash = 0xcbf2'9ce4'8422'2325;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x0000'0100'0000'01b3;
  return static_cast<std::int64_t>(hash);
}

}  // namespace orvessa::backend
