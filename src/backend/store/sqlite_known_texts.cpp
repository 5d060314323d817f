/*
 * A list ordered by latest use holds the texts, and a map finds entries by path; both change
 * together under the mutex, which Drop expects its caller to hold.
 */
#include "backend/store/sqlite_known_texts.h"

namespace orvessa::backend {

cloud::SharedText KnownTexts::Find(std::string_view path, std::int64_t writes,
                                   std::vector<cloud::StoredPiece>* pieces) {
  const std::scoped_lock lock(mutex_);
  const auto known = byPath_.find(path);
  if (known == byPath_.end() || known->second->writes != writes) return std::nullopt;
  // Splicing moves the node itself, so the map's iterator and key stay valid.
  entries_.splice(entries_.begin(), entries_, known->second);
  if (pieces) *pieces = entries_.front().pieces;
  return entries_.front().text;
}

void KnownTexts::Keep(std::string_view path, std::int64_t writes, cloud::SharedText text,
                      std::vector<cloud::StoredPiece> pieces) {
  // About a few hundred accounts' insights and ledgers.
  constexpr std::size_t kBytes = std::size_t{32} << 20;
  if (!text || text->size() < from_) return;
  const std::scoped_lock lock(mutex_);
  // Emplacing would leave an existing key pointing at its old entry.
  Drop(path);
  bytes_ += text->size();
  entries_.push_front({std::string(path), writes, std::move(text), std::move(pieces)});
  // The key views the entry's own string, as the caller's may not last.
  byPath_.emplace(entries_.front().path, entries_.begin());
  while (bytes_ > kBytes) Drop(entries_.back().path);
}

void KnownTexts::Drop(std::string_view path) {
  const auto known = byPath_.find(path);
  if (known == byPath_.end()) return;
  const auto entry = known->second;
  bytes_ -= entry->text->size();
  // The key goes before the string that it views.
  byPath_.erase(known);
  entries_.erase(entry);
}

}  // namespace orvessa::backend
