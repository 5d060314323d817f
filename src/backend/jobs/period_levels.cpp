/*
 * Counts one finished play into a level's statistics and into the ledger of finishing times beside
 * them. The work can be done on decoded maps, on encoded texts that are spliced without decoding
 * the whole, or on a level kept in parts between plays. In each case the finishing times of the
 * play's hand and outcome give one index, and the play goes in at that index in the times, the
 * level's scores and every metric's scores. Those lists must therefore stay equally long, and as
 * long as the stored count. The two encoded ways give none for a form they would not write
 * themselves, while the decoded way throws on a mismatch.
 */
#include "backend/jobs/period_levels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "platform/cloud/encoded_parts.h"
#include "platform/cloud/error.h"

namespace orvessa::backend {
namespace {

// Throws when the field is missing, since `AddToLevel` orders and matches the entries by this name
// and could not place an entry without one.
std::string HandOf(const cloud::Value& entry) {
  const cloud::Value* handedness = cloud::FindField(entry.AsMap(), "handedness");
  if (!handedness) throw cloud::ConversionError("a level's entry has no hand");
  return handedness->AsString();
}

/// The member, made empty when it is missing or of another kind.
template <class T>
T& Member(cloud::Map& fields, std::string_view name) {
  // A value of another kind is replaced, so what it held is lost. Callers that must notice such a
  // loss compare sizes afterwards, as `AddToLevel` does with the count and the ledger.
  auto found = fields.find(name);
  if (found == fields.end()) found = fields.emplace(std::string(name), T()).first;
  if (!found->second.TryGet<T>()) found->second = T();
  return *found->second.TryGet<T>();
}

// The slope comes first, then the intercept. `EncodedTrendOf` writes the same pair as text, so a
// change to one has to be made in both.
cloud::Array TrendOf(const std::vector<double>& succeeded) {
  const Trend trend = FitOverUnitInterval(succeeded);
  return cloud::Array{trend.slope, trend.intercept};
}

/// What `cloud::Encode(TrendOf(succeeded))` writes, without the list of values.
std::string EncodedTrendOf(const std::vector<double>& succeeded) {
  // Appended straight into one string because the trend of each metric is made anew whenever a
  // succeeded play is counted.
  const Trend trend = FitOverUnitInterval(succeeded);
  std::string out;
  out.reserve(48);
  out.push_back('[');
  cloud::AppendEncodedValue(out, trend.slope);
  out.push_back(',');
  cloud::AppendEncodedValue(out, trend.intercept);
  out.push_back(']');
  return out;
}

// Fits the trend again from the whole list of succeeded plays, key "0". Nulls are left out before
// the fit and so take no place in it: scores of 1, null and 3 are fitted as the two values 1 and
// 3.
void UpdateTrend(cloud::Map& metric) {
  std::vector<double> succeeded;
  for (const cloud::Value& score : Member<cloud::Array>(Member<cloud::Map>(metric, "scores"), "0")) {
    if (!score.IsNull()) succeeded.push_back(score.AsDouble());
  }
  metric["trend"] = TrendOf(succeeded);
}

/// A decimal without an exponent whose digits make at most 2^53, as encoded scores mostly are: its digits and the power
/// of ten are exact doubles, so their quotient is the nearest double to the decimal, which `std::from_chars` gives.
std::optional<double> ShortDecimal(std::string_view text) {
  // Up to 2^53 each whole number has its own double, so the conversion of `digits` below does not
  // round.
  constexpr std::uint64_t kExact = std::uint64_t{1} << 53;
  // 1e22 is the last power of ten that a double holds exactly, as 5^22 is below 2^53 and 5^23 is
  // above it.
  constexpr std::array<double, 23> kPowers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const bool negative = text.starts_with('-');
  std::uint64_t digits = 0;
  int decimals = -1;  // Digits after the point, once it came.
  bool any = false;
  for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
    const char c = text[i];
    // A second point does not match here, since `decimals` is no longer negative, and is turned
    // away by the digit check below.
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // The bound on `digits * 10 + digit`, rearranged so that it is tested before the
    // multiplication and cannot overflow.
    if (digits > (kExact - digit) / 10) return std::nullopt;
    digits = digits * 10 + digit, any = true;
    if (decimals >= 0) ++decimals;
  }
  // Turns away a text without digits such as "-", one that ends in its point such as "5.", and one
  // with more than 22 decimals, for which there is no exact power.
  if (!any || decimals == 0 || decimals >= static_cast<int>(kPowers.size())) return std::nullopt;
  // For "-12.5" the digits are 125 with one decimal, so 125 / 10 gives 12.5, negated below. The
  // single division is the only step that can round.
  const double value = static_cast<double>(digits) / kPowers[static_cast<std::size_t>(std::max(decimals, 0))];
  return negative ? -value : value;
}

/// An encoded list whose items are numbers and nulls, or times, with the place of each item, found in one pass over
/// its bytes: nothing in such an item holds a comma. Of another form there is none.
class FlatList {
 public:
  // Tells only that each comma parts two items; whether an item is a number is left to `Numbers`.
  // Brackets, braces, quotes and backslashes give none, because a comma inside a nested value or a
  // string would be taken for a separator.
  static std::optional<FlatList> OfScalars(std::string_view text) {
    FlatList list(text);
    if (!list.IsList()) return std::nullopt;
    // Runs between the outer brackets. For "[1,null,3]" the items begin at 1, 3 and 8.
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
      switch (text[i]) {
        case ',':
          list.starts_.push_back(i + 1);
          break;
        case '[':
        case ']':
        case '{':
        case '}':
        case '"':
        case '\\':
          return std::nullopt;
        default:
          break;
      }
    }
    return list;
  }

