/*
 * Builds the daily mission card and the rows of mission items that its carousel shows. The card
 * holds the heading, the progress bar and an initially bare carousel; it does not create rows
 * itself but gives the widget BuildMissionRow as the template for them. A row in turn holds one
 * item, with its picture, lock veil, badge and star rows.
 */
#include "content/screens/catalog/catalog_parts.h"
#include "content/screens/catalog/catalog_templates.h"
#include "screens/missions/mission_list_items.h"
#include "screens/missions/user_mission_controller.h"

namespace orvessa::content {
namespace {

level::GameScoreStarsAnimatorController& AddStarRow(SceneObject& parent, int count) {
  auto& row = AddRow(parent, {.gap = 0, .align = Alignment::Center}).Add<level::GameScoreStarsAnimatorController>();
  for (int i = 0; i < count; ++i) {
    // The filled star is a child of its outline, and only the filled one goes into the list, so
    // switching the listed objects off leaves the outlines in view.
    Image& outline = AddIcon(row, "star-outline", Theme::kOutline, 52);
    row.starsGameObjects.push_back(AddIcon(outline, "star", Theme::kStar, 52).Object());
  }
  return row;
}

void AddMissionItem(SceneObject& list) {
  SceneObject& card = AddCard(list, {.name = "Item", .gap = 8, .padding = Insets::All(16)});
  auto& item = card.Add<screens::MissionListItem>();
  item.itemBtn = MakeButton(card);
  item.iconImg = AddGamePicture(card, {272, 200});
  Image& veil = AddShape(*item.iconImg, "Locked", Theme::kScrim, {}, Theme::kRadius);
  Cover(veil);
  AddIcon(veil, "lock", Theme::kSurface, 88);
  item.unknownContainer = veil.Object();
  item.missionIndexTMP = AddBadge(*item.iconImg, "");
  // AddBadge returns the label inside the badge. The container is the label's parent, so the whole
  // badge is what floats to the corner.
  item.missionIndexContainer = item.missionIndexTMP->Object().Parent();
  Float(*item.missionIndexContainer, Alignment::TopLeft, {10, -10});
  item.indexContainer = AddPlayMark(*item.iconImg, 72).Object();
  Float(*item.indexContainer, Alignment::BottomRight, {-10, 10});

  SceneObject& rows = AddColumn(card, {.name = "Stars"});
  auto& stars = rows.Add<screens::StarsUIController>();
  int count = 0;
  // The count rises before each call, so star1 gets a row of one star, star2 a row of two, and
  // star5 a row of five.
  for (auto* row : {&stars.star1, &stars.star2, &stars.star3, &stars.star4, &stars.star5})
    *row = AddStarRow(rows, ++count);
  item.starsUIController = stars;
}

}  // namespace

void BuildMissionRow(SceneObject& root) {
  // The root is both the row and the list that its controller refers to, so the item added next is
  // a direct child of that list.
  MakeRow(root, {.align = Alignment::Center}).Add<screens::MultiMissionListItem>().list = root;
  AddMissionItem(root);
}

void BuildMissionCard(SceneObject& root) {
  auto& widget = root.Add<screens::UserMissionController>();
  MakeCard(root, {.gap = Theme::kTightGap});
  SceneObject& heading = AddRow(root);
  AddIconTile(heading, "flag-checkered", Theme::kStar, 88);
  Grow(AddLabel(heading, "home_screen_daily_mission_title", Theme::kHeading));
  widget.infoBtn = AddIconButton(heading, "information-outline", ButtonKind::Quiet, "MissionInfo");
  // Shrunk away by the widget; it takes no room.
  widget.closeBtn = AddIconButton(heading, "close", ButtonKind::Quiet, "MissionClose");
  Float(*widget.closeBtn, Alignment::Right);

  SceneObject& progress = AddRow(root, {.name = "Progress"});
  Image& bar = AddProgressBar(progress, Theme::kGood);
  // The bar starts empty.
  bar.SetFillAmount(0);
  widget.missionProgressImg = bar;
  widget.missionProgressTMP = AddLabel(progress, "", Theme::kBody.Bold().In(Theme::kGood));

  const ScrollList list = AddCarousel(root, {.name = "Levels", .align = Alignment::TopLeft});
  widget.missionListScrollRect = list.view;
  widget.missionListTransform = list.content;
  widget.multiMissionListItemPrefab = BuildMissionRow;
}

}  // namespace orvessa::content
