#include "backend/store/postgresql_unkept_documents.h"

namespace orvessa::backend {

UnkeptDocuments& UnkeptDocuments::OfProcess() {
  static UnkeptDocuments documents;
  return documents;
}

void UnkeptDocuments::KeyOf(std::uint32_t database, std::string_view path, std::string& key) {
  key.assign(reinterpret_cast<const char*>(&database), sizeof database);
  key += path;
}

bool UnkeptDocuments::ContainsAny(std::uint32_t database, std::span<const std::string_view> paths) {
  const std::scoped_lock lock(mutex_);
  if (paths_.empty() && older_.empty()) return false;
  for (const std::string_view path : paths) {
    KeyOf(database, path, key_);
    if (paths_.contains(key_) || older_.contains(key_)) return true;
  }
  return false;
}

void UnkeptDocuments::AddHeld(std::string key) {
  // The older half goes, not all: what was added last is what writers are likeliest to read again.
  if (paths_.size() >= kCount / 2) older_ = std::exchange(paths_, {});
  older_.erase(key);
  paths_.insert(std::move(key));
}

void UnkeptDocuments::Add(std::uint32_t database, std::span<const std::string_view> paths) {
  if (paths.empty()) return;
  const std::scoped_lock lock(mutex_);
  for (const std::string_view path : paths) {
    KeyOf(database, path, key_);
    AddHeld(key_);
  }
}

void UnkeptDocuments::Add(std::span<const std::pair<std::uint32_t, std::string>> paths) {
  if (paths.empty()) return;
  const std::scoped_lock lock(mutex_);
  for (const auto& [database, path] : paths) {
    KeyOf(database, path, key_);
    AddHeld(key_);
  }
}

void UnkeptDocuments::Erase(std::uint32_t database, std::span<const std::string_view> paths) {
  const std::scoped_lock lock(mutex_);
  if (paths_.empty() && older_.empty()) return;
  for (const std::string_view path : paths) {
    KeyOf(database, path, key_);
    paths_.erase(key_);
    older_.erase(key_);
  }
}

}  // namespace orvessa::backend
