/*
 * Contrasts two singleton bases. The app-wide manager survives a scene change and keeps its first
 * instance, while the scene-bound one hands over to the newest and clears the instance when one is
 * destroyed.
 */
#include "app/singleton.h"

#include "support/scene_test.h"

namespace orvessa::app {

struct CountingManager : SingletonAppManager<CountingManager> {
  // The counter is the caller's, so it adds up over several instances and can be read after they
  // are gone.
  explicit CountingManager(int& awakenings) : awakenings(awakenings) {}
  void DoOnAwake() override { ++awakenings; }
  int& awakenings;
};

struct SceneManager : TemporarySingleton<SceneManager> {};

using SingletonTest = test::SceneTest;

TEST_F(SingletonTest, TheFirstManagerOutlivesScenesAndASecondRemovesItself) {
  int awakenings = 0;
  const Ref<CountingManager> first = Scene::Create("First").Add<CountingManager>(awakenings);
  Scene::Clear();
  SceneObject& second = Scene::Create("Second");
  second.Add<CountingManager>(awakenings);

  EXPECT_EQ(CountingManager::Instance(), first);
  // The surplus component goes, but its object lives on and can host the next manager once the
  // first is destroyed.
  EXPECT_TRUE(second.IsAlive() && !second.Find<CountingManager>());
  EXPECT_EQ(awakenings, 1);

  first->Object().DestroyNow();
  EXPECT_FALSE(CountingManager::HasInstance());
  second.Add<CountingManager>(awakenings);
  EXPECT_EQ(awakenings, 2);
  EXPECT_EQ(log.Count("SingletonAppManager<orvessa::app::CountingManager> instance created already."), 1);
}

TEST_F(SingletonTest, AnySceneSingletonClearsTheInstanceWhenItGoes) {
  Scene::Create("Alone").Add<SceneManager>().DestroyNow();
  EXPECT_THAT(log.Errors(), testing::IsEmpty());

  SceneManager& older = Scene::Create("Older").Add<SceneManager>();
  const Ref<SceneManager> newer = Scene::Create("Newer").Add<SceneManager>();
  EXPECT_EQ(SceneManager::Instance(), newer);
  // The older one is no longer the registered instance, yet its end still clears the slot, with an
  // error in the log.
  older.DestroyNow();
  EXPECT_FALSE(SceneManager::Instance());
  EXPECT_EQ(log.TakeErrors("instance not as expected. nulling anyways."), 1);
  // Puts the survivor back, so that its own destruction finds the instance it expects, as the lone
  // manager's did above.
  SceneManager::SetInstance(newer);
}

}  // namespace orvessa::app