  /// Of times as they are encoded, each read.
  static std::optional<FlatList> OfTimes(std::string_view text, std::vector<DateTime>& times) {
    // Matched byte for byte, so a time spelled with spaces or with further fields gives none.
    constexpr std::string_view kStart = R"({"$time":)";
    FlatList list(text);
    if (!list.IsList()) return std::nullopt;
    // The times are filled as the text is read, so after a none they may hold a part of the list
    // and are not to be used.
    times.clear();
    // The closing bracket, where the number parser must stop. A number that runs up to it lacks
    // its closing brace and gives none.
    const char* const end = text.data() + text.size() - 1;
    // An empty list "[]" skips the loop and gives no items and no times.
    for (std::size_t at = 1; at + 1 < text.size();) {
      if (!text.substr(at).starts_with(kStart)) return std::nullopt;
      std::int64_t microseconds = 0;
      const auto [after, error] = std::from_chars(text.data() + at + kStart.size(), end, microseconds);
      if (error != std::errc() || after >= end || *after != '}') return std::nullopt;
      times.push_back(DateTime::FromUnixMicroseconds(microseconds));
      // Now just past the item's brace, where either a comma or the list's closing bracket must
      // stand. Since `after` is before `end`, this is still inside the text.
      at = static_cast<std::size_t>(after - text.data()) + 1;
      if (text[at] == ',') {
        list.starts_.push_back(++at);
      } else if (at + 1 != text.size()) {
        return std::nullopt;
      }
    }
    return list;
  }

  // The number of items, nulls included, which is what gets compared with the count of plays.
  std::size_t Size() const { return starts_.size(); }
  /// Where each item begins.
  const std::vector<std::size_t>& Starts() const { return starts_; }

  // An item ends at the comma before the next one, or at the closing bracket for the last. In
  // "[1,null,3]" item 1 runs from 3 up to 7, which is "null". The index must be below `Size()`.
  std::string_view operator[](std::size_t index) const {
    const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] - 1 : text_.size() - 1;
    return text_.substr(starts_[index], end - starts_[index]);
  }

  /// The list with `item` before the one at `index`, or at the end.
  std::string Inserted(std::size_t index, std::string_view item) const {
    // The list itself stays as it is. With "[1,3]" and "2" at index 1, the text before offset 3 is
    // "[1,", then come "2" and a comma, then "3]", which makes "[1,2,3]".
    std::string out;
    out.reserve(text_.size() + item.size() + 1);
    if (index >= starts_.size()) {
      out.append(text_.substr(0, text_.size() - 1));
      // The first item of an empty list needs no comma before it.
      if (!starts_.empty()) out.push_back(',');
      out.append(item);
      out.push_back(']');
    } else {
      out.append(text_.substr(0, starts_[index]));
      out.append(item);
      out.push_back(',');
      out.append(text_.substr(starts_[index]));
    }
    return out;
  }

  /// The values of the numbers, without the nulls; none when an item is neither.
  std::optional<std::vector<double>> Numbers() const {
    std::vector<double> values;
    values.reserve(Size());
    for (std::size_t i = 0; i < Size(); ++i) {
      const std::string_view item = (*this)[i];
      if (item == "null") continue;
      // The common short form is tried first. What it declines, such as a number with an exponent,
      // goes to the full parser below, which must use up the whole item.
      if (const std::optional<double> quick = ShortDecimal(item)) {
        values.push_back(*quick);
        continue;
      }
      double value = 0;
      const auto [after, error] = std::from_chars(item.data(), item.data() + item.size(), value);
      if (error != std::errc() || after != item.data() + item.size()) return std::nullopt;
      values.push_back(value);
    }
    return values;
  }

 private:
  explicit FlatList(std::string_view text) : text_(text) {}

  /// Whether the text is bracketed, and if it holds an item, where that begins.
  bool IsList() {
    // Has to run before any item is asked for, as it records where the first one begins. "[]"
    // passes with no items.
    if (text_.size() < 2 || text_.front() != '[' || text_.back() != ']') return false;
    if (text_.size() > 2) starts_.push_back(1);
    return true;
  }

  // Only a view, so the text that the list was made from must outlive it. `PlacedList` is the form
  // that owns its text.
  std::string_view text_;
  std::vector<std::size_t> starts_;
};

