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
  return FindHeld(database, path);
}

std::vector<std::optional<StoredText>> StoredTexts::Find(std::uint32_t database,
                                                         std::span<const std::string_view> paths) {
  std::vector<std::optional<StoredText>> found;
  found.reserve(paths.size());
  const std::scoped_lock lock(mutex_);
  for (const std::string_view path : paths) found.push_back(FindHeld(database, path));
  return found;
}

StoredTexts::LetGo StoredTexts::Keep(std::uint32_t database, std::string_view path, StoredText text) {
  std::vector<StoredText> dropped;  // Freed once the lock is let go.
  LetGo letGo;
  const std::scoped_lock lock(mutex_);
  KeepHeld(database, path, std::move(text), dropped, letGo);
  return letGo;
}

StoredTexts::LetGo StoredTexts::Keep(std::uint32_t database,
                                     std::vector<std::pair<std::string_view, StoredText>> texts) {
  std::vector<StoredText> dropped;
  LetGo letGo;
  const std::scoped_lock lock(mutex_);
  for (auto& [path, text] : texts) KeepHeld(database, path, std::move(text), dropped, letGo);
  return letGo;
}

void StoredTexts::Forget(std::uint32_t database, std::string_view path) {
  std::vector<StoredText> dropped;
  const std::scoped_lock lock(mutex_);
  ForgetHeld(database, path, dropped);
}

std::optional<StoredText> StoredTexts::FindHeld(std::uint32_t database, std::string_view path) {
  const auto found = texts_.find(KeyView{database, path});
  if (found == texts_.end()) return std::nullopt;
  byUse_.splice(byUse_.end(), byUse_, found->second.use);
  return found->second.text;
}

void StoredTexts::KeepHeld(std::uint32_t database, std::string_view path, StoredText text,
                           std::vector<StoredText>& dropped, LetGo& letGo) {
  if (!text.text) return ForgetHeld(database, path, dropped);
  const std::size_t bytes = text.text->size();
  if (const auto found = texts_.find(KeyView{database, path}); found != texts_.end()) {
    // The same document again, as most are: its text is replaced, and it is the latest used.
    dropped.push_back(std::exchange(found->second.text, std::move(text)));
    bytes_ = bytes_ - found->second.bytes + bytes;
    found->second.bytes = bytes;
    byUse_.splice(byUse_.end(), byUse_, found->second.use);
  } else {
    bytes_ += bytes;
    const auto kept = texts_.emplace(Key{database, std::string(path)}, Entry{std::move(text), bytes, {}}).first;
    kept->second.use = byUse_.insert(byUse_.end(), &*kept);
  }
  // The longest unused go, never the one just kept.
  while (texts_.size() > 1 && (bytes_ > kBytes || texts_.size() > kCount)) {
    Entries::value_type& oldest = *byUse_.front();
    letGo.emplace_back(oldest.first.database, oldest.first.path);
    Drop(oldest, dropped);
  }
}

void StoredTexts::ForgetHeld(std::uint32_t database, std::string_view path, std::vector<StoredText>& dropped) {
  if (const auto found = texts_.find(KeyView{database, path}); found != texts_.end()) Drop(*found, dropped);
}

void StoredTexts::Drop(Entries::value_type& entry, std::vector<StoredText>& dropped) {
  dropped.push_back(std::move(entry.second.text));
  bytes_ -= entry.second.bytes;
  byUse_.erase(entry.second.use);
  texts_.erase(texts_.find(KeyView{entry.first.database, entry.first.path}));
}

}  // namespace orvessa::backend
