#pragma once

/// The ways in which a card is shown. The numbers are stored, so new values go at the end.
namespace orvessa::input {

enum class GuidelineCardSize { FullScreen, Upper, BottomLeftPopup, BottomRightPopup, TopLeftPopup, TopRightPopup };

enum class GuidelineAppearanceMode { LeftToRight, RightToLeft, CenterPopup, TopToBottom, NoAnimation };

enum class GuidelineStyle { Black };

/// The outline over the camera picture that shows the player how to stand.
enum class CameraGuidelineType {
  Default,
  ShouldersOnly,
  ShouldersArmsStretchedWide,
  UpperBodyWithHips,
  FullBody,
  Hand,
  UpperBodyHalf,
};

}  // namespace orvessa::input
