#pragma once

#include <filesystem>
#include <map>
#include <vector>

namespace orvessa {

/// Notices files and folders that arrive directly in the watched folders. A file counts once it is written and closed,
/// or moved in. Failures throw std::system_error.
class FolderWatcher {
 public:
  FolderWatcher();
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;
  ~FolderWatcher();

  void Watch(const std::filesystem::path& folder);
  /// What has arrived since the last call. Never waits.
  std::vector<std::filesystem::path> TakeArrivals();

 private:
  int queue_;
  std::map<int, std::filesystem::path> folders_;
};

}  // namespace orvessa
