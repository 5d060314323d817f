#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cloud/storage.h"
#include "platform/device/folder_watcher.h"
#include "platform/scene/component.h"

namespace orvessa::app {

struct UserData;

enum class UploadLocation { DataRecord };

namespace UploadLocationExtensions {
/// Such as "/data_records". Throws std::out_of_range for a value without a name.
std::string_view Path(UploadLocation location);
}  // namespace UploadLocationExtensions

/// Uploads the files that the app produces to the user's storage folder, then deletes them. They wait on disk, in
/// "upload/{account id}/{location}", and go out only while the account that made them is signed in. A failed upload is
/// tried again by the next pass.
class FileUploadManager : public Component {
 public:
  static constexpr bool kCloneable = false;
  static constexpr const char* UploadDirectoryName = "upload";
  /// Beyond this many waiting files, of all accounts, the oldest are dropped.
  static constexpr size_t MaxFilesForUpload = 10;

  /// Hands over a file or a whole folder, from any thread. It is moved during the next frame.
  static void AddForUpload(UploadLocation uploadLocation, std::filesystem::path path);
  /// Where the signed-in account's files wait.
  static std::filesystem::path UploadPath(UploadLocation location);
  static bool IsUploadPath(const std::filesystem::path& path);

 private:
  void OnCreate() override;
  void OnFrame() override;
  void Setup(const UserData* user);
  /// One pass; never two at a time.
  Task<> UploadAndDelete();
  Task<> UploadFolders(std::string accountId, std::filesystem::path parent, cloud::StorageReference destination);
  Task<> UploadFiles(std::string accountId, std::filesystem::path folder, cloud::StorageReference destination);

  std::string accountId_;  ///< Empty while no user is loaded.
  std::optional<cloud::StorageReference> storageRef_;
  std::optional<FolderWatcher> watcher_;
  bool isUploading_ = false;
  bool hasNewFiles_ = false;
};

}  // namespace orvessa::app
