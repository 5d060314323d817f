#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "simulator/body/skeleton.h"

namespace orvessa::simulator {

/// Joint positions over time, from a table with the columns `t,LeftWrist.x,LeftWrist.y,LeftWrist.z,...` in seconds and
/// camera-space metres. An empty cell is a joint that was not seen, and a row of them is nobody in view. A joint that
/// has no columns at all is carried along by its neighbour, as on a person standing at ease.
class RecordedMotion {
 public:
  /// Both throw `std::runtime_error`, naming the row or column at fault.
  static RecordedMotion Parse(std::string_view table);
  static RecordedMotion Load(const std::filesystem::path& file);

  /// From the first row to the last.
  double Duration() const { return rows_.back().time - rows_.front().time; }
  /// The person that many seconds after the first row, interpolated; none while nobody is in view.
  std::optional<Skeleton> At(double seconds) const;
  /// Of each row, in the table's own seconds.
  std::vector<double> RowTimes() const;

 private:
  struct Row {
    double time;
    Skeleton skeleton;
  };

  RecordedMotion() = default;
  Skeleton Completed(Skeleton skeleton) const;

  std::vector<Row> rows_;
  std::vector<Joint> recorded_;
};

}  // namespace orvessa::simulator