/// The encoded level, counted; none where it is not in the form that counting writes.
std::optional<EncodedLevel> CountIntoEncoded(std::string_view entriesText, std::string_view ledgerText,
                                             const PlayedResult& result) {
  // The outcome's number serves as the index into the counts, the times and the score lists, and
  // picks the key of the stored lists. Zero is a succeeded play.
  const auto outcome = static_cast<std::size_t>(result.outcome);
  const std::string_view key = kOutcomeKeys[outcome];

  // The hand's entry, and its finishing times in the ledger.
  cloud::EncodedArray entries(entriesText);
  // Stays empty when no entry is of the play's hand. Then none is given, as only `AddToLevel`
  // makes an entry for a new hand.
  std::optional<std::size_t> found;
  cloud::EncodedMap entry;
  for (std::size_t i = 0; i < entries.Size() && !found; ++i) {
    cloud::EncodedMap each(entries[i], {"metrics", "scores"});
    const std::optional<std::string_view> hand = each.Find("handedness");
    if (!hand) return std::nullopt;
    if (cloud::Decode(*hand).AsString() == result.handedness) found = i, entry = std::move(each);
  }
  if (!found) return std::nullopt;
  cloud::EncodedMap ledger(ledgerText, {result.handedness});
  cloud::EncodedMap ledgerHand = ledger.TakeNested(result.handedness);
  std::vector<DateTime> times;
  // An outcome that the ledger does not hold is read as an empty list, which passes the size check
  // below only if its count is zero.
  const std::optional<FlatList> finished = FlatList::OfTimes(ledgerHand.Find(key).value_or("[]"), times);

  const std::optional<std::string_view> countText = entry.Find("count"), timeText = entry.Find("time");
  // Checked before `times` is used, since a list that could not be read leaves the times
  // incomplete.
  if (!countText || !timeText || !finished) return std::nullopt;
  cloud::Value count = cloud::Decode(*countText), time = cloud::Decode(*timeText);
  auto* counts = count.TryGet<cloud::Array>();
  auto* seconds = time.TryGet<cloud::Array>();
  if (!counts || counts->size() != 3 || !seconds) return std::nullopt;
  const std::int64_t played = (*counts)[outcome].AsInt();
  // The index is found in the ledger's times but applied to the entry's scores, so it means the
  // same play in both only if the lists are equally long.
  if (std::cmp_not_equal(finished->Size(), played)) return std::nullopt;
  // The place after any plays that finished at the same time, which keeps those in the order they
  // were counted. Among times 10, 20, 20 and 30, a new 20 goes to index 3.
  const auto index = static_cast<std::size_t>(std::ranges::upper_bound(times, result.finishedAt) - times.begin());

  cloud::EncodedMap scores = entry.TakeNested("scores");
  std::array<std::optional<FlatList>, 3> lists;
  // All three lists are read, though the play goes into one, because a metric new to the level
  // needs nulls for the earlier plays of every outcome.
  for (std::size_t each = 0; each < 3; ++each) {
    const std::optional<std::string_view> list = scores.Find(kOutcomeKeys[each]);
    if (!list || !(lists[each] = FlatList::OfScalars(*list))) return std::nullopt;
  }
  if (std::cmp_not_equal(lists[outcome]->Size(), played)) return std::nullopt;

  cloud::EncodedMap metrics = entry.TakeNested("metrics");
  // The new texts are gathered here and set after both loops, so that `metrics` does not change
  // while its fields are being walked or looked up.
  std::vector<std::pair<std::string, std::string>> counted;
  for (const cloud::EncodedMap::Field& field : metrics.Fields()) {
    cloud::EncodedMap metric(field.value, {"scores"});
    cloud::EncodedMap byOutcome = metric.TakeNested("scores");
    const std::optional<std::string_view> list = byOutcome.Find(key);
    const std::optional<FlatList> items = list ? FlatList::OfScalars(*list) : std::nullopt;
    // A metric whose list is shorter or longer than the count has lost its line with the plays,
    // and inserting at `index` would tie scores to the wrong plays.
    if (!items || std::cmp_not_equal(items->Size(), played)) return std::nullopt;
    const auto score = result.metricScores.find(field.name);
    // A stored metric that this play has no score for gets a null, so that its list still grows by
    // one along with the others.
    std::string after = items->Inserted(
        index, cloud::Encode(score == result.metricScores.end() ? cloud::Value() : cloud::Value(score->second)));
    // Only the succeeded plays' scores move the trend.
    std::optional<std::vector<double>> succeeded;
    if (outcome == 0) {
      // The trend is fitted to the values read back from the new text, so it follows from what is
      // stored.
      succeeded = FlatList::OfScalars(after)->Numbers();
    } else if (!metric.Find("trend")) {
      // A play of another outcome leaves the trend alone, but if the metric has none stored yet,
      // it is made here from the succeeded plays already in the list.
      const std::optional<std::string_view> first = byOutcome.Find(kOutcomeKeys[0]);
      const std::optional<FlatList> list = first ? FlatList::OfScalars(*first) : std::nullopt;
      if (list) succeeded = list->Numbers();
      if (!succeeded) return std::nullopt;
    }
    if (outcome == 0 && !succeeded) return std::nullopt;
    byOutcome.Set(key, std::move(after));
    metric.SetNested("scores", std::move(byOutcome));
    if (succeeded) metric.Set("trend", EncodedTrendOf(*succeeded));
    counted.emplace_back(field.name, metric.Encoded());
  }
  // A metric that this play brings in has nulls for the plays before it.
  for (const auto& [metricId, score] : result.metricScores) {
    if (metrics.Find(metricId)) continue;
    cloud::Map byOutcome;
    for (std::size_t each = 0; each < 3; ++each) {
      // `lists` still has the sizes from before this play. If they are 4, 1 and 0 and the play
      // succeeded as the latest, the "0" list becomes four nulls and the score, and "1" one null.
      byOutcome.emplace(kOutcomeKeys[each], cloud::Array(lists[each]->Size(), cloud::Value()));
    }
    auto& list = *byOutcome.find(key)->second.TryGet<cloud::Array>();
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), score);
    cloud::Map metric{{"scores", std::move(byOutcome)}};
    UpdateTrend(metric);
    counted.emplace_back(metricId, cloud::Encode(metric));
  }
  for (auto& [metricId, encoded] : counted) metrics.Set(metricId, std::move(encoded));

  (*counts)[outcome] = played + 1;
  // The time is rewritten from the decoded triple, as its old and new texts may differ in length.
  AddTime(*seconds, outcome, Microseconds(result.seconds));
  scores.Set(key, lists[outcome]->Inserted(index, cloud::Encode(cloud::Value(result.score))));
  entry.Set("count", cloud::Encode(count));
  entry.Set("time", cloud::Encode(time));
  entry.SetNested("scores", std::move(scores));
  entry.SetNested("metrics", std::move(metrics));
  // The nested maps taken out above have to be back in the entry before it is encoded here, or
  // their changes would not be in its text.
  entries.Replace(*found, entry.Encoded());
  ledgerHand.Set(key, finished->Inserted(index, cloud::Encode(cloud::Value(result.finishedAt))));
  ledger.SetNested(result.handedness, std::move(ledgerHand));
  return EncodedLevel{cloud::SharedText(entries.Encoded()), cloud::SharedText(ledger.Encoded())};
}

}  // namespace

