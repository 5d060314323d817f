#include "backend/store/postgresql_kept_answers.h"

#include <algorithm>
#include <utility>

#include "platform/cloud/error.h"

namespace orvessa::backend {
namespace {

/// Room that a kept document takes beside its texts: its record, its pointer and the blocks they lie in.
constexpr std::size_t kAroundADocument = 160;
/// The same of a selection's entry, and of a collection's: its nodes in the maps that find it and order it by use.
constexpr std::size_t kAroundAnEntry = 256, kAroundACollection = 192;

std::size_t RoomOf(const cloud::Value& value) {
  std::size_t room = sizeof(cloud::Value);
  if (const auto* text = value.TryGet<std::string>()) room += text->size();
  if (const auto* items = value.TryGet<cloud::Array>()) {
    for (const cloud::Value& item : *items) room += RoomOf(item);
  }
  if (const auto* fields = value.TryGet<cloud::Map>()) {
    for (const auto& [name, field] : *fields) room += kAroundADocument / 2 + name.size() + RoomOf(field);
  }
  return room;
}

/// What an entry of the selection holds beside its answer: a device chooses its collection, fields and operands.
std::size_t RoomOf(const cloud::Selection& selection) {
  std::size_t room = kAroundAnEntry + selection.collection.size() + selection.documentId.value_or("").size() +
                     selection.orderBy.value_or("").size();
  for (const cloud::Filter& filter : selection.filters)
    room += sizeof(cloud::Filter) + filter.field.size() + RoomOf(filter.operand);
  return room;
}

/// The same selection, value for value: an integer and an equal double are not the same operand here, though they
/// may well select the same documents.
bool IsSame(const cloud::Selection& a, const cloud::Selection& b) {
  return a.collection == b.collection && a.documentId == b.documentId && a.orderBy == b.orderBy &&
         a.descending == b.descending && a.limit == b.limit &&
         std::ranges::equal(a.filters, b.filters, [](const cloud::Filter& x, const cloud::Filter& y) {
           return x.field == y.field && x.comparison == y.comparison && x.operand == y.operand;
         });
}

}  // namespace

std::shared_ptr<const KeptAnswer> KeptAnswer::Of(CollectionState state, KeptDocuments documents) {
  auto answer = std::make_shared<KeptAnswer>();
  answer->state = state;
  for (const std::shared_ptr<const KeptDocument>& document : documents) {
    answer->bytes += kAroundADocument + document->path.size() + (document->fields ? document->fields->size() : 0);
  }
  answer->documents = std::make_shared<const KeptDocuments>(std::move(documents));
  return answer;
}

std::shared_ptr<const KeptAnswer> CarriedForward(const cloud::Selection& selection, const KeptAnswer& kept,
                                                 CollectionState after, std::span<const WrittenDocument> written,
                                                 std::span<const cloud::Map> keys) {
  const KeptDocuments& documents = *kept.documents;
  const auto isWritten = [&](const std::shared_ptr<const KeptDocument>& document) {
    return std::ranges::any_of(written, [&](const WrittenDocument& w) { return w.path == document->path; });
  };
  // The written documents that the selection takes as they are now, with their keys.
  KeptDocuments made;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (!written[i].fields || !selection.Matches(keys[i])) continue;
    made.push_back(std::make_shared<const KeptDocument>(
        KeptDocument{std::string(written[i].path), written[i].fields, written[i].sequence, keys[i]}));
  }
  // Neither in the answer nor in it now: the answer stands as it was, whatever the limit.
  if (made.empty() && std::ranges::none_of(documents, isWritten)) {
    auto same = std::make_shared<KeptAnswer>(kept);
    same->state = after;
    return same;
  }
  // A limit may let in one that the answer lacks, where one goes or one comes before the last.
  if (selection.limit) return nullptr;
  // Those that stay keep their order; each written one goes after all that it does not come before, as it would
  // among candidates that come after those that stay.
  KeptDocuments arranged;
  arranged.reserve(documents.size() + made.size());
  for (const std::shared_ptr<const KeptDocument>& document : documents) {
    if (!isWritten(document)) arranged.push_back(document);
  }
  for (std::shared_ptr<const KeptDocument>& document : made) {
    const auto place = std::ranges::upper_bound(arranged, document, [&](const auto& a, const auto& b) {
      return selection.Precedes(a->keys, a->sequence, b->keys, b->sequence);
    });
    arranged.insert(place, std::move(document));
  }
  return KeptAnswer::Of(after, std::move(arranged));
}

