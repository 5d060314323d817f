#include "content/content.h"

#include "content/app/app_content.h"
#include "content/audio/audio_content.h"
#include "content/catalog/parameters.h"
#include "content/catalog/pictures.h"
#include "content/character_lab/character_lab.h"
#include "content/effects_lab/effects_lab.h"
#include "content/games/climbing/climbing_game.h"
#include "content/games/gliding/gliding_game.h"
#include "content/games/hover_boots/hover_boots.h"
#include "content/guidelines/guideline_content.h"
#include "content/guidelines/guideline_lab.h"
#include "content/pose_lab/pose_lab.h"
#include "content/props/gallery/prop_gallery.h"
#include "content/screens/screen_content.h"
#include "content/widget_gallery/widget_gallery.h"

namespace orvessa::content {

void RegisterContent() {
  // One line an area.
  RegisterParameters();  // Before the games, which offer them.
  RegisterPictures();
  RegisterAppScenes();
  RegisterScreenContent();
  RegisterAudioContent();
  RegisterGuidelineContent();
  RegisterClimbingGame();
  RegisterHoverBoots();
  RegisterGlidingGame();
  RegisterPoseLab();
  RegisterPropGallery();
  RegisterWidgetGallery();
  RegisterCharacterLab();
  RegisterGuidelineLab();
  RegisterEffectsLab();
}

}  // namespace orvessa::content
