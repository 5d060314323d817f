#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "camera/landmark_smoother.h"
#include "engine/sdk/sdk_camera.h"
#include "simulator/capture.h"
#include "vision/frame_source.h"
#include "vision/hand_model.h"
#include "vision/pose_tracker.h"

namespace orvessa::camera {

/// Where the camera engine's frames come from, and how it reads them.
struct CameraOptions {
  std::string device;  ///< A camera such as /dev/video0; used when no file is given.
  /// Opens a camera of one's own in place of the device; throws `vision::SourceError` while there is none.
  std::function<std::unique_ptr<vision::FrameSource>()> openCamera;
  std::filesystem::path file;  ///< A video, played at its own pace and over again, or a picture, held.
  std::filesystem::path models = vision::PoseModel::DefaultFolder();
  vision::ModelQuality quality = vision::ModelQuality::Full;
  /// The same number gives the same landmarks for the same frames on any machine.
  int threads = 4;
};

/// What the components that watch need of a capture.
enum class Look {
  Body,          ///< The people's bodies.
  BodyAndHands,  ///< Their bodies and the joints of their fingers; with no body in view, hands alone.
  HandsAlone,    ///< Hands held close to the camera, with no body looked for.
};

/// One capture of the camera engine.
struct BodySample {
  simulator::Capture capture;                      ///< The people, in camera space.
  std::shared_ptr<const vision::Picture> picture;  ///< Null when there was no frame.
  /// Why nobody can be seen; `None` while someone is.
  engine::SdkCameraProblem problem = engine::SdkCameraProblem::None;
  std::string detail;  ///< The problem in words for the log, naming the camera, file or model.
};

/// The camera engine's body source: frames from a camera or a file, the people in them found and followed by the pose
/// model, smoothed over time, and turned into skeletons for the analysis. It never throws for a camera, a file or a
/// model that fails: the sample then has nobody and says why, and the source tries the camera again now and then. One
/// thread at a time.
class CameraBodySource {
 public:
  static constexpr float kDarkness = 20;  ///< Mean brightness, 0 to 255, below which nobody can be seen.

  explicit CameraBodySource(CameraOptions options);
  ~CameraBodySource();

  /// The frame for that capture (its time on the engine's clock) and the people in it, with the joints of their
  /// fingers when the look asks for them. A video gives the frame that is due by then; a camera its next frame.
  BodySample Take(std::int64_t number, Look look = Look::Body);

  /// Lets go of the camera or file, which the next `Take` opens again.
  void Close();

  const CameraOptions& Options() const { return options_; }

 private:
  struct Trouble {
    engine::SdkCameraProblem problem = engine::SdkCameraProblem::None;
    std::string detail;
  };

  static Trouble TroubleOf(const vision::ModelError& error);
  bool Open(Trouble& trouble);
  /// The hands that the palm detector finds, or that were followed from the last frame, as a person of hands alone.
  std::optional<simulator::Skeleton> HandsAlone(const vision::Picture& picture, const simulator::Lens& lens,
                                                double seconds);
  std::shared_ptr<const vision::Picture> Frame(std::int64_t number, Trouble& trouble);

  CameraOptions options_;
  std::optional<vision::PoseModel> model_;
  std::optional<vision::PoseTracker> tracker_;
  std::optional<vision::HandModel> hands_;
  Trouble handTrouble_;
  /// Hands held close to the camera with no body in view, followed from frame to frame.
  std::vector<vision::Region> handRegions_;
  int sinceHandSearch_ = 0;
  LandmarkSmoother smoother_;
  Trouble modelTrouble_;
  std::unique_ptr<vision::FrameSource> source_;
  std::shared_ptr<const vision::Picture> still_;
  std::shared_ptr<const vision::Picture> last_;
  std::int64_t framesRead_ = 0;
  std::int64_t videoStart_ = 0;  ///< The capture at which the video last began.
  std::int64_t nextOpen_ = 0;    ///< The capture at which to try the camera again.
  Trouble openTrouble_;
  bool lost_ = false;  ///< The camera was open, and then gave no frame.
};

}  // namespace orvessa::camera
