#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvessa::backend {

/// Writers hold a lock on each tree of data that they touch, for the rest of their transaction, and take it before they
/// first read there: an account with its documents, files, tokens and receipts is one tree; any other document is its
/// own. So writes of different accounts go on side by side, and those of one account in turn. The locks are the
/// database's advisory locks, named by a hash of the tree's name that every server computes alike.
struct Tree {
  std::string name;  ///< Empty for none.
  bool isAccount = false;
};

/// A tree's name in its parts, which point into the path or id that it was chosen by: every lock asks for a tree's
/// name, and most already hold it, so it is made only for a lock that is new to the transaction.
struct TreeName {
  std::string_view kind;  ///< "account/", "collection/", "document/" or "file/"; empty for none.
  std::string_view first, second;
  bool hasSecond = false;  ///< A document's, whose name is "document/first/second".
  bool isAccount = false;

  bool IsNone() const { return kind.empty(); }
  std::string Text() const;
  bool operator==(const TreeName&) const = default;
};

Tree AccountTree(std::string_view id);
TreeName AccountTreeName(std::string_view id);

/// The user's document and all below it, the account's deletion request and its link to a therapist are the account's.
Tree DocumentTree(std::string_view path);
TreeName DocumentTreeName(std::string_view path);

/// A collection whose documents are each an account's (such as `UserData`) keeps no count of writes of its own: no
/// client reads such a collection whole, and the writes of all accounts would otherwise meet at one row.
bool CountsCollectionOf(std::string_view path);

Tree FileTree(std::string_view path);
TreeName FileTreeName(std::string_view path);

/// The key of a tree's advisory lock: 64-bit FNV-1a of its name, the same in every process and on every machine.
std::int64_t LockKey(std::string_view name);
/// The same of the name that `prefix` and the tree's name make together, without making it.
std::int64_t LockKey(std::string_view prefix, const TreeName& tree);

}  // namespace orvessa::backend
