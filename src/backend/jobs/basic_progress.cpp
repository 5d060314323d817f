#include "backend/jobs/basic_progress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "backend/jobs/recently_written.h"
#include "platform/cloud/encoded_parts.h"
#include "platform/cloud/model/path.h"

namespace orvessa::backend {
namespace {

constexpr std::int64_t kPlayedAsGuest = 2;

struct PlayedLevel {
  std::string levelId;
};
BOOST_DESCRIBE_STRUCT(PlayedLevel, (), (levelId))

struct LevelResult {
  PlayedLevel level;
  std::string status;
  std::int64_t flags = 0;
  double playtime = 0;
  int score = 0, stars = 0;
};
BOOST_DESCRIBE_STRUCT(LevelResult, (), (level, status, flags, playtime, score, stars))

struct PlayCounts {
  int playCount = 0, successCount = 0;
  double totalPlayTime = 0;
};
BOOST_DESCRIBE_STRUCT(PlayCounts, (), (playCount, successCount, totalPlayTime))

struct LevelProgress : PlayCounts {
  double minSuccessTime = 0, maxSuccessTime = 0;
  int maxScore = 0, maxStarCount = 0, totalStarCount = 0;
};
BOOST_DESCRIBE_STRUCT(LevelProgress, (PlayCounts),
                      (minSuccessTime, maxSuccessTime, maxScore, maxStarCount, totalStarCount))

struct Progress : PlayCounts {
  int starCount = 0;
  std::map<std::string, LevelProgress> levelData;
};
BOOST_DESCRIBE_STRUCT(Progress, (PlayCounts), (starCount, levelData))

/// The figures come from the client, so a sum must not overflow.
void AddCapped(int& total, int amount) {
  total = static_cast<int>(std::min<std::int64_t>(std::int64_t{total} + amount, std::numeric_limits<int>::max()));
}

void Count(Progress& progress, const LevelResult& result) {
  const bool succeeded = result.status == "Success";
  const int stars = succeeded ? std::max(result.stars, 0) : 0;
  const double seconds = std::isfinite(result.playtime) ? std::max(result.playtime, 0.0) : 0;
  LevelProgress& level = progress.levelData[result.level.levelId];

  for (PlayCounts* counts : std::initializer_list<PlayCounts*>{&progress, &level}) {
    AddCapped(counts->playCount, 1);
    AddCapped(counts->successCount, succeeded ? 1 : 0);
    counts->totalPlayTime += seconds;
  }
  AddCapped(progress.starCount, stars);
  AddCapped(level.totalStarCount, stars);
  level.maxStarCount = std::max(level.maxStarCount, stars);
  level.maxScore = std::max(level.maxScore, result.score);
  if (succeeded) {
    level.minSuccessTime = level.successCount == 1 ? seconds : std::min(level.minSuccessTime, seconds);
    level.maxSuccessTime = std::max(level.maxSuccessTime, seconds);
  }
}

/// The fields of a progress document, in the order of their names, as counting writes them.
constexpr std::array<std::string_view, 5> kProgressFields{"levelData", "playCount", "starCount", "successCount",
                                                          "totalPlayTime"};

/// What `cloud::Encode(cloud::ToValue(level))` writes, made without the map of values: its fields in the order of their
/// names.
std::string EncodedLevel(const LevelProgress& level) {
  static_assert(boost::mp11::mp_size<boost::describe::describe_members<
                        LevelProgress, boost::describe::mod_public | boost::describe::mod_inherited>>::value == 8,
                "a level's progress writes each of its fields here");
  std::string out;
  out.reserve(224);
  const auto field = [&](std::string_view encodedName, const cloud::Value& value) {
    out += out.empty() ? '{' : ',';
    out += encodedName;
    cloud::AppendEncodedValue(out, value);
  };
  field(R"("maxScore":)", level.maxScore);
  field(R"("maxStarCount":)", level.maxStarCount);
  field(R"("maxSuccessTime":)", level.maxSuccessTime);
  field(R"("minSuccessTime":)", level.minSuccessTime);
  field(R"("playCount":)", level.playCount);
  field(R"("successCount":)", level.successCount);
  field(R"("totalPlayTime":)", level.totalPlayTime);
  field(R"("totalStarCount":)", level.totalStarCount);
  out += '}';
  return out;
}

/// A number as a record's field reads it; throws `cloud::ConversionError` for anything else.
template <class T>
T NumberOf(std::string_view encoded) {
  return cloud::FromValue<T>(cloud::Decode(encoded));
}

/// A level's entry in the form that `EncodedLevel` writes, read without a map of values; none for another form.
std::optional<LevelProgress> ReadEncodedLevel(std::string_view text) {
  LevelProgress level;
  std::size_t at = 0;
  const auto field = [&](std::string_view encodedName, auto& member) {
    if (at >= text.size() || text[at] != (at == 0 ? '{' : ',') ||
        text.substr(at + 1, encodedName.size()) != encodedName)
      return false;
    at += 1 + encodedName.size();
    const std::size_t end = text.find_first_of(",}", at);
    if (end == std::string_view::npos) return false;
    member = NumberOf<std::remove_reference_t<decltype(member)>>(text.substr(at, end - at));
    at = end;
    return true;
  };
  const bool read =
      field(R"("maxScore":)", level.maxScore) && field(R"("maxStarCount":)", level.maxStarCount) &&
      field(R"("maxSuccessTime":)", level.maxSuccessTime) && field(R"("minSuccessTime":)", level.minSuccessTime) &&
      field(R"("playCount":)", level.playCount) && field(R"("successCount":)", level.successCount) &&
      field(R"("totalPlayTime":)", level.totalPlayTime) && field(R"("totalStarCount":)", level.totalStarCount);
  if (!read || text.substr(at) != "}") return std::nullopt;
  return level;
}

/// What counting writes of the totals, in the order of `kProgressFields` after "levelData".
std::array<std::string, 4> EncodedTotals(const Progress& progress) {
  return {cloud::Encode(progress.playCount), cloud::Encode(progress.starCount), cloud::Encode(progress.successCount),
          cloud::Encode(progress.totalPlayTime)};
}

/// A progress document as this process last wrote it: its text taken apart, and the totals and the levels that it
/// counted there as values, which that text reads as. Used only while the stored text is still that one.
struct ProgressRead {
  cloud::EncodedMap document;  ///< Joined, with its levels as a map of their own.
  Progress counted;            ///< The totals, and of the levels those counted since the text was last read.

