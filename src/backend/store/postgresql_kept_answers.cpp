#include "backend/store/postgresql_kept_answers.h"

#include <algorithm>
#include <utility>

#include "platform/cloud/error.h"
#include "platform/cloud/model/field_index.h"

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

/// Paths of one collection share their beginning, and documents' ids mostly differ in their last characters: compared
/// from the end, two differ at once.
bool IsSamePath(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.rbegin(), a.rend(), b.rbegin());
}

/// A selection's filters of one field from below and from above.
struct Stretch {
  const cloud::Filter* low = nullptr;
  const cloud::Filter* high = nullptr;
};

std::optional<Stretch> StretchOf(const cloud::Selection& selection, std::string_view field) {
  using cloud::Comparison;
  if (selection.documentId || selection.limit || (selection.orderBy && *selection.orderBy != field) ||
      selection.filters.size() != 2) {
    return std::nullopt;
  }
  Stretch stretch;
  for (const cloud::Filter& filter : selection.filters) {
    if (filter.field != field) return std::nullopt;
    const bool isLow = filter.comparison == Comparison::Greater || filter.comparison == Comparison::GreaterOrEqual;
    const bool isHigh = filter.comparison == Comparison::Less || filter.comparison == Comparison::LessOrEqual;
    const cloud::Filter*& side = isLow ? stretch.low : stretch.high;
    if ((!isLow && !isHigh) || side) return std::nullopt;
    side = &filter;
  }
  return stretch;
}

}  // namespace

std::optional<cloud::Selection> StretchBeyond(const cloud::Selection& kept, const cloud::Selection& selection,
                                              std::string_view field) {
  using cloud::Comparison;
  using cloud::ValueKind;
  if (kept.collection != selection.collection || kept.orderBy != selection.orderBy ||
      kept.descending != selection.descending) {
    return std::nullopt;
  }
  const std::optional<Stretch> was = StretchOf(kept, field), is = StretchOf(selection, field);
  if (!was || !is || was->low->comparison != is->low->comparison || was->high->comparison != is->high->comparison) {
    return std::nullopt;
  }
  // Of one kind that compares within itself alone, as a filter passes a value of its operand's kind only.
  const ValueKind kind = cloud::KindOf(is->low->operand);
  if (kind != ValueKind::Bool && kind != ValueKind::Number && kind != ValueKind::Time && kind != ValueKind::String) {
    return std::nullopt;
  }
  for (const cloud::Filter* filter : {was->low, was->high, is->high}) {
    if (cloud::KindOf(filter->operand) != kind) return std::nullopt;
  }
  if (cloud::Compare(was->low->operand, is->low->operand) > 0 ||
      cloud::Compare(is->low->operand, was->high->operand) > 0 ||
      cloud::Compare(was->high->operand, is->high->operand) > 0) {
    return std::nullopt;
  }
  // From where the kept stretch ends, not taking what it took.
  const Comparison from = was->high->comparison == Comparison::Less ? Comparison::GreaterOrEqual : Comparison::Greater;
  return cloud::Selection{.collection = selection.collection,
                          .filters = {{std::string(field), from, was->high->operand}, *is->high},
                          .orderBy = selection.orderBy,
                          .descending = selection.descending};
}

namespace {

std::size_t BytesOf(const KeptDocument& document) {
  return kAroundADocument + document.path.size() + (document.fields ? document.fields->size() : 0);
}

}  // namespace

std::shared_ptr<const KeptAnswer> KeptAnswer::Of(CollectionState state, KeptDocuments documents) {
  std::size_t bytes = 0;
  for (const std::shared_ptr<const KeptDocument>& document : documents) bytes += BytesOf(*document);
  return Of(state, std::move(documents), bytes);
}

std::shared_ptr<const KeptAnswer> KeptAnswer::Of(CollectionState state, KeptDocuments documents, std::size_t bytes) {
  auto answer = std::make_shared<KeptAnswer>();
  answer->state = state;
  answer->bytes = bytes;
  answer->documents = std::make_shared<const KeptDocuments>(std::move(documents));
  return answer;
}

