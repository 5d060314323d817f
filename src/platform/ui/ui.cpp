/*
 * Walks the canvases from back to front and carries clip, opacity and raycast blocking down the
 * tree. Draw, HitTest and outside visitors share this one walk, so what is seen and what can be
 * touched follow the same inherited state. Draw and HitTest run the queued layouts first, because
 * both read rectangles; a direct caller of Walk has to do that itself. The reading direction, the
 * layout queue and the canvases are held by UiSystem.
 */
#include "platform/ui/ui.h"

#include "platform/device/device.h"
#include "platform/render/debug_gui.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/find_running.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/ui_system.h"

namespace orvessa {
namespace {

using Visitor = std::function<void(SceneObject&, const UiContext&)>;

// Bounds of nested masks add up by intersection, while a rounded or inverted mask replaces the
// shape taken from above. An inverted mask leaves the bounds alone, as what it shows lies outside
// its area.
UiClip Masked(UiClip clip, const Mask& mask) {
  const Rect area =
      ScreenMapping::From(mask.Object().LocalToWorld()).ToScreen(mask.padding.Shrink(RectOf(mask).LocalRect()));
  if (!mask.inverted) clip.bounds = clip.bounds.Intersection(area);
  if (mask.inverted || mask.cornerRadius > 0) {
    const float radius = mask.cornerRadius * std::abs(mask.Object().LossyScale().x);
    clip.shape = area;
    // Keeps the corners from overlapping: a radius of 30 on an area of 100 by 20 becomes 10.
    clip.radius = std::min({radius, area.width / 2, area.height / 2});
    clip.inverted = mask.inverted;
  }
  return clip;
}

// Takes the context by value, so changes reach the subtree but not the siblings. An inactive
// object or a disabled canvas ends the walk for all below it, and a child cannot turn blocking
// back on once something above has turned it off.
void WalkFrom(SceneObject& object, UiContext context, const Visitor& visit) {
  if (!object.IsActive()) return;
  if (const auto canvas = object.Find<Canvas>()) {
    if (!canvas->IsEnabled()) return;
    context.blocksRaycasts &= canvas->blocksRaycasts;
  }
  if (const auto* group = FindRunning<CanvasGroup>(object)) {
    context.alpha *= Clamp01(group->alpha);
    context.blocksRaycasts &= group->blocksRaycasts;
  }
  if (const auto* control = FindRunning<Selectable>(object); control && !control->IsInteractable())
    context.alpha *= control->disabledAlpha;
  visit(object, context);
  // Applied after the visit, so a mask clips its children and not its own graphic.
  if (const auto* mask = FindRunning<Mask>(object)) context.clip = Masked(context.clip, *mask);
  for (SceneObject* child : object.ChildList()) WalkFrom(*child, context, visit);
}

bool TakesTouches(const SceneObject& object, Vector2 screenPoint) {
  const auto* graphic = FindRunning<Graphic>(object);
  return (graphic && graphic->StopsTouchAt(screenPoint)) || FindRunning<IPointerHandler>(object) ||
         FindRunning<IDragHandler>(object);
}

/// Whether nothing drawn before this object can show, as with a screen on top of a stack.
bool HidesTheScreen(SceneObject& object, const UiContext& context, const ScreenMapping& mapping) {
  const auto* image = FindRunning<Image>(object);
  if (!image || image->Opacity() * context.alpha < 1 || image->cornerRadius > 0) return false;
  // For a turned image the upright box of ScreenRect is larger than the image itself and would
  // claim too much.
  if (mapping.xAxis.y != 0 || context.clip.HasShape()) return false;
  const Vector2 covered = RectOf(object).ScreenRect().Intersection(context.clip.bounds).Size();
  // The tolerance of a tenth of a pixel absorbs rounding in the transforms.
  return Distance(covered, Device::ScreenSize().ToFloat()) < 0.1f;
}

}  // namespace

bool Ui::IsRightToLeft() { return UiSystem::Get().rightToLeft; }

void Ui::SetRightToLeft(bool rightToLeft) {
  UiSystem& system = UiSystem::Get();
  // Setting the same direction again costs no layout.
  if (std::exchange(system.rightToLeft, rightToLeft) == rightToLeft) return;
  for (Canvas* canvas : system.Canvases()) MarkLayoutDirty(canvas->Object());
}

void Ui::MarkLayoutDirty(SceneObject& object) { UiSystem::Get().layout.Queue(object); }

void Ui::UpdateLayouts() {
  UiSystem& system = UiSystem::Get();
  // Canvases are fitted before the queue runs, so that layouts work with the current screen size.
  for (Canvas* canvas : system.Canvases()) canvas->FitToScreen();
  system.layout.RunQueued();
}

void Ui::RebuildLayout(SceneObject& object) {
  MarkLayoutDirty(object);
  UpdateLayouts();
}

int64_t Ui::LayoutCount() { return UiSystem::Get().layout.Count(); }

Ref<SceneObject> Ui::HitTest(Vector2 screenPoint) {
  if (DebugGui::Covers(screenPoint)) return nullptr;
  UpdateLayouts();
  Ref<SceneObject> front;
  Walk([&](SceneObject& object, const UiContext& context) {
    if (!context.blocksRaycasts || !context.clip.Contains(screenPoint)) return;
    const auto rect = object.Find<RectTransform>();
    // Later objects lie in front, so each match replaces the one before and the last one wins.
    if (rect && rect->ContainsScreenPoint(screenPoint) && TakesTouches(object, screenPoint)) front = object;
  });
  return front;
}

bool Ui::IsTyping() { return static_cast<bool>(InputField::Focused()); }

void Ui::Walk(const Visitor& visit) {
  UiContext screen;
  screen.clip.bounds = Rect::FromMinMax({}, Device::ScreenSize().ToFloat());
  for (Canvas* canvas : UiSystem::Get().Canvases()) WalkFrom(canvas->Object(), screen, visit);
}

void Ui::Draw(UiDrawList& list) {
  UpdateLayouts();
  list.Clear();
  Walk([&](SceneObject& object, const UiContext& context) {
    Graphic* graphic = FindRunning<Graphic>(object);
    if (!graphic || context.alpha <= 0 || graphic->ShownColor().a <= 0) return;
    const auto mapping = ScreenMapping::From(object.LocalToWorld());
    if (mapping.IsFlat()) return;
    // Has to come before Begin: it drops everything gathered from objects further back.
    if (HidesTheScreen(object, context, mapping)) list.Clear();
    list.Begin(mapping, context.clip, context.alpha);
    Guarded(object.name, [&] { graphic->Draw(list, RectOf(object).LocalRect()); });
  });
}

}  // namespace orvessa
