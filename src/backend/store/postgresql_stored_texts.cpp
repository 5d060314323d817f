#include "backend/store/postgresql_stored_texts.h"

#include <utility>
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

std::optional<StoredText> StoredTexts::Find(std::uint32_t database, std::string_view path) {
  const std::scoped_lock lock(mutex_);
  const auto found = texts_.find(KeyView{database, path});
  if (found == texts_.end()) return std::nullopt;
  auto use = byUse_.extract(found->second.use);
  found->second.use = use.key() = ++uses_;
  byUse_.insert(std::move(use));
  return found->second.text;
}

void StoredTexts::Keep(std::uint32_t database, std::string_view path, StoredText text) {
  if (!text.text || text.text->size() < kSmallest) return Forget(database, path);
  const std::size_t bytes = text.text->size();
  std::vector<StoredText> dropped;  // Freed once the lock is let go.
  const std::scoped_lock lock(mutex_);
  if (const auto found = texts_.find(KeyView{database, path}); found != texts_.end()) {
    // The same document again, as most are: its text is replaced, and it is the latest used.
    dropped.push_back(std::exchange(found->second.text, std::move(text)));
    bytes_ = bytes_ - found->second.bytes + bytes;
    found->second.bytes = bytes;
    auto use = byUse_.extract(found->second.use);
    found->second.use = use.key() = ++uses_;
    byUse_.insert(std::move(use));
  } else {
    bytes_ += bytes;
    const auto kept = texts_.emplace(Key{database, std::string(path)}, Entry{std::move(text), bytes, ++uses_}).first;
    byUse_.emplace(uses_, kept);
  }
  // The longest unused go, never the one just kept.
  while (texts_.size() > 1 && (bytes_ > kBytes || texts_.size() > kCount)) {
    const auto oldest = byUse_.begin()->second;
    dropped.push_back(std::move(oldest->second.text));
    Drop(oldest);
  }
}

void StoredTexts::Forget(std::uint32_t database, std::string_view path) {
  std::optional<StoredText> dropped;
  const std::scoped_lock lock(mutex_);
  if (const auto found = texts_.find(KeyView{database, path}); found != texts_.end()) {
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
