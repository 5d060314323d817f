#pragma once

namespace orvessa::util {

/// Gathers verdicts and tells whether all, any or none of them hold.
class PredicateAccumulator {
 public:
  void AddVerdict(bool verdict) {
    ++count_;
    if (verdict) ++held_;
  }

  int Count() const { return count_; }
  bool All() const { return held_ == count_; }  ///< True without verdicts.
  bool Any() const { return held_ > 0; }
  bool None() const { return held_ == 0; }

 private:
  int count_ = 0;
  int held_ = 0;
};

}  // namespace orvessa::util
