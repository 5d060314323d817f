/*
 * Checks when component hooks run, in which order, and what happens when they destroy things or
 * throw. Probes write each hook into a shared trace, the tests step frames, and Taken returns the
 * entries as one line and empties the trace. A call of Taken whose result is dropped therefore
 * discards the setup's entries. Steps of zero time keep physics entries out of the expected text.
 */
#include "probe.h"

namespace orvessa::test {
namespace {

using Lifetime = ProbeTest;

// The lower number puts its hooks before those of a plain Probe, even when it is added last.
struct EarlyProbe : Probe {
  static constexpr int kExecutionOrder = -10;
  using Probe::Probe;
};

Routine NoteSteps(Trace* trace) {
  co_await NextFrame();
  trace->push_back("routine");
  co_await EndOfFrame();
  trace->push_back("end-of-frame");
}

// The systems are registered out of order on purpose, so the trace can only come out right by
// phase.
TEST_F(Lifetime, OneFrameRunsInTheDocumentedOrder) {
  std::vector<Subscription> systems;
  const std::pair<FramePhase, const char*> phases[] = {
      {FramePhase::Draw, "draw"},         {FramePhase::Layout, "layout"}, {FramePhase::Animation, "animation"},
      {FramePhase::PhysicsStep, "world"}, {FramePhase::UiEvents, "ui"},   {FramePhase::AfterFrameHooks, "after"}};
  for (const auto& [phase, name] : phases)
    systems.push_back(FrameLoop::AddSystem(phase, [&, name] { trace.push_back(name); }));
  Probe& probe = AddProbe(Scene::Create("A"), "a");
  probe.StartRoutine(NoteSteps(&trace));
  // Asked for before the first frame, yet the object still gets that whole frame and goes after
  // the end-of-frame routines.
  probe.Destroy();
  MainThread::Post([&] { trace.push_back("posted"); });
  EXPECT_EQ(Taken(), "a.create a.enable");

  // This much time holds two physics steps, and in each the hook comes before the world's own
  // step.
  Step(1, 0.04);
  EXPECT_EQ(Taken(),
            "ui posted a.first a.physics world a.physics world a.frame after routine animation a.late layout draw "
            "end-of-frame a.disable a.destroy");
}

TEST_F(Lifetime, HooksGoByExecutionOrderThenCreationOrderEvenAfterReEnabling) {
  // Under an inactive root nothing is created yet, so all three probes are in place before the
  // first hook.
  SceneObject& root = Scene::Create("Root", false);
  Probe& first = AddProbe(root, "a");
  AddProbe(root.AddChild("Child"), "b");
  root.Add<EarlyProbe>(trace, "early");
  Step();
  EXPECT_EQ(Taken(), "");

  root.SetActive(true);
  EXPECT_EQ(Taken(), "early.create early.enable a.create a.enable b.create b.enable");
  Step();
  // Switching off and on again must not move this probe behind the one created after it.
  first.SetEnabled(false);
  Step();
  first.SetEnabled(true);
  Taken();
  Step(1, 0);
  EXPECT_EQ(Taken(), "early.frame a.frame b.frame early.late a.late b.late");
}

// The disabled probe gets create and destroy, but neither enable nor disable. The hidden one never
// became active, so it was never created and hears no destroy either.
TEST_F(Lifetime, ADisabledComponentIsCreatedButWaitsAndAnUncreatedOneHearsNothing) {
  SceneObject& root = Scene::Create("Root", false);
  AddProbe(root, "off").SetEnabled(false);
  SceneObject& hidden = root.AddChild("Hidden");
  hidden.SetActive(false);
  AddProbe(hidden, "hidden");
  root.SetActive(true);
  Step();
  root.DestroyNow();
  EXPECT_EQ(Taken(), "off.create off.destroy");
}

// The hook switches the root off between the create and the enable of the first probe. Activating
// again resumes there, without a second create.
TEST_F(Lifetime, DeactivatingDuringCreationPostponesTheRest) {
  SceneObject& root = Scene::Create("Root", false);
  AddProbe(root, "a").on["create"] = [&] { root.SetActive(false); };
  AddProbe(root, "b");
  root.SetActive(true);
  Step();
  EXPECT_EQ(Taken(), "a.create");
  root.SetActive(true);
  EXPECT_EQ(Taken(), "a.enable b.create b.enable");
}

TEST_F(Lifetime, AnErrorInOneHookIsLoggedAndTheOthersRun) {
  SceneObject& root = Scene::Create("Root");
  // Following the empty reference throws out of the frame hook; the same probe still gets its late
  // hook.
  AddProbe(root, "a").on["frame"] = [] { Ref<Probe>()->Destroy(); };
  AddProbe(root, "b");
  Step(1, 0);
  EXPECT_THAT(Taken(), testing::EndsWith("a.frame b.frame a.late b.late"));
  EXPECT_EQ(log.TakeErrors("Probe.OnFrame on Root: Followed an empty Ref<Probe>"), 1);
}

TEST_F(Lifetime, AStaleRefStaysEmptyWhenItsSlotIsReused) {
  const Ref<SceneObject> object = Scene::Create("Old");
  const Ref<Probe> probe = AddProbe(*object, "a");
  object->Destroy(0.5f);
  // Stops just short of the delay of 0.5, which the next 0.05 completes.
  RunFor(0.45);
  EXPECT_TRUE(object && probe);
  RunFor(0.05);

  AddProbe(Scene::Create("New"), "b");
  EXPECT_FALSE(object || probe);
  EXPECT_THROW(object->SetActive(false), MissingReferenceError);
}

// Tries four deeds in each of eight hooks, 32 scenes in all. Whatever dies when, each create must
// be matched by a destroy and each enable by a disable.
TEST_F(Lifetime, AHookMayDestroyItselfItsParentOrTheWholeScene) {
  const std::function<void(Probe&)> deeds[] = {
      [](Probe& p) { p.DestroyNow(); }, [](Probe& p) { p.Object().DestroyNow(); },
      [](Probe& p) { p.Object().Parent()->DestroyNow(); }, [](Probe&) { Scene::Clear(); }};
  for (const char* hook : {"create", "enable", "first", "physics", "frame", "late", "disable", "destroy"}) {
    for (const auto& deed : deeds) {
      SCOPED_TRACE(fmt::format("{} {}", hook, &deed - deeds));
      const Ref<SceneObject> parent = Scene::Create("Parent", false);
      SceneObject& child = parent->AddChild("Child");
      Probe& actor = AddProbe(child, "actor");
      actor.on[hook] = [&] { deed(actor); };
      AddProbe(child, "witness");
      parent->SetActive(true);
      Step(2, 0.02);
      // Reaches the disable and destroy hooks when the deed has not run yet. The parent may be
      // gone by now, hence the check.
      if (parent && parent->ChildCount() > 0) parent->Child(0).Destroy();
      Step();
      Scene::Clear();

      for (const std::string who : {"actor", "witness"}) {
        const auto count = [&](const char* what) { return std::ranges::count(trace, who + what); };
        EXPECT_EQ(count(".destroy"), count(".create"));
        EXPECT_EQ(count(".disable"), count(".enable"));
        // Searches from the back for the last entry of this probe. A witness that was never
        // created has none, which is fine.
        const auto last =
            std::ranges::find_if(trace.rbegin(), trace.rend(), [&](auto& e) { return e.starts_with(who); });
        if (last != trace.rend()) EXPECT_EQ(*last, who + ".destroy");
      }
      EXPECT_EQ(Scene::LiveEntityCount(), 0);
      trace.clear();
    }
  }
}

TEST_F(Lifetime, WhatIsSpawnedDuringDestructionLivesOn) {
  SceneObject& bomb = Scene::Create("Bomb");
  AddProbe(bomb, "bomb").on["destroy"] = [&] { AddProbe(Scene::Create("Smoke"), "smoke"); };
  bomb.Destroy();
  // The bomb goes at the end of this frame, so the smoke gets its first frame only in the next
  // step.
  Step(1, 0);
  Taken();
  Step(1, 0);
  EXPECT_EQ(Taken(), "smoke.first smoke.frame smoke.late");
}

// The first ring reaches both listeners, the second only the one kept for the component's life,
// the third none: 2 and 1.
TEST_F(Lifetime, KeptSubscriptionsEndWithTheComponentOrItsEnabledTime) {
  Notification<> bell;
  Probe& probe = AddProbe(Scene::Create("A"), "a");
  int always = 0, whileEnabled = 0;
  probe.Keep(bell.Add([&] { ++always; }));
  probe.KeepWhileEnabled(bell.Add([&] { ++whileEnabled; }));
  bell.Notify();
  probe.SetEnabled(false);
  bell.Notify();
  probe.DestroyNow();
  bell.Notify();
  EXPECT_EQ(std::pair(always, whileEnabled), std::pair(2, 1));
}

TEST_F(Lifetime, MessagesPauseAndQuitReachActiveObjects) {
  SceneObject &shown = Scene::Create("Shown"), &hidden = Scene::Create("Hidden");
  AddProbe(shown, "a");
  AddProbe(hidden, "b");
  hidden.SetActive(false);
  Taken();
  shown.SendMessage("hello");
  hidden.SendMessage("hello");
  Application::SetPaused(true);
  // Repeating the same state sends no second pause.
  Application::SetPaused(true);
  Application::SetPaused(false);
  // Quit reaches only the active object, but both are destroyed. The hidden one was disabled
  // before, so it has no second disable.
  RestartProcess();
  EXPECT_EQ(Taken(), "a.hello a.pause a.resume a.quit b.destroy a.disable a.destroy");
}

}  // namespace
}  // namespace orvessa::test
