#pragma once

#include <optional>
#include <string>
#include <vector>

#include "avatar/render/pose_renderers.h"
#include "platform/scene/component.h"
#include "platform/scene/templates.h"

namespace orvessa {
class Text;
class Image;
}  // namespace orvessa

namespace orvessa::engine {
class TavrinComponentController;
class PublicEvent;
}  // namespace orvessa::engine

namespace orvessa::avatar {

/// Device facts, the frame rate, engine events per second and the running engine components, renewed every second.
class StatisticsController : public Component {
 public:
  Ref<Text> osText, versionText, screenResolution, cameraDirection, ram, vram, fps;
  Ref<SceneObject> activityStats, componentStats;
  Ref<SceneObject> componentNameContainer, componentEventNameContainer;
  /// Each must carry a text.
  Template componentName, componentEventName;

  /// Collects the event's type; every engine event comes here.
  void OnAnyEvent(const engine::PublicEvent& event);
  /// "KeyPointPose2dResult 30x/sec" for each type of the last window, in order of arrival.
  const std::vector<std::string>& EventRows() const { return eventRows_; }

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  void UpdateWindow();

  std::vector<std::string> collectedEvents_;
  std::vector<std::string> eventRows_;
  float timeToUpdate_ = 1;
  Subscription listener_;
};

/// Records the raw engine events to a file while it is on; the button turns red meanwhile.
class RecordButtonController : public Component {
 public:
  enum class RecordButtonState { Waiting, Recording };

  Ref<SceneObject> recordButton;  ///< With an image.

  void Record();
  RecordButtonState State() const { return state_; }

 private:
  void OnFirstFrame() override;

  Color defaultColor_{1, 1, 1, 1};
  Ref<Image> buttonImage_;
  RecordButtonState state_ = RecordButtonState::Waiting;
};

/// Shows and removes a stick figure of the pose that the running engine components give.
class VisualizationBarController : public Component {
 public:
  Template poseRendererPrefab;  ///< Carries a stick-figure renderer.

  void PoseVisualization();
  std::optional<engine::PoseType> DetectTargetPoseType() const;
  bool IsPoseVisualizerActive() const { return isPoseVisualizerActive_; }
  Ref<Pose3dStickFigureRenderer> Renderer() const { return pose3dStickFigureRenderer_; }

 private:
  void OnFirstFrame() override;

  Ref<engine::TavrinComponentController> tavrinComponentController_;
  Ref<SceneObject> poseRenderer_;
  Ref<Pose3dStickFigureRenderer> pose3dStickFigureRenderer_;
  bool isPoseVisualizerActive_ = false;
};

/// A toolbar and a visualisation bar that swipes bring in and take away, and the statistics panel.
class TavrinDebugMenuController : public Component {
 public:
  int swipeRange = 0;  ///< Pixels a swipe must exceed.
  Ref<SceneObject> toolbar, visualizerBar;
  Ref<StatisticsController> statisticsController;
  bool alwaysShowToolbar = false;

  void Swipe();
  void ToggleStatisticsWidget();

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  Vector2 startTouchPosition_, currentPosition_;
  bool stopTouch_ = false;
};

}  // namespace orvessa::avatar
