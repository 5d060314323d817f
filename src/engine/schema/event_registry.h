#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/schema/public_event.h"

namespace orvessa::engine {

/// Binds event ids to message classes. Read-only, so any thread may use it.
/// The tables that name component descriptors are with the descriptors, in pose/.
namespace TavrinComponentUtils {

/// Makes a new event from its bytes, as they are. Throws ParseError.
class EventParser {
 public:
  explicit EventParser(MessageType type) : type_(type) {}
  std::shared_ptr<PublicEvent> ParseFrom(std::span<const std::uint8_t> bytes) const;

 private:
  MessageType type_;
};

/// A hash table that enumerates in the order in which it was filled.
template <class Key, class Value>
class Lookup {
 public:
  void Add(Key key, Value value) {
    index_.emplace(key, rows_.size());
    rows_.emplace_back(key, value);
  }

  /// Null when there is no such row.
  const Value* Find(const Key& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &rows_[found->second].second;
  }
  bool contains(const Key& key) const { return index_.contains(key); }
  std::size_t size() const { return rows_.size(); }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 private:
  std::vector<std::pair<Key, Value>> rows_;
  std::unordered_map<Key, std::size_t> index_;
};

/// All three list the events by package, then by name.
const Lookup<std::string_view, MessageType>& EventIdToTypeLookup();
const Lookup<MessageType, std::string_view>& EventTypeToIdLookup();
const Lookup<std::string_view, EventParser>& EventParserLookup();

}  // namespace TavrinComponentUtils

namespace PublicEventGenerator {

/// Parses an event and turns it into the app's axes. Null for an unknown id.
/// Throws for an invalid encoding, and when post-processing misses its data.
PublicEventPtr GeneratePublicEvent(std::span<const std::uint8_t> data, std::string_view type);

}  // namespace PublicEventGenerator
}  // namespace orvessa::engine
