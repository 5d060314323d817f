// orvessa-pose: prints the people that the pose model finds in pictures and videos, and their body's points.

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <cstdio>

#include "platform/core/enum_names.h"
#include "vision/frame_source.h"
#include "vision/pose_tracker.h"

namespace {

using namespace orvessa;

// Points and their names are matched by index, so the landmarks must follow the order of
// BodyPointNames. The person's number is just the place in this list, counted from 1.
void Print(const std::string& name, const std::vector<vision::TrackedPerson>& people) {
  fmt::print("{}: {} people\n", name, people.size());
  for (std::size_t k = 0; k < people.size(); ++k) {
    fmt::print("person {}\n", k + 1);
    const auto& points = people[k].landmarks.points;
    for (std::size_t i = 0; i < points.size(); ++i) {
      fmt::print("{} {:.1f} {:.1f} {:.2f}\n", EnumName(vision::BodyPointNames()[i]), points[i].pixel.x,
                 points[i].pixel.y, points[i].visibility);
    }
  }
}

}  // namespace

// Returns 0 when all files were read, 1 when some could not be read but the others were still
// handled, and 2 when a model failed, which ends the run.
int main(int argc, char** argv) {
  CLI::App parser(
      "Prints, for each picture or each frame of a video, the people seen and their body's points: "
      "the point's name, its x and y in the picture's pixels, and how visible it is, 0 to 1.");
  std::vector<std::string> files;
  std::string models = vision::PoseModel::DefaultFolder().string();
  std::string quality = "full";
  int threads = 0;
  parser.add_option("FILE", files, "Pictures (PNG, JPEG) and videos")->required();
  parser.add_option("--models", models, "The folder of the converted models")->capture_default_str();
  parser.add_option("--quality", quality, "The landmark model")->check(CLI::IsMember({"lite", "full", "heavy"}));
  parser.add_option("--threads", threads, "Threads for the models; 0 for one each processor");
  CLI11_PARSE(parser, argc, argv);

  vision::SetModelThreads(threads);
  // The dereference relies on the IsMember check above. A name added there also needs a matching
  // ModelQuality value.
  const auto level = *ParseEnum<vision::ModelQuality>(quality, true);
  // Optional, so that the model can be built inside the try block and still outlive it for the
  // tracker.
  std::optional<vision::PoseModel> model;
  try {
    model.emplace(models, level);
  } catch (const vision::ModelError& error) {
    fmt::print(stderr, "orvessa-pose: {}\n", error.what());
    return 2;
  }
  vision::PoseTracker tracker(*model);
  int status = 0;
  for (const std::string& file : files) {
    try {
      const auto source = vision::FrameSource::OpenFile(file);
      // Each file starts afresh, so that people tracked in one do not carry over into the next.
      tracker.Reset();
      if (source->IsStill()) {
        Print(file, tracker.Track(*source->Next()));
        continue;
      }
      int frame = 0;
      while (const auto picture = source->Next())
        Print(fmt::format("{} frame {}", file, ++frame), tracker.Track(*picture));
      // A video that opens but yields no frame is treated like an unreadable file: the catch below
      // reports it, sets the status to 1 and the loop goes on.
      if (frame == 0)
        throw vision::SourceError(vision::SourceError::Fault::Unreadable,
                                  file + ": the video holds no frame that can be read");
    } catch (const vision::SourceError& error) {
      fmt::print(stderr, "orvessa-pose: {}\n", error.what());
      status = 1;
    } catch (const vision::ModelError& error) {
      fmt::print(stderr, "orvessa-pose: {}\n", error.what());
      return 2;
    }
  }
  return status;
}
