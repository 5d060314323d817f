#include "backend/access_rules.h"

#include <algorithm>
#include <array>

#include "platform/cloud/model/path.h"

namespace orvessa::backend {
namespace {

using Names = std::vector<std::string_view>;

constexpr std::string_view kUsers = "UserData";
constexpr std::string_view kPatients = "PatientData";

/// Every account reads these; the operator writes them.
constexpr std::array<std::string_view, 2> kSharedCollections{"AppData", "AppAccess"};
/// Under a user or a patient, functions and jobs alone write these.
constexpr std::array<std::string_view, 4> kBackendCollections{"UserMissions", "Progress", "Statistics", "Alerts"};
/// The rest of the user document, above all role, type and status, is the backend's.
constexpr std::array<std::string_view, 8> kAppOwnedUserFields{"appVersion",    "buildNumber", "messagingToken",
                                                              "flags",         "lastAppOpen", "appLanguage",
                                                              "EncryptionKey", "RecoveryKey"};

bool IsOneOf(std::string_view name, std::span<const std::string_view> names) {
  return std::ranges::find(names, name) != names.end();
}

bool IsInOwnTree(std::string_view caller, const Names& names) {
  return names.size() >= 2 && names[0] == kUsers && names[1] == caller;
}

bool IsOwnDeletionRequest(std::string_view caller, const Names& names) {
  return names.size() == 2 && names[0] == "RequestUserDeletion" && names[1] == caller;
}

cloud::Map BackendOwnedFields(cloud::Map user) {
  std::erase_if(user, [](const auto& field) { return IsOneOf(field.first, kAppOwnedUserFields); });
  return user;
}

/// The key record is written once. A device that has not heard of it yet makes keys of its own, and with those in its
/// place no stored name could be recovered.
bool KeepsKeyRecord(const cloud::Map& before, const cloud::Map& after) {
  const cloud::Value* stored = cloud::FindField(before, "EncryptionKey");
  const cloud::Value* next = cloud::FindField(after, "EncryptionKey");
  return !stored || stored->IsNull() || (next && *next == *stored);
}

}  // namespace

std::string UserDocumentPath(std::string_view accountId) { return cloud::JoinPath(kUsers, accountId); }

std::string PatientDocumentPath(std::string_view therapistId, std::string_view patientId) {
  return cloud::JoinPath(cloud::JoinPath(UserDocumentPath(therapistId), kPatients), patientId);
}

std::string UserFileFolder(std::string_view accountId) { return cloud::JoinPath("user_data", accountId); }

bool MayRead(std::string_view caller, std::string_view path) {
  const Names names = cloud::SplitPath(path);
  return IsOneOf(names[0], kSharedCollections) || IsInOwnTree(caller, names) || IsOwnDeletionRequest(caller, names);
}

bool MayWrite(std::string_view caller, std::string_view path, Store& store) {
  const Names names = cloud::SplitPath(path);
  if (!IsInOwnTree(caller, names)) return IsOwnDeletionRequest(caller, names);
  for (std::size_t i = 2; i < names.size(); i += 2) {
    if (IsOneOf(names[i], kBackendCollections)) return false;
  }
  if (names[names.size() - 2] == kPatients) return false;
  if (names.size() == 2 || names[2] != kPatients) return true;
  // Plans and results go under a patient whom the backend has made.
  return store.GetDocument(PatientDocumentPath(caller, names[3])).has_value();
}

bool MayChange(std::string_view path, const std::optional<cloud::Map>& before, const std::optional<cloud::Map>& after) {
  if (cloud::ParentPath(path) != kUsers) return true;
  return before && after && BackendOwnedFields(*before) == BackendOwnedFields(*after) &&
         KeepsKeyRecord(*before, *after);
}

bool MayDownload(std::string_view caller, std::string_view path) {
  return path.starts_with("localizations/") || MayUpload(caller, path);
}

bool MayUpload(std::string_view caller, std::string_view path) {
  return path.starts_with(UserFileFolder(caller) + "/");
}

}  // namespace orvessa::backend
