/*
 * Turns document paths, file paths and account ids into the names of the trees that writers lock,
 * and those names into 64-bit lock keys. A TreeName holds views of the argument it was made from,
 * which must outlive it, while a Tree owns the string that Text() joins. Text() and the LockKey
 * that takes a TreeName must put the parts in the same order, or one tree would get two keys.
 */
#include "backend/store/postgresql_trees.h"

#include "platform/cloud/model/path.h"

namespace orvessa::backend {

std::string TreeName::Text() const {
  std::string text;
  text.reserve(kind.size() + first.size() + 1 + second.size());
  text.append(kind).append(first);
  if (hasSecond) text.append("/").append(second);
  return text;
}

TreeName AccountTreeName(std::string_view id) { return {"account/", id, {}, false, true}; }

Tree AccountTree(std::string_view id) { return {AccountTreeName(id).Text(), true}; }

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
  // For "a/b/c", rest is "b/c" and second is "b"; for "a/b" the inner find gives npos, and substr
  // takes all of rest.
  return {path.substr(0, slash), rest.substr(0, rest.find('/')), true};
}

}  // namespace

TreeName DocumentTreeName(std::string_view path) {
  if (path.empty()) return {};
  const Head head = HeadOf(path);
  if (head.hasSecond &&
      (head.first == "UserData" || head.first == "RequestUserDeletion" || head.first == "PatientLinks")) {
    return AccountTreeName(head.second);
  }
  if (!head.hasSecond) return {"collection/", head.first};
  return {"document/", head.first, head.second, true};
}

Tree DocumentTree(std::string_view path) {
  const TreeName name = DocumentTreeName(path);
  return {name.Text(), name.isAccount};
}

bool CountsCollectionOf(std::string_view path) {
  // "UserData/u1" lies in "UserData", which has no parent, so it is not counted; a document in a
  // collection below "UserData/u1" is.
  return !DocumentTreeName(path).isAccount || cloud::ParentPath(cloud::ParentPath(path)).size() > 0;
}

TreeName FileTreeName(std::string_view path) {
  const Head head = HeadOf(path);
  if (head.hasSecond && head.first == "user_data") return AccountTreeName(head.second);
  if (path.empty()) return {};
  return {"file/", path};
}

Tree FileTree(std::string_view path) {
  const TreeName name = FileTreeName(path);
  return {name.Text(), name.isAccount};
}

namespace {

constexpr std::uint64_t kFnvStart = 0xcbf2'9ce4'8422'2325;

std::uint64_t Hash(std::uint64_t hash, std::string_view part) {
  // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
  // change the key there.
  for (const char c : part) hash = (hash ^ static_cast<unsigned char>(c)) * 0x0000'0100'0000'01b3;
  return hash;
}

}  // namespace

std::int64_t LockKey(std::string_view name) { return static_cast<std::int64_t>(Hash(kFnvStart, name)); }

std::int64_t LockKey(std::string_view prefix, const TreeName& tree) {
  // Hashing part after part gives the hash of the joined text: prefix "p" with "account/" and "u1"
  // equals LockKey("paccount/u1").
  std::uint64_t hash = Hash(Hash(Hash(kFnvStart, prefix), tree.kind), tree.first);
  if (tree.hasSecond) hash = Hash(Hash(hash, "/"), tree.second);
  return static_cast<std::int64_t>(hash);
}

}  // namespace orvessa::backend
