/*
 * Opens dialogs, pickers, toasts and the loader over the main screen and acts on them in the
 * middle of their lives: a second request while the first is open, a tap after the answer, a hide
 * between two shows. Views open and close over several frames, so Settle or RunFor stands between
 * an action and the state it leads to. What the last request asked for has to win, with nothing
 * left over from the one before.
 */
#include "app/dialogs/predefined_dialogs.h"
#include "screens/popups/base_dialog_controller.h"
#include "screens/popups/general_picker_popup.h"
#include "screens/popups/loaders.h"
#include "screens/popups/toast_controller.h"
#include "support/screens_test.h"

namespace orvessa::screens {
namespace {

using app::DialogManager, test::Tap;

class PopupsTest : public test::ScreensTest {
 protected:
  PopupsTest() { LaunchToMainScreen(); }

  static BaseDialogController& Dialog() { return *Screen<BaseDialogController>(); }
};

TEST_F(PopupsTest, ADialogIsAnsweredOnceAndItsViewServesTheNextAfresh) {
  // A request without button labels shows no button container. This dialog is still open when the
  // next one is asked for.
  DialogManager::Open({.title = "error_other_title", .body = "error_other_text"});
  Settle();
  EXPECT_FALSE(Dialog().buttonContainer->IsActive());

  int answers = 0;
  std::vector<std::string> typed;
  DialogManager::Open({.body = "ready_made",
                       .positiveLabel = "dialog_button_ok",
                       .positiveAction = [&] { ++answers; },
                       .inputPlaceholderLabel = "Name",
                       .inputValueChangeAction =
                           [&](const std::string& text, InputField&, Button& positive, Button&) {
                             typed.push_back(text);
                             positive.SetInteractable(!text.empty());
                           },
                       .dialogTextAsKeys = false});
  Settle();
  EXPECT_TRUE(Shows("ready_made"));
  EXPECT_FALSE(Dialog().titleTmp->Object().IsActive());
  // The input callback has already run once with the empty text and switched the button off, so
  // this tap does nothing. "Noa" switches it on, the next tap answers, and the third comes too
  // late: one answer in all.
  Tap(Dialog().PositiveButton());
  Dialog().inputTmp->SetText("Noa");
  Tap(Dialog().PositiveButton());
  Tap(Dialog().PositiveButton());
  EXPECT_EQ(answers, 1);
  EXPECT_THAT(typed, ::testing::ElementsAre("", "Noa"));

  app::PredefinedDialogs::ShowOtherErrorDialog();  // While the last one closes.
  Settle();
  EXPECT_TRUE(Shows("Something went wrong"));
  EXPECT_FALSE(Dialog().inputTmp->Object().IsActive());
  Tap(Dialog().PositiveButton());
  Settle();
  EXPECT_FALSE(Screen<BaseDialogController>());
}

TEST_F(PopupsTest, APickerScrollsToItsChoiceAndClosesWithTheNewOne) {
  std::vector<PopupItem> items;
  for (int i = 0; i < 30; ++i) items.push_back({.id = std::to_string(i), .value = fmt::format("Item {:02}", i)});
  // Only this item has an info text, so only row 0 may show its info button.
  items[0].infoTitle = items[0].infoText = "error_other_title";
  std::string chosen;
  Stack().OpenGeneralPickerPopup("Items", items, "20", [&](const std::string& id) { chosen = id; });
  RunFor(1.1);
  SceneObject& rows = *Screen<GeneralPickerPopup>()->contentTransform;
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(rows.Child(i).FindInChildren<Toggle>()->IsOn(), i == 20) << i;
    EXPECT_EQ(rows.Child(i).FindDescendant("Info")->IsActive(), i == 0) << i;
  }
  // Row 21 lies beside the preselected 20, near the place to which the picker has scrolled.
  Tap(*rows.Child(21).FindInChildren<Toggle>());
  EXPECT_EQ(chosen, "21");
  EXPECT_FALSE(Screen<GeneralPickerPopup>());

  // Asked again while it is open, it shows the new items alone.
  Stack().OpenGeneralPickerPopup("Items", items, "20", nullptr);
  Stack().OpenGeneralPickerPopup("Fewer", std::vector(items.begin(), items.begin() + 2), "1", nullptr);
  RunFor(1.1);
  const auto shown = Screen<GeneralPickerPopup>()->contentTransform->Children();
  // Counts active rows and not children, since rows made for the 30 items may remain, switched
  // off.
  EXPECT_EQ(std::ranges::count_if(shown, [](const Ref<SceneObject>& row) { return row->IsActiveSelf(); }), 2);
}

TEST_F(PopupsTest, AToastGoesAfterItsTimeOrATapOrWithTheScreens) {
  const auto show = [] {
    Stack().ShowToast("error_other_title", "error_other_text", 6);
    RunFor(1);
    EXPECT_TRUE(Shows("Something went wrong"));
    return Scene::Find<ToastController>();
  };
  Ref<ToastController> toast = show();
  // show() has already run 1 s, so the toast stands at 6.3 s and is gone at 6.5 s: its 6 s and
  // then a short leaving.
  RunFor(5.3);
  EXPECT_TRUE(toast);
  RunFor(0.2);
  EXPECT_FALSE(toast);

  toast = show();
  Tap(*toast->btn);
  RunFor(0.5);
  EXPECT_FALSE(toast);

  toast = show();
  // Here one step is enough; the toast does not take the time to leave that it has after a tap.
  Stack().Deactivate();
  Step();
  EXPECT_FALSE(toast);
}

TEST_F(PopupsTest, TheLoaderEndsInTheStateAskedForLast) {
  LoaderScreenController& loader = *LoaderScreenController::Instance();
  EXPECT_FALSE(loader.Object().IsActive());
  // No frame runs between the three calls, so the loader has to end shown although a hide came
  // after the first show.
  loader.ShowLoader();
  loader.HideLoader();
  loader.ShowLoader();
  Settle();
  // A hit test, because the loader has to catch the touches at this point and not merely be
  // active.
  EXPECT_TRUE(Ui::HitTest({270, 100})->IsDescendantOf(loader.Object()));
  loader.HideLoader();
  Settle();
  EXPECT_FALSE(loader.Object().IsActive());
}

}  // namespace
}  // namespace orvessa::screens
