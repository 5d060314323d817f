#pragma once

#include <memory>
#include <vector>

#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa {
class Animator;
}

namespace orvessa::level {

/// The pictures of a race.
struct RaceAssetMap {
  enum class AssetType {
    Countdown1 = 1,
    Countdown2,
    Countdown3,
    Go,
    FirstPlace,
    SecondPlace,
    ThirdPlace,
    FourthPlace,
    FifthPlace,
    SixthPlace,
    SeventhPlace,
    EightPlace,
  };
  struct Item {
    AssetType type;
    Sprite image;
  };

  std::vector<Item> items;

  /// Empty for a type that is not listed.
  Sprite GetImage(AssetType type) const;
};

class RaceLapsLabel : public Component {
 public:
  Ref<Text> lapLabel, lapsLabel;

  void SetLaps(int lap, int laps);
};

class RacePositionLabel : public Component {
 public:
  std::shared_ptr<const RaceAssetMap> assetsMap;
  Ref<Image> image;

  /// Shows the badge of place 1 to 8, and none for any other.
  void SetPosition(int position);
};

/// Slides the old place's badge out and the new one's in.
class RacePositionController : public Component {
 public:
  Ref<RacePositionLabel> positionLabel;
  Ref<Animator> positionAnimator;
  float moveOutTime = 0.3f, moveInTime = 0.3f;  ///< Seconds.

  int GetPosition() const { return currentPosition_; }
  void UpdatePosition(int position);

 private:
  enum class State { Idle, MoveOut, Switch, MoveIn };

  void OnFrame() override;
  void ChangeState(State state);

  int currentPosition_ = 0;
  State state_ = State::Idle;
  float stateTime_ = 0;
};

}  // namespace orvessa::level
