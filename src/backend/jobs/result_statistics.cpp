#include "backend/jobs/result_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>

#include "backend/jobs/alerts.h"
#include "backend/jobs/period_levels.h"
#include "backend/jobs/recently_written.h"
#include "backend/workspace.h"
#include "platform/cloud/encoded_parts.h"
#include "platform/cloud/model/path.h"
#include "platform/core/calendar_period.h"
#include "platform/core/log.h"

namespace orvessa::backend {
namespace {

using Outcome = PlayedResult::Outcome;

/// Results that finish later than this many days after the present come from a clock that is far ahead.
constexpr int kInsightsAheadDays = 1;

/// The member, made empty when it is missing or of another kind.
template <class T>
T& Member(cloud::Map& fields, std::string_view name) {
  auto found = fields.find(name);
  if (found == fields.end()) found = fields.emplace(std::string(name), T()).first;
  if (!found->second.TryGet<T>()) found->second = T();
  return *found->second.TryGet<T>();
}

/// The skills that a result trains: those whose game modes hold its mode.
template <class Visit>
void ForEachSkill(const SkillIndex& skills, const PlayedResult& result, Visit visit) {
  if (result.modeId.empty()) return;
  for (const SkillIndex::Skill& skill : skills.skills) {
    if (std::ranges::find(skill.gameModes, result.modeId) != skill.gameModes.end()) visit(skill);
  }
}

/// A period's totals, in the order of their names.
constexpr std::array<std::string_view, 3> kTotals{"games", "skills", "difficultyPlaytime"};

/// Counts a result into a period's totals: its play time by game and mode, by skill and by difficulty. Gives which of
/// `kTotals` it added to; the others are as they were, unless they were missing or of another kind.
std::array<bool, 3> AddToTotals(cloud::Map& fields, const PlayedResult& result, const SkillIndex& skills) {
  const auto outcome = static_cast<std::size_t>(result.outcome);
  const std::int64_t time = Microseconds(result.seconds);
  std::array<bool, 3> added{false, false, true};
  auto& games = Member<cloud::Map>(fields, "games");
  for (const std::string* id : {&result.gameId, &result.modeId}) {
    if (id->empty()) continue;
    AddTime(Member<cloud::Array>(Member<cloud::Map>(games, *id), "pt"), outcome, time);
    added[0] = true;
  }
  auto& skillTimes = Member<cloud::Map>(fields, "skills");
  ForEachSkill(skills, result, [&](const SkillIndex::Skill& skill) {
    AddTime(Member<cloud::Array>(Member<cloud::Map>(skillTimes, skill.id), "pt"), outcome, time);
    added[1] = true;
  });
  AddTime(Member<cloud::Array>(Member<cloud::Map>(fields, "difficultyPlaytime"), std::to_string(result.difficulty)),
          outcome, time);
  return added;
}

/// Whether the names by which the result counts into a period's totals read back from their encoded text as they are:
/// a text that is no UTF-8 is written with its faults replaced.
bool WriteReadsBack(const PlayedResult& result, const SkillIndex& skills) {
  const auto readsBack = [](const std::string& name) {
    return std::ranges::all_of(name, [](char c) { return static_cast<unsigned char>(c) < 0x80; }) ||
           cloud::Decode(cloud::Encode(name)).AsString() == name;
  };
  bool all = readsBack(result.gameId) && readsBack(result.modeId);
  ForEachSkill(skills, result, [&](const SkillIndex::Skill& skill) { all = all && readsBack(skill.id); });
  return all;
}

/// Counts a result into a period's document and the ledger beside it.
void AddToPeriod(cloud::Map& fields, cloud::Map& ledger, const PlayedResult& result, const SkillIndex& skills) {
  AddToTotals(fields, result, skills);
  AddToLevel(Member<cloud::Map>(fields, "levelData"), Member<cloud::Map>(ledger, "levels"), result);
}

/// A period's document with its ledger, and the day whose key names it.
struct PeriodDocument {
  std::string path, ledger;
  CalendarPeriod period;
  DateTime day;
};

/// Whether the day's week is numbered 2 to 51: then all its days carry its key, and no other day does, as only the
/// weeks around a new year are numbered 1, 52 or 53.
bool IsOneWholeWeek(DateTime day) {
  const int week = CalendarWeekNumber(day);
  return week >= 2 && week <= 51;
}

/// The stretches of time that the key of `day` files. A day's and a month's key name one period. A week's key is made
/// of the day's calendar year and week number, so the days of a week that holds a new year carry two keys, and in some
/// years the days of January before week 1 share theirs with the last days of December. Each such key counts the whole
/// Monday-to-Sunday weeks of all the days that carry it, so that what a document holds depends only on the stored
/// results, whichever of them came last.
std::vector<Span> SpansFiledUnder(DateTime day, CalendarPeriod period) {
  if (period != CalendarPeriod::Weekly || IsOneWholeWeek(day)) {
    return {{StartOfPeriod(day, period), EndOfPeriod(day, period)}};
  }
  const std::string key = PeriodKey(day, period);
  const int year = day.Calendar().year;
  std::vector<Span> weeks;
  for (const DateTime candidate : {DateTime::FromUtc({year, 1, 1}), day, DateTime::FromUtc({year, 12, 31})}) {
    const DateTime monday = StartOfPeriod(candidate, period);
    if (std::ranges::find(weeks, monday, &Span::start) != weeks.end()) continue;
    for (int i = 0; i < 7; ++i) {
      const DateTime each = monday.AddDays(i);
      if (each.Calendar().year == year && PeriodKey(each, period) == key) {
        weeks.push_back({monday, monday.AddDays(7)});
        break;
      }
    }
  }
  std::ranges::sort(weeks, {}, &Span::start);
  return weeks;
}

/// The documents that count a play of that day: its day's, its month's, and those of all the keys of its week's days,
/// which differ in a week that holds a new year.
void AddPeriodsOf(std::vector<PeriodDocument>& documents, std::string_view player, DateTime day) {
  const auto add = [&](CalendarPeriod period, DateTime each) {
    const std::string_view name = PeriodName(period);
    const std::string key = PeriodKey(each, period);
    // The player's root, the collection's name and the period's key, each joined in one allocation.
    const auto pathIn = [&](std::string_view root) {
      std::string path;
      path.reserve(player.size() + root.size() + name.size() + key.size() + 3);
      path.append(player).append(1, '/').append(root).append(1, '/').append(name).append(1, '/').append(key);
      return path;
    };
    std::string path = pathIn("Statistics/AggregatedResultLevelLogs");
    if (std::ranges::find(documents, path, &PeriodDocument::path) != documents.end()) return;
    documents.push_back({std::move(path), pathIn("Statistics/Ledger"), period, each});
  };
  documents.reserve(documents.size() + 3);
  add(CalendarPeriod::Daily, day);
  add(CalendarPeriod::Monthly, day);
  if (IsOneWholeWeek(day)) {
    add(CalendarPeriod::Weekly, day);
    return;
  }
  const DateTime monday = StartOfPeriod(day, CalendarPeriod::Weekly);
  for (int i = 0; i < 7; ++i) add(CalendarPeriod::Weekly, monday.AddDays(i));
}

/// The documents of a play that finished then, as the reads of a new result name them; kept by the thread, as the
/// same result is counted in next.
struct NamedPeriods {
  std::string player;
  DateTime finishedAt;
  std::vector<PeriodDocument> documents;  ///< Empty once taken.
};
thread_local NamedPeriods lastNamed;

/// `AddPeriodsOf` into an empty list, taking the documents that the reads of the result named.
std::vector<PeriodDocument> TakePeriodsOf(std::string_view player, DateTime finishedAt) {
  std::vector<PeriodDocument> documents;
  if (!lastNamed.documents.empty() && lastNamed.finishedAt == finishedAt && lastNamed.player == player) {
    documents = std::move(lastNamed.documents);
    lastNamed.documents.clear();
  } else {
    AddPeriodsOf(documents, player, finishedAt);
  }
  return documents;
}

/// The same time in fewer, disjoint stretches, earliest first.
std::vector<Span> Merged(std::vector<Span> spans) {
  std::ranges::sort(spans, {}, &Span::start);
  std::vector<Span> merged;
  for (const Span& span : spans) {
    if (!merged.empty() && span.start <= merged.back().end) {
      merged.back().end = std::max(merged.back().end, span.end);
    } else {
      merged.push_back(span);
    }
  }
  return merged;
}

bool IsWithin(const PlayedResult& result, const std::vector<Span>& spans) {
  return std::ranges::any_of(
      spans, [&](const Span& span) { return result.finishedAt >= span.start && result.finishedAt < span.end; });
}

/// A result of a device whose clock was far off still counts in its own day, week and month, but says so.
void ReportOutlier(std::string_view path, const PlayedResult& result, const Span& insights) {
  if (result.finishedAt >= insights.end) {
    Log::Warn(
        "Backend: {} finished at {}, after the present; it counts in its day, week and month, not in the insights",
        path, result.finishedAt.ToIso8601());
  } else if (result.finishedAt < EarliestPlausible()) {
    Log::Warn("Backend: {} finished at {}, long before this app existed; it counts in its day, week and month only",
              path, result.finishedAt.ToIso8601());
  }
}

/// Later than any result.
DateTime FarOff() { return DateTime::FromUnixMicroseconds(std::int64_t{1} << 62); }

Span InsightsWindow(DateTime now) {
  return {now.StartOfDay().AddDays(1 - kInsightDays), now.AddDays(kInsightsAheadDays)};
}

std::string InsightsPath(std::string_view player) { return cloud::JoinPath(player, "Statistics/Insights"); }
std::string LedgerPath(std::string_view player) { return cloud::JoinPath(player, "Statistics/Ledger"); }

/// Writes a document that the job read, without reading it again.
void Replace(Workspace& workspace, const std::string& path, std::optional<cloud::Map> before,
             std::optional<cloud::Map> after) {
  workspace.Apply({path, std::move(before), std::move(after)});
}

/// Writes the period's document and ledger anew from its results, oldest first; without any, deletes them.
void WritePeriod(Workspace& workspace, const PeriodDocument& document, const std::vector<PlayedResult>& within,
                 const SkillIndex& skills) {
  if (within.empty()) {
    for (const std::string* path : {&document.path, &document.ledger}) {
      if (workspace.Get(*path)) workspace.DeleteTree(*path);
    }
    return;
  }
  cloud::Map fields, ledger;
  for (const PlayedResult& result : within) AddToPeriod(fields, ledger, result, skills);
  workspace.Set(document.path, std::move(fields));
  workspace.Set(document.ledger, std::move(ledger));
}

/// Recounts the documents from the stored results.
void RecountPeriods(Workspace& workspace, std::string_view player, const std::vector<PeriodDocument>& documents,
                    const SkillIndex& skills) {
  std::vector<std::vector<Span>> spans;
  std::vector<Span> needed;
  for (const PeriodDocument& document : documents) {
    spans.push_back(SpansFiledUnder(document.day, document.period));
    needed.insert(needed.end(), spans.back().begin(), spans.back().end());
  }
  std::vector<PlayedResult> results;
  for (const Span& span : Merged(std::move(needed))) {
    std::ranges::move(FindPlayedResults(workspace, player, span.start, span.end), std::back_inserter(results));
  }
  for (std::size_t i = 0; i < documents.size(); ++i) {
    const PeriodDocument& document = documents[i];
    std::vector<PlayedResult> within;
    std::ranges::copy_if(results, std::back_inserter(within),
                         [&](const PlayedResult& result) { return IsWithin(result, spans[i]); });
    WritePeriod(workspace, document, within, skills);
  }
}

void WriteInsights(Workspace& workspace, std::string_view player, const InsightsTally& tally, DateTime now,
                   std::optional<cloud::Map> storedInsights, std::optional<cloud::Map> storedLedger) {
  cloud::Map insights = tally.Insights(now);
  UpdateAlerts(workspace, player, insights);
  Replace(workspace, InsightsPath(player), std::move(storedInsights), std::move(insights));
  Replace(workspace, LedgerPath(player), std::move(storedLedger), tally.Ledger());
}

/// The insights from all the stored results: the days of all of them, and the window's in full.
void RecountInsights(Workspace& workspace, std::string_view player, DateTime now, const SkillIndex& skills) {
  InsightsTally tally{.window = InsightsWindow(now)};
  for (const PlayedResult& result : FindPlayedResults(workspace, player, EarliestPlausible(), FarOff())) {
    tally.Count(result, skills);
  }
  WriteInsights(workspace, player, tally, now, workspace.Get(InsightsPath(player)), workspace.Get(LedgerPath(player)));
}

/// The insights and their ledger as this process last wrote them for a player who played lately.
struct InsightsRead {
  cloud::EncodedMap insights;  ///< As `InsightsTally::ReadInsights` reads them, joined.
  cloud::EncodedMap ledger;    ///< Joined, with its levels as a map of their own.
  InsightsTally tally;         ///< As `InsightsTally::ReadLedger` reads the ledger.

