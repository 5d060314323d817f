#include "content/app/app_content.h"
#include "content/kit/kit.h"
#include "devlink/server/development_link_panel.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"

namespace orvessa::content {

void AddDevelopmentLink(SceneObject& root, int port) {
  SceneObject& link = root.AddChild("DevelopmentLink");
  auto& manager = link.Add<devlink::DevelopmentLinkPanel>();
  manager.port = port;
  MakeCanvas(link, 1000);

  SceneObject& panel = AddUiChild(link, "Panel");
  const DialogFrame frame = MakeDialogFrame(panel, "devlink_title", "devlink_scan");
  manager.panel = panel;
  // The code stays as it is when the layout mirrors: a reader needs it the right way round.
  SceneObject& centred = AddRow(frame.content, {.align = Alignment::Center, .mirrorable = false});
  manager.code = AddPicture(centred, {}, {420, 420});
  manager.code->fit = ImageFit::Contain;
  manager.address = AddLabel(frame.content, "", Theme::kBody.Centered());
  manager.address->Object().name = "Address";
  Text& warning = AddLabel(frame.content, "devlink_warning", Theme::kCaption.In(Theme::kBad).Centered());
  warning.Object().name = "Warning";
  SceneObject& waiting = AddRow(frame.buttons, {.align = Alignment::Center});
  AddSpinner(waiting);
  manager.status = AddLabel(waiting, "", Theme::kCaption);
  manager.status->Object().name = "Status";
  manager.turnOff = AddButton(frame.buttons, "devlink_turn_off", {.kind = ButtonKind::Quiet, .name = "TurnOff"});

  // Over the whole screen, so that the badge stands at its top rather than in the middle.
  SceneObject& badge = AddUiChild(link, "Badge");
  Cover(badge);
  // The pill, not its label, floats.
  Float(*AddBadge(badge, "devlink_connected", Theme::kGood).Object().Parent(), Alignment::Top, {0, -24});
  manager.badge = badge;
  badge.SetActive(false);
}

}  // namespace orvessa::content
