#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/math/vector.h"

namespace orvessa {

namespace gl {
class Context;
}
struct OverlayPass;

struct DebugTextStyle {
  float size = 18;  ///< Pixels.
  Color color{1, 1, 1, 1};
};

/// Immediate-mode labels and panels for developers; listen to `RenderHooks::debugGui` to draw some.
/// Positions are pixels from the top left.
class DebugGui {
 public:
  explicit DebugGui(gl::Context& context);
  ~DebugGui();

  /// Free-standing text.
  void Label(Vector2 position, const std::string& text, const DebugTextStyle& style = {});

  /// A movable, scrolling window that first opens at this place; `contents` calls the widgets below.
  void Panel(const std::string& title, Vector2 position, Vector2 size, const std::function<void()>& contents);
  /// The same at `position`, where a drag leaves it; everything in it is `scale` times larger, and `position` and
  /// `size` are in those larger units. A `position` that the caller changes moves the panel there. With a
  /// `dragArea`, in the panel's units from its top left, only a drag that starts inside it moves the panel.
  void Panel(const std::string& title, Vector2& position, Vector2 size, float scale,
             const std::function<void()>& contents, std::optional<Rect> dragArea = std::nullopt);
  void Text(const std::string& text, Color color = {1, 1, 1, 1});
  /// A line of text with a boxed note at its far end, such as a count.
  void TextWithBadge(const std::string& text, const std::string& badge, Color color = {1, 1, 1, 1});
  /// True in the frame of the click. The tooltip shows while the pointer rests on it.
  bool Button(const std::string& text, const std::string& tooltip = "");
  /// True in the frame in which it changes `value`.
  bool Toggle(const std::string& text, bool& value, const std::string& tooltip = "");
  /// Puts the next widget beside the last one; `spacing` pixels apart, or the usual gap.
  void SameLine(float spacing = -1);
  /// The text size of what follows in this panel or scroll area, in pixels before the panel's scale.
  void FontSize(float pixels);
  /// A scrolling region inside a panel that leaves room for `rowsBelow` rows of widgets under it. It follows its end
  /// while it is scrolled there, and goes there when `toEnd` is set, which takes effect as the next frame is drawn.
  /// Answers whether it was at its end as this frame began.
  bool ScrollArea(int rowsBelow, bool toEnd, const std::function<void()>& contents);
  /// The same, scrolled to `scroll`, in pixels from the top left of its contents, where the reader's scrolling leaves
  /// it: a `scroll` that the caller changes goes there as the next frame is drawn, and one beyond the end stands at the
  /// end. Answers whether it is at its end: as this frame began, or where the caller asked it to go; it follows no end
  /// by itself.
  bool ScrollArea(int rowsBelow, Vector2& scroll, const std::function<void()>& contents);

  /// Asks the listeners for this frame's widgets and draws them.
  void Draw(const OverlayPass& pass);

  /// Whether a panel drawn in this frame or the one before covers this point, in pixels from the bottom left. The UI
  /// leaves such touches to the panel.
  static bool Covers(Vector2 screenPoint);

 private:
  struct Backend;
  std::unique_ptr<Backend> backend_;
};

}  // namespace orvessa
