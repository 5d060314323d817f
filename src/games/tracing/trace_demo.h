#pragma once

#include <vector>

#include "games/tracing/trace_filler.h"
#include "games/tracing/trace_input.h"
#include "games/tracing/tracing_controllers.h"
#include "platform/scene/templates.h"

namespace orvessa {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace orvessa

namespace orvessa::games {

/// Marks what shows behind a demonstration figure.
class Background : public Component {
 public:
  Ref<SceneObject> BackgroundObject;
};

/// Shows the tracing kit at work on one figure: trace it, let it fill itself back and forth, scrub the fill with a
/// slider, step through its geometries with the space key, and switch the brush, the background and the brush's
/// turning. A hint points at the brush on the first runs.
class TraceDemo : public Component {
 public:
  enum class ComponentsType { Canvas = 0, SpriteRenderer = 1, MeshRenderer = 2 };
  struct DemoTraceComponents {
    ComponentsType Type = ComponentsType::Canvas;
    Template Figure;  ///< Builds the figure: its painter, container and input below it, a `Background` on it.
  };

  static constexpr float DivideRatio = 20;  ///< Seconds for a whole automatic fill.
  static constexpr float TutorialDuration = 5;
  static constexpr int TutorialMaxShows = 3;
  static constexpr char RunningCount[] = "RunningCount";

  std::vector<DemoTraceComponents> DemoComponents;
  ComponentsType SelectedComponent = ComponentsType::Canvas;
  Ref<games::TraceFiller> TraceFiller;
  Ref<Button> HideTutorial, Restart;
  Ref<Slider> Fill;
  Ref<Toggle> AutoFill, Cursor, Background, Follow;
  Ref<Text> SliderText;
  Ref<SceneObject> Tutorial, TutorialContainer;
  std::vector<int> geometrySteps{0, 2, 5, 9, 11, 14, 17, 20, 23, 29, 32, 33};

  Ref<SceneObject> DemoObject() const { return demoObject_; }
  Ref<TraceInput> Input() const { return input_; }
  float Progress() const { return progress_; }

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void Connect();
  void StepGeometry();
  /// On the slider, without moving the fill again, and as a percentage beside it.
  void ShowProgress(float progress);
  Routine ShowTutorial();

  Ref<SceneObject> demoObject_;
  Ref<TraceInput> input_;
  Ref<games::Background> background_;
  Ref<TracePainter> painter_;
  RoutineHandle tutorial_;
  float progress_ = 0;
  int runningCount_ = 0;
  bool updateFill_ = false, updateProgress_ = false, moveForward_ = true;
  int geometryIndex_ = 1;
};

}  // namespace orvessa::games
