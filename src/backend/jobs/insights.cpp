#include "backend/jobs/insights.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <list>
#include <span>
#include <tuple>
#include <utility>

#include "backend/jobs/result_statistics.h"
#include "platform/cloud/encoded_parts.h"
#include "platform/cloud/error.h"

namespace orvessa::backend {
namespace {

/// A level needs work on a metric when at least half of its last plays scored below the threshold; it improved when
/// the fitted line over those plays rose by a tenth of the scale or more and follows them closely enough to trust.
/// Only the last plays count, so that a patient who got better sheds a warning of long ago.
constexpr std::size_t kMinimumPlays = 3, kRecentPlays = 10;
constexpr double kBelowRatioToImprove = 0.5;
constexpr double kImprovingSlope = 0.1, kTrustedR2 = 0.3;

using Point = InsightsTally::Point;

/// After those that finished at the same time or before.
template <class Item>
void InsertInOrder(std::vector<Item>& items, Item item) {
  const auto place = std::ranges::upper_bound(items, item.at, {}, &Item::at);
  items.insert(place, std::move(item));
}

cloud::Array Points(const std::vector<Point>& points) {
  cloud::Array items;
  items.reserve(points.size());
  for (const Point& point : points) items.push_back(cloud::Map{{"d", point.at}, {"v", point.value}});
  return items;
}

/// One point a day, the day's mean.
std::vector<Point> DailyMeans(const std::vector<Point>& points) {
  std::map<DateTime, std::pair<double, int>> days;
  for (const Point& point : points) {
    auto& [sum, n] = days[point.at.StartOfDay()];
    sum += point.value, n += 1;
  }
  std::vector<Point> means;
  for (const auto& [day, sum] : days) means.push_back({day, sum.first / sum.second});
  return means;
}

cloud::Map Series(const std::map<std::string, std::vector<Point>>& series, bool dailyMeans) {
  cloud::Map fields;
  for (const auto& [id, points] : series) fields.emplace(id, Points(dailyMeans ? DailyMeans(points) : points));
  return fields;
}

/// Of the days that `contains` holds, the run of days that ends today, or yesterday if today has no play yet.
template <class Contains>
int StreakOf(const Contains& contains, DateTime now) {
  DateTime day = now.ToUtc().StartOfDay();
  if (!contains(day)) day = day.AddDays(-1);
  int streak = 0;
  for (; contains(day); day = day.AddDays(-1)) ++streak;
  return streak;
}

int Streak(const std::set<DateTime>& days, DateTime now) {
  return StreakOf([&](DateTime day) { return days.contains(day); }, now);
}

/// The same of days in order, each once.
int Streak(const std::vector<DateTime>& days, DateTime now) {
  return StreakOf([&](DateTime day) { return std::ranges::binary_search(days, day); }, now);
}

const cloud::Map& MapAt(const cloud::Map& fields, std::string_view name) {
  static const cloud::Map kEmpty;
  const auto found = fields.find(name);
  return found == fields.end() || found->second.IsNull() ? kEmpty : found->second.AsMap();
}

const cloud::Array& ArrayAt(const cloud::Map& fields, std::string_view name) {
  static const cloud::Array kEmpty;
  const auto found = fields.find(name);
  return found == fields.end() || found->second.IsNull() ? kEmpty : found->second.AsArray();
}

DateTime TimeAt(const cloud::Map& fields, std::string_view name) {
  const auto found = fields.find(name);
  if (found == fields.end()) throw cloud::ConversionError(fmt::format("{} is missing", name));
  return found->second.AsTime().ToUtc();
}

cloud::Array SessionTimes(const std::map<DateTime, DateTime>& sessionDays) {
  cloud::Array times;
  for (const auto& [day, last] : sessionDays) times.emplace_back(last);
  return times;
}

/// Of an encoded map's field, decoded: an array, empty when it is missing or null.
cloud::Array ArrayAt(const cloud::EncodedMap& fields, std::string_view name) {
  const std::optional<std::string_view> encoded = fields.Find(name);
  cloud::Value value = encoded ? cloud::Decode(*encoded) : cloud::Value();
  return value.IsNull() ? cloud::Array() : value.AsArray();
}

/// Whether an encoded value is a map: a tagged value, and a map wrapped as one, begin with a name that begins with '$'.
bool IsMapText(std::optional<std::string_view> encoded) {
  return encoded && encoded->starts_with('{') && !encoded->starts_with(R"({"$)");
}

std::string EncodedPoint(const Point& point) { return cloud::Encode(cloud::Map{{"d", point.at}, {"v", point.value}}); }

/// Of a point as `Encoded` writes it, the time, read at once; none for another form.
std::optional<DateTime> QuickTimeOf(std::string_view encoded, std::string_view* rest = nullptr) {
  constexpr std::string_view kStart = R"({"d":{"$time":)", kMiddle = R"(},"v":)";
  if (!encoded.starts_with(kStart)) return std::nullopt;
  std::int64_t microseconds = 0;
  const char* const end = encoded.data() + encoded.size();
  const auto [after, error] = std::from_chars(encoded.data() + kStart.size(), end, microseconds);
  if (error != std::errc() || !std::string_view(after, end).starts_with(kMiddle)) return std::nullopt;
  if (rest) *rest = std::string_view(after + kMiddle.size(), end);
  return DateTime::FromUnixMicroseconds(microseconds);
}

/// Of a list of times as `Encode` writes them, oldest first, the times, read at once; none for another form.
std::optional<std::vector<DateTime>> QuickTimes(std::string_view encoded) {
  constexpr std::string_view kStart = R"({"$time":)";
  if (encoded.size() < 2 || encoded.front() != '[' || encoded.back() != ']') return std::nullopt;
  std::vector<DateTime> times;
  const char* const end = encoded.data() + encoded.size() - 1;
  for (std::size_t at = 1; at + 1 < encoded.size();) {
    if (!encoded.substr(at).starts_with(kStart)) return std::nullopt;
    std::int64_t microseconds = 0;
    const auto [after, error] = std::from_chars(encoded.data() + at + kStart.size(), end, microseconds);
    if (error != std::errc() || after >= end || *after != '}') return std::nullopt;
    const DateTime time = DateTime::FromUnixMicroseconds(microseconds);
    if (!times.empty() && time <= times.back()) return std::nullopt;
    times.push_back(time);
    at = static_cast<std::size_t>(after - encoded.data()) + 1;
    if (encoded[at] == ',') {
      ++at;
    } else if (at + 1 != encoded.size()) {
      return std::nullopt;
    }
  }
  return times;
}

/// The times of a list as `Encode` writes them, read one at a time from its end back, each earlier than the one
/// before; once a time or the list is in another form, it reads none and says so.
class TimesFromEnd {
 public:
  explicit TimesFromEnd(std::string_view encoded)
      : encoded_(encoded),
        end_(encoded.size() >= 2 && encoded.front() == '[' && encoded.back() == ']' ? encoded.size() - 1 : 0),
        isInForm_(end_ > 0) {}

