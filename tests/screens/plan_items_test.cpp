#include "catalog/data/game_experience.h"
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
  for (const auto& row : rows) row->ToggleGameMode(true);
  EXPECT_TRUE(rows[0]->IsSelected());
  EXPECT_FALSE(rows[1]->IsSelected());
  EXPECT_THAT(heard, ElementsAre(Pair("usual", true), Pair("quiet", false)));

  rows[0]->toggle->SetInteractable(false);
  rows[0]->ToggleGameMode(false);
  EXPECT_TRUE(rows[0]->IsSelected());
}

TEST(PlanContent, SkillSelectionsCompareByWhatIsChosenNotByPriority) {
  const std::map<std::string, int> chosen{{"a", 1}, {"b", 0}, {"c", 3}};
  EXPECT_TRUE(PlanContent::IsSelectedSkillsEquals(chosen, {{"a", 3}, {"c", 1}}));
  EXPECT_TRUE(PlanContent::IsSelectedSkillsEquals(chosen, {{"a", 2}, {"b", 0}, {"c", 2}, {"d", 0}}));
  EXPECT_FALSE(PlanContent::IsSelectedSkillsEquals(chosen, {{"a", 1}, {"b", 1}, {"c", 3}}));
  EXPECT_FALSE(PlanContent::IsSelectedSkillsEquals(chosen, {{"a", 1}}));
  EXPECT_FALSE(PlanContent::IsSelectedSkillsEquals(chosen, {{"a", 1}, {"d", 2}}));
}

}  // namespace
}  // namespace orvessa::screens
