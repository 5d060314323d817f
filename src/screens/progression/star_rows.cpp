/*
 * Shows a level's stars, either as one row lit from its start or as the arrangement that fits the
 * maximum.
 */
#include "screens/progression/star_rows.h"

#include <array>

namespace orvessa::screens {

void LevelsStarsUIController::SetStars(int count, int active) {
  for (int i = 0; i < std::ssize(stars); ++i) {
    stars[i]->Object().SetActive(i < count);
    stars[i]->SetState(i < active);
  }
}

void StarsUIController::SetStartCount(int maxStarCount, int achievedStars) {
  // Set before the activation: should OnCreate run within it, an unset flag would hide the object
  // again.
  hasStars_ = true;
  Object().SetActive(true);
  const std::array rows{star1, star2, star3, star4, star5};
  const auto& chosen = rows[maxStarCount >= 2 && maxStarCount <= 5 ? maxStarCount - 1 : 0];
  for (const auto& row : rows) row->Object().SetActive(row == chosen);
  chosen->UpdateState(achievedStars);
}

}  // namespace orvessa::screens
