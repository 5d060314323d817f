/*
 * Builds a page with a year field, a button and a results card, and counts which kinds of gesture
 * the player has tried. The builder puts the detectors on the button and the root, and
 * GestureBoard finds them there on its first frame, when its references have been filled in. A
 * gesture adds its key to a set, and the size of that set drives the meter until the player starts
 * over.
 */
#include <set>

#include "catalog/localization/localization_manager.h"
#include "content/kit/kit.h"
#include "content/labs/pose/exhibits.h"
#include "util/level_selection/result_controller.h"
#include "util/ui/button_extras.h"
#include "util/ui/process_spinner.h"
#include "util/ui/swipe_detector.h"
#include "util/ui/validators.h"

namespace orvessa::content {
namespace {

/// Names the latest gesture, and shows what share of the four kinds has been tried.
class GestureBoard : public Component {
 public:
  Ref<InputField> year;  ///< The button works once this holds a year of birth.
  Ref<Button> button;
  Ref<Text> latest;
  Ref<util::ResultController> result;

 private:
  void OnFirstFrame() override {
    // Looked up on the first frame, as the builder adds these components to the button after it
    // has made the board.
    auto& press = button->Object().Get<util::ExtendedButton>();
    Report(press.onShortPress, "pose_lab_short_press");
    Report(press.onLongPress, "pose_lab_long_press");
    Report(button->Object().Get<util::MultiClickHandler>().onClick, "pose_lab_triple_tap");
    auto& swipes = Object().Get<util::SwipeDetector>();
    // The four directions share one key, so swiping up and then left counts as one kind.
    for (auto* swipe : {&swipes.onSwipeUp, &swipes.onSwipeDown, &swipes.onSwipeLeft, &swipes.onSwipeRight}) {
      Report(*swipe, "pose_lab_swipe");
    }
    StartOver();
  }

  // Validity is read anew each frame, so the button follows the field as the player types.
  void OnFrame() override { button->SetInteractable(year->Object().Get<util::TMPValidator>().IsValid()); }

  // The key is kept as a view in the handler and in the set, so it must outlive the board, as the
  // string literals passed here do.
  void Report(Notification<>& gesture, std::string_view key) {
    Keep(gesture.Add([this, key] {
      // A set ignores repeats, so doing the same gesture again changes the text but not the share.
      tried_.insert(key);
      Show(key);
    }));
  }

  void StartOver() {
    tried_.clear();
    Show("pose_lab_try");
  }

  void Show(std::string_view key) {
    catalog::LocalizationManager::LocalizeTMP(latest, key);
    // The 4 stands for short press, long press, triple tap and swipe, and must change with the
    // keys reported above. The cast comes before the division, so two kinds give 0.5 and not a
    // whole-number 0.
    result->SetupResult(static_cast<float>(tried_.size()) / 4, [this] { StartOver(); });
  }

  std::set<std::string_view> tried_;
};

}  // namespace

void BuildWidgetsExhibit(SceneObject& root) {
  // The detector shares the root with the board, which looks for it on its own object.
  root.Add<util::SwipeDetector>();
  auto& board = root.Add<GestureBoard>();
  const Page page = MakePage(AddUiChild(MakeCanvas(root.AddChild("Canvas")).Object(), "Page"));
  AddSpacer(page.body, Theme::kTouchSize);

  SceneObject& controls = AddCard(page.body);
  board.year = AddField(controls, "pose_lab_year", {.icon = "calendar"});
  board.year->Object().Add<util::TMPDateFormatValidator>();
  board.button = AddButton(controls, "pose_lab_press");
  board.button->disabledTint.a = 0.6f;
  board.button->Object().Add<util::DisableButton>().updateTexts = {LabelOf(*board.button)};
  board.button->Object().Add<util::ExtendedButton>();
  board.button->Object().Add<util::MultiClickHandler>();

  SceneObject& card = AddCard(page.body);
  SceneObject& row = AddRow(card);
  AddIconTile(row, "autorenew").Object().Add<util::ProcessSpinner>();
  // The label starts empty; the board's first call to Show fills it.
  board.latest = AddLabel(row, "");
  Grow(*board.latest);
  board.result = card.Add<util::ResultController>();
  board.result->ResultText = AddLabel(card, "", Theme::kDisplay.Centered());
  board.result->Meter = AddProgressBar(card, Theme::kGood);
  board.result->ConfirmButton = AddButton(card, "pose_lab_start_over", {.kind = ButtonKind::Secondary});
}

}  // namespace orvessa::content