  bool IsOf(const cloud::SharedText& text) const { return document.IsJoinedOf(text); }
  std::size_t Bytes() const { return 2 * document.JoinedText().value_or("").size() + 96 * counted.levelData.size(); }
};
using RecentProgress = RecentlyWritten<ProgressRead, std::size_t{32} << 20, 4096>;

/// One for all the backends of a process, as each request may go to another.
RecentProgress& Recent() {
  static RecentProgress recent;
  return recent;
}

/// Whether a level id is written as it is: a name that is no UTF-8 is written with its faults replaced, and is then
/// another name when the text is read.
bool IsAscii(std::string_view name) {
  return std::ranges::all_of(name, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

/// Counts the result into the stored text, reading only the totals and the result's own level, whose text is the
/// same as what counting the decoded document gives; false where the text is not in the form that counting writes,
/// which is then counted decoded. Where the text is what this process wrote last, the totals and the levels counted
/// since are taken as they were counted, and not read again.
bool CountIntoEncoded(Workspace& workspace, const std::string& path, const cloud::SharedText& stored,
                      const LevelResult& result) {
  std::optional<ProgressRead> kept = Recent().Take(path, stored);
  ProgressRead written;
  Progress& progress = written.counted;
  cloud::EncodedMap document;
  const auto totals = std::span(kProgressFields).subspan(1);
  if (kept) {
    document = std::move(kept->document);
    progress = std::move(kept->counted);
  } else {
    document = cloud::EncodedMap(stored, {"levelData"});
    if (!std::ranges::equal(document.Fields(), kProgressFields, {}, &cloud::EncodedMap::Field::name)) return false;
    progress.playCount = NumberOf<int>(*document.Find(totals[0]));
    progress.starCount = NumberOf<int>(*document.Find(totals[1]));
    progress.successCount = NumberOf<int>(*document.Find(totals[2]));
    progress.totalPlayTime = NumberOf<double>(*document.Find(totals[3]));
    // What is read is written again as it was only where it is in the form that counting writes.
    const std::array<std::string, 4> asRead = EncodedTotals(progress);
    for (std::size_t i = 0; i < totals.size(); ++i) {
      if (asRead[i] != *document.Find(totals[i])) return false;
    }
  }
  cloud::EncodedMap levels = document.TakeNested("levelData");
  const std::string& levelId = result.level.levelId;
  if (!progress.levelData.contains(levelId)) {
    if (const std::optional<std::string_view> levelText = levels.Find(levelId)) {
      std::optional<LevelProgress> read = ReadEncodedLevel(*levelText);
      if (!read || EncodedLevel(*read) != *levelText) return false;
      progress.levelData.emplace(levelId, *read);
    }
  }
  Count(progress, result);
  std::array<std::string, 4> after = EncodedTotals(progress);
  for (std::size_t i = 0; i < totals.size(); ++i) document.Set(totals[i], std::move(after[i]));
  levels.Set(levelId, EncodedLevel(progress.levelData.find(levelId)->second));
  document.SetNested("levelData", std::move(levels));
  written.document = document.Joined();
  workspace.SetEncoded(path, stored, written.document);
  if (IsAscii(levelId)) Recent().Keep(path, std::move(written));
  return true;
}

}  // namespace

void ForgetRecentProgress() { Recent().Clear(); }

void ProgressReads(const DocumentChange& change, std::vector<std::string>& paths) {
  const std::string_view player = cloud::ParentPath(cloud::ParentPath(change.path));
  if (!change.before && change.after && !player.empty())
    paths.push_back(cloud::JoinPath(player, "Progress/BasicProgress"));
}

void AddResultToProgress(Workspace& workspace, const DocumentChange& change) {
  const std::string_view player = cloud::ParentPath(cloud::ParentPath(change.path));
  if (change.before || !change.after || player.empty()) return;
  const auto result = cloud::FromFields<LevelResult>(*change.after);
  if ((result.flags & kPlayedAsGuest) != 0 || result.level.levelId.empty()) return;

  const std::string path = cloud::JoinPath(player, "Progress/BasicProgress");
  // The other levels stay as they are stored, unread.
  if (const cloud::SharedText stored = workspace.GetEncoded(path)) {
    try {
      if (CountIntoEncoded(workspace, path, stored, result)) return;
    } catch (const cloud::ConversionError&) {
      // Counted decoded, which says what is wrong.
    }
  }
  auto progress = cloud::FromFields<Progress>(workspace.Get(path).value_or(cloud::Map()));
  Count(progress, result);
  workspace.Set(path, cloud::ToFields(progress));
}

}  // namespace orvessa::backend
