#include "platform/core/random.h"
#include "platform/core/task.h"
#include "support/scene_test.h"

namespace orvessa::test {
namespace {

/// What the churners share: their chance, how many changes are left, and how often each pair of hooks ran.
struct ChurnState {
  RandomSource random;
  int budget = 400;
  int created = 0, destroyed = 0, enabled = 0, disabled = 0;
};

/// Hooks that change the scene at random: spawn, destroy, move, switch on and off, clone.
class Churner : public Component {
 public:
  static constexpr int kExecutionOrder = 5;

  explicit Churner(ChurnState* state) : state_(state) {}
  Ref<SceneObject> other;

 private:
  void Churn();

  void OnCreate() override {
    ++state_->created;
    Churn();
  }
  void OnEnable() override {
    ++state_->enabled;
    Churn();
  }
  void OnFirstFrame() override { Churn(); }
  void OnPhysicsStep() override { Churn(); }
  void OnFrame() override { Churn(); }
  void OnLateFrame() override { Churn(); }
  void OnDisable() override {
    ++state_->disabled;
    Churn();
  }
  void OnDestroy() override {
    ++state_->destroyed;
    Churn();
  }

  /// Goes on after its component is gone, on memory that the task keeps.
  Task<> Chew(Ref<SceneObject> target) {
    const int bites = co_await RunOnPool([] { return 3; });
    for (int i = 0; i < bites; ++i) {
      co_await NextFrame();
      ++chewed_;
      if (target && IsAlive()) target->SetLocalPosition(target->LocalPosition() + Vector3::Up());
    }
  }

  ChurnState* state_;
  int chewed_ = 0;
};

SceneObject* AnyObject(RandomSource& random) {
  std::vector<SceneObject*> all;
  const std::function<void(SceneObject&)> collect = [&](SceneObject& object) {
    all.push_back(&object);
    for (SceneObject* child : object.ChildList()) collect(*child);
  };
  for (SceneObject* root : Scene::Roots()) collect(*root);
  return all.empty() ? nullptr : all[random.Range(0, static_cast<int>(all.size()))];
}

void Churner::Churn() {
  RandomSource& random = state_->random;
  if (--state_->budget < 0 || random.Value() > 0.3f) return;
  SceneObject* target = AnyObject(random);
  try {
    switch (random.Range(0, 13)) {
      case 0:
        Scene::Create("Spawned").Add<Churner>(state_).other = target;
        break;
      case 1:
        if (target) target->AddChild("Child").Add<Churner>(state_);
        break;
      case 2:
        if (target) target->DestroyNow();
        break;
      case 3:
        if (target) target->Destroy(random.Range(0.0f, 0.1f));
        break;
      case 4:
        if (target) target->SetActive(!target->IsActiveSelf());
        break;
      case 5:
        if (target) target->SetParent(AnyObject(random), random.Chance(0.5f) ? KeepPose::World : KeepPose::Local);
        break;
      case 6:
        if (target && target->ChildCount() < 4) target->Clone(target->Parent());
        break;
      case 7:
        if (other) other->SetSiblingIndex(random.Range(-1, 3));
        break;
      case 8:
        SetEnabled(!IsEnabled());
        break;
      case 9:
        if (random.Chance(0.5f)) {
          DestroyNow();
        } else {
          Destroy();
        }
        break;
      case 10:
        if (target) target->SetLocalScale(random.Chance(0.3f) ? 0.0f : random.Range(0.5f, 2.0f));
        break;
      case 11:
        StartRoutine([](Ref<SceneObject> moved) -> Routine {
          co_await NextFrame();
          if (moved) moved->SetActive(true);
          co_await EndOfFrame();
        }(target));
        break;
      case 12:
        Chew(target);
        break;
    }
  } catch (const std::logic_error&) {
    // Adopting an ancestor, or touching what a hook destroyed just now, is refused by design.
  }
}

using SceneChurn = SceneTest;

// Hooks that rebuild the scene while it runs them leave nothing behind and break no invariant; run it under the
// sanitizers to see memory errors.
TEST_F(SceneChurn, RandomChangesFromInsideHooksLeaveAConsistentScene) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    ChurnState state{.random = RandomSource(seed)};
    for (int i = 0; i < 6; ++i) Scene::Create("Root").Add<Churner>(&state);
    for (int frame = 0; frame < 30; ++frame) {
      Step(1, state.random.Range(0.0f, 0.05f));
      for (SceneObject* root : Scene::Roots()) {
        const std::function<void(SceneObject&)> check = [&](SceneObject& object) {
          EXPECT_EQ(object.IsActive(), object.IsActiveSelf() && (!object.Parent() || object.Parent()->IsActive()));
          EXPECT_TRUE(IsFinite(object.Position()));
          for (SceneObject* child : object.ChildList()) {
            EXPECT_EQ(child->Parent(), &object);
            check(*child);
          }
        };
        EXPECT_EQ(root->Parent(), nullptr);
        check(*root);
      }
    }
    state.budget = 0;
    Scene::Clear();
    Step();
    EXPECT_EQ(Scene::LiveEntityCount(), 0);
    EXPECT_EQ(state.destroyed, state.created);
    EXPECT_EQ(state.disabled, state.enabled);
  }
}

}  // namespace
}  // namespace orvessa::test
