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
  if (paths_.empty()) return false;
  for (const std::string_view path : paths) {
    KeyOf(database, path, key_);
    if (paths_.contains(key_)) return true;
  }
  return false;
}

void UnkeptDocuments::Add(std::uint32_t database, std::span<const std::string_view> paths) {
  if (paths.empty()) return;
  const std::scoped_lock lock(mutex_);
  if (paths_.size() + paths.size() > kCount) paths_.clear();
  for (const std::string_view path : paths) {
    KeyOf(database, path, key_);
    paths_.insert(key_);
  }
}

void UnkeptDocuments::Erase(std::uint32_t database, std::span<const std::string_view> paths) {
  const std::scoped_lock lock(mutex_);
  if (paths_.empty()) return;
  for (const std::string_view path : paths) {
    KeyOf(database, path, key_);
    paths_.erase(key_);
  }
}

}  // namespace orvessa::backend
