#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/jobs/played_results.h"
#include "platform/cloud/encoded_parts.h"

namespace orvessa::backend {

/// No result of this app finished before this; one that says so comes from a clock far off.
DateTime EarliestPlausible();

/// From `start` up to, and without, `end`.
struct Span {
  DateTime start, end;
};

/// What the insights are made of, kept from one write to the next so that each play is counted in once: every day with
/// a play (for the calendar, the streak and the time since the last session), and of the plays within the insights'
/// window its score points and each level's last plays. The insights document holds the first two, and the backend's
/// ledger beside it the rest.
struct InsightsTally {
  struct Point {
    DateTime at;
    double value;
  };
  struct RecentPlay {
    DateTime at;
    std::map<std::string, double> scores;  ///< Of the metrics that the skills database describes.
  };
  struct Level {
    DateTime played;                ///< The last play in the window, cancelled or not.
    std::vector<RecentPlay> plays;  ///< The last ones that were not cancelled, oldest first.
  };
  /// A stored result that finished after the window's end, which counts once the window reaches it.
  struct Ahead {
    DateTime at;
    std::string path;
  };

  Span window;                    ///< The plays that finished within it count in full; earlier ones count as days only.
  std::set<DateTime> activeDays;  ///< UTC midnights.
  std::map<DateTime, DateTime> sessionDays;           ///< By UTC midnight, the last play in a session that day.
  std::map<std::string, std::vector<Point>> metrics;  ///< Oldest first.
  std::map<std::string, std::vector<Point>> skills;
  std::map<std::string, std::map<std::string, Level>> levels;  ///< By level and hand.
  std::vector<Ahead> ahead;                                    ///< Earliest first.

  /// Counts a play in. Plays that finished at the same time keep the order in which they were counted.
  void Count(const PlayedResult& result, const SkillIndex& skillIndex);
  /// Moves the window on, drops what left it, and gives the paths of the results that it reached, which are to be
  /// counted in next, in this order. It must not move back.
  std::vector<std::string> MoveWindow(const Span& next);

  /// "Statistics/Insights" as of `now`.
  cloud::Map Insights(DateTime now) const;
  /// Of those, the levels' fields ("toImprove" and "topImprovement"), which follow from the ledger alone.
  cloud::Map LevelInsights() const;
  /// What the insights document does not hold.
  cloud::Map Ledger() const;
  /// The same, made from the stored ledger (encoded, with its levels read as a map of their own) of a tally in which
  /// only the window, the results ahead and these levels changed, so that the others stay unread; its levels stay a
  /// map of their own.
  cloud::EncodedMap Ledger(cloud::EncodedMap stored, const std::set<std::string>& changed) const;
  /// From the ledger alone, without the days and points that the insights document holds: a tally to which plays are
  /// added and then put into the stored insights by `AddTo`. None when it cannot be read.
  static std::optional<InsightsTally> ReadLedger(const cloud::Map& ledger);

  /// The stored insights (encoded, as `ReadInsights` reads them), which counted the plays before those of this tally,
  /// with this tally's days and points added and what left its window since `counted` (the window of the stored
  /// insights) dropped: what `Insights(now)` of a tally of all the plays gives, encoded, with its series readable as
  /// `ReadInsights` reads them. Reads only what changes, so that its cost does not grow with the points stored. Throws
  /// `cloud::ConversionError` when the stored insights cannot be read so. With `isAsWritten`, the stored insights are
  /// as this process last wrote them, whose days it keeps in order, each once, in the form that it writes: then only
  /// the end of their days is read where this tally's days come there or after, as a player's next plays do, so that
  /// the cost does not grow with the days played either.
  struct Added {
    cloud::EncodedMap insights;
    cloud::Map alerted;             ///< The fields that the alerts follow: the streak and the levels' fields.
    bool isAlertedChanged = false;  ///< Whether those differ from the stored ones.
  };
  Added AddTo(cloud::EncodedMap stored, const Span& counted, DateTime now, bool isAsWritten = false) const;
  /// The stored insights with their series read as maps of their own, for `AddTo`. Throws `cloud::ConversionError`
  /// when they cannot be read so.
  static cloud::EncodedMap ReadInsights(const cloud::SharedText& stored);

 private:
  static cloud::Map LevelLedger(const std::map<std::string, Level>& byHand);
  cloud::Array AheadLedger() const;
};

}  // namespace orvessa::backend
