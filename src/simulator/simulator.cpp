/*
 * Drives the simulated pose engine from one callback per frame. `OnFrame` applies the keys, stages
 * new runtimes and then takes as many captures as the elapsed time calls for. Each capture
 * advances the patient, gathers people from the recording or else from the patient with noise, and
 * submits them to the analysis threads that still exist. While the camera is paused nothing is
 * submitted, yet the patient, the noise and the recording move on.
 */
#include "simulator/simulator.h"

#include <stdexcept>

#include "platform/core/time.h"
#include "platform/scene/frame_loop.h"
#include "simulator/analysis_thread.h"
#include "util/screen_utils.h"

namespace orvessa::simulator {
namespace {

Lens LensOfDevice(bool frontFacing) {
  const int turn = util::ToDegrees(Device::GetOrientation());
  // A turn of 90 degrees stays 90 for the front lens and becomes 270 for the other; the remainder
  // keeps a turn of 0 from becoming 360.
  Lens lens{.sensorDegrees = frontFacing ? turn : (360 - turn) % 360, .frontFacing = frontFacing};
  if (Device::IsLandscape()) std::swap(lens.width, lens.height);
  return lens;
}

}  // namespace

Simulator& Simulator::Install(std::uint64_t seed) {
  engine::InstallSdk(std::make_shared<Simulator>(seed));
  return Installed();
}

Simulator& Simulator::Installed() {
  auto* simulator = dynamic_cast<Simulator*>(engine::InstalledSdk().get());
  if (!simulator) throw std::logic_error("The installed pose engine is not the simulator");
  return *simulator;
}

Simulator::Simulator(std::uint64_t seed)
    : noise_(seed),
      startedAt_(Time::Unscaled()),
      system_(FrameLoop::AddSystem(FramePhase::Input, [this] { OnFrame(); })) {}

void Simulator::Play(RecordedMotion motion) { playback_ = Playback{std::move(motion)}; }

void Simulator::PreloadModels(const std::vector<std::string>&, std::function<void(std::string)> done) { done(""); }

std::unique_ptr<engine::SdkComponentRuntime> Simulator::CreateComponentRuntime(engine::SdkRuntimeCallbacks& callbacks) {
  const auto thread = std::make_shared<AnalysisThread>(callbacks, "Simulator");
  // The list holds the thread weakly, so it does not prolong its life; `StageNewRuntimes` removes
  // expired entries.
  runtimes_.push_back({thread});
  return MakeRuntime(thread);
}

// Captures are counted from the start, not from the last frame, so a slow frame catches up: 0.1 s
// after the start `due` is 3.01, and three captures have been taken.
void Simulator::OnFrame() {
  keys_.Apply(patient_);
  StageNewRuntimes();
  // The allowance keeps the rounding of frame times from moving a capture into the next frame.
  const double due = (Time::Unscaled() - startedAt_) * kCapturesPerSecond + 0.01;
  while (double(captures_ + 1) <= due) TakeCapture();
}

void Simulator::StageNewRuntimes() {
  std::erase_if(runtimes_, [](const Runtime& runtime) { return runtime.thread.expired(); });
  for (Runtime& runtime : runtimes_) {
    const auto thread = runtime.isStaged ? nullptr : runtime.thread.lock();
    const auto staging = thread ? thread->RequiredStaging() : std::nullopt;
    // A runtime without a known staging stays unstaged and is asked again on the next frame.
    if (!staging) continue;
    runtime.isStaged = true;
    patient_.dominantSide = staging->preferredHand.value_or(patient_.dominantSide);
    patient_.TakePlace(staging->wantsHandCloseUp ? std::optional(patient_.dominantSide) : std::nullopt);
  }
}

std::vector<Skeleton> Simulator::People() {
  if (!playback_) {
    std::vector<Skeleton> people = patient_.People();
    noise_.Disturb(people, patient_.ability.sensorNoise);
    return people;
  }
  // The count is raised after it is read, so a recording starts at time 0 and its second capture
  // is taken at 1/30 s.
  const double time = double(playback_->captures++) / kCapturesPerSecond;
  const std::optional<Skeleton> person = playback_->motion.At(time);
  if (time >= playback_->motion.Duration()) playback_.reset();
  return person ? std::vector{*person} : std::vector<Skeleton>{};
}

void Simulator::TakeCapture() {
  ++captures_;
  patient_.Advance(1.0f / kCapturesPerSecond);
  const Capture capture{captures_, LensOfDevice(camera_.IsFrontFacing()), People()};
  if (camera_.IsPaused()) return;

  // The picture shows the body as it is; only the estimate of it is noisy.
  if (camera_.GetOutputTexture()) camera_.Show(playback_ ? capture.people : patient_.People());
  for (const Runtime& runtime : runtimes_) {
    if (const auto thread = runtime.thread.lock()) thread->Submit(capture);
  }
}

}  // namespace orvessa::simulator
