/*
 * Fills the popup with a description and a list of media, and shows or hides it through the
 * AnimatedPopupController on the same object. Filling and showing are separate calls, so update
 * before showing, or the previous contents appear.
 */
#include "screens/game_intro/game_about_popup.h"

#include "catalog/localization/localization_manager.h"
#include "screens/game_intro/media_list_controller.h"
#include "screens/popups/animated_popup_controller.h"
#include "screens/widgets/fill_rows.h"

namespace orvessa::screens {

void GameAboutPopup::OnCreate() {
  Keep(closeBtn->onClick.Add([this] { OnCloseClicked(); }));
}

void GameAboutPopup::ShowPopup() { Object().Get<AnimatedPopupController>().Show(); }

void GameAboutPopup::OnCloseClicked() { Object().Get<AnimatedPopupController>().Hide(); }

void GameAboutPopup::UpdateUI(const catalog::GameExperience& gameExperience) {
  // Only the text falls back to the game; the media are still asked of the experience that was
  // passed in.
  const auto& described = gameExperience.gameExperienceDescription.empty() ? *gameExperience.GetGame() : gameExperience;
  catalog::LocalizationManager::LocalizeTMP(aboutInfoTMP, described.gameExperienceDescription);
  UpdateMediaList(gameExperience);
}

void GameAboutPopup::UpdateMediaList(const catalog::GameExperience& gameExperience) {
  const auto items = gameExperience.MediaItems();
  mediaTitleTMP->Object().SetActive(!items.empty());
  mediaTransform->SetActive(!items.empty());
  FillRows<MediaListController>(*mediaTransform, items,
                                [](MediaListController& row, const auto& item) { row.Setup(item); });
}

}  // namespace orvessa::screens