KeptAnswers& KeptAnswers::OfProcess() {
  static KeptAnswers answers;
  return answers;
}

std::shared_ptr<const KeptAnswer> KeptAnswers::Find(std::uint32_t database, const cloud::Selection& selection) {
  const std::scoped_lock lock(mutex_);
  const auto found = collections_.find(KeyView{database, selection.collection});
  if (found == collections_.end()) return nullptr;
  for (Entry& entry : found->second.entries) {
    if (!IsSame(*entry.selection, selection)) continue;
    Use(*found);
    entry.use = found->second.use;
    entry.unread = 0;
    return entry.answer;
  }
  return nullptr;
}

void KeptAnswers::Keep(std::uint32_t database, const cloud::Selection& selection,
                       std::shared_ptr<const KeptAnswer> answer) {
  const std::size_t room = RoomOf(selection);
  if (!answer || answer->bytes + room > kBytes / 8) return;
  auto shared = std::make_shared<const cloud::Selection>(selection);
  std::vector<std::shared_ptr<const KeptAnswer>> dropped;  // Freed once the lock is let go.
  const std::scoped_lock lock(mutex_);
  auto found = collections_.find(KeyView{database, selection.collection});
  if (found == collections_.end()) {
    found = collections_.emplace(Key{database, selection.collection}, Collection{}).first;
    found->second.use = ++uses_;
    try {
      byUse_.emplace(found->second.use, &*found);
    } catch (...) {
      // Every collection is in both, or `Use` would find no node of it.
      collections_.erase(found);
      throw;
    }
    found->second.bytes = kAroundACollection + selection.collection.size();
    bytes_ += found->second.bytes;
  }
  Collection& collection = found->second;
  Use(*found);
  auto entry =
      std::ranges::find_if(collection.entries, [&](const Entry& e) { return IsSame(*e.selection, selection); });
  if (entry == collection.entries.end()) {
    if (collection.entries.size() >= kSelectionsOfACollection) {
      // The longest unused of the collection's makes room.
      entry = std::ranges::min_element(collection.entries, {}, &Entry::use);
      Replace(collection, *entry, nullptr, dropped);
      collection.bytes -= entry->room;
      bytes_ -= entry->room;
      entry->selection = std::move(shared);
    } else {
      entry = collection.entries.insert(collection.entries.end(), Entry{std::move(shared), nullptr});
    }
    entry->room = room;
    collection.bytes += room;
    bytes_ += room;
  } else if (entry->answer && entry->answer->state.server == answer->state.server &&
             entry->answer->state.count > answer->state.count) {
    // A reader whose snapshot came before a write that carried the answer on.
    return;
  }
  entry->use = collection.use;
  entry->unread = 0;
  Replace(collection, *entry, std::move(answer), dropped);
  // The longest unused go, never the one just kept, which is the latest used.
  Bound(dropped);
}

