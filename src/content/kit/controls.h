#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/kit/labels.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/toggle.h"

/// A control's object is named after its key or icon unless a name is given, so a journey can `tap #name`.
namespace orvessa::content {

enum class ButtonKind {
  Primary,    ///< The one thing that the screen is for.
  Secondary,  ///< Pale.
  Quiet,      ///< Only its label.
  Danger,
  Surface,  ///< White: on a banner or a picture.
  Overlay,  ///< Dark glass: over a game.
};

struct ButtonOptions {
  ButtonKind kind = ButtonKind::Primary;
  std::string icon;  ///< Before the label.
  std::string name;
};

Button& AddButton(Element parent, std::string_view key, const ButtonOptions& options = {});
/// Round, without a label.
Button& AddIconButton(Element parent, std::string_view icon, ButtonKind kind = ButtonKind::Quiet,
                      std::string name = {});
/// Lets a whole card, row or picture be tapped.
Button& MakeButton(Element element);

struct ListRowOptions {
  std::string title;     ///< Keys, as for `AddLabel`.
  std::string subtitle;  ///< Its label stays hidden when this is empty; so does the icon.
  std::string icon;
  Color accent = Theme::kPrimary;
  bool chevron = false;
  std::string name;
};
/// An icon, a title over a subtitle, and room for a value or a control at the end.
struct ListRow {
  SceneObject& root;
  Image& icon;
  Text& title;
  Text& subtitle;
  SceneObject& trailing;  ///< A row.
};
ListRow AddListRow(Element parent, const ListRowOptions& options);

/// These three are whole rows with their label; with an empty key the label is empty and takes no room.
Toggle& AddSwitch(Element parent, std::string_view key);
Toggle& AddCheckbox(Element parent, std::string_view key);
/// Joins the parent's toggle group, which is added when there is none.
Toggle& AddRadio(Element parent, std::string_view key);
/// Choices side by side in one pill, with the first one on.
std::vector<Ref<Toggle>> AddSegments(Element parent, const std::vector<std::string>& keys);

struct SliderOptions {
  float min = 0, max = 1, value = 0;
  bool wholeNumbers = false;
  std::string name = "Slider";
};
Slider& AddSlider(Element parent, const SliderOptions& options = {});

struct FieldOptions {
  InputContent content = InputContent::Standard;
  std::string icon;
  std::string name;
};
/// The field's object is a row, so a mark or a button can be added at its end.
InputField& AddField(Element parent, std::string_view placeholderKey, const FieldOptions& options = {});

}  // namespace orvessa::content
