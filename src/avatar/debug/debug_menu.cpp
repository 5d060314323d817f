/*
 * Runs the on-screen debug tools: live statistics, a record button, a pose drawing and two bars
 * opened by swiping. Engine events only add their type name to a list, which StatisticsController
 * turns into counts per type about once a second. The record and pose buttons toggle by their own
 * stored state, so one press starts and the next one stops.
 */
#include "avatar/debug/debug_menu.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cmath>

#include "engine/camera/tavrin_camera_frame_provider.h"
#include "engine/components/tavrin_component_controller.h"
#include "engine/recording/recording_creator.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/device/input.h"
#include "platform/render/graphics_device.h"
#include "platform/scene/scene.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "pose/descriptors/body_pose_components.h"
#include "pose/descriptors/hand_components.h"

namespace orvessa::avatar {
namespace {

// "pose.hand.Analytics" gives "Analytics"; an id without a dot comes back whole, and one ending in
// a dot gives an empty text.
std::string AfterLastDot(std::string_view id) {
  const auto dot = id.rfind('.');
  return std::string(dot == std::string_view::npos ? id : id.substr(dot + 1));
}

void Show(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

/// The kernel's name and release, as "Linux 6.8.0".
const std::string& SystemDescription() {
  // Asked once and kept, because OnFrame shows this text every frame.
  static const std::string description = [] {
    utsname name{};
    return uname(&name) == 0 ? fmt::format("{} {}", name.sysname, name.release) : std::string("Linux");
  }();
  return description;
}

std::int64_t SystemMegabytes() {
  // sysconf gives -1 for an unknown value, which ends as 0 here. Widening before the
  // multiplication keeps the byte count from overflowing a 32-bit long: 2,097,152 pages of 4,096
  // bytes make 8,192 MB.
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<std::int64_t>(pages) * size / (1024 * 1024) : 0;
}

}  // namespace

void StatisticsController::OnFirstFrame() {
  const Ref<engine::TavrinBaseController> controller = Scene::Find<engine::TavrinBaseController>();
  // Just one of the two panels is shown; without a controller it is the activity panel.
  const bool components = controller && dynamic_cast<engine::TavrinComponentController*>(controller.Get());
  if (componentStats) componentStats->SetActive(components);
  if (activityStats) activityStats->SetActive(!components);
  if (controller) {
    listener_ = controller->OnAnyEvent.Add([this](const engine::PublicEvent& event) { OnAnyEvent(event); });
  }
}

void StatisticsController::OnAnyEvent(const engine::PublicEvent& event) {
  collectedEvents_.emplace_back(event.EventType());
}

void StatisticsController::OnFrame() {
  timeToUpdate_ -= Time::Delta();
  if (timeToUpdate_ < 0) {
    UpdateWindow();
    // Reset rather than added to, so a long frame causes one update and no catching up: with
    // frames of 0.4 s the window closes after 1.2 s.
    timeToUpdate_ = 1;
  }
  Show(osText, "OS: " + SystemDescription());
  const Vector2Int screen = Device::ScreenSize();
  Show(screenResolution, fmt::format("Screen: {} x {}", screen.x, screen.y));
  Show(versionText, "API: " + GraphicsDevice::Current().name);
  Show(ram, fmt::format("RAM: {}", SystemMegabytes()));
  Show(vram, fmt::format("VRAM: {}", GraphicsDevice::Current().memoryMegabytes));
  // A frame of 0.016683 s gives 100 / frame = 5994.1, which is rounded to 5994 and shown as 59.94.
  // A zero frame time shows 0 instead of being divided by.
  const double frame = Time::UnscaledDelta();
  // Rounded to hundredths, ties to even, and written as short as the number allows: "FPS: 30", "FPS: 59.94".
  Show(fps, fmt::format("FPS: {}", frame > 0 ? std::nearbyint(100 / frame) / 100 : 0.0));
  const Ref<engine::TavrinCameraFrameProvider> camera = Scene::Find<engine::TavrinCameraFrameProvider>();
  Show(cameraDirection, camera ? std::string("Camera Direction: ") + (camera->useFrontFacingCamera ? "Front" : "Back")
                               : std::string("No Active Camera"));
}

void StatisticsController::UpdateWindow() {
  // A vector keeps the types in the order they first occurred: events A, B, A give the rows "A
  // 2x/sec" and "B 1x/sec". Whole names are compared, so two types that share their last part keep
  // separate rows.
  std::vector<std::pair<std::string, int>> counts;
  for (const std::string& type : collectedEvents_) {
    auto found = std::ranges::find(counts, type, &std::pair<std::string, int>::first);
    if (found == counts.end()) {
      counts.emplace_back(type, 1);
    } else {
      ++found->second;
    }
  }
  // Emptied before the return below, so the list does not grow while no component controller
  // exists.
  collectedEvents_.clear();
  eventRows_.clear();
  for (const auto& [type, count] : counts) eventRows_.push_back(fmt::format("{} {}x/sec", AfterLastDot(type), count));
  const Ref<engine::TavrinComponentController> controller = Scene::Find<engine::TavrinComponentController>();
  if (!controller) return;
  // Rebuilds a list from scratch: the container's children are destroyed, so it should hold
  // nothing but these rows.
  auto fill = [](const Ref<SceneObject>& container, const Template& row, const std::vector<std::string>& texts) {
    if (!container || !row) return;
    container->DestroyChildren();
    for (const std::string& text : texts) {
      SceneObject& made = Instantiate(row, container.Get());
      if (const Ref<Text> label = made.FindInChildren<Text>(Inactive::Include)) label->SetText(text);
    }
  };
  std::vector<std::string> names;
  for (const Ref<engine::TavrinComponent>& component : controller->Components()) {
    names.push_back(AfterLastDot(component->ComponentId()));
  }
  fill(componentNameContainer, componentName, names);
  fill(componentEventNameContainer, componentEventName, eventRows_);
}

void RecordButtonController::OnFirstFrame() {
  if (recordButton) buttonImage_ = recordButton->FindInChildren<Image>(Inactive::Include);
  // Remembered so that Record can restore it when recording stops.
  if (buttonImage_) defaultColor_ = buttonImage_->color;
}

void RecordButtonController::Record() {
  const Ref<engine::TavrinBaseController> controller = Scene::Find<engine::TavrinBaseController>();
  if (!controller) {
    Log::Warn("Tavrin Controller Not Found!");
    return;
  }
  // The recorder sits on the controller's object and is reused, so the press that stops reaches
  // the one that started.
  auto& recorder = controller->Object().GetOrAdd<engine::RecordingCreator>();
  if (state_ == RecordButtonState::Recording) {
    if (buttonImage_) buttonImage_->color = defaultColor_;
    recorder.StopRecording();
    state_ = RecordButtonState::Waiting;
    return;
  }
  recorder.StartRecording();
  // The recorder may decline, when no component runtime runs: the button only turns once it records.
  if (!recorder.IsRecording()) return;
  if (buttonImage_) buttonImage_->color = {1, 0, 0, 1};
  state_ = RecordButtonState::Recording;
}

void VisualizationBarController::OnFirstFrame() {
  tavrinComponentController_ = Scene::Find<engine::TavrinComponentController>();
}

std::optional<engine::PoseType> VisualizationBarController::DetectTargetPoseType() const {
  if (!tavrinComponentController_) return std::nullopt;
  const auto components = tavrinComponentController_->Components();
  auto runs = [&](std::string_view id) {
    return std::ranges::any_of(components,
                               [&](const Ref<engine::TavrinComponent>& c) { return c->ComponentId() == id; });
  };
  // The order sets the priority: when several of these components run, the holistic pose wins over
  // the 3D pose, and that over the hands.
  if (runs(pose::HolisticPose3DAnalytics::Identifier)) return engine::PoseType::HolisticPose;
  if (runs(pose::Pose3DAnalytics::Identifier)) return engine::PoseType::Pose3d;
  if (runs(pose::HandPoseAnalytics::Identifier)) return engine::PoseType::HandPose;
  return std::nullopt;
}

void VisualizationBarController::PoseVisualization() {
  const auto target = DetectTargetPoseType();
  if (!target) return;
  if (isPoseVisualizerActive_) {
    if (poseRenderer_) poseRenderer_->Destroy();
    isPoseVisualizerActive_ = false;
    return;
  }
  if (!poseRendererPrefab) return;
  // Configured while still inactive, so that its subscription asks for the pose type chosen here.
  SceneObject& made = Instantiate(poseRendererPrefab, SpawnOptions{.active = false});
  pose3dStickFigureRenderer_ = made.FindInChildren<Pose3dStickFigureRenderer>(Inactive::Include);
  // A prefab without this renderer is still shown and remembered, so the next press removes it.
  if (pose3dStickFigureRenderer_) {
    switch (*target) {
      case engine::PoseType::HolisticPose:
        pose3dStickFigureRenderer_->poseType = engine::PoseType::HolisticPose;
        pose3dStickFigureRenderer_->coordinateSystem = CoordinateSystem::World;
        break;
      case engine::PoseType::HandPose:
        pose3dStickFigureRenderer_->poseType = engine::PoseType::HandPose;
        pose3dStickFigureRenderer_->coordinateSystem = CoordinateSystem::World;
        break;
      // Here the target can only be Pose3d, which is drawn as a 2D pose in screen coordinates.
      default:
        pose3dStickFigureRenderer_->poseType = engine::PoseType::Pose2d;
        pose3dStickFigureRenderer_->coordinateSystem = CoordinateSystem::Screen;
        break;
    }
  }
  made.SetActive(true);
  poseRenderer_ = made;
  isPoseVisualizerActive_ = true;
}

void TavrinDebugMenuController::OnFirstFrame() {
  // With this setting OnFrame skips the swipes, so the toolbar is opened once here.
  if (alwaysShowToolbar && toolbar) toolbar->SetActive(true);
}

void TavrinDebugMenuController::OnFrame() {
  if (!alwaysShowToolbar) Swipe();
}

void TavrinDebugMenuController::Swipe() {
  const auto pointers = Input::Pointers();
  if (pointers.empty()) return;
  const Pointer& touch = pointers.front();
  if (touch.wentDown) startTouchPosition_ = touch.position;
  if (touch.isHeld && !touch.wentDown && touch.delta != Vector2{}) {
    currentPosition_ = touch.position;
    // A touch acts once: after that, further movement is ignored until the release.
    if (!stopTouch_) {
      // Measured from where the touch began: with a range of 50 and a start at y = 100, 150 does
      // nothing and 151 acts. Growing y closes an open visualizer bar or else opens the toolbar;
      // falling x closes an open toolbar or else opens the visualizer bar. The y test comes first
      // and wins on a diagonal.
      if (currentPosition_.y - startTouchPosition_.y > static_cast<float>(swipeRange)) {
        if (visualizerBar && visualizerBar->IsActive()) {
          visualizerBar->SetActive(false);
        } else if (toolbar) {
          toolbar->SetActive(true);
        }
        stopTouch_ = true;
      } else if (currentPosition_.x - startTouchPosition_.x < -static_cast<float>(swipeRange)) {
        if (toolbar && toolbar->IsActive()) {
          toolbar->SetActive(false);
        } else if (visualizerBar) {
          visualizerBar->SetActive(true);
        }
        stopTouch_ = true;
      }
    }
  }
  // Kept outside the movement test, so that a release without movement also readies the next
  // touch.
  if (touch.wentUp) stopTouch_ = false;
}

void TavrinDebugMenuController::ToggleStatisticsWidget() {
  if (!statisticsController) return;
  SceneObject& panel = statisticsController->Object();
  panel.SetActive(!panel.IsActiveSelf());
}

}  // namespace orvessa::avatar
