/*
 * Checks two kinds of rows used for plans and the comparison of skill selections. Mode rows hold a
 * switch and report its state through a callback; level rows show stars and a line of skill titles
 * taken from the metadata service, which is loaded before the rows are filled. The rows are put
 * together by hand from scene objects.
 */
#include "catalog/data/game_experience.h"
#include "catalog/metadata/metadata_service.h"
#include "screens/plans/activities_picker_popup.h"
#include "screens/plans/game_list_item.h"
#include "screens/plans/plan_content.h"
#include "support/scene_test.h"

namespace orvessa::screens {
namespace {

using testing::ElementsAre;
using testing::Pair;

class PlanItemsTest : public test::SceneTest {};

TEST_F(PlanItemsTest, AModeThatPlansLeaveOffIsReportedAsItsSwitchShowsIt) {
  catalog::GameExperience game("game");
  catalog::GameExperience& usual = game.AddMode("usual");
  catalog::GameExperience& quiet = game.AddMode("quiet");
  quiet.flags = catalog::GameFlags::DefaultInactiveInTrainingPlan;

  std::vector<std::pair<std::string, bool>> heard;
  std::vector<Ref<GameModeListItem>> rows;
  for (catalog::GameExperience* mode : {&usual, &quiet}) {
    SceneObject& object = Scene::Create(mode->id);
    auto& row = object.Add<GameModeListItem>();
    row.toggle = object.Add<Toggle>();
    row.UpdateUI(*mode, [&](const catalog::GameExperience& m, bool on) { heard.emplace_back(m.id, on); }, {});
    rows.push_back(row);
  }
  // Asking every row to switch on leaves quiet off because of its flag, and the callback hears
  // false, the state shown and not the one asked for. Just two entries in heard also mean that
  // UpdateUI reported nothing.
  for (const auto& row : rows) row->ToggleGameMode(true);
  EXPECT_TRUE(rows[0]->IsSelected());
  EXPECT_FALSE(rows[1]->IsSelected());
  EXPECT_THAT(heard, ElementsAre(Pair("usual", true), Pair("quiet", false)));

  // A switch that cannot be used ignores the request, so the row stays selected.
  rows[0]->toggle->SetInteractable(false);
  rows[0]->ToggleGameMode(false);
  EXPECT_TRUE(rows[0]->IsSelected());
}

TEST_F(PlanItemsTest, ALevelRowShowsEveryStarAndUnfoldsASkillsLineOnlyWhenItHasOne) {
  Instantiate([](SceneObject& root) { root.Add<catalog::MetadataService>(); });
  catalog::MetadataService::Instance()->Load(R"({"skills": [
    {"id": "reach", "info": {"title": {"en": "Reach"}}, "game_modes": ["trained"]},
    {"id": "grip", "info": {"title": {"en": "Grip"}}, "game_modes": ["trained", "other"]}]})");
  catalog::GameExperience game("game");
  catalog::GameExperienceLevel& trained = game.AddMode("trained").AddLevel("a");
  // Only this level sets its star count; the other keeps the default, for which one star must
  // show.
  trained.maxStarCount = 3;
  catalog::GameExperienceLevel& untrained = game.AddMode("untrained").AddLevel("b");

  const auto row = [](SceneObject& root) {
    auto& item = root.Add<PlanExperienceLevelListItemController>();
    item.stars = root.AddChild("Stars").Add<LevelsStarsUIController>();
    for (int i = 0; i < 5; ++i) {
      auto& star = item.stars->Object().AddChild("Star").Add<app::SpriteToggle>();
      star.imageOn = star.Object().AddChild("On").Add<Image>();
      star.imageOff = star.Object().AddChild("Off").Add<Image>();
      item.stars->stars.push_back(star);
    }
    item.skills = root.AddChild("Skills").Add<Text>();
    // One line is the folded state. A click on the button sets 0 to unfold the text, and the next
    // click sets 1 again.
    item.skills->maxLines = 1;
    item.listItemButton = root.AddChild("Line").Add<Button>();
    item.listArrowImg = root.AddChild("Arrow");
  };
  std::vector<Ref<PlanExperienceLevelListItemController>> rows;
  for (catalog::GameExperienceLevel* level : {&trained, &untrained}) {
    rows.push_back(Instantiate(row).Get<PlanExperienceLevelListItemController>());
    rows.back()->UpdateUI(*level, true, [](bool) {});
  }
  // A star counts only if its object is active and its on image fully opaque, so of the five built
  // for each row the first level must leave 3.
  const auto lit = [](const PlanExperienceLevelListItemController& item) {
    return std::ranges::count_if(item.stars->stars, [](const auto& star) {
      return star->Object().IsActiveSelf() && star->imageOn->Alpha() == 1;
    });
  };

  const PlanExperienceLevelListItemController& first = *rows[0];
  EXPECT_EQ(lit(first), 3);
  // Each title brings a space before its bullet and two after itself, which makes three between
  // the titles. The no-break space keeps a bullet on the same line as its title.
  EXPECT_EQ(first.skills->GetText(), " •\u00A0Reach   •\u00A0Grip  ");
  EXPECT_TRUE(first.listArrowImg->IsActiveSelf());
  first.listItemButton->onClick.Notify();
  EXPECT_EQ(first.skills->maxLines, 0);
  first.listItemButton->onClick.Notify();
  EXPECT_EQ(first.skills->maxLines, 1);

  const PlanExperienceLevelListItemController& second = *rows[1];
  EXPECT_EQ(lit(second), 1);
  EXPECT_EQ(second.skills->GetText(), "");
  EXPECT_FALSE(second.listArrowImg->IsActiveSelf());
  EXPECT_FALSE(second.listItemButton->IsInteractable());
}

TEST(PlanContent, SkillSelectionsCompareByWhatIsChosenNotByPriority) {
  // A priority of 0 means not chosen, the same as a missing key, so this selection amounts to a
  // and c.
  const std::map<std::string, int> chosen{{"a", 1}, {"b", 0}, {"c", 3}};
  EXPECT_TRUE(PlanContent::IsSelectedSkillsEquals(chosen, {{"a", 3}, {"c", 1}}));
  EXPECT_TRUE(PlanContent::IsSelectedSkillsEquals(chosen, {{"a", 2}, {"b", 0}, {"c", 2}, {"d", 0}}));
  EXPECT_FALSE(PlanContent::IsSelectedSkillsEquals(chosen, {{"a", 1}, {"b", 1}, {"c", 3}}));
  EXPECT_FALSE(PlanContent::IsSelectedSkillsEquals(chosen, {{"a", 1}}));
  // As many skills are chosen here, but d stands in place of c, so comparing counts would not be
  // enough.
  EXPECT_FALSE(PlanContent::IsSelectedSkillsEquals(chosen, {{"a", 1}, {"d", 2}}));
}

}  // namespace
}  // namespace orvessa::screens
