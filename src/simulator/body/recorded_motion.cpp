/*
 * Turns a table of joint positions into rows in order of time and works out the skeleton for a
 * given moment. Parsing throws rather than keep a motion that has no rows or whose times fail to
 * rise, and the lookup in At depends on both rules. At interpolates the recorded joints first and
 * only then lets Completed place the joints without columns, so that these follow the interpolated
 * positions.
 */
#include "simulator/body/recorded_motion.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/core/enum_names.h"
#include "platform/core/files.h"
#include "platform/core/number_text.h"
#include "platform/core/strings.h"
#include "simulator/body/posture.h"
#include "util/csv_parser.h"

namespace orvessa::simulator {
namespace {

/// For each joint, the columns of x, y and z; 0 while not found.
using Columns = std::map<Joint, std::array<std::size_t, 3>>;

// Column 0 is the time and can never belong to a joint, which frees 0 to mean "not found" in the
// check at the end.
Columns ReadHeader(const std::vector<std::string>& header) {
  if (header.empty() || Trim(header[0]) != "t") throw std::runtime_error("the first column must be \"t\"");
  Columns columns;
  for (std::size_t column = 1; column < header.size(); ++column) {
    const std::string_view name = Trim(header[column]);
    // Without a dot, rfind gives npos. Clamped to the size, it leaves the axis empty, so the name
    // is refused below instead of making substr throw.
    const std::size_t dot = std::min(name.rfind('.'), name.size());
    const std::string_view axis = name.substr(dot);
    const auto joint = ParseEnum<Joint>(name.substr(0, dot));
    if (!joint || (axis != ".x" && axis != ".y" && axis != ".z")) {
      throw std::runtime_error(fmt::format("column \"{}\" is not a joint's x, y or z", name));
    }
    // The letters are consecutive, so ".z" gives index 2. If a column appears twice, the later one
    // counts.
    columns[*joint][axis[1] - 'x'] = column;
  }
  for (const auto& [joint, axes] : columns) {
    if (std::ranges::count(axes, 0u) > 0) {
      throw std::runtime_error(fmt::format("{} needs the columns x, y and z", EnumName(joint)));
    }
  }
  return columns;
}

std::optional<double> ReadCell(std::string_view cell, std::size_t row) {
  cell = Trim(cell);
  if (cell.empty()) return std::nullopt;
  const std::optional<double> value = ParseDouble(cell);
  // The negated comparison also refuses NaN, for which `<` is false.
  if (!value || !(std::abs(*value) < 1e12)) {
    throw std::runtime_error(fmt::format("row {}: \"{}\" is not a number", row, cell));
  }
  return value;
}

/// Of `candidates`, the joint that lies nearest to `joint` on a person standing at ease. Digits belong to their wrist.
std::optional<Joint> Carrier(Joint joint, const std::vector<Joint>& candidates, const Skeleton& atEase) {
  // hand[0] is the wrist. A digit whose wrist is not recorded goes on to the search below, as does
  // an unrecorded wrist itself.
  for (Side side : kSides) {
    const auto hand = HandJoints(side);
    if (std::ranges::count(hand, joint) && std::ranges::count(candidates, hand[0])) return hand[0];
  }
  // An arm that hangs beside the hips must not take them along when it rises.
  std::optional<Joint> nearest;
  for (Joint candidate : candidates) {
    const bool onArm = candidate >= Joint::LeftElbow && candidate <= Joint::RightWrist;
    const bool onHand = candidate >= Joint::LeftThumbTip && candidate <= Joint::RightLittleFingerBaseKnuckle;
    if (onArm || onHand || !atEase.Has(candidate)) continue;
    // The strict comparison keeps the earlier candidate when two are equally near.
    if (!nearest || Distance(atEase[candidate], atEase[joint]) < Distance(atEase[*nearest], atEase[joint])) {
      nearest = candidate;
    }
  }
  return nearest;
}

}  // namespace

RecordedMotion RecordedMotion::Parse(std::string_view table) {
  const util::Sheet sheet = util::CSVParser::LoadFromString(table);
  if (sheet.empty()) throw std::runtime_error("the table is empty");
  const Columns columns = ReadHeader(sheet.front());

  RecordedMotion motion;
  for (const auto& [joint, axes] : columns) motion.recorded_.push_back(joint);
  // Rows are counted from 1 with the header as the first, so row 2 is sheet[1].
  for (std::size_t row = 2; row <= sheet.size(); ++row) {
    const std::vector<std::string>& cells = sheet[row - 1];
    if (cells.empty() || (cells.size() == 1 && Trim(cells[0]).empty())) continue;
    if (cells.size() != sheet.front().size()) {
      throw std::runtime_error(fmt::format("row {}: {} cells under {} columns", row, cells.size(), sheet[0].size()));
    }
    const auto time = ReadCell(cells[0], row);
    // Times must rise strictly: At searches them by bisection and divides by the difference
    // between neighbours.
    if (!time || (!motion.rows_.empty() && *time <= motion.rows_.back().time)) {
      throw std::runtime_error(fmt::format("row {}: its time must be later than that of the row above", row));
    }
    Skeleton skeleton;
    for (const auto& [joint, axes] : columns) {
      const auto x = ReadCell(cells[axes[0]], row), y = ReadCell(cells[axes[1]], row);
      const auto z = ReadCell(cells[axes[2]], row);
      // A joint with only one or two of its cells filled counts as not seen.
      if (x && y && z) skeleton.Set(joint, {float(*x), float(*y), float(*z)});
    }
    motion.rows_.push_back({*time, skeleton});
  }
  if (motion.rows_.empty()) throw std::runtime_error("the table has no rows");
  return motion;
}

RecordedMotion RecordedMotion::Load(const std::filesystem::path& file) {
  const auto table = ReadFile(file);
  if (!table) throw std::runtime_error(fmt::format("there is no file {}", file.string()));
  return Parse(*table);
}

std::optional<Skeleton> RecordedMotion::At(double seconds) const {
  // The clamp keeps the time at or after the first row, so upper_bound cannot return the beginning
  // and std::prev is valid. With rows at 2.0, 2.5 and 3.0, 0.75 seconds becomes 2.75, halfway
  // between the last two. Past the end, the last row holds.
  const double time = rows_.front().time + std::max(seconds, 0.0);
  const auto next = std::ranges::upper_bound(rows_, time, {}, &Row::time);
  const Row& before = *std::prev(next);
  // The earlier row alone decides: a person stays until the time of an empty row and is back only
  // at the next filled one.
  if (std::ranges::none_of(recorded_, [&](Joint joint) { return before.skeleton.Has(joint); })) return std::nullopt;

  Skeleton skeleton = before.skeleton;
  if (next != rows_.end()) {
    const float fraction = float((time - before.time) / (next->time - before.time));
    for (Joint joint : recorded_) {
      // A joint missing from the next row keeps its place until then.
      if (skeleton.Has(joint) && next->skeleton.Has(joint)) {
        skeleton.Set(joint, Lerp(skeleton[joint], next->skeleton[joint], fraction));
      }
    }
  }
  return Completed(skeleton);
}

std::vector<double> RecordedMotion::RowTimes() const {
  std::vector<double> times;
  for (const Row& row : rows_) times.push_back(row.time);
  return times;
}

Skeleton RecordedMotion::Completed(Skeleton skeleton) const {
  static const Skeleton kAtEase = SkeletonOf({});
  for (std::size_t i = 0; i < Skeleton::kJointCount; ++i) {
    const Joint joint{int(i)};
    // A recorded joint that is absent now was not seen, so it stays absent. Carriers are all
    // recorded and never written here, so the order of the loop does not matter.
    if (!kAtEase.Has(joint) || std::ranges::count(recorded_, joint)) continue;
    const auto carrier = Carrier(joint, recorded_, kAtEase);
    if (!carrier) {
      skeleton.Set(joint, kAtEase[joint]);
    } else if (skeleton.Has(*carrier)) {
      // The offset at ease is moved but not turned. If the carrier went from x 0.2 to 0.5, a joint
      // at 0.3 lands at 0.6.
      skeleton.Set(joint, skeleton[*carrier] + kAtEase[joint] - kAtEase[*carrier]);
    }
  }
  return skeleton;
}

}  // namespace orvessa::simulator