// Times are added up as whole microseconds. NaN, infinities and negative values count as 0, and
// the longest value, 1e12 seconds, makes 1e18 microseconds, which still fits the result type. For
// example, 1.25 seconds gives 1250000.
std::int64_t Microseconds(double seconds) {
  constexpr double kLongest = 1e12;
  return std::llround(std::isfinite(seconds) ? std::clamp(seconds, 0.0, kLongest) * 1e6 : 0.0);
}

void AddTime(cloud::Array& triple, std::size_t outcome, std::int64_t microseconds) {
  // A list that does not hold one time for each outcome starts again from zeros.
  if (triple.size() != 3) triple = {0.0, 0.0, 0.0};
  // Going through whole microseconds keeps the stored seconds from gathering rounding errors over
  // many plays: 0.1 and 0.2 add up as 100000 + 200000 and are stored as 0.3.
  const std::int64_t sum = Microseconds(triple[outcome].AsDouble());
  // The old sum is capped before the addition, so for a `microseconds` from the function above the
  // addition cannot overflow.
  triple[outcome] =
      static_cast<double>(std::min(sum, std::numeric_limits<std::int64_t>::max() / 2 - microseconds) + microseconds) /
      1e6;
}

// Changes both maps in place. The metrics are checked only after the ledger, the count and the
// score have been changed, so after a throw the maps may hold a part of the play and must not be
// stored.
void AddToLevel(cloud::Map& levelData, cloud::Map& ledgerLevels, const PlayedResult& result) {
  const auto outcome = static_cast<std::size_t>(result.outcome);
  const std::string_view key = kOutcomeKeys[outcome];
  // The level's entries, one a hand, in the order of the hands' names.
  auto& entries = Member<cloud::Array>(levelData, result.levelId);
  // Finds the first entry whose hand is not before the play's, which is either the hand's own or
  // the place to insert one. If only "right" is stored, "left" goes before it.
  auto entry =
      std::ranges::find_if(entries, [&](const cloud::Value& each) { return HandOf(each) >= result.handedness; });
  if (entry == entries.end() || HandOf(*entry) != result.handedness) {
    const cloud::Array none;
    // Takes the iterator that the insertion returns, since the old one is no longer valid once the
    // array has changed.
    entry = entries.insert(entry, cloud::Map{{"count", cloud::Array{std::int64_t{0}, std::int64_t{0}, std::int64_t{0}}},
                                             {"time", cloud::Array{0.0, 0.0, 0.0}},
                                             {"handedness", result.handedness},
                                             {"metrics", cloud::Map()},
                                             {"scores", cloud::Map{{"0", none}, {"1", none}, {"2", none}}}});
  }
  // The entry is known to be a map here, as it was either just made as one or read as one by
  // `HandOf`.
  cloud::Map& level = *entry->TryGet<cloud::Map>();
  auto& scores = Member<cloud::Map>(level, "scores");
  auto& count = Member<cloud::Array>(level, "count");
  if (count.size() != 3) throw cloud::ConversionError("a level's counts are not three");

  // Missing steps of the path are made empty. A level with a count of 3 but no ledger therefore
  // compares 0 with 3 and throws below, instead of placing the play by guesswork.
  auto& finished = Member<cloud::Array>(
      Member<cloud::Map>(Member<cloud::Map>(ledgerLevels, result.levelId), result.handedness), key);
  if (std::cmp_not_equal(finished.size(), count[outcome].AsInt())) {
    throw cloud::ConversionError("the ledger does not match the period's counts");
  }
  auto& levelScores = Member<cloud::Array>(scores, key);
  // The level's scores are held to the same length, because the index found in the times is used
  // on them too.
  if (levelScores.size() != finished.size()) throw cloud::ConversionError("a level's scores do not match its counts");
  const auto place =
      std::ranges::upper_bound(finished, result.finishedAt, {}, [](const cloud::Value& each) { return each.AsTime(); });
  // Kept as a number, as the insertion below makes `place` invalid and the other lists need the
  // same position.
  const std::ptrdiff_t index = place - finished.begin();
  finished.insert(place, result.finishedAt);

  auto& metrics = Member<cloud::Map>(level, "metrics");
  // A metric that this play brings in has nulls for the plays before it.
  for (const auto& [metricId, score] : result.metricScores) {
    // New metrics must be made before the play's score is inserted below, since their nulls are
    // counted from the level's score lists. The last loop then adds this play to them as it does
    // to the others.
    if (metrics.contains(metricId)) continue;
    cloud::Map byOutcome;
    for (const std::string_view each : kOutcomeKeys) {
      byOutcome.emplace(each, cloud::Array(Member<cloud::Array>(scores, each).size(), cloud::Value()));
    }
    metrics.emplace(metricId, cloud::Map{{"scores", std::move(byOutcome)}});
  }
  count[outcome] = count[outcome].AsInt() + 1;
  AddTime(Member<cloud::Array>(level, "time"), outcome, Microseconds(result.seconds));
  levelScores.insert(levelScores.begin() + index, result.score);
  for (auto& [metricId, metric] : metrics) {
    auto& list = Member<cloud::Array>(Member<cloud::Map>(*metric.TryGet<cloud::Map>(), "scores"), key);
    // The level's own list already holds this play, so a metric that is in line has exactly one
    // item fewer.
    if (std::cmp_not_equal(list.size(), levelScores.size() - 1)) {
      throw cloud::ConversionError("a metric's scores do not line up with the plays");
    }
    const auto score = result.metricScores.find(metricId);
    list.insert(list.begin() + index,
                score == result.metricScores.end() ? cloud::Value() : cloud::Value(score->second));
    // Done for every metric, whatever the outcome. Where the succeeded plays did not change, the
    // same list is fitted again; the metrics brought in above get their first trend here.
    UpdateTrend(*metric.TryGet<cloud::Map>());
  }
}

