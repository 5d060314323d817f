#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "camera/camera_body_source.h"
#include "camera/frame_camera.h"
#include "engine/sdk/tavrin_sdk.h"
#include "platform/core/main_thread.h"
#include "platform/core/notification.h"

namespace orvessa::simulator {
class AnalysisThread;
}

namespace orvessa::camera {

/// The pose engine of a real camera. Thirty times a second of unscaled time it asks its own thread for a capture: that
/// thread takes the frame from the camera or file, finds the people in it with the pose model, and hands their
/// skeletons to every running component runtime, whose analysis is the simulator's. So games, metrics and recordings
/// take its events exactly as they take the simulator's. Each capture counts as `PendingWork`, so on a stepped clock
/// a file plays alike in every run. Frames stay in memory and are shown by its camera session; nothing stores them.
/// The camera is open only while a runtime runs, so that it films nobody between levels.
class CameraEngine final : public engine::TavrinSdk {
 public:
  /// Makes a new camera engine the process's engine.
  static CameraEngine& Install(CameraOptions options);
  /// Throws `std::logic_error` when the process has another engine, or none.
  static CameraEngine& Installed();

  explicit CameraEngine(CameraOptions options);
  ~CameraEngine() override;

  /// What keeps the engine from seeing anyone; `None` while someone is seen.
  engine::SdkCameraProblem Problem() const;
  /// The same in words for the log, naming the camera, file or model; empty while someone is seen.
  std::string ProblemDetail() const;
  /// Whether the camera or file is open: while a runtime runs, and for a moment after.
  bool IsWatching() const;

  int StartSdk(const std::string& logLevel, const std::string& environment) override { return 0; }
  void PreloadModels(const std::vector<std::string>& modelIds, std::function<void(std::string)> done) override;
  std::unique_ptr<engine::SdkComponentRuntime> CreateComponentRuntime(engine::SdkRuntimeCallbacks& callbacks) override;
  engine::SdkCamera& Camera() override { return camera_; }

 private:
  struct Job {
    std::int64_t number;
    Look look = Look::Body;
    PendingWork pending = {};
  };

  void OnFrame();
  void Run();
  void Deliver(BodySample sample);

  FrameCamera camera_;
  double startedAt_;
  std::int64_t captures_ = 0;
  Subscription system_;

  mutable std::mutex mutex_;  ///< For all below. Never held while the pose model or the analysis runs.
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  std::vector<std::weak_ptr<simulator::AnalysisThread>> runtimes_;
  std::shared_ptr<const vision::Picture> latest_;
  engine::SdkCameraProblem problem_ = engine::SdkCameraProblem::None;
  std::string problemDetail_;
  bool paused_ = false;
  bool idle_ = true;        ///< No runtime runs: the camera may close.
  Look look_ = Look::Body;  ///< What the running runtimes need.
  bool closed_ = true;      ///< The pose thread has let go of the camera.
  bool stopping_ = false;

  CameraBodySource source_;
  std::thread thread_;
};

}  // namespace orvessa::camera