  bool IsOf(const cloud::SharedText& insightsText, const cloud::SharedText& ledgerText) const {
    return insights.IsJoinedOf(insightsText) && ledger.IsJoinedOf(ledgerText);
  }
  std::size_t Bytes() const {
    return insights.JoinedText().value_or("").size() + ledger.JoinedText().value_or("").size();
  }
};
using RecentInsights = RecentlyWritten<InsightsRead, std::size_t{64} << 20, 1024>;

/// A period's document and its ledger as this process last wrote them, with the levels that it counted there taken
/// apart by level and hand, each used only while the level's texts are still those that it gave.
struct PeriodRead {
  cloud::EncodedMap document;  ///< Joined, with its levels as a map of their own.
  cloud::EncodedMap ledger;    ///< Joined, with its levels as a map of their own.
  std::map<std::pair<std::string, std::string>, CountedLevel> levels;
  /// The document's totals (`kTotals`) as values, which its text reads as.
  std::optional<cloud::Map> totals;
  std::array<std::size_t, 3> totalsSizes{};  ///< Of their texts.
  std::size_t totalsBytes = 0;               ///< About what those hold in memory.

  bool IsOf(const cloud::SharedText& documentText, const cloud::SharedText& ledgerText) const {
    return document.IsJoinedOf(documentText) && ledger.IsJoinedOf(ledgerText);
  }
  std::size_t Bytes() const {
    std::size_t bytes =
        document.JoinedText().value_or("").size() + ledger.JoinedText().value_or("").size() + totalsBytes;
    for (const auto& [key, level] : levels) bytes += level.Bytes();
    return bytes;
  }
};
using RecentPeriods = RecentlyWritten<PeriodRead, std::size_t{64} << 20, 8192>;

/// One for all the backends of a process, as each request may go to another.
RecentInsights& Recent() {
  static RecentInsights recent;
  return recent;
}
RecentPeriods& RecentPeriodDocuments() {
  static RecentPeriods recent;
  return recent;
}

/// Counts a new result into the stored period, and gives false when that cannot be done so. The result changes the
/// totals, which are as many as the games, skills and difficulties, and its own level's entries; the other levels'
/// entries stay as they are stored, unread. What this process wrote there last is taken as it was taken apart, where
/// the stored texts are still those.
bool AddToStoredPeriod(Workspace& workspace, const PeriodDocument& document, const PlayedResult& result,
                       const SkillIndex& skills, RecentPeriods& recent) {
  const cloud::SharedText before = workspace.GetEncoded(document.path),
                          ledgerBefore = workspace.GetEncoded(document.ledger);
  if (before.has_value() != ledgerBefore.has_value()) return false;
  std::optional<PeriodRead> kept = before ? recent.Take(document.path, before, ledgerBefore) : std::nullopt;
  PeriodRead written;
  try {
    // Each read in one pass, with its levels, sharing the stored text.
    const auto read = [](const cloud::SharedText& text, std::string_view levels) {
      return text ? cloud::EncodedMap(text, {levels}) : cloud::EncodedMap("{}", {levels});
    };
    cloud::EncodedMap stored = kept ? std::move(kept->document) : read(before, "levelData");
    cloud::EncodedMap storedLedger = kept ? std::move(kept->ledger) : read(ledgerBefore, "levels");
    cloud::EncodedMap levels = stored.TakeNested("levelData"), ledgerLevels = storedLedger.TakeNested("levels");
    // As they were written, where the document is still the text that was written; else read from it.
    cloud::Map totals;
    const bool isAsWritten = kept && kept->totals;
    if (isAsWritten) {
      totals = std::move(*kept->totals);
      written.totalsSizes = kept->totalsSizes;
    } else {
      for (const std::string_view name : kTotals) {
        if (const auto total = stored.Find(name)) totals.emplace(name, cloud::Decode(*total));
      }
    }
    const std::array<bool, 3> added = AddToTotals(totals, result, skills);
    // A total that the result left as it was written stays as its text is.
    for (std::size_t i = 0; i < kTotals.size(); ++i) {
      if (isAsWritten && !added[i]) continue;
      std::string encoded = cloud::Encode(totals.find(kTotals[i])->second);
      written.totalsSizes[i] = encoded.size();
      stored.Set(kTotals[i], std::move(encoded));
    }
    // Reading the texts gives these values again, unless a name that the result brought in is no UTF-8, which the
    // text holds replaced.
    if (WriteReadsBack(result, skills)) {
      written.totals = std::move(totals);
      written.totalsBytes = 4 * (written.totalsSizes[0] + written.totalsSizes[1] + written.totalsSizes[2]);
    }
    // Level ids come from devices, so they are names, never paths.
    const std::optional<std::string_view> level = levels.Find(result.levelId),
                                          ledgerLevel = ledgerLevels.Find(result.levelId);
    if (kept) written.levels = std::move(kept->levels);
    std::optional<EncodedLevel> counted;
    if (level && ledgerLevel) {
      const std::pair<std::string, std::string> key{result.levelId, result.handedness};
      std::optional<CountedLevel> parts;
      // Its place in the map is kept for what it gives next.
      auto place = written.levels.extract(key);
      if (place && place.mapped().Gave(*level, *ledgerLevel)) parts = std::move(place.mapped());
      if (!parts) parts = CountedLevel::Read(*level, *ledgerLevel, result.handedness);
      if (parts && (counted = parts->Add(result))) {
        if (place) {
          place.mapped() = std::move(*parts);
          written.levels.insert(std::move(place));
        } else {
          written.levels.emplace(key, std::move(*parts));
        }
      } else {
        counted = AddToEncodedLevel(*level, *ledgerLevel, result);
      }
    }
    if (counted) {
      levels.SetShared(result.levelId, std::move(counted->entries));
      ledgerLevels.SetShared(result.levelId, std::move(counted->ledger));
    } else {
      cloud::Map levelData, ledger;
      if (level) levelData.emplace(result.levelId, cloud::Decode(*level));
      if (ledgerLevel) ledger.emplace(result.levelId, cloud::Decode(*ledgerLevel));
      AddToLevel(levelData, ledger, result);
      levels.Set(result.levelId, cloud::Encode(levelData.find(result.levelId)->second));
      ledgerLevels.Set(result.levelId, cloud::Encode(ledger.find(result.levelId)->second));
    }
    stored.SetNested("levelData", std::move(levels));
    storedLedger.SetNested("levels", std::move(ledgerLevels));
    written.document = stored.Joined(), written.ledger = storedLedger.Joined();
  } catch (const cloud::ConversionError& error) {
    Log::Warn("Backend: {} is recounted, as it cannot be counted on: {}", document.path, error.what());
    return false;
  }
  workspace.SetEncoded(document.path, before, written.document);
  workspace.SetEncoded(document.ledger, ledgerBefore, written.ledger);
  recent.Keep(document.path, std::move(written));
  return true;
}

/// The documents that counting a result in reads, added to `paths`.
void AddReadsOfCounting(std::string_view player, const std::vector<PeriodDocument>& documents,
                        std::vector<std::string>& paths) {
  paths.reserve(paths.size() + 2 + 2 * documents.size());
  paths.push_back(InsightsPath(player));
  paths.push_back(LedgerPath(player));
  for (const PeriodDocument& document : documents) {
    paths.push_back(document.path);
    paths.push_back(document.ledger);
  }
}

/// Counts a new result in by its own share, and gives false when the insights must be recounted instead: when they
/// were counted without a ledger, or cannot be read.
bool CountIn(Workspace& workspace, std::string_view player, const PlayedResult& result, DateTime now,
             const SkillIndex& skills, RecentInsights& recent) {
  const std::string insightsPath = InsightsPath(player), ledgerPath = LedgerPath(player);
  // What it reads here was fetched with the result's write (`StatisticsReads`).
  const std::vector<PeriodDocument> documents = TakePeriodsOf(player, result.finishedAt);
  const cloud::SharedText insights = workspace.GetEncoded(insightsPath), ledger = workspace.GetEncoded(ledgerPath);
  if (!insights || !ledger) return false;
  std::optional<InsightsTally> tally;
  std::optional<cloud::EncodedMap> stored, storedLedger;
  if (std::optional<InsightsRead> read = recent.Take(player, insights, ledger)) {
    tally = std::move(read->tally);
    stored = std::move(read->insights);
    storedLedger = std::move(read->ledger);
  } else {
    try {
      tally = InsightsTally::ReadLedger(cloud::Decode(*ledger).AsMap());
    } catch (const cloud::ConversionError&) {
      // Recounted below.
    }
  }
  if (!tally) return false;

  // The window moves on with the present, and never back, should the clocks of two servers differ a little. Plays of a
  // clock that was ahead come in as the present reaches them.
  const Span counted = tally->window, present = InsightsWindow(now);
  std::set<std::string> changed{result.levelId};
  for (const std::string& path :
       tally->MoveWindow({std::max(counted.start, present.start), std::max(counted.end, present.end)})) {
    const std::optional<cloud::Map> reached = workspace.Get(path);
    const std::optional<PlayedResult> later = reached ? ReadPlayedResult(*reached) : std::nullopt;
    if (!later) continue;  // Changed or deleted since, which recounted the insights.
    tally->Count(*later, skills);
    changed.insert(later->levelId);
  }
  tally->Count(result, skills);
  InsightsTally::Added added;
  try {
    const bool isAsWritten = stored.has_value();
    added =
        tally->AddTo(stored ? std::move(*stored) : InsightsTally::ReadInsights(insights), counted, now, isAsWritten);
  } catch (const cloud::ConversionError& error) {
    Log::Warn("Backend: {} is recounted, as it cannot be counted on: {}", insightsPath, error.what());
    return false;
  }

  for (const PeriodDocument& document : documents) {
    if (!AddToStoredPeriod(workspace, document, result, skills, RecentPeriodDocuments()))
      RecountPeriods(workspace, player, {document}, skills);
  }
  // The alerts are the backend's alone, and always follow the stored insights' fields.
  if (added.isAlertedChanged) UpdateAlerts(workspace, player, added.alerted);
  InsightsRead written{added.insights.Joined()};
  workspace.SetEncoded(insightsPath, insights, written.insights);
  // Once the window's start moves on, any level may lose plays.
  cloud::EncodedMap ledgerAfter =
      (tally->window.start > counted.start
           ? cloud::EncodedMap(cloud::SharedText(cloud::Encode(tally->Ledger())), {"levels"})
           : tally->Ledger(storedLedger ? std::move(*storedLedger) : cloud::EncodedMap(ledger, {"levels"}), changed))
          .Joined();
  workspace.SetEncoded(ledgerPath, ledger, ledgerAfter);
  written.ledger = std::move(ledgerAfter);
  // What the ledger holds, without the days and points of this result, which the insights hold.
  written.tally = std::move(*tally);
  written.tally.activeDays.clear(), written.tally.sessionDays.clear();
  written.tally.metrics.clear(), written.tally.skills.clear();
  recent.Keep(player, std::move(written));
  return true;
}

}  // namespace

/// Names, once, each metric of a result that the skills database does not describe, such as a game's sub-scores.
class UndescribedMetrics {
 public:
  void Report(const PlayedResult& result, const SkillIndex& skills) {
    for (const auto& [metricId, score] : result.metricScores) {
      if (skills.Describes(metricId)) continue;
      const std::scoped_lock lock(mutex_);
      if (reported_.insert(metricId).second) {
        Log::Info(
            "Backend: the skills database does not describe the metric {}, so it counts in the statistics of "
            "periods but not in the insights",
            metricId);
      }
    }
  }

