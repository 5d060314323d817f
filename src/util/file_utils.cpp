/*
 * Wraps `std::filesystem` calls for deleting and moving, and builds file URIs.
 */
#include "util/file_utils.h"

namespace orvessa::util::FileUtils {

namespace fs = std::filesystem;

void DeleteFileOrDirectory(const fs::path& path) { fs::remove(path); }

void MoveFileOrDirectory(const fs::path& source, const fs::path& destination) {
  if (!fs::exists(source)) return;
  if (fs::exists(destination)) {
    throw fs::filesystem_error("Cannot move", source, destination, std::make_error_code(std::errc::file_exists));
  }
  // The overload with an error code does not throw for a failed rename, so a move between file
  // systems can be told from other failures.
  std::error_code error;
  fs::rename(source, destination, error);
  if (error == std::errc::cross_device_link) {
    // A rename cannot cross file systems, so the tree is copied, with links kept as links. The
    // source goes last: if the copy throws, it is still there.
    fs::copy(source, destination, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::remove_all(source);
  } else if (error) {
    throw fs::filesystem_error("Cannot move", source, destination, error);
  }
}

std::string PathToUriString(std::string_view path) {
  return std::string(path.starts_with(UriFileScheme) ? "" : UriFileScheme).append(path);
}

}  // namespace orvessa::util::FileUtils
