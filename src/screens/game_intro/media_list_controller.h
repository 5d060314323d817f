#pragma once

#include "catalog/data/game_experience.h"
#include "platform/audio/video_player.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::screens {

/// A picture that a tap enlarges, or the still of a video that a tap plays in place. One video plays at a time.
class MediaListController final : public Component {
 public:
  Ref<Image> img, playIcon, videoOutput;
  Ref<Button> btn;
  Ref<SceneObject> loader;

  void Setup(const catalog::GameExperienceMediaItem& media);
  bool HasVideo() const { return !media_.clipUrl.empty(); }
  void OnImageClicked();
  void StopPlaying(bool resetVideo);

 private:
  void OnCreate() override;
  void OnEnable() override { MaybeLoadVideo(); }
  void OnDisable() override { StopPlaying(true); }

  void MaybeLoadVideo();
  void OnLoadingVideoError(const std::string& response);
  void FadeVideo(float alpha, float seconds);

  catalog::GameExperienceMediaItem media_;
  /// A player cannot be copied, so it is made when it is first needed, after the row has served as a pattern.
  Ref<VideoPlayer> player_;
};

}  // namespace orvessa::screens
