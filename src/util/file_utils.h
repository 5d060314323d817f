#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// File-system errors reach the caller as `std::filesystem::filesystem_error`.
namespace orvessa::util::FileUtils {

inline constexpr std::string_view UriFileScheme = "file://";

/// Deletes a file or an empty directory; does nothing when there is neither.
void DeleteFileOrDirectory(const std::filesystem::path& path);
/// Moves a file or a directory, never over an existing destination; does nothing when there is no source.
void MoveFileOrDirectory(const std::filesystem::path& source, const std::filesystem::path& destination);
/// `path` with the file scheme in front, unless it has it already.
std::string PathToUriString(std::string_view path);

}  // namespace orvessa::util::FileUtils
