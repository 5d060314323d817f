/*
 * Builds the object trees for the about popup and for the two full-screen viewers, and wires their
 * parts into controllers. A Build function adds its controller to the given root, creates the
 * visible parts, and stores references to them in the controller's fields. Both viewers go through
 * MakeViewer, and the video viewer then lays its own output picture over the shared one.
 */
#include "content/kit/illustrations.h"
#include "content/screens/catalog/catalog_parts.h"
#include "content/screens/catalog/catalog_templates.h"
#include "screens/game_intro/game_about_popup.h"
#include "screens/game_intro/media_list_controller.h"
#include "screens/popups/animated_popup_controller.h"
#include "screens/viewers/video_viewer_controller.h"

namespace orvessa::content {
namespace {

constexpr Vector2 kViewedSize{1080, 608};

// Image, button and list controller sit on the one picture object, so the whole picture is the tap
// target. The play mark and the spinner are added after the video output, which covers the
// picture, so they come later among its children.
void AddMediaRow(SceneObject& list) {
  Image& picture = AddGamePicture(list, {0, 554});
  picture.raycastTarget = true;
  picture.Object().name = "Media";
  auto& row = picture.Object().Add<screens::MediaListController>();
  row.img = picture;
  row.btn = MakeButton(picture);
  row.videoOutput = AddPicture(picture, {}, {});
  Cover(*row.videoOutput);
  row.playIcon = AddPlayMark(picture, Theme::kTouchSize);
  row.loader = AddSpinner(picture, Theme::kSurface, 96).Object();
}

Image& AddViewedPicture(SceneObject& root) {
  Image& picture = AddGamePicture(root, kViewedSize);
  picture.cornerRadius = 0;
  return picture;
}

// Takes the base controller, so that either viewer can pass its own. The background starts with
// alpha 0, fully transparent.
void MakeViewer(SceneObject& root, screens::DraggableViewerController& viewer) {
  RectOf(root).Fill();
  viewer.imgBG = root.Add<Image>();
  viewer.imgBG->color = kNight.WithAlpha(0);
  viewer.img = AddViewedPicture(root);
  viewer.closeBtn = AddIconButton(root, "close", ButtonKind::Surface, "Close");
  Float(*viewer.closeBtn, Alignment::TopRight, {-Theme::kGap, -Theme::kGap});
}

}  // namespace

void BuildAboutPopup(SceneObject& root) {
  const SheetFrame sheet = MakeSheetFrame(root, "game_about_title");
  auto& popup = root.Add<screens::AnimatedPopupController>();
  popup.panel = RectOf(sheet.panel);
  popup.blackBg = sheet.backdrop;
  auto& about = root.Add<screens::GameAboutPopup>();
  about.closeBtn = sheet.close;
  about.aboutInfoTMP = AddLabel(sheet.list.content, "");
  about.mediaTitleTMP = AddLabel(sheet.list.content, "game_media_title", Theme::kHeading);
  about.mediaTransform = AddColumn(sheet.list.content, {.name = "MediaList"});
  AddMediaRow(*about.mediaTransform);
}

void BuildImageViewer(SceneObject& root) { MakeViewer(root, root.Add<screens::ImageViewerController>()); }

void BuildVideoViewer(SceneObject& root) {
  auto& viewer = root.Add<screens::VideoViewerControllerSingle>();
  MakeViewer(root, viewer);
  viewer.img->color = Color::Black();
  viewer.playerOutput = AddViewedPicture(root);
  // The output picture was added after the close button and would lie over it, so the button is
  // moved back to the end.
  viewer.closeBtn->Object().SetAsLastSibling();
  viewer.player = root.Add<VideoPlayer>();
  viewer.player->loop = true;
}

}  // namespace orvessa::content