  bool IsInForm() const { return isInForm_; }

  /// The next time back; none at the list's start, or where it is in another form.
  std::optional<DateTime> Next() {
    constexpr std::string_view kStart = R"({"$time":)";
    if (!isInForm_) return std::nullopt;
    if (end_ == 1) {
      // A comma needs a time before it.
      if (isAfterComma_) isInForm_ = false;
      return std::nullopt;
    }
    // The time's text ends just before `end_`, with its brace.
    const std::size_t brace = end_ - 1;
    std::size_t number = brace;
    while (number > 0 && encoded_[number - 1] >= '0' && encoded_[number - 1] <= '9') --number;
    if (number > 0 && encoded_[number - 1] == '-') --number;
    std::int64_t microseconds = 0;
    const char* const digitsEnd = encoded_.data() + brace;
    const auto [after, error] = std::from_chars(encoded_.data() + number, digitsEnd, microseconds);
    if (encoded_[brace] != '}' || error != std::errc() || after != digitsEnd || number < kStart.size() + 1 ||
        encoded_.substr(number - kStart.size(), kStart.size()) != kStart) {
      isInForm_ = false;
      return std::nullopt;
    }
    const std::size_t start = number - kStart.size();
    const DateTime time = DateTime::FromUnixMicroseconds(microseconds);
    const bool isEarlier = !previous_ || time < *previous_;
    if (!isEarlier || (encoded_[start - 1] != ',' && encoded_[start - 1] != '[') ||
        (encoded_[start - 1] == '[' && start != 1)) {
      isInForm_ = false;
      return std::nullopt;
    }
    isAfterComma_ = encoded_[start - 1] == ',';
    end_ = isAfterComma_ ? start - 1 : 1;
    previous_ = time;
    return time;
  }

