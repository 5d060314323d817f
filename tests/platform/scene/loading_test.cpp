/*
 * Checks how objects come into the scene from templates, loaded scenes, a restart, assets and a
 * pool. Templates and scenes are functions that fill a root object, and hooks wait until that
 * function is through. The remaining cases follow what is kept, made anew or discarded when a
 * scene, a process state or the last user goes.
 */
#include "platform/core/process_state.h"
#include "platform/scene/assets.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_loader.h"
#include "probe.h"

namespace orvessa::test {
namespace {

using Loading = ProbeTest;

TEST_F(Loading, ATemplateIsWhollyBuiltAndPlacedBeforeAnyHookRuns) {
  Templates::Register("props/Lamp", [&](SceneObject& root) {
    // The action is planted after the probe was added and still runs, since create waits for the
    // whole template.
    AddProbe(root, "lamp").on["create"] = [&] { trace.push_back(fmt::format("at {}", root.Position().x)); };
  });
  SceneObject& parent = Scene::Create("Parent").SetLocalPosition({1, 0, 0});
  // The place is in world space: as a local one it would put the lamp at 6 below this parent.
  EXPECT_EQ(Instantiate(Templates::Get("props/Lamp"), {5, 0, 0}, {}, &parent).Path(), "Parent/Lamp");
  EXPECT_EQ(Taken(), "lamp.create at 5 lamp.enable");

  EXPECT_FALSE(Instantiate(Templates::Get("props/Lamp"), {.active = false}).IsActive());
  EXPECT_FALSE(Instantiate([](SceneObject& root) { root.SetActive(false); }).IsActive());
  EXPECT_EQ(Taken(), "");

  const int before = Scene::LiveEntityCount();
  // The new child has no children, so the builder throws halfway; the objects made so far must go
  // with it.
  EXPECT_THROW(Instantiate([](SceneObject& root) { root.AddChild("Half").Child(3); }), std::out_of_range);
  EXPECT_EQ(Scene::LiveEntityCount(), before);
  EXPECT_THROW(Templates::Get("props/Nothing"), MissingReferenceError);
}

TEST_F(Loading, AHeldSceneWaitsAndThenReplacesAllButTheKeptObjects) {
  SceneLoader::Register("Scenes/Main", [&](SceneObject& root) {
    AddProbe(root.AddChild("First"), "new").on["create"] = [&] {
      // Second is added after this probe, so finding it proves that the tree was complete.
      trace.push_back(Scene::FindObject("Second")->Path());
    };
    root.AddChild("Second");
  });
  AddProbe(Scene::Create("Old"), "old").SetEnabled(false);
  const Ref<SceneObject> kept = Scene::Create("Manager");
  Scene::KeepAcrossLoads(*kept);
  Taken();

  // The short name finds the scene, while the current name is the full one.
  SceneLoad load = SceneLoader::LoadHeld("Main");
  Step(3);
  EXPECT_FALSE(load.IsDone());
  load.AllowActivation();
  // One frame swaps the scenes: the old objects are destroyed before the new ones are created,
  // which then get their first frame.
  Step(1, 0);
  EXPECT_EQ(Taken(), "old.destroy new.create Second new.enable new.first new.frame new.late");
  EXPECT_TRUE(load.IsDone() && kept);
  EXPECT_EQ(SceneLoader::CurrentName(), "Scenes/Main");
}

TEST_F(Loading, ARestartBootsAgainOnCleanState) {
  struct Counter {
    int boots = 0;
  };
  Ref<SceneObject> manager;
  Application::Start([&] {
    // A counter that outlived the restart would write 2 the second time.
    trace.push_back(std::to_string(++ProcessState<Counter>().boots));
    Scene::KeepAcrossLoads(*(manager = Scene::Create("Manager")));
  });
  const Ref<SceneObject> first = manager;
  Time::SetScale(0);
  Application::Restart();
  Step();
  EXPECT_EQ(Taken(), "1 1");
  EXPECT_TRUE(!first && manager);
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(Loading, AnAssetIsMadeOnceUntilReleased) {
  int made = 0;
  Assets::Register<int>("count", [&] { return std::make_shared<int>(++made); });
  auto held = Await(Assets::Load<int>("count"));
  Assets::ReleaseUnused();
  EXPECT_EQ(Assets::Get<int>("count"), held);
  // With the last holder gone the release drops the asset, so the next request makes number 2.
  held = nullptr;
  Assets::ReleaseUnused();
  EXPECT_EQ(*Assets::Get<int>("count"), 2);
  EXPECT_THROW(Assets::Get<float>("count"), MissingReferenceError);
  EXPECT_THROW(Await(Assets::Load<int>("other")), MissingReferenceError);
  EXPECT_FALSE(LoadTextResource("../../README"));
}

TEST_F(Loading, APoolReusesLiveSparesAndDiscardsTheExcess) {
  ObjectPool pool({.create = []() -> SceneObject& { return Scene::Create("Spark"); }, .maxSize = 2});
  const Ref<SceneObject> a = pool.Take(), b = pool.Take(), c = pool.Take();
  // The pool keeps two spares, so the third one returned is destroyed.
  for (const auto& object : {a, b, c}) pool.Return(*object);
  EXPECT_THROW(pool.Return(*a), std::logic_error);
  b->Destroy();
  Step();
  EXPECT_FALSE(c);
  // The spare destroyed meanwhile is passed over.
  EXPECT_EQ(Ref(pool.Take()), a);
  EXPECT_TRUE(a->IsActive());
}

}  // namespace
}  // namespace orvessa::test