// The texts are only read and the result is made of new ones, so after a none the same play can
// still be counted into the decoded level.
std::optional<EncodedLevel> AddToEncodedLevel(std::string_view entries, std::string_view ledger,
                                              const PlayedResult& result) {
  try {
    return CountIntoEncoded(entries, ledger, result);
  } catch (const cloud::ConversionError&) {
    return std::nullopt;  // Counted decoded, which says what is wrong.
  }
}

namespace {

/// The keys of the lists by outcome, encoded.
constexpr std::array<std::string_view, 3> kEncodedOutcomeKeys{R"("0")", R"("1")", R"("2")"};

/// An encoded list, owned, with the place of each item, to which items are added in place.
struct PlacedList {
  // Has the list's brackets and at least "[]", as `Insert` takes the last byte for the closing
  // bracket.
  std::string text;
  // Offsets into `text`, rising. They have to move with each insertion, which spares finding the
  // items again for the next play.
  std::vector<std::size_t> starts;

  // The text must be the one that `list` was read from, or the offsets would point at other bytes.
  static PlacedList Of(const FlatList& list, std::string_view text) { return {std::string(text), list.Starts()}; }

  std::size_t Size() const { return starts.size(); }

  /// As `FlatList::Inserted` gives it.
  void Insert(std::size_t index, std::string_view item) {
    if (index >= starts.size()) {
      // Where the closing bracket stands, and where the appended part pushes it back from.
      const std::size_t at = text.size() - 1;
      if (starts.empty()) {
        text.insert(at, item);
        starts.push_back(at);
      } else {
        text.insert(at, 1, ',');
        text.insert(at + 1, item);
        starts.push_back(at + 1);
      }
      return;
    }
    const std::size_t at = starts[index];
    // Opens the gap for the item and its separator in one move of the tail. With "2" before the 3
    // of "[1,3]", the text becomes "[1,,,3]", and writing the item over the gap's front gives
    // "[1,2,3]".
    text.insert(at, item.size() + 1, ',');
    text.replace(at, item.size(), item);
    // The item that stood at `index` moves too, and its old offset becomes that of the new item.
    // In the same example, the offsets 1 and 3 become 1, 3 and 5.
    for (std::size_t i = index; i < starts.size(); ++i) starts[i] += item.size() + 1;
    starts.insert(starts.begin() + static_cast<std::ptrdiff_t>(index), at);
  }
};

/// A map's field as it is stored.
struct StoredField {
  // The name keeps its encoded form, quotes included, so that a field which this play does not
  // touch is written back byte for byte.
  std::string encodedName, value;
};

/// A metric of a level's entry in the form that counting writes: `{"scores":{"0":[..],"1":[..],"2":[..]},"trend":..}`.
struct CountedMetric {
  // Kept with its quotes and escapes, ready to be written; the plain name is the key in the map
  // that holds the metric.
  std::string encodedName;
  std::array<PlacedList, 3> scores;
  // Parallel to `scores[0]`, with an empty optional where the text has a null, so that one index
  // fits both. It spares reading the list's numbers again at each play.
  std::vector<std::optional<double>> succeeded;  ///< The items of the succeeded plays' list, read.
  std::string trend;

  static std::optional<CountedMetric> Read(std::string encodedName, std::string_view text) {
    cloud::EncodedMap metric(text, {"scores"});
    const auto& fields = metric.Fields();
    // Exactly these two fields in this order are accepted, because `AppendTo` writes nothing else:
    // a further field would be dropped, and another order would change.
    if (fields.size() != 2 || fields[0].encodedName != R"("scores")" || fields[1].encodedName != R"("trend")") {
      return std::nullopt;
    }
    CountedMetric read{.encodedName = std::move(encodedName), .trend = std::string(fields[1].value)};
    cloud::EncodedMap byOutcome = metric.TakeNested("scores");
    const auto& lists = byOutcome.Fields();
    if (lists.size() != 3) return std::nullopt;
    for (std::size_t each = 0; each < 3; ++each) {
      if (lists[each].encodedName != kEncodedOutcomeKeys[each]) return std::nullopt;
      const std::optional<FlatList> list = FlatList::OfScalars(lists[each].value);
      if (!list) return std::nullopt;
      read.scores[each] = PlacedList::Of(*list, lists[each].value);
      // Only the succeeded plays' values are needed as numbers, for the trend. The other two lists
      // are kept as text.
      if (each != 0) continue;
      for (std::size_t i = 0; i < list->Size(); ++i) {
        const std::optional<double> value = ItemValue((*list)[i]);
        if (!value) return std::nullopt;
        // NaN is the one value that differs from itself, so this comparison turns the mark for
        // null into an empty optional.
        read.succeeded.push_back(*value == *value ? std::optional(*value) : std::nullopt);
      }
    }
    return read;
  }

