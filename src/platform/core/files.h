#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvessa {

enum class FileAccess { Everyone, OwnerOnly };

/// The file's bytes; none when it does not exist. Any other failure throws std::system_error naming the file.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Replaces the file durably, making its folders. After a crash it holds the old content or the new, never a mix.
/// A failure throws std::system_error naming the file, and leaves the old content.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         FileAccess access = FileAccess::Everyone);

/// Whether a name from outside can be joined to a folder without leaving it.
bool IsPlainFileName(std::string_view name);

/// The read-only files that ship with the app (data/ in the repository).
std::filesystem::path ResourceFolder();

/// A new, empty folder that is removed with this object.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace orvessa