 private:
  std::string_view encoded_;
  std::size_t end_;  ///< Of the comma or bracket after the next time to read; 1 at the list's start.
  bool isInForm_;
  bool isAfterComma_ = false;
  std::optional<DateTime> previous_;
};

/// Stored days as this process writes them, in order and each once, with `added` put in, where none of those comes
/// before the latest stored: the text, none where it stays as it is, and the streak.
struct DaysAdded {
  std::optional<std::string> text;
  int streak = 0;
};

/// Reads the stored days from their end back only as far as the latest and the streak reach, so that its cost does not
/// grow with the days stored. None where a day added comes before the latest stored, or the end read is in another
/// form.
std::optional<DaysAdded> AddedAtEnd(std::string_view stored, const std::set<DateTime>& added, DateTime now) {
  TimesFromEnd fromEnd(stored);
  std::optional<DateTime> latest = fromEnd.Next();
  if (!fromEnd.IsInForm() || (latest && !added.empty() && *added.begin() < *latest)) return std::nullopt;
  DaysAdded result;
  const auto later = latest ? added.upper_bound(*latest) : added.begin();
  if (later != added.end()) {
    std::string text(stored.substr(0, stored.size() - 1));
    for (auto day = later; day != added.end(); ++day) {
      if (text.size() > 1) text += ',';
      text += cloud::Encode(cloud::Value(*day));
    }
    text += ']';
    result.text = std::move(text);
  }
  // The streak asks for days from today back, each once or twice, so the stored days are read back as it goes.
  std::optional<DateTime> back = latest;
  result.streak = StreakOf(
      [&](DateTime day) {
        if (added.contains(day)) return true;
        while (back && *back > day) back = fromEnd.Next();
        return back && *back == day;
      },
      now);
  if (!fromEnd.IsInForm()) return std::nullopt;
  return result;
}

DateTime TimeOfPoint(std::string_view encoded) {
  if (const std::optional<DateTime> at = QuickTimeOf(encoded)) return *at;
  return TimeAt(cloud::Decode(encoded).AsMap(), "d");
}

Point PointOf(std::string_view encoded) {
  std::string_view rest;
  if (const std::optional<DateTime> at = QuickTimeOf(encoded, &rest); at && rest.size() > 1 && rest.back() == '}') {
    // A plain number, as finite values are written.
    double value = 0;
    const auto [after, error] = std::from_chars(rest.data(), rest.data() + rest.size() - 1, value);
    if (error == std::errc() && after == rest.data() + rest.size() - 1) return {*at, value};
  }
  const cloud::Value item = cloud::Decode(encoded);
  const cloud::Value* value = cloud::FindField(item.AsMap(), "v");
  if (!value) throw cloud::ConversionError("a point has no value");
  return {TimeAt(item.AsMap(), "d"), value->AsDouble()};
}

/// Drops the points before `start` of each series, and the series that are left empty.
void DropBefore(cloud::EncodedMap& series, DateTime start) {
  std::vector<std::string> emptied;
  for (const cloud::EncodedMap::Field& field : series.Fields()) {
    cloud::EncodedArray points(field.value);
    std::size_t left = 0;
    while (left < points.Size() && TimeOfPoint(points[left]) < start) ++left;
    if (left == 0) continue;
    if (left == points.Size()) {
      emptied.push_back(field.name);
      continue;
    }
    points.Erase(0, left);
    series.Set(field.name, points.Encoded());
  }
  for (const std::string& name : emptied) series.Erase(name);
}

/// A series of points in its encoded form, to which points are added mostly at its end. Its points are read from the
/// end, each found by the `{"d":` that begins it and that nothing inside a point holds, so that those before the
/// place of a new point stay unread. A series of another form is read whole. The texts of the new points are held by
/// the map that holds `encoded`, so that the series can be set there in pieces.
class EncodedSeries {
 public:
  EncodedSeries(cloud::EncodedMap& holder, std::string_view encoded) : holder_(holder), head_(encoded) {
    if (!head_.starts_with('[') || !head_.ends_with(']')) throw cloud::ConversionError("a series is no list");
    head_.remove_suffix(1);
  }

