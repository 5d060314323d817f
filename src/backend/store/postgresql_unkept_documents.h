#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace orvessa::backend {

/// The documents that a PostgreSQL writer of this process found stored although the process keeps no text of them
/// (`StoredTexts`), so that a later writer does not take them to be missing without asking: it would be wrong each
/// time. Only ever a hint, as what a writer takes without asking is made sure of before anything is kept; each
/// database's apart, at most so many, the older half forgotten at once when full. Any thread.
class UnkeptDocuments {
 public:
  /// The one of this process, which all its stores share.
  static UnkeptDocuments& OfProcess();

  /// Whether any of the paths is among them, under one taking of the lock.
  bool ContainsAny(std::uint32_t database, std::span<const std::string_view> paths);
  void Add(std::uint32_t database, std::span<const std::string_view> paths);
  /// Each path under its database's number.
  void Add(std::span<const std::pair<std::uint32_t, std::string>> paths);
  void Erase(std::uint32_t database, std::span<const std::string_view> paths);

 private:
  static constexpr std::size_t kCount = 1 << 16;  ///< Both halves.

  void AddHeld(std::string key);

  /// The database's number and the path, into `key`.
  static void KeyOf(std::uint32_t database, std::string_view path, std::string& key);

  std::mutex mutex_;
  /// By database and path: those added since the older half was last forgotten, and that half.
  std::unordered_set<std::string> paths_, older_;
  std::string key_;  ///< Room for a key, under the lock.
};

}  // namespace orvessa::backend
