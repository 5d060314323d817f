/*
 * Runs an interactive demonstration of one tracing figure. The first frame builds the chosen
 * figure, finds its parts and hands the painter and geometry container to the filler before any
 * control is connected. Slider and automatic fill both work through progress_, which OnFrame turns
 * into a geometry and point for the filler and then passes to the input. ShowProgress only
 * displays a value and starts no new fill.
 */
#include "games/tracing/trace_demo.h"

#include <algorithm>

#include "platform/device/device.h"
#include "platform/device/device_settings.h"
#include "platform/device/input.h"
#include "platform/render/camera.h"
#include "platform/render/quality.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::games {

// The display's rate is used with a floor of 30: 60 stays 60, and a lower reading becomes 30.
void TraceDemo::OnCreate() { QualitySettings::Get().targetFrameRate = std::max(Device::RefreshRate(), 30); }

void TraceDemo::OnFirstFrame() {
  runningCount_ = DeviceSettings::GetInt(RunningCount, 0);
  // The stored count goes up while runningCount_ keeps the old value, so the hint shows on the
  // runs that read 0, 1 and 2.
  DeviceSettings::SetInt(RunningCount, runningCount_ + 1);

  const auto chosen = std::ranges::find(DemoComponents, SelectedComponent, &DemoTraceComponents::Type);
  // Leaving here also skips Connect, so without a figure none of the controls respond.
  if (chosen == DemoComponents.end() || !chosen->Figure) return Log::Error("The demonstration has no such figure");
  // A sprite or a mesh stands in the world, where the main camera sees it; a canvas figure comes under the demo.
  SceneObject& figure = Instantiate(chosen->Figure, chosen->Type == ComponentsType::Canvas ? &Object() : nullptr);
  figure.SetActive(true);
  demoObject_ = figure;
  painter_ = figure.FindInChildren<TracePainter>();
  input_ = figure.FindInChildren<TraceInput>();
  background_ = figure.FindInChildren<games::Background>();
  if (TraceFiller) {
    TraceFiller->TracePainter = painter_;
    TraceFiller->GeometryContainer = figure.FindInChildren<GeometryContainer>();
  }
  // The toggle's starting state has to be copied by hand, as the handler in Connect runs only on
  // later changes.
  if (painter_ && Follow) painter_->SetBrushAngleFollowPath = Follow->IsOn();
  if (input_) {
    Keep(input_->OnProgress.Add([this](float progress) { ShowProgress(progress); }));
  }
  if (const auto scaler = figure.FindInChildren<TraceCanvasScaler>()) scaler->Filler = TraceFiller;
  Connect();
  if (runningCount_ < TutorialMaxShows && Tutorial) tutorial_ = StartRoutine(ShowTutorial());
}

void TraceDemo::Connect() {
  if (HideTutorial) {
    Keep(HideTutorial->onClick.Add([this] {
      // The routine is stopped before hiding, or a press during its first wait would be followed
      // by the hint appearing after all.
      tutorial_.Stop();
      if (Tutorial) Tutorial->SetActive(false);
    }));
  }
  if (Restart) Keep(Restart->onClick.Add([] { SceneLoader::Load(SceneLoader::CurrentName()); }));
  if (Fill) {
    Keep(Fill->onValueChanged.Add([this](float value) {
      progress_ = value;
      // The handler only leaves a request; OnFrame does the repainting, so several slider changes
      // within a frame cost one repaint.
      updateProgress_ = true;
      ShowProgress(value);
    }));
  }
  if (AutoFill) {
    Keep(AutoFill->onValueChanged.Add([this](bool on) {
      updateFill_ = on;
      // Hand tracing and the slider are locked during automatic filling, so that neither competes
      // with it for the progress.
      if (input_) input_->SetEnabled(!on);
      if (Fill) Fill->SetInteractable(!on);
    }));
  }
  if (Cursor) {
    Keep(Cursor->onValueChanged.Add([this](bool on) {
      if (painter_ && painter_->BrushObject) painter_->BrushObject->SetActive(on);
    }));
  }
  if (Background) {
    Keep(Background->onValueChanged.Add([this](bool on) {
      if (background_ && background_->BackgroundObject) background_->BackgroundObject->SetActive(on);
    }));
  }
  if (Follow) {
    Keep(Follow->onValueChanged.Add([this](bool on) {
      if (!painter_) return;
      painter_->SetBrushAngleFollowPath = on;
      // The filler writes the brush angle only while following is on, so the last angle would
      // otherwise remain.
      if (!on && painter_->BrushObject) painter_->BrushObject->SetLocalEulerAngles({});
    }));
  }
}

Routine TraceDemo::ShowTutorial() {
  co_await EndOfFrame();
  Tutorial->SetActive(true);
  if (TutorialContainer && painter_ && painter_->BrushObject) {
    // On a canvas the brush is already where it shows on the screen.
    Vector3 at = painter_->BrushObject->Position();
    if (!painter_->IsCanvasOverlay()) {
      if (const auto camera = Camera::Main()) at = camera->WorldToScreenPoint(at);
    }
    // Only x and y come from the brush; the container keeps its own depth.
    TutorialContainer->SetPosition(at.WithZ(TutorialContainer->Position().z));
  }
  co_await Seconds(TutorialDuration);
  Tutorial->SetActive(false);
}

void TraceDemo::OnFrame() {
  if ((updateFill_ || updateProgress_) && TraceFiller && input_) {
    if (updateFill_) {
      // A frame of 0.02 seconds moves the fill by 0.001, so a full pass takes 20 seconds. The
      // clamp lands exactly on 0 or 1, where the direction turns for the next frame.
      progress_ = std::clamp(progress_ + (moveForward_ ? 1 : -1) * Time::Delta() / DivideRatio, 0.0f, 1.0f);
      if (progress_ >= 1 || progress_ <= 0) moveForward_ = !moveForward_;
    }
    // Both start at 0 because UpdateProgress leaves them untouched when there is nothing to fill.
    int geometry = 0, point = 0;
    TraceFiller->UpdateProgress(progress_, geometry, point);
    input_->SetProgress(geometry, point);
    ShowProgress(progress_);
    updateProgress_ = false;
  }
  if (Input::WentDown(Key::Space)) StepGeometry();
}

void TraceDemo::ShowProgress(float progress) {
  // The number beside the slider says what it shows, also while the fill or the brush moves it.
  if (Fill) Fill->SetValueSilently(progress);
  // The percentage is cut, not rounded: 0.999 shows as 99.
  if (SliderText) SliderText->SetText(std::to_string(static_cast<int>(progress * 100)));
}

void TraceDemo::StepGeometry() {
  if (!TraceFiller || !input_ || geometrySteps.empty()) return;
  if (geometryIndex_ >= int(geometrySteps.size())) geometryIndex_ = 0;
  // The last entry stands for the complete figure, whatever its number. The index starts at 1, so
  // with the default list the first press goes to geometry 2, and the press after the complete
  // figure wraps round to geometry 0.
  if (geometryIndex_ == int(geometrySteps.size()) - 1) {
    int geometry = 0, point = 0;
    TraceFiller->UpdateProgress(1, geometry, point);
    input_->SetProgress(geometry, point);
  } else {
    const int geometry = std::min(geometrySteps[geometryIndex_], TraceFiller->LastGeometryIndex());
    TraceFiller->UpdateGeometryProgress(geometry);
    input_->SetProgress(geometry, 0);
  }
  ++geometryIndex_;
}

}  // namespace orvessa::games
