/*
 * Checks a scrolling list that builds just enough rows to cover its window and moves them from end
 * to end as the content scrolls. The fixture makes the window and a row factory, UpdateList hands
 * over the items, and a Step lets the list lay itself out before anything is read. Rows turns the
 * cells into one string in list order, so a single comparison covers order, binding, dividers and
 * hidden rows. With a pitch of 220, five rows reach 4 * 220 + 200 = 1080 and so cover the 1000
 * units.
 */
#include "screens/widgets/recycling_scroll.h"
#include "platform/ui/canvas.h"
#include "support/scene_test.h"

namespace orvessa::screens {
namespace {

struct Bound {
  std::string item;
  bool divider = false;
  int binds = 0;
};

class WordCell final : public BaseCell<std::string> {
 public:
  Bound bound;
  // Keeps what the list last bound, so that Rows can read it back from the cell.
  void UpdateContent(const std::string& item, bool showDivider) override {
    bound = {item, showDivider, bound.binds + 1};
  }
};

class WordList final : public BaseController<std::string> {};

/// A vertical list of 1000 units, rows of 200 with 20 between them, on a canvas where a unit is a pixel.
class RecyclingScrollTest : public test::SceneTest {
 protected:
  RecyclingScrollTest() {
    SceneObject& canvas = Scene::Create("Canvas");
    canvas.Add<Canvas>().referenceResolution = {};
    SceneObject& window = AddUiChild(canvas, "Window");
    window.SetActive(false);
    RectOf(window).Pin(Alignment::TopLeft).SetSizeDelta({400, 1000});
    ScrollView& view = window.Add<ScrollView>();
    view.content = RectOf(AddUiChild(window, "Content"));
    // With both off the content stays exactly where ScrollTo puts it, and one Step is enough
    // before reading.
    view.elastic = view.inertia = false;
    list = &window.Add<WordList>();
    list->cellObject = [](SceneObject& row) {
      RectOf(row).SetSizeDelta({0, 200});
      row.Add<WordCell>();
    };
    window.SetActive(true);
    Step();
  }

  /// Row by row: the bound item, "-" for a hidden row, and "|" after a row that shows its divider.
  std::string Rows() const {
    std::string rows;
    for (const Ref<RecyclingCell>& cell : list->Cells()) {
      const auto& word = static_cast<const WordCell&>(*cell);
      rows += !cell->Object().IsActiveSelf() ? "-" : word.bound.item + (word.bound.divider ? "|" : "");
      rows += " ";
    }
    return rows;
  }
  // The y axis points up, so rows lie at negative positions; the sign is turned to give the
  // distance from the top of the content.
  float Top(const RecyclingCell& cell) const { return -cell.rectTransform->AnchoredPosition().y; }
  void ScrollTo(float down) {
    list->scrollRect->content->SetAnchoredPosition({0, down});
    Step();
  }

  WordList* list;
};

std::vector<std::string> Words(int count) {
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.push_back("w" + std::to_string(i));
  return words;
}

TEST_F(RecyclingScrollTest, ShortListsFillTheWindowWithHiddenRowsAndNewDataStartsAfresh) {
  list->UpdateList({});
  Step();
  EXPECT_EQ(Rows(), "- - - - - ");
  EXPECT_EQ(list->scrollRect->content->SizeDelta().y, 1000) << "at least the window";
  // The fifth row begins at 880 and ends at 1080, the first end past the window's 1000.
  EXPECT_EQ(Top(*list->Cells().back()) + 200, 1080);

  list->UpdateList(Words(3));
  Step();
  EXPECT_EQ(Rows(), "w0| w1| w2 - - ") << "the last item has no divider";
  const Ref<RecyclingCell> first = list->Cells().front();
  ScrollTo(0);
  list->UpdateList({"a", "b"});
  Step();
  EXPECT_EQ(Rows(), "a| b - - - ");
  // The reference goes empty when its row is destroyed, which shows that the second list did not
  // reuse it.
  EXPECT_FALSE(first) << "a new list builds new rows";
}

TEST_F(RecyclingScrollTest, ScrollingMovesRowsBetweenTheEndsAndBindsThemToTheirItems) {
  list->UpdateList(Words(100));
  Step();
  EXPECT_EQ(list->scrollRect->content->SizeDelta().y, 100 * 200 + 99 * 20);
  EXPECT_EQ(Rows(), "w0| w1| w2| w3| w4| ");
  const Ref<RecyclingCell> top = list->Cells().front();

  ScrollTo(230);  // Past the first row and its gap.
  // At 230 the first row, which ends at 200, is out of view. The same object goes to the back and
  // is bound to the sixth item, at 5 * 220 = 1100.
  EXPECT_EQ(list->Cells().back(), top);
  EXPECT_EQ(static_cast<const WordCell&>(*top).bound.item, "w5");
  EXPECT_EQ(Top(*top), 5 * 220);
  ScrollTo(0);
  EXPECT_EQ(list->Cells().front(), top);
  EXPECT_EQ(Rows(), "w0| w1| w2| w3| w4| ");

  // Far down and back: rows stay consecutive, and none is made or destroyed.
  ScrollTo(50 * 220 + 10);
  EXPECT_EQ(Rows(), "w50| w51| w52| w53| w54| ");
  // 99 * 220 - 800 is 20980, the content height of 21980 less the window: the lowest position
  // there is.
  ScrollTo(99 * 220 - 800);
  EXPECT_EQ(Rows(), "w95| w96| w97| w98| w99 ");
  // Wherever a row has been moved to, its place follows from its item's index alone.
  for (const Ref<RecyclingCell>& cell : list->Cells()) EXPECT_EQ(Top(*cell), cell->dataIndex * 220);
  ScrollTo(0);
  EXPECT_EQ(Rows(), "w0| w1| w2| w3| w4| ");
  EXPECT_EQ(list->scrollRect->content->Object().Children().size(), 5u);
}

}  // namespace
}  // namespace orvessa::screens
