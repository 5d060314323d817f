/*
 * Shows a text on a canvas of its own, driven by a routine that fades it in, waits and fades it
 * out.
 */
#include "engine/tavrin_toast_control.h"

#include <limits>

#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::engine::TavrinToastControl {
namespace {

constexpr float kFadeSeconds = 0.5f;

Text& SetupCanvas() {
  auto& canvas = Scene::Create("Canvas").Add<Canvas>();
  canvas.sortingOrder = std::numeric_limits<int>::max();
  // Lets touches through to whatever lies beneath the notice.
  canvas.blocksRaycasts = false;
  SceneObject& box = AddUiChild(canvas.Object(), "Text");
  RectOf(box).Pin(Alignment::Bottom, {0, 100}).SetSizeDelta({370, 0});
  auto& text = box.Add<Text>({.fontSize = 90, .alignment = Alignment::Bottom, .richText = false});
  text.outlineWidth = 0.08f;  // Black letters must stay readable over a night sky.
  text.outlineColor = orvessa::Color::White();
  return text;
}

// Time is added before the colour is set, so with frames of 0.125 s a fade-in gives alpha 0.25,
// 0.5, 0.75 and 1. The loop also ends once the text no longer exists.
Routine Fade(Ref<Text> text, float from, float to) {
  for (float elapsed = 0; elapsed < kFadeSeconds && text;) {
    elapsed += Time::Delta();
    text->color = {0, 0, 0, Lerp(from, to, elapsed / kFadeSeconds)};
    co_await NextFrame();
  }
}

Routine Show(Ref<Text> text, int duration) {
  // Fade overwrites the whole colour, so the original is kept and put back after the text is
  // disabled.
  const auto color = text->color;
  co_await Fade(text, 0, 1);
  co_await Seconds(duration);
  co_await Fade(text, 1, 0);
  if (!text) co_return;  // Its scene is gone.
  text->SetEnabled(false);
  text->color = color;
}

}  // namespace

RoutineHandle ShowToast(Component& owner, std::string text, int duration) {
  Text& notice = SetupCanvas();
  notice.SetText(text);
  return owner.StartRoutine(Show(notice, duration));
}

}  // namespace orvessa::engine::TavrinToastControl
