#pragma once

#include <functional>
#include <vector>

#include "util/predicate_accumulator.h"

namespace orvessa::missions {

/// Conditions that a level's script hands to a requirement: `card.predicate.Add([gatherer] { return ...; })`.
class PredicateEvent {
 public:
  void Add(std::function<bool()> condition) { conditions_.push_back(std::move(condition)); }

  /// Asks every condition.
  util::PredicateAccumulator Evaluate() const {
    util::PredicateAccumulator verdicts;
    for (const auto& condition : conditions_) verdicts.AddVerdict(condition());
    return verdicts;
  }

 private:
  std::vector<std::function<bool()>> conditions_;
};

}  // namespace orvessa::missions
