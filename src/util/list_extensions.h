#pragma once

#include <algorithm>
#include <ranges>
#include <span>

#include "platform/core/random.h"

/// Picks and shuffles draw from the game's seeded source, `Random()`. Main thread only.
namespace orvessa::util::ListExtensions {

/// Appends the value unless the list holds an equal one; answers whether it did.
template <class List>
bool AddIfNotExists(List& list, const typename List::value_type& value) {
  if (std::find(list.begin(), list.end(), value) != list.end()) return false;
  list.push_back(value);
  return true;
}

/// An index below `count`, chosen by weight; evenly when the weights sum to 0 or less. What the weights leave over,
/// such as the share of weights beyond `count`, goes to the last index that they can reach.
int PickWeightedIndex(int count, std::span<const float> weights);

/// Any element; a default-constructed one for an empty list.
template <class List>
std::ranges::range_value_t<List> PickRandom(const List& source) {
  if (std::empty(source)) return {};
  return Random().Pick(source);
}

/// An element chosen as `PickWeightedIndex` does; a default-constructed one for an empty list.
template <class List>
std::ranges::range_value_t<List> PickRandom(const List& source, std::span<const float> weights) {
  if (std::empty(source)) return {};
  return source[PickWeightedIndex(static_cast<int>(std::size(source)), weights)];
}

template <class List>
void Shuffle(List& list) {
  Random().Shuffle(list);
}

}  // namespace orvessa::util::ListExtensions
