/*
 * Brings the downloaded text files in line with a wanted list, using a stored record of which
 * entries are on the device. A pass reads the record, deletes files that are no longer listed,
 * downloads entries that are missing or have another version, loads the files into the
 * localization table and finally writes the record back. Folder and record are shared between
 * passes, which is why two must not overlap.
 */
#include "app/app_data/localization_downloads.h"

#include <algorithm>
#include <filesystem>

#include "app/cloud/firebase_manager.h"
#include "app/preferences/app_preferences.h"
#include "catalog/localization/localization_db.h"
#include "platform/core/files.h"
#include "platform/core/strings.h"
#include "platform/device/device.h"

namespace orvessa::app {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<AppLocalization>;

fs::path Folder() { return Device::DataFolder() / "localization"; }

/// Entries come from outside, and must not lead out of their folders.
bool IsSafe(const AppLocalization& entry) { return IsPlainFileName(entry.file) && !Contains(entry.path, ".."); }

Entries ReadProcessed() {
  // Stays empty if the read fails, and then the wanted files count as not recorded and are
  // downloaded again.
  Entries processed;
  Guarded("Could not load processed localizations",
          [&] { processed = AppPreferences::GetObject(LOCALIZATIONS_KEY, Entries(), true); });
  return processed;
}

/// Deletes the files that are no longer wanted, and gives the entries that stay.
Entries DeleteUnwanted(const Entries& processed, const Entries& wanted) {
  Entries kept;
  for (const AppLocalization& entry : processed) {
    // Such a record is dropped without touching a file, so the deletion below is not led outside
    // the folder.
    if (!IsSafe(entry)) continue;
    const fs::path file = Folder() / entry.file;
    // The version is not compared: when version 3 is recorded and 4 is wanted, file and record
    // stay until the new download replaces them.
    if (std::ranges::any_of(wanted,
                            [&](const auto& other) { return other.path == entry.path && other.file == entry.file; })) {
      kept.push_back(entry);
    } else {
      Guarded("Could not delete localization file " + file.string(), [&] { fs::remove(file); });
    }
  }
  return kept;
}

std::string AddressOf(const AppLocalization& entry) {
  // Path "de" and file "menu.json" give "de/menu.json". For "/de" the leading slash is removed,
  // since the address format already supplies one.
  std::string remotePath = entry.path.empty() ? entry.file : entry.path + "/" + entry.file;
  if (remotePath.starts_with('/')) remotePath.erase(0, 1);
  return fmt::format("gs://{}/localizations/{}", FirebaseManager::App().Options().storageBucket, remotePath);
}

Task<> Sync(Entries wanted) {
  fs::create_directories(Folder());
  Entries onDevice = DeleteUnwanted(ReadProcessed(), wanted);

  for (const AppLocalization& entry : wanted) {
    if (entry.file.empty()) continue;
    if (IsBlank(entry.path + entry.file)) {
      Log::Error("No path provided for localization");
      continue;
    }
    try {
      if (!IsSafe(entry)) throw FormatError(fmt::format("\"{}\" would leave its folder", entry.file));
      const fs::path file = Folder() / entry.file;
      // Equality includes the version here, so a new version number alone triggers a download, as
      // does a file on disk without a matching record.
      if (!fs::exists(file) || std::ranges::find(onDevice, entry) == onDevice.end()) {
        co_await FirebaseManager::App().Storage().GetReferenceFromUrl(AddressOf(entry)).GetFile(file);
        // Done only after GetFile succeeds: a failed download leaves the old record, so the next
        // pass tries again. Records are replaced by file name because the files share one folder,
        // whatever their remote path.
        std::erase_if(onDevice, [&](const AppLocalization& replaced) { return replaced.file == entry.file; });
        onDevice.push_back(entry);
      }
      // Also runs when nothing had to be downloaded.
      catalog::LocalizationDB::GetLocalizationDB().LoadFromFile(file, false);
    } catch (...) {
      Log::Exception(fmt::format("Could not load localization: {} {}", entry.path, entry.version));
    }
  }
  AppPreferences::SetObject(LOCALIZATIONS_KEY, onDevice, false);
}

}  // namespace

Task<> SyncLocalizationFiles(std::vector<AppLocalization> wanted) {
  try {
    co_await Sync(std::move(wanted));
  } catch (...) {
    Log::Exception("Could not load localizations");
  }
}

}  // namespace orvessa::app
