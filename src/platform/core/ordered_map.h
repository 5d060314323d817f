/*
 * Keeps pairs in one vector, where Set and operator[] search before they append, so that each key
 * occurs once. The other look-ups build on the const Find. Inserting or removing can invalidate
 * references and iterators, so don't hold them across a change. Iteration exposes keys as mutable,
 * but changing one to equal another would break uniqueness.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orvessa {

/// A small map that enumerates in insertion order. Look-up is linear, and inserting moves the values.
template <class Key, class Value>
class OrderedMap {
 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<Key, Value>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    // For a repeated key the last value wins in the first place: a=1, b=2, a=3 gives a=3, b=2.
    for (const auto& [key, value] : entries) Set(key, value);
  }

  /// A key that is there already keeps its place.
  Value& Set(Key key, Value value) {
    if (Value* found = Find(key)) return *found = std::move(value);
    return entries_.emplace_back(std::move(key), std::move(value)).second;
  }
  Value& operator[](const Key& key) {
    Value* found = Find(key);
    // A missing key is added with a default value, even if the caller only reads it.
    return found ? *found : entries_.emplace_back(key, Value()).second;
  }

  template <class K>
  const Value* Find(const K& key) const {
    for (const auto& entry : entries_) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }
  template <class K>
  Value* Find(const K& key) {
    // Casting const away is legal, as this overload runs on a map that is not const.
    return const_cast<Value*>(std::as_const(*this).Find(key));
  }
  /// Throws std::out_of_range for a missing key.
  template <class K>
  const Value& At(const K& key) const {
    if (const Value* found = Find(key)) return *found;
    throw std::out_of_range("The key is not in the map");
  }
  template <class K>
  bool Contains(const K& key) const {
    return Find(key) != nullptr;
  }
  template <class K>
  bool Remove(const K& key) {
    // The entries behind a removed one move up and keep their order.
    return std::erase_if(entries_, [&](const value_type& entry) { return entry.first == key; }) > 0;
  }

  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  /// Equal maps hold the same entries, in any order.
  bool operator==(const OrderedMap& other) const {
    // Keys are unique, so equal sizes and a match for each entry here leave no extra entry in the
    // other map.
    return size() == other.size() && std::all_of(begin(), end(), [&](const value_type& entry) {
             const Value* found = other.Find(entry.first);
             return found && *found == entry.second;
           });
  }

 private:
  std::vector<value_type> entries_;
};

}  // namespace orvessa
