#pragma once

#include <filesystem>

namespace orvessa {

/// Moves a file that cannot be used out of the way, to "<name>.corrupt1" or the next free number, and gives that path.
/// Never throws: whoever calls it is already recovering from one failure.
std::filesystem::path SetAside(const std::filesystem::path& file);

}  // namespace orvessa
