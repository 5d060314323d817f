#include "app/uploads/file_upload_manager.h"

#include <algorithm>

#include "app/cloud/firebase_manager.h"
#include "app/users/user_manager.h"
#include "platform/core/files.h"
#include "platform/device/device.h"
#include "util/file_utils.h"

namespace orvessa::app {
namespace {

namespace fs = std::filesystem;

struct MoveToUpload {
  fs::path path;
  UploadLocation location;
};

struct Handover {
  std::string lastAccountId;          ///< Owns what is handed over just after its logout.
  std::vector<MoveToUpload> unowned;  ///< Handed over before anyone was signed in.
};

fs::path UploadRoot() { return Device::DataFolder() / FileUploadManager::UploadDirectoryName; }

fs::path AccountFolder(const std::string& accountId) {
  if (!IsPlainFileName(accountId)) throw FormatError("No upload folder for the account \"" + accountId + "\"");
  return UploadRoot() / accountId;
}

fs::path LocationFolder(const std::string& accountId, UploadLocation location) {
  return AccountFolder(accountId) += UploadLocationExtensions::Path(location);
}

void AddUpload(const MoveToUpload& move) {
  Handover& handover = ProcessState<Handover>();
  if (!FirebaseManager::UserId().empty()) handover.lastAccountId = FirebaseManager::UserId();
  if (handover.lastAccountId.empty()) return handover.unowned.push_back(move);

  Guarded("FileUploadManager: Could not take " + move.path.string(), [&] {
    const fs::path folder = LocationFolder(handover.lastAccountId, move.location);
    const fs::path source = move.path.has_filename() ? move.path : move.path.parent_path();
    fs::create_directories(folder);
    util::FileUtils::MoveFileOrDirectory(source, folder / source.filename());
  });
}

std::vector<fs::path> List(const fs::path& folder, fs::file_type type) {
  std::vector<fs::path> paths;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.symlink_status().type() == type) paths.push_back(entry.path());
  }
  return paths;
}

void DeleteOldFilesInUploadPath() {
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(UploadRoot())) {
    if (entry.is_regular_file()) files.emplace_back(entry.last_write_time(), entry.path());
  }
  std::ranges::sort(files);
  for (size_t i = 0; i + FileUploadManager::MaxFilesForUpload < files.size(); ++i) {
    Log::Info("Delete old file! {}", files[i].second.string());
    fs::remove(files[i].second);
  }
}

}  // namespace

std::string_view UploadLocationExtensions::Path(UploadLocation location) {
  if (location == UploadLocation::DataRecord) return "/data_records";
  throw std::out_of_range("location");
}

void FileUploadManager::AddForUpload(UploadLocation uploadLocation, fs::path path) {
  MainThread::Post([move = MoveToUpload{std::move(path), uploadLocation}] {
    AddUpload(move);
    // Not left to the watcher, which the system may have refused.
    if (const auto manager = Scene::Find<FileUploadManager>()) manager->hasNewFiles_ = true;
  });
}

fs::path FileUploadManager::UploadPath(UploadLocation location) {
  return LocationFolder(FirebaseManager::UserId(), location);
}

bool FileUploadManager::IsUploadPath(const fs::path& path) {
  return !FirebaseManager::UserId().empty() &&
         std::ranges::any_of(EnumValues<UploadLocation>(), [&](auto location) { return path == UploadPath(location); });
}

void FileUploadManager::OnCreate() {
  Keep(UserManager::Instance()->OnUserChanged(
      [this](const UserData* user) { Guarded("FileUploadManager: Could not set up", [&] { Setup(user); }); }));
}

void FileUploadManager::Setup(const UserData* user) {
  storageRef_ = UserManager::Instance()->UserStorageRef();
  const std::string previousAccountId = std::exchange(accountId_, user && storageRef_ ? user->id : "");
  if (accountId_.empty()) {
    watcher_.reset();
    if (user) Log::Error("Firebase not ready!");
    return;
  }

  Handover& handover = ProcessState<Handover>();
  handover.lastAccountId = accountId_;
  for (const MoveToUpload& move : std::exchange(handover.unowned, {})) AddUpload(move);
  for (const auto location : EnumValues<UploadLocation>()) fs::create_directories(LocationFolder(accountId_, location));
  if (!isUploading_) DeleteOldFilesInUploadPath();
  hasNewFiles_ = true;

  if (accountId_ == previousAccountId) return;
  watcher_.emplace().Watch(AccountFolder(accountId_));
  for (const auto location : EnumValues<UploadLocation>()) watcher_->Watch(LocationFolder(accountId_, location));
}

void FileUploadManager::OnFrame() {
  if (watcher_ && !watcher_->TakeArrivals().empty()) hasNewFiles_ = true;
  if (hasNewFiles_ && !isUploading_ && !accountId_.empty()) UploadAndDelete();
}

Task<> FileUploadManager::UploadAndDelete() {
  hasNewFiles_ = false;
  isUploading_ = true;
  try {
    co_await UploadFolders(accountId_, AccountFolder(accountId_), *storageRef_);
  } catch (...) {
    Log::Exception("FileUploadManager: Upload failed");
  }
  isUploading_ = false;
  DeleteOldFilesInUploadPath();
}

Task<> FileUploadManager::UploadFolders(std::string accountId, fs::path parent, cloud::StorageReference destination) {
  for (const fs::path& folder : List(parent, fs::file_type::directory)) {
    const cloud::StorageReference folderRef = destination.Child(folder.filename().string());
    co_await UploadFiles(accountId, folder, folderRef);
    co_await UploadFolders(accountId, folder, folderRef);
    if (accountId != accountId_) co_return;
    if (!IsUploadPath(folder) && fs::is_empty(folder)) fs::remove(folder);
  }
}

Task<> FileUploadManager::UploadFiles(std::string accountId, fs::path folder, cloud::StorageReference destination) {
  for (const fs::path& file : List(folder, fs::file_type::regular)) {
    if (accountId != accountId_) co_return;
    try {
      co_await destination.Child(file.filename().string()).PutFile(util::FileUtils::PathToUriString(file.string()));
      fs::remove(file);
    } catch (const cloud::StorageError& error) {
      Log::Warn("StorageException: {}", error.what());
    }
  }
}

}  // namespace orvessa::app