  /// Adds the point after those of the same time or before.
  void Add(const Point& point) {
    while (head_.size() > 1 && (tail_.empty() || tail_.front().at > point.at)) ReadLast();
    auto place = tail_.end();
    while (place != tail_.begin() && std::prev(place)->at > point.at) --place;
    tail_.insert(place, {point.at, holder_.Hold(EncodedPoint(point))});
  }

  /// Replaces the point of that time, or adds it where `Add` would.
  void Put(const Point& point) {
    while (head_.size() > 1 && (tail_.empty() || tail_.front().at >= point.at)) ReadLast();
    auto place = tail_.end();
    while (place != tail_.begin() && std::prev(place)->at > point.at) --place;
    const std::string_view text = holder_.Hold(EncodedPoint(point));
    if (place != tail_.begin() && std::prev(place)->at == point.at) {
      std::prev(place)->text = text;
    } else {
      tail_.insert(place, {point.at, text});
    }
  }

  /// The values of the points of a day, oldest first.
  std::vector<double> ValuesOf(DateTime day) {
    while (head_.size() > 1 && (tail_.empty() || tail_.front().at >= day)) ReadLast();
    std::vector<double> values;
    for (const Item& item : tail_) {
      if (item.at.StartOfDay() == day) values.push_back(PointOf(item.text).value);
    }
    return values;
  }

  /// Sets the series in the map that holds it: in pieces, the points read and added after those left unread, unless
  /// it had to be read whole.
  void SetIn(cloud::EncodedMap& map, std::string_view name) const {
    if (!lists_.empty()) return map.Set(name, Encoded());
    std::vector<std::string_view> pieces;
    pieces.reserve(2 * tail_.size() + 2);
    pieces.push_back(head_);
    bool isFirst = head_.size() == 1;
    for (const Item& item : tail_) {
      if (!std::exchange(isFirst, false)) pieces.push_back(",");
      pieces.push_back(item.text);
    }
    pieces.push_back("]");
    map.SetPieces(name, std::move(pieces));
  }

  std::string Encoded() const {
    std::size_t size = head_.size() + 1;
    for (const Item& item : tail_) size += item.text.size() + 1;
    std::string out;
    out.reserve(size);
    out += head_;
    for (const Item& item : tail_) {
      if (out.size() > 1) out.push_back(',');
      out += item.text;
    }
    out.push_back(']');
    return out;
  }

 private:
  struct Item {
    DateTime at;
    std::string_view text;
  };

