#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/sdk/tavrin_sdk.h"
#include "platform/core/notification.h"
#include "simulator/body/body.h"
#include "simulator/body/recorded_motion.h"
#include "simulator/key_controls.h"
#include "simulator/picture/picture_camera.h"
#include "simulator/sensor_noise.h"

namespace orvessa::simulator {

class AnalysisThread;

/// The stand-in pose engine. Thirty times a second of unscaled time, at the start of a frame, it captures the joints of
/// its patient or of a recording, and every running component runtime derives its events from those joints alone.
///
/// When a runtime starts, the patient takes the place that its components call for: seated with a hand held up to the
/// camera when they look at hands only, otherwise standing across the room. Main thread only.
class Simulator final : public engine::TavrinSdk {
 public:
  /// Makes a new simulator the process's engine. The seed is that of the sensor noise.
  static Simulator& Install(std::uint64_t seed = 0);
  /// Throws `std::logic_error` when the process has another engine, or none.
  static Simulator& Installed();

  explicit Simulator(std::uint64_t seed);

  /// The person in front of the camera: steer it from anywhere in a frame.
  Body& Patient() { return patient_; }
  /// Shows the recording, without added noise, in the patient's place until it ends.
  void Play(RecordedMotion motion);
  bool IsPlaying() const { return playback_.has_value(); }

  int StartSdk(const std::string& logLevel, const std::string& environment) override { return 0; }
  void PreloadModels(const std::vector<std::string>& modelIds, std::function<void(std::string)> done) override;
  std::unique_ptr<engine::SdkComponentRuntime> CreateComponentRuntime(engine::SdkRuntimeCallbacks& callbacks) override;
  engine::SdkCamera& Camera() override { return camera_; }

 private:
  struct Runtime {
    std::weak_ptr<AnalysisThread> thread;
    bool isStaged = false;
  };
  struct Playback {
    RecordedMotion motion;
    int captures = 0;
  };

  void OnFrame();
  void StageNewRuntimes();
  void TakeCapture();
  std::vector<Skeleton> People();

  Body patient_;
  KeyControls keys_;
  SensorNoise noise_;
  PictureCamera camera_;
  std::optional<Playback> playback_;
  std::vector<Runtime> runtimes_;
  double startedAt_;
  std::int64_t captures_ = 0;
  Subscription system_;
};

}  // namespace orvessa::simulator
