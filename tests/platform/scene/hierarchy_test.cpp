/*
 * Checks how scene objects form a tree: the type names that errors and lookups show, world poses
 * through ancestors, search order, and cloning. Each case builds a small scene, changes it through
 * parenting, activity or transforms, and compares what the scene then reports. Crate supplies the
 * references, the event and the move counter that the later cases read back.
 */
#include "support/math_matchers.h"
#include "support/scene_test.h"

namespace orvessa::test {
namespace {

using Hierarchy = SceneTest;

// Not a component, so a lookup by this type has to find it through the component that also derives
// from it.
struct HasWeight {
  virtual ~HasWeight() = default;
  int weight = 0;
};

struct Crate : Component, HasWeight {
  Ref<HasWeight> partner;
  Ref<SceneObject> home;
  Notification<> opened;
  int moves = 0;

  // Counts reports rather than changes, so several changes may add only one.
  void OnTransformChanged() override { ++moves; }
};

std::vector<int> Weights(const std::vector<Ref<HasWeight>>& found) {
  std::vector<int> weights;
  for (const auto& item : found) weights.push_back(item->weight);
  return weights;
}

template <class T>
struct Box {
  struct Lid {};
};

TEST(TypeNames, TheShortOneDropsNamespacesAndKeepsEnclosingClasses) {
  const struct {
    const std::type_info& type;
    std::string_view name, fullName;
  } kCases[] = {
      {typeid(Crate), "Crate", "orvessa::test::(anonymous namespace)::Crate"},
      {typeid(Box<Crate>::Lid), "Box<Crate>::Lid",
       "orvessa::test::(anonymous namespace)::Box<orvessa::test::(anonymous namespace)::Crate>::Lid"},
      {typeid(Scene), "Scene", "orvessa::Scene"},
  };
  for (const auto& [type, name, fullName] : kCases) {
    EXPECT_EQ(TypeName(type), name);
    EXPECT_EQ(FullTypeName(type), fullName);
  }
}

// The child starts at 1 + 2 * 0 on x and 2 * 1 on z. Turning the parent by 90 degrees about y
// swings that offset of 2 from z to x, which gives 3, 0, 0.
TEST_F(Hierarchy, WorldPoseFollowsAncestorsAndSurvivesReparenting) {
  SceneObject& parent = Scene::Create("Parent").SetLocalPosition({1, 0, 0}).SetLocalScale(2);
  SceneObject& child = parent.AddChild("Middle").AddChild("Child", {0, 0, 1});
  EXPECT_THAT(child.Position(), Near(Vector3{1, 0, 2}));
  parent.SetLocalEulerAngles({0, 90, 0});
  EXPECT_THAT(child.Position(), Near(Vector3{3, 0, 0}));

  SceneObject& other =
      Scene::Create("Other").SetLocalPosition({0, 5, 0}).SetLocalEulerAngles({30, 0, 0}).SetLocalScale(4);
  child.SetParent(&other);
  EXPECT_THAT(child.Position(), Near(Vector3{3, 0, 0}));
  EXPECT_THAT(child.Forward(), Near(Vector3::Right()));
  EXPECT_THAT(child.LossyScale(), Near(Vector3{2, 2, 2}));
  // The child now hangs below this object, so the call would close a loop.
  EXPECT_THROW(other.SetParent(&child), std::logic_error);
}

// A parent of scale zero has no inverse, so a plain division would make the local position
// infinite. Once detached, the child stands where the parent had collapsed it, and keeps its own
// scale of 3.
TEST_F(Hierarchy, AParentOfScaleZeroLeavesTheChildFiniteAndWhole) {
  SceneObject& flat = Scene::Create("Flat").SetLocalPosition({1, 2, 3}).SetLocalScale(0);
  SceneObject& child = Scene::Create("Child").SetLocalPosition({5, 5, 5}).SetLocalScale(3);
  child.SetParent(&flat);
  EXPECT_TRUE(IsFinite(child.LocalPosition()));
  child.SetParent(nullptr);
  EXPECT_THAT(child.Position(), Near(Vector3{1, 2, 3}));
  EXPECT_THAT(child.LocalScale(), Near(Vector3{3, 3, 3}));
}

TEST_F(Hierarchy, AMoveIsReportedOnceUntilThePoseIsReadAgain) {
  SceneObject& parent = Scene::Create("Parent");
  Crate& crate = parent.AddChild("Child").Add<Crate>();
  for (int round = 1; round <= 2; ++round) {
    // Reading the pose arms the next report; the two changes after it then count as one.
    crate.Object().Position();
    parent.Translate({1, 0, 0});
    parent.SetLocalScale(round + 1);
    EXPECT_EQ(crate.moves, round);
  }
}

TEST_F(Hierarchy, LookUpsFindInterfacesInHierarchyOrder) {
  SceneObject& root = Scene::Create("Root");
  SceneObject &a = root.AddChild("A"), &b = root.AddChild("B"), &deep = a.AddChild("Deep");
  // Added from the last object to the first, so that creation order would give 4, 3, 2, 1.
  b.Add<Crate>().weight = 4;
  deep.Add<Crate>().weight = 3;
  a.Add<Crate>().weight = 2;
  root.Add<Crate>().weight = 1;
  EXPECT_EQ(Weights(Scene::FindAll<HasWeight>()), (std::vector{1, 2, 3, 4}));

  b.SetSiblingIndex(0);
  // This hides Deep as well, though its own switch stays on.
  a.SetActive(false);
  EXPECT_EQ(Weights(root.FindAllInChildren<HasWeight>()), (std::vector{1, 4}));
  EXPECT_EQ(Weights(root.FindAllInChildren<HasWeight>(Inactive::Include)), (std::vector{1, 4, 2, 3}));
  EXPECT_EQ(Weights(deep.FindAllInParents<HasWeight>()), (std::vector{3, 1}));
  EXPECT_EQ(root.FindChild("A/Deep"), Ref(deep));
  EXPECT_THROW(root.AddChild("Bare").Get<Crate>(), MissingReferenceError);
  EXPECT_THROW(root.Child(-1), std::out_of_range);
}

TEST_F(Hierarchy, ACloneRemapsInnerRefsKeepsOuterOnesAndDropsListeners) {
  SceneObject &outside = Scene::Create("Outside"), &original = Scene::Create("Original");
  Crate &top = original.Add<Crate>(), &inner = original.AddChild("Inner").Add<Crate>();
  top.partner = inner;
  top.home = outside;
  inner.home = original;
  inner.weight = 7;
  const Subscription listening = top.opened.Add([] { FAIL(); });

  // The copy goes under its own source, yet must not contain itself: it has one child, the copied
  // Inner.
  SceneObject& copy = original.Clone(&original);
  Crate &topCopy = copy.Get<Crate>(), &innerCopy = copy.Child(0).Get<Crate>();
  EXPECT_EQ(copy.ChildCount(), 1);
  EXPECT_EQ(topCopy.partner.Get(), &innerCopy);
  EXPECT_EQ(topCopy.partner->weight, 7);
  EXPECT_EQ(topCopy.home, Ref(outside));
  EXPECT_EQ(innerCopy.home, Ref(copy));
  EXPECT_EQ(top.partner.Get(), &inner);
  // Fails the test if the copy had taken over the listener.
  topCopy.opened.Notify();
}

}  // namespace
}  // namespace orvessa::test