std::shared_ptr<const KeptAnswer> CarriedForward(const cloud::Selection& selection, const KeptAnswer& kept,
                                                 CollectionState after, std::span<const WrittenDocument> written,
                                                 std::span<const cloud::Map> keys) {
  const KeptDocuments& documents = *kept.documents;
  // The first of the answer's documents that the write changed, which the answer's are looked through for once.
  const auto firstWritten = std::ranges::find_if(documents, [&](const std::shared_ptr<const KeptDocument>& document) {
    return std::ranges::any_of(written, [&](const WrittenDocument& w) { return IsSamePath(w.path, document->path); });
  });
  // The written documents that the selection takes as they are now, with their keys.
  KeptDocuments made;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (!written[i].fields || !selection.Matches(keys[i])) continue;
    made.push_back(std::make_shared<const KeptDocument>(
        KeptDocument{std::string(written[i].path), written[i].fields, written[i].sequence, keys[i]}));
  }
  // Neither in the answer nor in it now: the answer stands as it was, whatever the limit.
  if (made.empty() && firstWritten == documents.end()) {
    auto same = std::make_shared<KeptAnswer>(kept);
    same->state = after;
    return same;
  }
  // A limit may let in one that the answer lacks, where one goes or one comes before the last.
  if (selection.limit) return nullptr;
  // Those that stay keep their order; each written one goes after all that it does not come before, as it would
  // among candidates that come after those that stay. What they hold is the answer's, less what went, with what came.
  KeptDocuments arranged;
  arranged.reserve(documents.size() + made.size());
  std::size_t bytes = kept.bytes;
  arranged.insert(arranged.end(), documents.begin(), firstWritten);
  for (auto document = firstWritten; document != documents.end(); ++document) {
    if (std::ranges::any_of(written, [&](const WrittenDocument& w) { return IsSamePath(w.path, (*document)->path); })) {
      bytes -= BytesOf(**document);
    } else {
      arranged.push_back(*document);
    }
  }
  for (std::shared_ptr<const KeptDocument>& document : made) {
    bytes += BytesOf(*document);
    const auto place = std::ranges::upper_bound(arranged, document, [&](const auto& a, const auto& b) {
      return selection.Precedes(a->keys, a->sequence, b->keys, b->sequence);
    });
    arranged.insert(place, std::move(document));
  }
  return KeptAnswer::Of(after, std::move(arranged), bytes);
}

KeptAnswers& KeptAnswers::OfProcess() {
  static KeptAnswers answers;
  return answers;
}

