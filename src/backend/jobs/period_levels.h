#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/jobs/played_results.h"
#include "platform/cloud/encoded_parts.h"

namespace orvessa::backend {

/// The keys of a period's lists by outcome, in the order of `PlayedResult::Outcome`.
inline constexpr std::array<std::string_view, 3> kOutcomeKeys{"0", "1", "2"};

/// Play time in whole microseconds, so that a sum is the same in whatever order its plays were counted in. The figures
/// come from devices, so neither a play nor a sum may overflow.
std::int64_t Microseconds(double seconds);
/// Adds to the outcome's seconds of a triple `[succeeded, failed, cancelled]`, made anew when it is not three.
void AddTime(cloud::Array& triple, std::size_t outcome, std::int64_t microseconds);

/// Counts a result into a period's `levelData` (by level, one entry a hand) and into the ledger's `levels` beside it,
/// which holds the finishing times that order each list. Each level and hand has, for each outcome, one entry a play
/// in its lists of scores and of each metric's scores, in the order in which the plays finished, null where a play
/// measured none, so that the lists of one level line up play by play; plays that finished at the same time keep the
/// order in which they were counted. Throws `cloud::ConversionError` where the stored lists do not line up.
void AddToLevel(cloud::Map& levelData, cloud::Map& ledgerLevels, const PlayedResult& result);

/// The same for the result's own level, in the encoded form of its entries (`levelData`'s field for the level) and of
/// its ledger (`levels`' field): the texts that `AddToLevel` gives, encoded, made without reading the lists' items
/// beyond their places and, after a succeeded play, the scores that its metrics' trends are fitted to; so its cost
/// grows with the bytes of the level's plays, not with the values in them. None where the level is not in the form
/// that counting writes (a hand that is new to it, a damaged or older form), which `AddToLevel` then counts.
struct EncodedLevel {
  cloud::SharedText entries, ledger;  ///< Shared with whoever else holds them, not copied.
};
std::optional<EncodedLevel> AddToEncodedLevel(std::string_view entries, std::string_view ledger,
                                              const PlayedResult& result);

/// A level's entries and ledger taken apart for one hand, as counting reads them, so that the next plays of that level
/// and hand are counted without reading the level's text again. It gives the very texts that `AddToEncodedLevel` gives,
/// and is only used while the stored texts are still those that it gave last (`Gave`).
class CountedLevel {
 public:
  /// None where the level is not in the form that counting writes, in full, or the hand is new to it.
  static std::optional<CountedLevel> Read(std::string_view entries, std::string_view ledger, std::string_view hand);
  CountedLevel(CountedLevel&&) noexcept;
  CountedLevel& operator=(CountedLevel&&) noexcept;
  ~CountedLevel();

  /// Whether these are the texts that it was read from or gave last.
  bool Gave(std::string_view entries, std::string_view ledger) const;
  /// Counts a play of its level and hand in, and gives the level's texts; none, with nothing changed, where a metric
  /// that the play brings in would need a form of its own. Throws `cloud::ConversionError` on a value out of form,
  /// after which it is not to be used.
  std::optional<EncodedLevel> Add(const PlayedResult& result);
  /// About what it holds in memory.
  std::size_t Bytes() const;

 private:
  struct Parts;
  explicit CountedLevel(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace orvessa::backend
