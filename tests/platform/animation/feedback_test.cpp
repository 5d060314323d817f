/*
 * Plays lists of feedbacks on a scene object and checks their timing, their failures and the state
 * they leave behind. Feedbacks without a delay run inside the call to play, and delayed ones as
 * the scene steps.
 */
#include "platform/animation/feedbacks.h"
#include "support/scene_test.h"

namespace orvessa::test {
namespace {

using Feedbacks = SceneTest;

TEST_F(Feedbacks, PlayInOrderAfterTheirDelaysUntilStopped) {
  std::string text;
  const auto says = [&](const char* word) { return CallbackFeedback([&text, word] { text += word; }); };
  CallbackFeedback off = says("off"), unlucky = says("unlucky");
  off.active = false;
  unlucky.chance = 0;
  FeedbackPlayer& player = Scene::Create("Hit").Add<FeedbackPlayer>();
  player.Add(says("late"), 0.5f)
      .Add(off)
      .Add(unlucky)
      .Add(CallbackFeedback([] { throw std::runtime_error("boom"); }))
      .Add(says("now "));

  player.PlayFeedbacks();
  // The feedback that throws comes before this one in the list, so its error is logged and must
  // not end the run.
  EXPECT_EQ(text, "now ");
  EXPECT_TRUE(player.IsPlaying());
  RunFor(0.6);
  EXPECT_FALSE(player.IsPlaying());
  player.PlayFeedbacks();
  player.StopFeedbacks();
  RunFor(0.6);
  EXPECT_EQ(text, "now latenow ");
  EXPECT_EQ(log.TakeErrors("boom"), 2);
}

TEST_F(Feedbacks, WobblesSettleWhereTheyBeganEvenWhenRetriggered) {
  SceneObject& coin = Scene::Create("Coin").SetLocalScale(2).SetLocalPosition({1, 2, 3});
  FeedbackPlayer& player = coin.Add<FeedbackPlayer>().Add(PunchScaleFeedback(coin)).Add(ShakeFeedback(coin));
  // Each replay starts while the last wobble is still under way. Taking the displaced scale or
  // position as the new start would make the coin drift.
  for (int i = 0; i < 5; ++i) {
    player.PlayFeedbacks();
    Step(2);
    EXPECT_GT(coin.LocalScale().x, 2.2f);
    EXPECT_NE(coin.LocalPosition().x, 1);
  }
  RunFor(1);
  EXPECT_EQ(coin.LocalScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(coin.LocalPosition(), (Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace orvessa::test
