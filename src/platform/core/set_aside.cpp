/*
 * Counts up from 1 to a free name and renames the file; the path is returned even if renaming
 * fails.
 */
#include "platform/core/set_aside.h"

#include <fmt/format.h>

namespace orvessa {

std::filesystem::path SetAside(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::path aside;
  for (int copy = 1; aside.empty() || exists(aside, ignored); ++copy)
    aside = fmt::format("{}.corrupt{}", file.string(), copy);
  rename(file, aside, ignored);
  return aside;
}

}  // namespace orvessa