std::size_t KeptAnswers::HashOf(std::uint32_t database, std::string_view collection) {
  return std::hash<std::string_view>()(collection) ^ (std::size_t{database} * 0x9e37'79b9'7f4a'7c15);
}

KeptAnswers::KeyView KeptAnswers::ViewOf(std::uint32_t database, std::string_view collection) {
  return {database, collection, HashOf(database, collection)};
}

KeptAnswers::Shard& KeptAnswers::ShardOf(const KeyView& key) {
  // The hash's high bits, mixed: the table within the shard takes its place from the low ones.
  return shards_[((key.hash * 0x9e37'79b9'7f4a'7c15) >> 32) % kShards];
}

std::shared_ptr<const KeptAnswer> KeptAnswers::Find(std::uint32_t database, const cloud::Selection& selection) {
  const KeyView key = ViewOf(database, selection.collection);
  Shard& shard = ShardOf(key);
  const std::scoped_lock lock(shard.mutex);
  const auto found = shard.collections.find(key);
  if (found == shard.collections.end()) return nullptr;
  for (Entry& entry : found->second.entries) {
    if (!IsSame(*entry.selection, selection)) continue;
    Use(shard, *found);
    entry.use = found->second.use;
    entry.unread = 0;
    return entry.answer;
  }
  return nullptr;
}

std::optional<KeptAnswers::MovedOn> KeptAnswers::FindMovedOn(std::uint32_t database, const cloud::Selection& selection,
                                                             std::string_view field) {
  const KeyView key = ViewOf(database, selection.collection);
  Shard& shard = ShardOf(key);
  std::optional<MovedOn> moved;
  const std::scoped_lock lock(shard.mutex);
  const auto found = shard.collections.find(key);
  if (found == shard.collections.end()) return std::nullopt;
  std::uint64_t latest = 0;
  for (const Entry& entry : found->second.entries) {
    if (!entry.answer || (moved && entry.use < latest)) continue;
    if (std::optional<cloud::Selection> beyond = StretchBeyond(*entry.selection, selection, field)) {
      moved = MovedOn{entry.answer, std::move(*beyond)};
      latest = entry.use;
    }
  }
  return moved;
}

void KeptAnswers::Keep(std::uint32_t database, const cloud::Selection& selection,
                       std::shared_ptr<const KeptAnswer> answer) {
  const std::size_t room = RoomOf(selection);
  // With its collection's own room, within a shard's share even alone.
  if (!answer || answer->bytes + room + kAroundACollection + selection.collection.size() > kShardBytes) return;
  auto shared = std::make_shared<const cloud::Selection>(selection);
  Dropped dropped;  // Freed once the lock is let go.
  const KeyView key = ViewOf(database, selection.collection);
  Shard& shard = ShardOf(key);
  const std::scoped_lock lock(shard.mutex);
  auto found = shard.collections.find(key);
  if (found == shard.collections.end()) {
    found = shard.collections.emplace(Key{database, selection.collection}, Collection{}).first;
    found->second.use = ++shard.uses;
    try {
      shard.byUse.emplace(found->second.use, &*found);
    } catch (...) {
      // Every collection is in both, or `Use` would find no node of it.
      shard.collections.erase(found);
      throw;
    }
    found->second.bytes = kAroundACollection + selection.collection.size();
    shard.bytes += found->second.bytes;
  }
  Collection& collection = found->second;
  Use(shard, *found);
  auto entry =
      std::ranges::find_if(collection.entries, [&](const Entry& e) { return IsSame(*e.selection, selection); });
  if (entry == collection.entries.end()) {
    if (collection.entries.size() >= kSelectionsOfACollection) {
      // The longest unused of the collection's makes room.
      entry = std::ranges::min_element(collection.entries, {}, &Entry::use);
      Replace(shard, collection, *entry, nullptr, dropped);
      collection.bytes -= entry->room;
      shard.bytes -= entry->room;
      entry->selection = std::move(shared);
    } else {
      entry = collection.entries.insert(collection.entries.end(), Entry{std::move(shared), nullptr});
    }
    entry->room = room;
    collection.bytes += room;
    shard.bytes += room;
  } else if (entry->answer && entry->answer->state.server == answer->state.server &&
             entry->answer->state.count > answer->state.count) {
    // A reader whose snapshot came before a write that carried the answer on.
    return;
  }
  entry->use = collection.use;
  entry->unread = 0;
  Replace(shard, collection, *entry, std::move(answer), dropped);
  // The longest unused go, never the one just kept, which is the latest used.
  Bound(shard, dropped);
}

void KeptAnswers::CarryForward(std::uint32_t database, std::string_view collection, std::int64_t own,
                               CollectionState after, std::span<const WrittenDocument> written) {
  const KeyView key = ViewOf(database, collection);
  Shard& shard = ShardOf(key);
  // Worked out apart from the lock, and put in place only where the answer is still the one it came of.
  std::vector<std::pair<std::shared_ptr<const cloud::Selection>, std::shared_ptr<const KeptAnswer>>> kept;
  Dropped dropped;  // Freed once the lock is let go.
  {
    const std::scoped_lock lock(shard.mutex);
    const auto found = shard.collections.find(key);
    if (found == shard.collections.end()) return;
    kept.reserve(found->second.entries.size());
    // Each answer that this replaces goes, whether carried or not.
    dropped.reserve(found->second.entries.size());
    for (Entry& entry : found->second.entries) {
      if (!entry.answer) continue;
      if (++entry.unread > kUnreadWrites) {
        Replace(shard, found->second, entry, nullptr, dropped);
      } else {
        kept.emplace_back(entry.selection, entry.answer);
      }
    }
  }
  if (kept.empty()) return;
  // Only an answer of the state just before the write's own is carried; the others go.
  std::vector<bool> isNext(kept.size());
  std::vector<std::string_view> names;  // The keys of those carried, each once.
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const CollectionState& before = kept[i].second->state;
    isNext[i] = before.server == after.server && before.count + own == after.count;
    if (isNext[i]) kept[i].first->AddKeyNames(names);
  }
  // Each written document's keys, once for all the selections: as its places in the index tell them, where the
  // selections filter and sort by top-level indexed fields alone, else decoded from its text.
  const bool areIndexed = std::ranges::all_of(names, [](std::string_view name) {
    return std::ranges::find(cloud::kIndexedFields, name) != cloud::kIndexedFields.end();
  });
  std::vector<cloud::Map> keys;
  bool isRead = std::ranges::find(isNext, true) != isNext.end();
  try {
    if (isRead) keys.reserve(written.size());
    for (std::size_t i = 0; isRead && i < written.size(); ++i) {
      const WrittenDocument& document = written[i];
      // The keys as its places tell them, unless one does not tell its value.
      const auto told = [&]() -> std::optional<cloud::Map> {
        if (!areIndexed || !document.indexed) return std::nullopt;
        cloud::Map keyed;
        for (const std::string_view name : names) {
          const auto value = document.indexed->find(name);
          if (value == document.indexed->end()) continue;
          if (value->second.IsNull()) return std::nullopt;
          keyed.emplace(value->first, value->second);
        }
        return keyed;
      };
      if (!document.fields) {
        keys.emplace_back();
      } else if (std::optional<cloud::Map> keyed = told()) {
        keys.push_back(std::move(*keyed));
      } else {
        keys.push_back(cloud::DecodeSomeFields(
            *document.fields, [&](std::string_view name) { return std::ranges::find(names, name) != names.end(); }));
      }
    }
  } catch (const cloud::ConversionError&) {
    // A text that cannot be read: what the write made of the answers cannot be told, and they go.
    isRead = false;
  }
  std::vector<std::shared_ptr<const KeptAnswer>> carried(kept.size());
  for (std::size_t i = 0; isRead && i < kept.size(); ++i) {
    const auto& [selection, answer] = kept[i];
    if (isNext[i]) carried[i] = CarriedForward(*selection, *answer, after, written, keys);
  }
  const std::scoped_lock lock(shard.mutex);
  const auto found = shard.collections.find(key);
  if (found == shard.collections.end()) return;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    for (Entry& entry : found->second.entries) {
      if (entry.answer != kept[i].second) continue;
      // Held to the same bound as an answer kept from a read: one that the write grew past its share goes.
      if (carried[i] && carried[i]->bytes + entry.room + kAroundACollection + collection.size() > kShardBytes) {
        carried[i] = nullptr;
      }
      Replace(shard, found->second, entry, std::move(carried[i]), dropped);
    }
  }
  Bound(shard, dropped);
}

void KeptAnswers::Forget(std::uint32_t database, std::string_view collection) {
  Dropped dropped;
  const KeyView key = ViewOf(database, collection);
  Shard& shard = ShardOf(key);
  const std::scoped_lock lock(shard.mutex);
  if (const auto found = shard.collections.find(key); found != shard.collections.end()) {
    Drop(shard, found, dropped);
  }
}

std::vector<bool> KeptAnswers::Hold(std::uint32_t database, std::span<const std::string_view> collections) {
  std::vector<bool> held(collections.size());
  for (std::size_t i = 0; i < collections.size(); ++i) {
    const KeyView key = ViewOf(database, collections[i]);
    Shard& shard = ShardOf(key);
    const std::scoped_lock lock(shard.mutex);
    held[i] = shard.collections.contains(key);
  }
  return held;
}

std::size_t KeptAnswers::Bytes() {
  std::size_t bytes = 0;
  for (Shard& shard : shards_) {
    const std::scoped_lock lock(shard.mutex);
    bytes += shard.bytes;
  }
  return bytes;
}

std::size_t KeptAnswers::Count() {
  std::size_t count = 0;
  for (Shard& shard : shards_) {
    const std::scoped_lock lock(shard.mutex);
    for (const auto& [key, collection] : shard.collections) {
      count += static_cast<std::size_t>(
          std::ranges::count_if(collection.entries, [](const Entry& e) { return e.answer != nullptr; }));
    }
  }
  return count;
}

void KeptAnswers::Use(Shard& shard, Collections::value_type& collection) {
  auto use = shard.byUse.extract(collection.second.use);
  collection.second.use = use.key() = ++shard.uses;
  shard.byUse.insert(std::move(use));
}

void KeptAnswers::Bound(Shard& shard, Dropped& dropped) {
  while (shard.bytes > kShardBytes) {
    if (shard.collections.size() > 1) {
      Drop(shard, shard.collections.find(shard.byUse.begin()->second->first), dropped);
      continue;
    }
    // The one left holds more than the share with all its selections, though not with its latest used alone.
    Collection& collection = shard.collections.begin()->second;
    if (collection.entries.size() <= 1) break;
    const auto oldest = std::ranges::min_element(collection.entries, {}, &Entry::use);
    Replace(shard, collection, *oldest, nullptr, dropped);
    collection.bytes -= oldest->room;
    shard.bytes -= oldest->room;
    collection.entries.erase(oldest);
  }
}

void KeptAnswers::Replace(Shard& shard, Collection& collection, Entry& entry, std::shared_ptr<const KeptAnswer> answer,
                          Dropped& dropped) {
  const std::size_t before = entry.answer ? entry.answer->bytes : 0, after = answer ? answer->bytes : 0;
  collection.bytes = collection.bytes - before + after;
  shard.bytes = shard.bytes - before + after;
  dropped.push_back(std::exchange(entry.answer, std::move(answer)));
}

void KeptAnswers::Drop(Shard& shard, Collections::iterator collection, Dropped& dropped) {
  for (Entry& entry : collection->second.entries) dropped.push_back(std::move(entry.answer));
  shard.bytes -= collection->second.bytes;
  shard.byUse.erase(collection->second.use);
  shard.collections.erase(collection);
}

}  // namespace orvessa::backend
