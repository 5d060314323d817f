#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "backend/store/store.h"

namespace orvessa::backend {

/// A store in one file that several processes may share; in memory for an empty path. Throws `StoreError`, and leaves
/// a file that it cannot read as it is.
std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& file);

/// What the stores of this process wrote to `file` so far: the writes waiting for their turn together share a commit.
struct SqliteWrites {
  std::uint64_t commits = 0;  ///< Since the first of its stores now open was opened.
  std::uint64_t writes = 0;   ///< Write transactions that those commits hold.
  std::size_t waiting = 0;    ///< Write transactions waiting for their turn now.
};
SqliteWrites CountSqliteWrites(const std::filesystem::path& file);

}  // namespace orvessa::backend