 private:
  std::mutex mutex_;
  std::set<std::string, std::less<>> reported_;
};

Registry::Job UpdateStatisticsJob(std::shared_ptr<const SkillIndex> skills) {
  return [skills, undescribed = std::make_shared<UndescribedMetrics>()](Workspace& workspace,
                                                                        const DocumentChange& change) {
    const std::string_view player = cloud::ParentPath(cloud::ParentPath(change.path));
    if (player.empty()) return;
    static const cloud::Map kNone;
    auto written = ReadPlayedResult(change.after ? *change.after : change.before ? *change.before : kNone);
    const auto previous = change.before ? ReadPlayedResult(*change.before) : std::nullopt;
    if (change.after && !written && !PlayedAsGuest(*change.after)) {
      Log::Warn("Backend: {} has no level or finishing time that can be read, so it counts in no statistics",
                change.path);
    }
    if (!written && !previous) return;

    const DateTime now = workspace.Now().ToUtc();
    if (written && change.after) {
      ReportOutlier(change.path, *written, InsightsWindow(now));
      undescribed->Report(*written, *skills);
    }
    if (!change.before) {
      written->path = change.path;
      if (CountIn(workspace, player, *written, now, *skills, Recent())) return;
    }

    // A result that changed leaves its old periods, should its time have moved, and is counted again in its new ones.
    std::vector<PeriodDocument> documents;
    if (written) AddPeriodsOf(documents, player, written->finishedAt);
    if (previous) AddPeriodsOf(documents, player, previous->finishedAt);
    RecountPeriods(workspace, player, documents, *skills);
    RecountInsights(workspace, player, now, *skills);
  };
}

void StatisticsReads(const DocumentChange& change, std::vector<std::string>& paths) {
  const std::string_view player = cloud::ParentPath(cloud::ParentPath(change.path));
  if (player.empty() || change.before || !change.after || PlayedAsGuest(*change.after)) return;
  const cloud::Value* finished = cloud::FindField(*change.after, "finishedAt");
  if (!finished || !finished->TryGet<DateTime>()) return;
  const DateTime finishedAt = finished->AsTime().ToUtc();
  std::vector<PeriodDocument> documents;
  AddPeriodsOf(documents, player, finishedAt);
  AddReadsOfCounting(player, documents, paths);
  lastNamed.player.assign(player);
  lastNamed.finishedAt = finishedAt;
  lastNamed.documents = std::move(documents);
}

void ForgetRecentStatistics() {
  Recent().Clear();
  RecentPeriodDocuments().Clear();
}

void RecountStatistics(Workspace& workspace, std::string_view player, const SkillIndex& skills) {
  const std::vector<PlayedResult> results =
      FindPlayedResults(workspace, player, DateTime::FromUnixMicroseconds(-FarOff().UnixMicroseconds()), FarOff());
  // Each result goes to the documents of its day, so that each document gets its own, oldest first.
  std::vector<PeriodDocument> documents;
  std::map<std::string, std::vector<PlayedResult>, std::less<>> byDocument;
  for (const PlayedResult& result : results) {
    std::vector<PeriodDocument> its;
    AddPeriodsOf(its, player, result.finishedAt);
    for (PeriodDocument& document : its) {
      auto [within, added] = byDocument.try_emplace(document.path);
      within->second.push_back(result);
      if (added) documents.push_back(std::move(document));
    }
  }
  // Periods that hold none of the results any more go.
  std::set<std::string, std::less<>> kept;
  for (const PeriodDocument& document : documents) kept.insert(document.path), kept.insert(document.ledger);
  for (const std::string_view root : {"Statistics/AggregatedResultLevelLogs", "Statistics/Ledger"}) {
    for (const CalendarPeriod period : {CalendarPeriod::Daily, CalendarPeriod::Weekly, CalendarPeriod::Monthly}) {
      const std::string collection = cloud::JoinPath(cloud::JoinPath(player, root), PeriodName(period));
      for (const cloud::EncodedDocument& stored : workspace.FindEncoded({.collection = collection})) {
        if (!kept.contains(stored.path)) workspace.DeleteTree(stored.path);
      }
    }
  }
  for (const PeriodDocument& document : documents) {
    WritePeriod(workspace, document, byDocument.find(document.path)->second, skills);
  }
  RecountInsights(workspace, player, workspace.Now().ToUtc(), skills);
}

}  // namespace orvessa::backend
