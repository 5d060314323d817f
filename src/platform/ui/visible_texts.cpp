/*
 * Gathers the texts that can be read on screen by walking the UI from back to front. Each text is
 * remembered with the centre of its visible part, and a nearly opaque image met later removes
 * those whose centre it covers.
 */
#include "platform/ui/visible_texts.h"

#include "platform/core/strings.h"
#include "platform/ui/find_running.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/ui.h"

namespace orvessa {
namespace {

constexpr float kLeastReadableAlpha = 0.1f;
constexpr float kLeastCoveringAlpha = 0.95f;

}  // namespace

std::string ReadableText(const Text& text) {
  std::string readable;
  for (char c : text.richText ? StripTags(text.GetText()) : text.GetText()) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    // A leading blank gets through here, as the result is still empty then; Trim removes it at the
    // end.
    if (!blank || !readable.ends_with(' ')) readable += blank ? ' ' : c;
  }
  return std::string(Trim(readable));
}

std::vector<std::string> VisibleTexts() {
  struct Seen {
    std::string text;
    Vector2 at;
  };
  std::vector<Seen> seen;
  Ui::UpdateLayouts();
  Ui::Walk([&](SceneObject& object, const UiContext& context) {
    if (const auto* image = FindRunning<Image>(object);
        image && image->Opacity() * context.alpha >= kLeastCoveringAlpha)
      std::erase_if(seen, [&](const Seen& under) {
        // Just the centre is tested, so a text covered at its edge still counts. The object's own
        // text is added after this step and survives its own image.
        return context.clip.Contains(under.at) && RectOf(object).ContainsScreenPoint(under.at);
      });

    auto* text = FindRunning<Text>(object);
    if (!text || text->ShownColor().a * context.alpha < kLeastReadableAlpha) return;
    const Rect shown =
        ScreenMapping::From(object.LocalToWorld()).ToScreen(text->TextBounds()).Intersection(context.clip.bounds);
    if (std::string readable = ReadableText(*text); !readable.empty() && shown.width > 1 && shown.height > 1)
      seen.push_back({std::move(readable), shown.Center()});
  });

  std::vector<std::string> texts;
  for (Seen& each : seen) texts.push_back(std::move(each.text));
  return texts;
}

}  // namespace orvessa