  /// A number's value, NaN for null; none for another item.
  static std::optional<double> ItemValue(std::string_view item) {
    // Null needs a mark of its own, since an empty result already says that the item cannot be
    // read.
    if (item == "null") return std::numeric_limits<double>::quiet_NaN();
    // As `FlatList::Numbers` reads an item.
    if (const std::optional<double> quick = ShortDecimal(item)) return quick;
    double value = 0;
    const auto [after, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (error != std::errc() || after != item.data() + item.size()) return std::nullopt;
    return value;
  }

  /// About the size of its text, from above.
  std::size_t Size() const {
    return encodedName.size() + trend.size() + scores[0].text.size() + scores[1].text.size() + scores[2].text.size() +
           32;
  }

  // Writes the one form that `Read` accepts, with the outcomes in the order of their keys. The two
  // must be changed together.
  void AppendTo(std::string& out) const {
    out += encodedName;
    out += R"(:{"scores":{)";
    for (std::size_t each = 0; each < 3; ++each) {
      if (each > 0) out += ',';
      out += kEncodedOutcomeKeys[each];
      out += ':';
      out += scores[each].text;
    }
    out += R"(},"trend":)";
    out += trend;
    out += '}';
  }
};

}  // namespace

// A level taken apart so that a play can be added without reading its texts again. For each
// outcome, the count, the level's scores, the times and every metric's scores have the same
// length; `Read` checks this and `Add` keeps it by inserting into all of them at one index.
struct CountedLevel::Parts {
  std::vector<std::string> entries;  ///< Of all the hands as they were read; this one's is made from its parts.
  std::size_t found = 0;             ///< This hand's among them.
  std::string handedness;            ///< As stored.
  // Held decoded, as both are calculated with at every play, and encoded again when the entry is
  // written.
  cloud::Value count, time;
  std::array<PlacedList, 3> scores;
  // By plain name, whose order is also the order in which the metrics are written.
  std::map<std::string, CountedMetric> metrics;
  std::vector<StoredField> ledger;  ///< Of all the hands as they were read; this one's is made from its parts.
  std::size_t ledgerFound = 0;
  // An outcome that the ledger has no list for stays empty, and is left out again when the hand is
  // written instead of becoming "[]".
  std::array<std::optional<PlacedList>, 3> finished;  ///< This hand's finishing times, by outcome, where stored.
  // The same times as in `finished`, decoded and in rising order, for the search that places a
  // play.
  std::array<std::vector<DateTime>, 3> times;
  /// What it gave last, shared with the map of the document that was written from them.
  cloud::SharedText gaveEntries, gaveLedger;

  /// About the size of this hand's entry, from above.
  std::size_t EntrySize() const {
    std::size_t size = handedness.size() + scores[0].text.size() + scores[1].text.size() + scores[2].text.size() + 128;
    for (const auto& [name, metric] : metrics) size += metric.Size();
    return size;
  }

  // Writes the fields in the order that `CountedLevel::Read` asks for, so that what was given here
  // can be read in again.
  void AppendEntry(std::string& out) const {
    out += R"({"count":)";
    cloud::AppendEncodedValue(out, count);
    out += R"(,"handedness":)";
    out += handedness;
    out += R"(,"metrics":{)";
    bool isFirst = true;
    for (const auto& [name, metric] : metrics) {
      // Gives the old flag and clears it in one step, so that a comma goes before each metric but
      // the first.
      if (!std::exchange(isFirst, false)) out += ',';
      metric.AppendTo(out);
    }
    out += R"(},"scores":{)";
    for (std::size_t each = 0; each < 3; ++each) {
      if (each > 0) out += ',';
      out += kEncodedOutcomeKeys[each];
      out += ':';
      out += scores[each].text;
    }
    out += R"(},"time":)";
    cloud::AppendEncodedValue(out, time);
    out += '}';
  }

  std::size_t HandSize() const {
    // The braces, the three keys with their colons, and two commas come to 2 + 12 + 2 = 16 bytes,
    // so 32 leaves room.
    return 32 + (finished[0] ? finished[0]->text.size() : 0) + (finished[1] ? finished[1]->text.size() : 0) +
           (finished[2] ? finished[2]->text.size() : 0);
  }

  void AppendHand(std::string& out) const {
    out += '{';
    bool isFirst = true;
    for (std::size_t each = 0; each < 3; ++each) {
      if (!finished[each]) continue;
      if (!std::exchange(isFirst, false)) out += ',';
      out += kEncodedOutcomeKeys[each];
      out += ':';
      out += finished[each]->text;
    }
    out += '}';
  }

  /// Makes the texts of the level anew, this hand's parts written in place among the other hands as they were read.
  void Give() {
    // Two brackets and a comma for each entry, besides the entries' own texts, so that joining
    // them seldom has to move the string.
    std::size_t size = 2 + entries.size() + EntrySize();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i != found) size += entries[i].size();
    }
    std::string joined;
    joined.reserve(size);
    joined += '[';
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i > 0) joined += ',';
      if (i == found) {
        AppendEntry(joined);
      } else {
        joined += entries[i];
      }
    }
    joined += ']';
    // A new text is put in place of the old one, which is left as it was for others that still
    // share it.
    gaveEntries = cloud::SharedText(std::move(joined));
    // Two braces, and for each hand a colon and a comma.
    size = 2 + 2 * ledger.size() + HandSize();
    for (std::size_t i = 0; i < ledger.size(); ++i) {
      size += ledger[i].encodedName.size() + (i != ledgerFound ? ledger[i].value.size() : 0);
    }
    std::string hands;
    hands.reserve(size);
    hands += '{';
    for (std::size_t i = 0; i < ledger.size(); ++i) {
      if (i > 0) hands += ',';
      hands += ledger[i].encodedName;
      hands += ':';
      if (i == ledgerFound) {
        AppendHand(hands);
      } else {
        hands += ledger[i].value;
      }
    }
    hands += '}';
    gaveLedger = cloud::SharedText(std::move(hands));
  }
};

