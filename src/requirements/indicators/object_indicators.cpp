/*
 * Keeps markers on the screen for the targets nearest to a reference object. Targets enlist with
 * the current manager as they are enabled and leave as they are disabled. Each frame the manager
 * offers its list to the focus controller, which ranks it anew only when its interval is over, and
 * then creates, moves or removes markers by each target's `isActive` flag. Markers live in a map
 * keyed by target, so they can be dropped at will and are rebuilt by a later frame while their
 * target stays chosen.
 */
#include "requirements/indicators/object_indicators.h"

#include <algorithm>

#include "platform/core/process_state.h"
#include "platform/render/camera.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/rect_transform.h"
#include "util/list_extensions.h"

namespace orvessa::requirements {

namespace {

struct CurrentManager {
  Ref<ObjectIndicatorManager> manager;
};

}  // namespace

void ObjectIndicatorTarget::UpdateInfo(std::string newText, Color newColor) {
  text = std::move(newText);
  color = newColor;
  if (label) label->content.text = text;
  if (background) background->tint = color;
}

void ObjectIndicatorTarget::RegisterToManager() {
  if (const auto manager = ObjectIndicatorManager::Current()) manager->Register(this);
}

void ObjectIndicatorTarget::UnRegisterToManager() {
  if (const auto manager = ObjectIndicatorManager::Current()) manager->UnRegister(this);
}

void ObjectIndicatorUIItem::SetColor(Color color) { pointer->color = color; }

void ObjectIndicatorUIItem::SetText(std::string_view text) { label->SetText(text); }

void ObjectIndicatorUIItem::SetDirection(Vector2 direction) {
  const float degrees = SignedAngle(Vector3::Up(), Vector3::From(direction), Vector3::Forward());
  pointer->Object().SetLocalRotation(Quaternion::AngleAxis(degrees, Vector3::Forward()));
}

void ObjectIndicatorUIItem::SetPosition(Vector2 position) { RectOf(*this).SetAnchoredPosition(position); }

// Takes the list by value, so sorting leaves the manager's own order alone. A forced choice also
// restarts the interval.
void ObjectIndicatorFocusController::Update(std::vector<Ref<ObjectIndicatorTarget>> targets, bool force) {
  countdown_.TickTime(Time::Delta());
  if (!force && !countdown_.IsFinished()) return;
  countdown_.Restart(updateInterval);

  const Vector3 origin = referenceObject->Position();
  std::ranges::stable_sort(targets, {},
                           [origin](const auto& target) { return Distance(target->Object().Position(), origin); });
  int rank = 0;
  for (const auto& target : targets) {
    target->priority = ++rank;
    target->isActive = target->Object().IsActive() && rank <= maxNumberOfMarkers;
  }
}

Ref<ObjectIndicatorManager> ObjectIndicatorManager::Current() { return ProcessState<CurrentManager>().manager; }

Vector2 ObjectIndicatorManager::GetIndicatorOffscreenPosition(Vector2 point, Vector2 bounds, float z) {
  // The point is scaled until it touches the edge: (400, 100) with bounds (200, 150) has a reach
  // of 2 and becomes (200, 50). The exact centre has no direction and goes to the left edge.
  if (z < 0) point = -point;
  const float reach = std::max(std::abs(point.x) / bounds.x, std::abs(point.y) / bounds.y);
  return reach > 0 ? point / reach : Vector2{-bounds.x, 0};
}

void ObjectIndicatorManager::Register(Ref<ObjectIndicatorTarget> target) {
  // Chooses again at once, so that a new target need not wait for the interval.
  if (util::ListExtensions::AddIfNotExists(allIndicators_, target)) focusController.Update(allIndicators_, true);
}

void ObjectIndicatorManager::UnRegister(Ref<ObjectIndicatorTarget> target) {
  std::erase(allIndicators_, target);
  while (!markers_.empty()) RemoveIndicatorUI(markers_.begin()->first);
}

void ObjectIndicatorManager::GetAllIndicators() { allIndicators_ = Scene::FindAll<ObjectIndicatorTarget>(); }

void ObjectIndicatorManager::UpdateIndicator(ObjectIndicatorTarget& target) {
  const Vector3 projected = camera->WorldToScreenPoint(target.Object().Position());
  const Vector2 half = Vector2{camera->PixelRect().width, camera->PixelRect().height} / 2;
  const float scale = canvas->ScaleFactor();
  const Vector2 point = (Vector2{projected.x, projected.y} - half) / scale;
  // The inner part: at scale 1, a view of 1920 by 1080 has half sizes (960, 540) and bounds (640,
  // 360).
  const Vector2 bounds = half - half * scale / 3;
  const bool isOffscreen = projected.z < 0 || std::abs(point.x) > bounds.x || std::abs(point.y) > bounds.y;

  // The two kinds of marker come from different templates, so one that crosses the edge is removed
  // and made afresh below.
  if (const auto old = markers_.find(target); old != markers_.end() && old->second.isOffscreen != isOffscreen) {
    RemoveIndicatorUI(target);
  }
  const Template& look = isOffscreen ? offscreenTemplate : onscreenTemplate;
  if (!look) return;
  Marker& marker = markers_[target];
  if (!marker.item) marker = {Instantiate(look, &canvas->Object()).Get<ObjectIndicatorUIItem>(), isOffscreen};

  const Vector2 position = isOffscreen ? GetIndicatorOffscreenPosition(point, bounds, projected.z) : point;
  marker.item->SetColor(target.color);
  marker.item->SetText(target.text);
  marker.item->SetDirection(isOffscreen ? position.Normalized() : Vector2{0, 1});
  marker.item->SetPosition(position);
}

// Does nothing for a target without a marker, which `OnFrame` relies on for those that are not
// chosen.
void ObjectIndicatorManager::RemoveIndicatorUI(Ref<ObjectIndicatorTarget> target) {
  const auto marker = markers_.extract(target);
  if (marker && marker.mapped().item) marker.mapped().item->Object().Destroy();
}

void ObjectIndicatorManager::RemoveAllOffScreenIndicators() {
  // Walks the targets rather than `markers_`, since each removal changes that map.
  for (const auto& target : allIndicators_) {
    if (markers_.contains(target) && markers_.at(target).isOffscreen) RemoveIndicatorUI(target);
  }
}

void ObjectIndicatorManager::OnCreate() {
  // Targets enabled before this point could not register here, so the scene is searched for them
  // once.
  ProcessState<CurrentManager>().manager = this;
  GetAllIndicators();
}

void ObjectIndicatorManager::OnFrame() {
  if (!camera) camera = Camera::Main();
  // One that was disabled when it was listed has left without a word.
  if (const auto gone = std::ranges::find_if(allIndicators_, std::logical_not()); gone != allIndicators_.end()) {
    // The reference is copied into the call, as it lies in the list that is erased from. Marking
    // resumes with the next frame.
    return UnRegister(*gone);
  }
  focusController.Update(allIndicators_, false);
  for (const auto& target : allIndicators_) {
    if (!target->isActive) {
      RemoveIndicatorUI(target);
      continue;
    }
    UpdateIndicator(*target);
    SceneObject& object = target->Object();
    object.SetRotation(Quaternion::LookRotation(object.Position() - camera->Object().Position()));
  }
}

}  // namespace orvessa::requirements
