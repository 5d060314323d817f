/*
 * Runs the pose captures on a thread of their own and ties them to the frame loop. On each frame
 * `OnFrame` works out what the runtimes need and queues numbered captures by unscaled time. `Run`
 * takes them in order through the body source, and `Deliver` leaves the picture and problem for
 * the next `OnFrame` to show and passes the people on to the runtimes. The two threads meet under
 * the mutex, which is released before a capture is taken or submitted.
 */
#include "camera/camera_engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/frame_loop.h"
#include "simulator/analysis_thread.h"

namespace orvessa::camera {
namespace {

/// Captures that may wait for the pose model; when it falls further behind a live camera, the oldest are dropped.
constexpr std::size_t kMostWaitingCaptures = 3;

}  // namespace

CameraEngine& CameraEngine::Install(CameraOptions options) {
  engine::InstallSdk(std::make_shared<CameraEngine>(std::move(options)));
  return Installed();
}

CameraEngine& CameraEngine::Installed() {
  auto* camera = dynamic_cast<CameraEngine*>(engine::InstalledSdk().get());
  if (!camera) throw std::logic_error("The installed pose engine is not the camera engine");
  return *camera;
}

// The thread is the last member to be initialised, so the mutex, queue and flags that `Run` uses
// exist before it starts.
CameraEngine::CameraEngine(CameraOptions options)
    : startedAt_(Time::Unscaled()),
      system_(FrameLoop::AddSystem(FramePhase::Input, [this] { OnFrame(); })),
      source_(std::move(options)),
      thread_([this] { Run(); }) {}

CameraEngine::~CameraEngine() {
  {
    // Set under the mutex, so that the pose thread cannot miss it between testing its condition
    // and going to sleep. A capture already being taken still finishes before the join returns.
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  changed_.notify_one();
  thread_.join();
}

engine::SdkCameraProblem CameraEngine::Problem() const {
  const std::scoped_lock lock(mutex_);
  return problem_;
}

std::string CameraEngine::ProblemDetail() const {
  const std::scoped_lock lock(mutex_);
  return problemDetail_;
}

bool CameraEngine::IsWatching() const {
  const std::scoped_lock lock(mutex_);
  return !closed_;
}

void CameraEngine::PreloadModels(const std::vector<std::string>&, std::function<void(std::string)> done) { done(""); }

std::unique_ptr<engine::SdkComponentRuntime> CameraEngine::CreateComponentRuntime(
    engine::SdkRuntimeCallbacks& callbacks) {
  const auto thread = std::make_shared<simulator::AnalysisThread>(callbacks, "Camera engine");
  const std::scoped_lock lock(mutex_);
  std::erase_if(runtimes_, [](const auto& runtime) { return runtime.expired(); });
  runtimes_.push_back(thread);
  return simulator::MakeRuntime(thread);
}

void CameraEngine::OnFrame() {
  std::shared_ptr<const vision::Picture> latest;
  engine::SdkCameraProblem problem;
  {
    const std::scoped_lock lock(mutex_);
    paused_ = camera_.IsPaused();
    latest = latest_;
    problem = problem_;
    std::erase_if(runtimes_, [](const auto& runtime) { return runtime.expired(); });
    idle_ = true;
    look_ = Look::Body;
    for (const auto& runtime : runtimes_) {
      const auto thread = runtime.lock();
      const auto staging = thread ? thread->RequiredStaging() : std::nullopt;
      idle_ = idle_ && !staging;
      // A close-up wins over hands with a body, and that over the body alone, in whatever order
      // the runtimes come.
      if (staging && staging->wantsHandCloseUp) {
        look_ = Look::HandsAlone;
      } else if (staging && staging->wantsHands && look_ == Look::Body) {
        look_ = Look::BodyAndHands;
      }
    }
    // The allowance keeps the rounding of frame times from moving a capture into the next frame.
    const double due = (Time::Unscaled() - startedAt_) * simulator::kCapturesPerSecond + 0.01;
    if (idle_) {
      // Idle time is skipped, so the first runtime to start is not met by a backlog of old
      // captures.
      captures_ = std::max(captures_, std::int64_t(due));
      latest_.reset();
    }
    // At 30 captures a second, a first frame at 0.2 s has 6.01 due: captures 1 to 6 are queued in
    // turn, and the limit of three leaves 4, 5 and 6.
    while (double(captures_ + 1) <= due) {
      if (jobs_.size() == kMostWaitingCaptures) jobs_.pop_front();
      jobs_.push_back({++captures_, look_});
    }
  }
  changed_.notify_one();
  camera_.Show(std::move(latest));
  camera_.SetProblem(problem);
}

void CameraEngine::Run() {
  for (;;) {
    std::unique_lock lock(mutex_);
    // Captures still waiting are taken before an idle source is closed. Once `closed_` is set,
    // idleness alone no longer wakes the thread.
    changed_.wait(lock, [&] { return stopping_ || !jobs_.empty() || (idle_ && !closed_); });
    if (stopping_) return;
    if (jobs_.empty()) {
      closed_ = true;
      lock.unlock();
      source_.Close();
      continue;
    }
    closed_ = false;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    Deliver(source_.Take(job.number, job.look));
    // The analysis has taken its own claim on the capture by now, so the frame waits for its events too.
    job.pending.Finish();
  }
}

void CameraEngine::Deliver(BodySample sample) {
  std::vector<std::shared_ptr<simulator::AnalysisThread>> runtimes;
  {
    const std::scoped_lock lock(mutex_);
    // Only a change is logged, or a lasting problem would fill the log at the capture rate.
    if (sample.problem != problem_ || sample.detail != problemDetail_) {
      if (sample.problem == engine::SdkCameraProblem::None) {
        Log::Info("Camera engine: sees someone");
      } else if (sample.problem == engine::SdkCameraProblem::Nobody ||
                 sample.problem == engine::SdkCameraProblem::NoHand) {
        Log::Info("Camera engine: {}", sample.detail);
      } else {
        Log::Warn("Camera engine: {}", sample.detail);
      }
      problem_ = sample.problem;
      problemDetail_ = sample.detail;
    }
    if (sample.picture) latest_ = sample.picture;
    // While paused, the picture and problem are still updated, but the analysis gets nothing.
    if (paused_) return;
    for (const auto& runtime : runtimes_) {
      if (auto thread = runtime.lock()) runtimes.push_back(std::move(thread));
    }
  }
  for (const auto& thread : runtimes) thread->Submit(sample.capture);
}

}  // namespace orvessa::camera
