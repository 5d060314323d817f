#pragma once

#include <filesystem>
#include <memory>

#include "backend/store/store.h"

namespace orvessa::backend {

/// A store in one file that several processes may share; in memory for an empty path. Throws `StoreError`, and leaves
/// a file that it cannot read as it is.
std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& file);

}  // namespace orvessa::backend