void KeptAnswers::CarryForward(std::uint32_t database, std::string_view collection, std::int64_t own,
                               CollectionState after, std::span<const WrittenDocument> written) {
  // Worked out apart from the lock, and put in place only where the answer is still the one it came of.
  std::vector<std::pair<std::shared_ptr<const cloud::Selection>, std::shared_ptr<const KeptAnswer>>> kept;
  std::vector<std::shared_ptr<const KeptAnswer>> dropped;  // Freed once the lock is let go.
  {
    const std::scoped_lock lock(mutex_);
    const auto found = collections_.find(KeyView{database, collection});
    if (found == collections_.end()) return;
    for (Entry& entry : found->second.entries) {
      if (!entry.answer) continue;
      if (++entry.unread > kUnreadWrites) {
        Replace(found->second, entry, nullptr, dropped);
      } else {
        kept.emplace_back(entry.selection, entry.answer);
      }
    }
  }
  if (kept.empty()) return;
  // Each written document's keys, decoded once for all the selections.
  std::vector<cloud::Map> keys;
  keys.reserve(written.size());
  bool isRead = true;
  try {
    for (const WrittenDocument& document : written) {
      keys.push_back(document.fields ? cloud::DecodeSomeFields(*document.fields,
                                                               [&](std::string_view name) {
                                                                 return std::ranges::any_of(kept, [&](const auto& k) {
                                                                   return k.first->IsKey(name);
                                                                 });
                                                               })
                                     : cloud::Map{});
    }
  } catch (const cloud::ConversionError&) {
    // A text that cannot be read: what the write made of the answers cannot be told, and they go.
    isRead = false;
  }
  std::vector<std::shared_ptr<const KeptAnswer>> carried(kept.size());
  for (std::size_t i = 0; isRead && i < kept.size(); ++i) {
    const auto& [selection, answer] = kept[i];
    const CollectionState& before = answer->state;
    const bool isNext = before.server == after.server && before.count + own == after.count;
    if (isNext) carried[i] = CarriedForward(*selection, *answer, after, written, keys);
  }
  const std::scoped_lock lock(mutex_);
  const auto found = collections_.find(KeyView{database, collection});
  if (found == collections_.end()) return;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    for (Entry& entry : found->second.entries) {
      if (entry.answer != kept[i].second) continue;
      // Held to the same bound as an answer kept from a read: one that the write grew past its share goes.
      if (carried[i] && carried[i]->bytes + entry.room > kBytes / 8) carried[i] = nullptr;
      Replace(found->second, entry, std::move(carried[i]), dropped);
    }
  }
  Bound(dropped);
}

void KeptAnswers::Forget(std::uint32_t database, std::string_view collection) {
  std::vector<std::shared_ptr<const KeptAnswer>> dropped;
  const std::scoped_lock lock(mutex_);
  if (const auto found = collections_.find(KeyView{database, collection}); found != collections_.end()) {
    Drop(found, dropped);
  }
}

std::vector<bool> KeptAnswers::Hold(std::uint32_t database, std::span<const std::string_view> collections) {
  std::vector<bool> held(collections.size());
  const std::scoped_lock lock(mutex_);
  if (collections_.empty()) return held;
  for (std::size_t i = 0; i < collections.size(); ++i)
    held[i] = collections_.contains(KeyView{database, collections[i]});
  return held;
}

std::size_t KeptAnswers::Bytes() {
  const std::scoped_lock lock(mutex_);
  return bytes_;
}

std::size_t KeptAnswers::Count() {
  const std::scoped_lock lock(mutex_);
  std::size_t count = 0;
  for (const auto& [key, collection] : collections_) {
    count += static_cast<std::size_t>(
        std::ranges::count_if(collection.entries, [](const Entry& e) { return e.answer != nullptr; }));
  }
  return count;
}

void KeptAnswers::Use(Collections::value_type& collection) {
  auto use = byUse_.extract(collection.second.use);
  collection.second.use = use.key() = ++uses_;
  byUse_.insert(std::move(use));
}

void KeptAnswers::Bound(std::vector<std::shared_ptr<const KeptAnswer>>& dropped) {
  while (collections_.size() > 1 && bytes_ > kBytes) Drop(collections_.find(byUse_.begin()->second->first), dropped);
}

void KeptAnswers::Replace(Collection& collection, Entry& entry, std::shared_ptr<const KeptAnswer> answer,
                          std::vector<std::shared_ptr<const KeptAnswer>>& dropped) {
  const std::size_t before = entry.answer ? entry.answer->bytes : 0, after = answer ? answer->bytes : 0;
  collection.bytes = collection.bytes - before + after;
  bytes_ = bytes_ - before + after;
  dropped.push_back(std::exchange(entry.answer, std::move(answer)));
}

void KeptAnswers::Drop(Collections::iterator collection, std::vector<std::shared_ptr<const KeptAnswer>>& dropped) {
  for (Entry& entry : collection->second.entries) dropped.push_back(std::move(entry.answer));
  bytes_ -= collection->second.bytes;
  byUse_.erase(collection->second.use);
  collections_.erase(collection);
}

}  // namespace orvessa::backend