CountedLevel::CountedLevel(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
CountedLevel::CountedLevel(CountedLevel&&) noexcept = default;
CountedLevel& CountedLevel::operator=(CountedLevel&&) noexcept = default;
// Defined here, where `Parts` is complete, as the owning pointer needs the full type to destroy
// it.
CountedLevel::~CountedLevel() = default;

// Gives none unless the level has just the form that `Parts::Give` writes and its counts, scores
// and times agree. Later plays are added without checking any of this again, so it all has to hold
// from here on.
std::optional<CountedLevel> CountedLevel::Read(std::string_view entriesText, std::string_view ledgerText,
                                               std::string_view hand) {
  try {
    auto parts = std::make_unique<Parts>();
    const cloud::EncodedArray entries(entriesText);
    std::optional<cloud::EncodedMap> entry;
    for (std::size_t i = 0; i < entries.Size(); ++i) {
      // Copied, so that the object does not depend on the texts it was read from. Entries after
      // the hand's own are copied as well, but not looked into.
      parts->entries.emplace_back(entries[i]);
      if (entry) continue;
      cloud::EncodedMap each(entries[i], {"metrics", "scores"});
      const std::optional<std::string_view> handedness = each.Find("handedness");
      if (!handedness) return std::nullopt;
      if (cloud::Decode(*handedness).AsString() == hand) parts->found = i, entry = std::move(each);
    }
    if (!entry) return std::nullopt;
    parts->entries[parts->found].clear();  // Made from its parts.
    constexpr std::array<std::string_view, 5> kEntryFields{R"("count")", R"("handedness")", R"("metrics")",
                                                           R"("scores")", R"("time")"};
    // The five fields have to be there in this order with none besides, as `AppendEntry` writes
    // these alone.
    if (!std::ranges::equal(entry->Fields(), kEntryFields, {}, &cloud::EncodedMap::Field::encodedName)) {
      return std::nullopt;
    }
    parts->handedness = std::string(*entry->Find("handedness"));
    parts->count = cloud::Decode(*entry->Find("count"));
    parts->time = cloud::Decode(*entry->Find("time"));
    const auto* counts = parts->count.TryGet<cloud::Array>();
    if (!counts || counts->size() != 3 || !parts->time.TryGet<cloud::Array>()) return std::nullopt;
    // A count of another kind gives none here, before the counts are used as sizes below.
    for (const cloud::Value& each : *counts) {
      if (!each.TryGet<std::int64_t>()) return std::nullopt;
    }
    const auto played = [&](std::size_t outcome) { return static_cast<std::size_t>((*counts)[outcome].AsInt()); };

    cloud::EncodedMap scores = entry->TakeNested("scores");
    if (scores.Fields().size() != 3) return std::nullopt;
    for (std::size_t each = 0; each < 3; ++each) {
      const cloud::EncodedMap::Field& field = scores.Fields()[each];
      const std::optional<FlatList> list = FlatList::OfScalars(field.value);
      // Each list is tested for being there before its size is asked for, and the size must match
      // the hand's count for that outcome.
      if (field.encodedName != kEncodedOutcomeKeys[each] || !list || list->Size() != played(each)) {
        return std::nullopt;
      }
      parts->scores[each] = PlacedList::Of(*list, field.value);
    }
    const cloud::EncodedMap metrics = entry->TakeNested("metrics");
    for (const cloud::EncodedMap::Field& field : metrics.Fields()) {
      if (field.name.starts_with('$')) return std::nullopt;  // Which a map of one such name would wrap.
      std::optional<CountedMetric> metric = CountedMetric::Read(std::string(field.encodedName), field.value);
      if (!metric) return std::nullopt;
      for (std::size_t each = 0; each < 3; ++each) {
        // Checked for all three outcomes, as a later play of any of them is inserted at an index
        // that these lists must share.
        if (metric->scores[each].Size() != played(each)) return std::nullopt;
      }
      parts->metrics.emplace(field.name, std::move(*metric));
    }

    cloud::EncodedMap ledger(ledgerText, {std::string_view(hand)});
    std::optional<cloud::EncodedMap> ledgerHand;
    for (const cloud::EncodedMap::Field& field : ledger.Fields()) {
      if (field.name.starts_with('$')) return std::nullopt;
      if (field.name == hand) parts->ledgerFound = parts->ledger.size();
      parts->ledger.push_back({std::string(field.encodedName), std::string(field.value)});
    }
    // `ledgerFound` is still 0 when no field is of this hand, so this check has to come before the
    // index is used to clear a value.
    if (!ledger.Find(hand)) return std::nullopt;
    parts->ledger[parts->ledgerFound].value.clear();  // Made from its parts.
    const cloud::EncodedMap times = ledger.TakeNested(hand);
    std::size_t next = 0;
    // Matches the stored keys against "0", "1" and "2" in rising order. With only "0" and "2"
    // stored, the search passes over 1 and leaves that outcome unset; an unknown, repeated or
    // misplaced key runs to 3 and gives none.
    for (const cloud::EncodedMap::Field& field : times.Fields()) {
      while (next < 3 && field.encodedName != kEncodedOutcomeKeys[next]) ++next;
      if (next == 3) return std::nullopt;
      const std::optional<FlatList> list = FlatList::OfTimes(field.value, parts->times[next]);
      if (!list) return std::nullopt;
      parts->finished[next] = PlacedList::Of(*list, field.value);
      ++next;
    }
    // An outcome without a stored list has no times, and so passes only with a count of zero.
    for (std::size_t each = 0; each < 3; ++each) {
      if (parts->times[each].size() != played(each)) return std::nullopt;
    }
    // Set to the texts that were read, so that `Gave` knows the level from the start, before any
    // play is added.
    parts->gaveEntries = cloud::SharedText(std::string(entriesText));
    parts->gaveLedger = cloud::SharedText(std::string(ledgerText));
    return CountedLevel(std::move(parts));
  } catch (const cloud::ConversionError&) {
    return std::nullopt;
  }
}

// Tells whether the parts still stand for these texts. To be asked before `Add` whenever the level
// may have been written in some other way, since adding to outdated parts would lose that change
// from the result.
bool CountedLevel::Gave(std::string_view entries, std::string_view ledger) const {
  return parts_->gaveEntries == entries && parts_->gaveLedger == ledger;
}

// An estimate for weighing what is kept: texts of 3000 and 1000 bytes count as 8000.
std::size_t CountedLevel::Bytes() const {
  // The texts given, and the lists again.
  return 2 * (parts_->gaveEntries->size() + parts_->gaveLedger->size());
}

std::optional<EncodedLevel> CountedLevel::Add(const PlayedResult& result) {
  Parts& parts = *parts_;
  // Comes before any change, so that after a none the parts are as they were and the play can be
  // counted in another way. A name of this kind that is already among the metrics may stay.
  for (const auto& [metricId, score] : result.metricScores) {
    if (metricId.starts_with('$') && !parts.metrics.contains(metricId)) return std::nullopt;
  }
  const auto outcome = static_cast<std::size_t>(result.outcome);
  std::vector<DateTime>& times = parts.times[outcome];
  // Found before anything is inserted and used for every list below. Plays with equal times keep
  // the order in which they were added.
  const auto index = static_cast<std::size_t>(std::ranges::upper_bound(times, result.finishedAt) - times.begin());

  // A metric that this play brings in has nulls for the plays before it: made with this play as counting the decoded
  // level makes it, and read from that.
  std::map<std::string, CountedMetric> brought;
  for (const auto& [metricId, score] : result.metricScores) {
    if (parts.metrics.contains(metricId)) continue;
    cloud::Map byOutcome;
    for (std::size_t each = 0; each < 3; ++each) {
      // The lists of the parts do not hold this play yet, so their sizes are the numbers of nulls
      // that are needed.
      byOutcome.emplace(kOutcomeKeys[each], cloud::Array(parts.scores[each].Size(), cloud::Value()));
    }
    auto& list = *byOutcome.find(kOutcomeKeys[outcome])->second.TryGet<cloud::Array>();
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), score);
    cloud::Map metric{{"scores", std::move(byOutcome)}};
    UpdateTrend(metric);
    std::optional<CountedMetric> read = CountedMetric::Read(cloud::Encode(metricId), cloud::Encode(metric));
    if (!read) throw cloud::ConversionError("a new metric is not in the form that counting writes");
    brought.emplace(metricId, std::move(*read));
  }
  // Goes over the metrics known before this play, with a null for one that it has no score for.
  // The new ones are still kept apart in `brought`, as they already hold the play.
  for (auto& [metricId, metric] : parts.metrics) {
    const auto score = result.metricScores.find(metricId);
    const std::string item =
        cloud::Encode(score == result.metricScores.end() ? cloud::Value() : cloud::Value(score->second));
    metric.scores[outcome].Insert(index, item);
    // Only the succeeded plays' scores move the trend.
    if (outcome != 0) continue;
    // Read from the encoded item, so that the value is the one that reading the stored text again
    // would give.
    const std::optional<double> value = CountedMetric::ItemValue(item);
    if (!value) throw cloud::ConversionError("a metric's score is not a number");
    metric.succeeded.insert(metric.succeeded.begin() + static_cast<std::ptrdiff_t>(index),
                            *value == *value ? std::optional(*value) : std::nullopt);
    // The nulls are left out for the fit as in `UpdateTrend`, so that this way and the decoded one
    // come to the same trend.
    std::vector<double> succeeded;
    succeeded.reserve(metric.succeeded.size());
    for (const std::optional<double>& each : metric.succeeded) {
      if (each) succeeded.push_back(*each);
    }
    metric.trend = EncodedTrendOf(succeeded);
  }
  // Joined only after the loop above, which would otherwise insert this play into the new metrics
  // a second time.
  parts.metrics.merge(brought);

  auto& counts = *parts.count.TryGet<cloud::Array>();
  counts[outcome] = counts[outcome].AsInt() + 1;
  AddTime(*parts.time.TryGet<cloud::Array>(), outcome, Microseconds(result.seconds));
  parts.scores[outcome].Insert(index, cloud::Encode(cloud::Value(result.score)));
  // The first play of an outcome that the ledger had no list for; from now on that list is written
  // too.
  if (!parts.finished[outcome]) parts.finished[outcome] = PlacedList{"[]", {}};
  parts.finished[outcome]->Insert(index, cloud::Encode(cloud::Value(result.finishedAt)));
  // Kept in step with `finished`, as the next play is placed by these times.
  times.insert(times.begin() + static_cast<std::ptrdiff_t>(index), result.finishedAt);
  // Comes last, as it writes the texts from all the parts changed above. Both are joined anew in
  // full, but nothing is read again.
  parts.Give();
  // The same texts are kept in the parts, so that `Gave` recognizes them when the level comes back
  // for the next play.
  return EncodedLevel{parts.gaveEntries, parts.gaveLedger};
}

}  // namespace orvessa::backend
