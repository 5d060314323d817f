#include "backend/store/postgresql_stored_texts.h"

#include <cstring>
#include <vector>

namespace orvessa::backend {

StoredTexts& StoredTexts::OfProcess() {
  static StoredTexts texts;
  return texts;
}

std::uint32_t StoredTexts::NumberOf(const std::string& database) {
  const std::scoped_lock lock(mutex_);
  return databases_.try_emplace(database, static_cast<std::uint32_t>(databases_.size())).first->second;
}

std::string StoredTexts::KeyOf(std::uint32_t database, std::string_view path) {
  std::string key(sizeof database, '\0');
  std::memcpy(key.data(), &database, sizeof database);
  key.append(path);
  return key;
}

std::optional<StoredText> StoredTexts::Find(std::uint32_t database, std::string_view path) {
  const std::string key = KeyOf(database, path);
  const std::scoped_lock lock(mutex_);
  const auto found = texts_.find(key);
  if (found == texts_.end()) return std::nullopt;
  byUse_.erase(found->second.use);
  found->second.use = ++uses_;
  byUse_.emplace(uses_, found);
  return found->second.text;
}

void StoredTexts::Keep(std::uint32_t database, std::string_view path, StoredText text) {
  if (!text.text || text.text->size() < kSmallest) return Forget(database, path);
  const std::size_t bytes = text.text->size();
  std::string key = KeyOf(database, path);
  std::vector<StoredText> dropped;  // Freed once the lock is let go.
  const std::scoped_lock lock(mutex_);
  if (const auto found = texts_.find(key); found != texts_.end()) {
    dropped.push_back(std::move(found->second.text));
    Drop(found);
  }
  while (!texts_.empty() && (bytes_ + bytes > kBytes || texts_.size() >= kCount)) {
    const auto oldest = byUse_.begin()->second;
    dropped.push_back(std::move(oldest->second.text));
    Drop(oldest);
  }
  bytes_ += bytes;
  const auto kept = texts_.emplace(std::move(key), Entry{std::move(text), bytes, ++uses_}).first;
  byUse_.emplace(uses_, kept);
}

void StoredTexts::Forget(std::uint32_t database, std::string_view path) {
  const std::string key = KeyOf(database, path);
  std::optional<StoredText> dropped;
  const std::scoped_lock lock(mutex_);
  if (const auto found = texts_.find(key); found != texts_.end()) {
    dropped = std::move(found->second.text);
    Drop(found);
  }
}

void StoredTexts::Drop(Entries::iterator entry) {
  bytes_ -= entry->second.bytes;
  byUse_.erase(entry->second.use);
  texts_.erase(entry);
}

}  // namespace orvessa::backend
