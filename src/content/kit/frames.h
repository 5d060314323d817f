#pragma once

#include <string>
#include <string_view>

#include "content/kit/controls.h"
#include "platform/ui/canvas.h"

/// The outlines of whole screens. Each is built on a template's root, which comes to cover its parent: a canvas, or a
/// rectangle on one.
namespace orvessa::content {

/// Makes the object the root of a UI of its own, such as a level's HUD or the screen stack.
Canvas& MakeCanvas(SceneObject& root, int sortingOrder = 0);

struct Header {
  SceneObject& root;
  Button& back;  ///< Named "Back"; hidden unless asked for.
  Text& title;
  SceneObject& actions;  ///< A row at the far end, for icon buttons.
};
Header AddHeader(Element parent, std::string_view titleKey, bool back = false);

struct PageOptions {
  std::string title;  ///< A key. With no title and no back button, the header is hidden.
  bool back = false;
  bool scrolls = true;  ///< Otherwise the body is a column of the page's height, in which things can `Grow`.
};
struct Page {
  Image& background;
  Header header;
  SceneObject& body;       ///< A column within the margins.
  Ref<ScrollView> scroll;  ///< Empty unless the page scrolls.
  SceneObject& footer;     ///< A column that stays at the bottom; it takes no room while empty.
};
Page MakePage(SceneObject& root, const PageOptions& options = {});

/// A card in the middle of a dimmed screen.
struct DialogFrame {
  Image& backdrop;
  SceneObject& panel;
  Text& title;
  Text& body;
  SceneObject& content;  ///< The column that holds the body; it scrolls when it is long.
  SceneObject& buttons;  ///< A column.
};
DialogFrame MakeDialogFrame(SceneObject& root, std::string_view titleKey = "", std::string_view bodyKey = "");

/// A card that rises from the bottom of a dimmed screen, as tall as its content up to most of the screen.
struct SheetFrame {
  Image& backdrop;
  SceneObject& panel;  ///< At rest its anchored position is 0.
  Text& title;
  Button& close;  ///< Named "Close".
  ScrollList list;
  SceneObject& footer;
};
SheetFrame MakeSheetFrame(SceneObject& root, std::string_view titleKey = "");

}  // namespace orvessa::content