  /// Moves the last point of those not yet read to the front of those read.
  void ReadLast() {
    const std::size_t start = head_.rfind(R"({"d":)");
    if (start != std::string_view::npos && start > 0 && (head_[start - 1] == ',' || head_[start - 1] == '[')) {
      const std::string_view text = head_.substr(start);
      if (const std::optional<DateTime> at = QuickTimeOf(text); at && text.ends_with('}')) {
        tail_.insert(tail_.begin(), {*at, text});
        head_ = head_.substr(0, start - (head_[start - 1] == ',' ? 1 : 0));
        return;
      }
    }
    // Another form: all that is left is read as a list.
    const cloud::EncodedArray& rest = lists_.emplace_back(std::string(head_) + "]");
    std::vector<Item> read;
    for (std::size_t i = 0; i < rest.Size(); ++i) read.push_back({TimeOfPoint(rest[i]), rest[i]});
    tail_.insert(tail_.begin(), read.begin(), read.end());
    head_ = "[";
  }

  cloud::EncodedMap& holder_;
  std::string_view head_;  ///< The points not yet read, after "[", without the last ','.
  // None of these takes memory while it is empty, as many series gain one point and read none.
  std::vector<Item> tail_;  ///< Those read, and those added; read ones go to the front.
  std::list<cloud::EncodedArray> lists_;
};

/// Adds points to an encoded series, in order, and makes the means of their days anew in the series of daily means.
void AddPoints(cloud::EncodedMap& series, cloud::EncodedMap& means, const std::string& id,
               const std::vector<Point>& added) {
  EncodedSeries points(series, series.Find(id).value_or("[]"));
  std::set<DateTime> days;
  for (const Point& point : added) {
    points.Add(point);
    days.insert(point.at.StartOfDay());
  }
  EncodedSeries dailyMeans(means, means.Find(id).value_or("[]"));
  for (const DateTime day : days) {
    // Summed oldest first, as a count from all of them sums them.
    double sum = 0;
    const std::vector<double> values = points.ValuesOf(day);
    for (const double value : values) sum += value;
    dailyMeans.Put({day, sum / static_cast<int>(values.size())});
  }
  points.SetIn(series, id);
  dailyMeans.SetIn(means, id);
}

}  // namespace

DateTime EarliestPlausible() { return DateTime::FromUtc({2020, 1, 1}); }

void InsightsTally::Count(const PlayedResult& result, const SkillIndex& skillIndex) {
  const DateTime at = result.finishedAt;
  const DateTime day = at.StartOfDay();
  if (day < EarliestPlausible()) return;
  // A play from a clock that is ahead counts once the present has reached it.
  if (at >= window.end) {
    if (!result.path.empty()) InsertInOrder(ahead, Ahead{at, result.path});
    return;
  }
  activeDays.insert(day);
  // A session's day holds the time of its last play in a session, from which the app counts the time since the last
  // session: at noon after a morning's session that is a few hours, not the hours since midnight.
  if (result.inSession) {
    const auto [session, added] = sessionDays.try_emplace(day, at);
    if (!added) session->second = std::max(session->second, at);
  }
  if (at < window.start) return;

  Level& level = levels[result.levelId][result.handedness];
  level.played = std::max(level.played, at);
  if (result.outcome == PlayedResult::Outcome::Cancelled) return;
  RecentPlay play{at};
  for (const auto& [metricId, score] : result.metricScores) {
    if (!skillIndex.Describes(metricId)) continue;  // The app could not name it.
    play.scores.emplace(metricId, score);
    InsertInOrder(metrics[metricId], Point{at, score});
  }
  InsertInOrder(level.plays, std::move(play));
  if (level.plays.size() > kRecentPlays) level.plays.erase(level.plays.begin());

  for (const SkillIndex::Skill& skill : skillIndex.skills) {
    if (std::ranges::find(skill.gameModes, result.modeId) == skill.gameModes.end()) continue;
    double sum = 0;
    int n = 0;
    for (const std::string& metricId : skill.metrics) {
      if (const auto score = result.metricScores.find(metricId); score != result.metricScores.end()) {
        sum += score->second, n += 1;
      }
    }
    if (n > 0) InsertInOrder(skills[skill.id], Point{at, sum / n});
  }
}

std::vector<std::string> InsightsTally::MoveWindow(const Span& next) {
  window = next;
  std::vector<std::string> reached;
  const auto stillAhead = std::ranges::lower_bound(ahead, next.end, {}, &Ahead::at);
  for (auto each = ahead.begin(); each != stillAhead; ++each) reached.push_back(std::move(each->path));
  ahead.erase(ahead.begin(), stillAhead);
  const auto left = [&](const auto& item) { return item.at < next.start; };
  for (auto* series : {&metrics, &skills}) {
    for (auto& [id, points] : *series) std::erase_if(points, left);
    std::erase_if(*series, [](const auto& entry) { return entry.second.empty(); });
  }
  for (auto& [levelId, byHand] : levels) {
    for (auto& [handedness, level] : byHand) std::erase_if(level.plays, left);
    std::erase_if(byHand, [&](const auto& entry) { return entry.second.played < next.start; });
  }
  std::erase_if(levels, [](const auto& entry) { return entry.second.empty(); });
  return reached;
}

cloud::Map InsightsTally::LevelInsights() const {
  cloud::Map toImprove, topImprovement;
  for (const auto& [levelId, byHand] : levels) {
    cloud::Array weak, improved;
    for (const auto& [handedness, level] : byHand) {
      // The rules and the count that the app shows beside them ("3 of 10 plays") are of the same plays.
      std::map<std::string, std::vector<double>> byMetric;
      for (const RecentPlay& play : level.plays) {
        for (const auto& [metricId, score] : play.scores) byMetric[metricId].push_back(score);
      }
      cloud::Map weakMetrics, improvedMetrics;
      for (const auto& [metricId, scores] : byMetric) {
        if (scores.size() < kMinimumPlays) continue;
        const auto below = std::ranges::count_if(scores, [](double score) { return score < kToImproveThreshold; });
        const double ratio = static_cast<double>(below) / static_cast<double>(scores.size());
        const cloud::Array values(scores.begin(), scores.end());
        if (ratio >= kBelowRatioToImprove) {
          weakMetrics.emplace(metricId,
                              cloud::Map{{"belowThresh", below}, {"belowThreshRatio", ratio}, {"scores", values}});
        }
        if (const Trend trend = FitOverUnitInterval(scores); trend.slope >= kImprovingSlope && trend.r2 >= kTrustedR2) {
          improvedMetrics.emplace(
              metricId,
              cloud::Map{{"intercept", trend.intercept}, {"r2", trend.r2}, {"slope", trend.slope}, {"scores", values}});
        }
      }
      const cloud::Map entry{{"count", static_cast<std::int64_t>(level.plays.size())},
                             {"played", level.played},
                             {"handedness", handedness}};
      if (!weakMetrics.empty()) {
        cloud::Map fields = entry;
        fields.emplace("metrics", std::move(weakMetrics));
        weak.push_back(std::move(fields));
      }
      if (!improvedMetrics.empty()) {
        cloud::Map fields = entry;
        fields.emplace("metrics", std::move(improvedMetrics));
        improved.push_back(std::move(fields));
      }
    }
    if (!weak.empty()) toImprove.emplace(levelId, std::move(weak));
    if (!improved.empty()) topImprovement.emplace(levelId, std::move(improved));
  }
  return {{"toImprove", std::move(toImprove)}, {"topImprovement", std::move(topImprovement)}};
}

cloud::Map InsightsTally::Insights(DateTime now) const {
  cloud::Map insights = LevelInsights();
  insights.merge(cloud::Map{{"lastActiveDays", cloud::Array(activeDays.begin(), activeDays.end())},
                            {"inSessionDays", SessionTimes(sessionDays)},
                            {"streak", Streak(activeDays, now)},
                            {"toImproveCriticalThreshold", kToImproveThreshold},
                            {"skills", Series(skills, false)},
                            {"skillsFocus", Series(skills, true)},
                            {"metrics", Series(metrics, false)},
                            {"metricsFocus", Series(metrics, true)}});
  return insights;
}

cloud::EncodedMap InsightsTally::ReadInsights(const cloud::SharedText& stored) {
  return cloud::EncodedMap(stored, {"metrics", "metricsFocus", "skills", "skillsFocus"});
}

InsightsTally::Added InsightsTally::AddTo(cloud::EncodedMap insights, const Span& counted, DateTime now,
                                          bool isAsWritten) const {
  const std::optional<std::string_view> storedDays = insights.Find("lastActiveDays");
  int streak = 0;
  if (std::optional<DaysAdded> atEnd =
          isAsWritten && storedDays ? AddedAtEnd(*storedDays, activeDays, now) : std::nullopt) {
    if (atEnd->text) insights.Set("lastActiveDays", std::move(*atEnd->text));
    streak = atEnd->streak;
  } else {
    // The days, one a day, are read whole, each from its text where it is in the form that it is written in, and kept
    // in order, each once; in another form, they are written anew in that form, as a recount writes them.
    std::vector<DateTime> stored;
    bool isInForm = true;
    if (std::optional<std::vector<DateTime>> times = storedDays ? QuickTimes(*storedDays) : std::nullopt) {
      stored = std::move(*times);
    } else {
      for (const cloud::Value& day : ArrayAt(insights, "lastActiveDays")) stored.push_back(day.AsTime().ToUtc());
      std::ranges::sort(stored);
      stored.erase(std::ranges::unique(stored).begin(), stored.end());
      isInForm = !storedDays;
    }
    std::vector<DateTime> days;
    days.reserve(stored.size() + activeDays.size());
    std::ranges::set_union(stored, activeDays, std::back_inserter(days));
    if (days.size() > stored.size() || !isInForm)
      insights.Set("lastActiveDays", cloud::Encode(cloud::Array(days.begin(), days.end())));
    streak = Streak(days, now);
  }
  if (!sessionDays.empty()) {
    std::map<DateTime, DateTime> sessions;
    for (const cloud::Value& last : ArrayAt(insights, "inSessionDays")) {
      sessions.emplace(last.AsTime().ToUtc().StartOfDay(), last.AsTime().ToUtc());
    }
    for (const auto& [day, last] : sessionDays) {
      const auto [session, added] = sessions.try_emplace(day, last);
      if (!added) session->second = std::max(session->second, last);
    }
    insights.Set("inSessionDays", cloud::Encode(SessionTimes(sessions)));
  }

  // The series are changed point by point.
  const bool moved = window.start > counted.start;
  for (const auto& [name, focusName, added] :
       {std::tuple{"metrics", "metricsFocus", &metrics}, std::tuple{"skills", "skillsFocus", &skills}}) {
    // Series that gain no point and lose none stay as they are stored, where they are maps.
    if (!moved && added->empty() && IsMapText(insights.Find(name)) && IsMapText(insights.Find(focusName))) continue;
    cloud::EncodedMap series = insights.TakeNested(name), focus = insights.TakeNested(focusName);
    if (moved) {
      DropBefore(series, window.start);
      DropBefore(focus, window.start);
    }
    for (const auto& [id, points] : *added) AddPoints(series, focus, id, points);
    insights.SetNested(name, std::move(series));
    insights.SetNested(focusName, std::move(focus));
  }

  Added result{.alerted = LevelInsights()};
  result.alerted.emplace("streak", streak);
  // Fields that stay as they are stored are left so.
  for (const auto& [name, value] : result.alerted) {
    std::string encoded = cloud::Encode(value);
    if (insights.Find(name) == encoded) continue;
    result.isAlertedChanged = true;
    insights.Set(name, std::move(encoded));
  }
  static const std::string kThreshold = cloud::Encode(kToImproveThreshold);
  if (insights.Find("toImproveCriticalThreshold") != kThreshold) insights.Set("toImproveCriticalThreshold", kThreshold);
  result.insights = std::move(insights);
  return result;
}

cloud::Map InsightsTally::LevelLedger(const std::map<std::string, Level>& byHand) {
  cloud::Map hands;
  for (const auto& [handedness, level] : byHand) {
    cloud::Array plays;
    for (const RecentPlay& play : level.plays) {
      cloud::Map scores;
      for (const auto& [metricId, score] : play.scores) scores.emplace(metricId, score);
      plays.push_back(cloud::Map{{"at", play.at}, {"scores", std::move(scores)}});
    }
    hands.emplace(handedness, cloud::Map{{"played", level.played}, {"plays", std::move(plays)}});
  }
  return hands;
}

cloud::Array InsightsTally::AheadLedger() const {
  cloud::Array later;
  for (const Ahead& each : ahead) later.push_back(cloud::Map{{"at", each.at}, {"path", each.path}});
  return later;
}

cloud::Map InsightsTally::Ledger() const {
  cloud::Map byLevel;
  for (const auto& [levelId, byHand] : levels) byLevel.emplace(levelId, LevelLedger(byHand));
  return {{"windowStart", window.start},
          {"windowEnd", window.end},
          {"levels", std::move(byLevel)},
          {"ahead", AheadLedger()}};
}

cloud::EncodedMap InsightsTally::Ledger(cloud::EncodedMap ledger, const std::set<std::string>& changed) const {
  cloud::EncodedMap byLevel = ledger.TakeNested("levels");
  for (const std::string& levelId : changed) {
    if (const auto level = levels.find(levelId); level != levels.end()) {
      byLevel.Set(levelId, cloud::Encode(LevelLedger(level->second)));
    } else {
      byLevel.Erase(levelId);
    }
  }
  ledger.SetNested("levels", byLevel);
  // Fields that stay as they are stored are left so.
  const auto set = [&](std::string_view name, std::string encoded) {
    if (ledger.Find(name) != encoded) ledger.Set(name, std::move(encoded));
  };
  set("windowStart", cloud::Encode(window.start));
  set("windowEnd", cloud::Encode(window.end));
  set("ahead", ahead.empty() ? std::string("[]") : cloud::Encode(AheadLedger()));
  return ledger;
}

std::optional<InsightsTally> InsightsTally::ReadLedger(const cloud::Map& ledger) {
  try {
    InsightsTally tally{.window = {TimeAt(ledger, "windowStart"), TimeAt(ledger, "windowEnd")}};
    for (const auto& [levelId, hands] : MapAt(ledger, "levels")) {
      for (const auto& [handedness, stored] : hands.AsMap()) {
        Level& level = tally.levels[levelId][handedness];
        level.played = TimeAt(stored.AsMap(), "played");
        for (const cloud::Value& item : ArrayAt(stored.AsMap(), "plays")) {
          RecentPlay& play = level.plays.emplace_back(RecentPlay{TimeAt(item.AsMap(), "at")});
          for (const auto& [metricId, score] : MapAt(item.AsMap(), "scores"))
            play.scores.emplace(metricId, score.AsDouble());
        }
      }
    }
    for (const cloud::Value& item : ArrayAt(ledger, "ahead")) {
      const cloud::Value* path = cloud::FindField(item.AsMap(), "path");
      if (!path) throw cloud::ConversionError("a later result has no path");
      tally.ahead.push_back({TimeAt(item.AsMap(), "at"), path->AsString()});
    }
    return tally;
  } catch (const cloud::ConversionError&) {
    return std::nullopt;
  }
}

}  // namespace orvessa::backend
