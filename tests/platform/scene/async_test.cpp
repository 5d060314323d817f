/*
 * Tests coroutines, tasks and the thread pool against a clock that moves only when a test steps
 * it. Worker's routines append a mark to steps at each stage, so one string shows how far they
 * came and in what order. Weak pointers and use counts tell whether a component or a coroutine
 * frame has been freed. Work finished on other threads takes effect on the main thread, when a
 * test steps or awaits.
 */
#include <thread>

#include "support/scene_test.h"

namespace orvessa::test {
namespace {

using Async = SceneTest;

class Worker : public Component {
 public:
  std::string steps;
  // Held by the component alone unless a test copies it, so a weak pointer to it expires when the
  // component is freed.
  std::shared_ptr<int> token = std::make_shared<int>();

  Routine Inner(bool fail) {
    steps += "(";
    co_await Seconds(0.5);
    if (fail) throw std::runtime_error("boom");
    steps += ")";
  }
  // Goes through every way an inner wait can end: normally, with a caught error, and with one that
  // escapes and ends this routine.
  Routine Outer(Task<int> task) {
    co_await Inner(false);
    steps += std::to_string(co_await task);
    try {
      co_await Inner(true);
    } catch (const std::runtime_error&) {
      steps += "!";
    }
    co_await Inner(true);
  }
  Routine DisableSelf() {
    SetEnabled(false);
    steps += "a";
    co_await NextFrame();
    steps += "b";
  }
  // held lives in the coroutine's frame beside the component's own token. Two holders at the throw
  // mean that both frame and component outlast DestroyNow, which the running condition needs, as
  // it still reads through this.
  Routine DestroySelfWhileWaiting(std::shared_ptr<int> held) {
    co_await Until([this, polls = 0]() mutable {
      // The first poll fails, so the routine really is suspended when the second one destroys its
      // owner.
      if (++polls == 1) return false;
      DestroyNow();
      throw std::runtime_error(fmt::format("{} holders", token.use_count()));
    });
  }
  // Reads steps after the wait, when the component may be destroyed; the task has to keep its
  // memory until then.
  Task<std::string> Save(Task<> write) {
    steps = "saved while ";
    co_await write;
    co_return steps + (IsAlive() ? "alive" : "dead");
  }
};

// Waits a frame first, so the task fails later and not while the caller is still setting up.
Task<int> Fail(std::string what) {
  co_await NextFrame();
  throw std::runtime_error(what);
}

// Nobody else has the source, so this never ends and its frame holds token until shutdown.
Task<> Hold(std::shared_ptr<int> token) { co_await TaskSource<>().GetTask(); }

Task<> AwaitNothingTwice() {
  try {
    co_await Task<>();
  } catch (const std::logic_error&) {
  }
  co_await Task<>();
}

TEST_F(Async, ARoutineStartsAtOnceAndAwaitsRoutinesAndTasks) {
  Worker& worker = Scene::Create("W").Add<Worker>();
  const TaskSource<int> source;
  const RoutineHandle handle = worker.StartRoutine(worker.Outer(source.GetTask()));
  // Half a second is 30 frames: after 29 the wait is still on, and the next one ends it.
  Step(29);
  EXPECT_EQ(worker.steps, "(");
  Step();
  EXPECT_EQ(worker.steps, "()");
  source.SetResult(7);
  // Time for two more waits of half a second. The first error is caught and leaves an exclamation
  // mark; the second ends the routine and is logged.
  RunFor(1.1);
  EXPECT_EQ(worker.steps, "()7(!(");
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(log.TakeErrors("Worker.routine on W: boom"), 1);
}

TEST_F(Async, ARoutineStopsForGoodWhenItsComponentDoes) {
  const std::function<void(Worker&, RoutineHandle)> stops[] = {
      [](Worker& w, RoutineHandle) { w.SetEnabled(false); },
      [](Worker& w, RoutineHandle) { w.Object().SetActive(false); },
      [](Worker&, RoutineHandle handle) { handle.Stop(); }};
  for (const auto& stop : stops) {
    Worker& worker = Scene::Create("W").Add<Worker>();
    stop(worker, worker.StartRoutine(worker.Outer({})));
    // Switching the object and the component back on must not revive the stopped routine, but has
    // to allow a new one.
    worker.Object().SetActive(true);
    worker.SetEnabled(true);
    worker.StartRoutine(worker.DisableSelf());
    RunFor(1);
    // The second holds for both routines: neither the closing bracket nor the b after NextFrame
    // appears.
    EXPECT_EQ(worker.steps, "(a");
  }
}

TEST_F(Async, ARoutineOutlastsTheConditionThatDestroysItsOwner) {
  Worker& worker = Scene::Create("W").Add<Worker>();
  const std::weak_ptr memory = worker.token;
  worker.StartRoutine(worker.DestroySelfWhileWaiting(worker.token));
  Step();
  EXPECT_EQ(log.TakeErrors("Worker.routine on a destroyed object: 2 holders"), 1);
  EXPECT_TRUE(memory.expired());
}

TEST_F(Async, AwaitingAnEmptyTaskFailsAndLeavesNothingForShutdownToFree) {
  // Both awaits fail at once, so the result is there without a step.
  EXPECT_THROW(AwaitNothingTwice().Result(), std::logic_error);
  RestartProcess();
}

TEST_F(Async, APausedGameHoldsGameTimeButNotRealTime) {
  Worker& worker = Scene::Create("W").Add<Worker>();
  Time::SetScale(0);
  worker.StartRoutine(worker.Inner(false));
  Await(Delay(2));
  EXPECT_EQ(worker.steps, "(");
  EXPECT_EQ(Time::Delta(), 0);

  Time::SetScale(2);
  // A very long frame is cut to kMaxDelta before the scale doubles it, and that is enough to end
  // the half second.
  Step(1, 60);
  EXPECT_FLOAT_EQ(Time::Delta(), 2 * Time::kMaxDelta);
  EXPECT_EQ(worker.steps, "()");
}

TEST_F(Async, ATaskOutlivesItsComponentAndThenFreesIt) {
  Worker& worker = Scene::Create("W").Add<Worker>();
  const std::weak_ptr memory = worker.token;
  const TaskSource<> write;
  const auto saving = worker.Save(write.GetTask());
  worker.Object().Destroy();
  Step(2);
  EXPECT_FALSE(memory.expired());

  std::thread([&] { write.SetResult(); }).join();
  // Setting the result on another thread does not resume the coroutine there; the Await below does
  // so here.
  EXPECT_FALSE(saving.IsDone());
  EXPECT_EQ(Await(saving), "saved while dead");
  // The finished task is still held, yet must have let go of the component.
  EXPECT_TRUE(memory.expired());
}

TEST_F(Async, ErrorsPropagateAndOnlyUnobservedOnesAreLogged) {
  const auto all = WhenAll(std::vector{CompletedTask(1), Fail("first"), Fail("second")});
  // Dropped without being awaited, so this is the one error that gets logged.
  Fail("ignored");
  Await(WhenSettled(all));
  EXPECT_EQ(FaultText(all.Error()), "One or more errors occurred. (first)");
  EXPECT_THROW(Await(RunOnPool([] { throw std::out_of_range("far"); })), std::out_of_range);
  EXPECT_EQ(log.TakeErrors("Unobserved task error: ignored"), 1);
  // The result is the index of the task that ended first.
  EXPECT_EQ(Await(WhenAny(Delay(5), Delay(1))), 1);
}

TEST_F(Async, PoolJobsNeverWaitForEachOtherAndEndWithinOneSteppedFrame) {
  constexpr int kJobs = 20;
  std::atomic<int> started = 0;
  std::vector<Task<int>> jobs;
  for (int i = 0; i < kJobs; ++i) {
    jobs.push_back(RunOnPool([&started, i] {
      // Every job spins until all 20 have started, so a pool that made one wait for another would
      // hang here.
      for (++started; started < kJobs;) std::this_thread::yield();
      return i;
    }));
  }
  const auto all = WhenAll(jobs);
  Step();
  EXPECT_EQ(all.Result().at(13), 13);
}

TEST_F(Async, ResultsArriveInTheOrderOfTheirAskingHoweverFastEachThreadWas) {
  // Each job ends only after the jobs asked for after it, so the threads post in reverse.
  constexpr int kJobs = 8;
  std::atomic<int> finished = 0;
  std::vector<int> order;
  // Only the main thread touches order, so it needs no lock.
  const auto note = [&order](int value) { MainThread::Post([&order, value] { order.push_back(value); }); };
  for (int i = 0; i < kJobs; ++i) {
    // Posted by the main thread between asking for jobs 3 and 4, and so expected between their
    // results.
    if (i == kJobs / 2) note(-1);
    PostToPool([&, i] {
      while (finished < kJobs - 1 - i) std::this_thread::yield();
      note(i);
      // A job that another job asks for comes right after what its maker posted.
      if (i == 0) PostToPool([&] { note(100); });
      // Comes last, because it lets the next job go on, which must find this one's results already
      // posted.
      ++finished;
    });
  }
  Step();
  EXPECT_EQ(order, (std::vector{0, 100, 1, 2, 3, -1, 4, 5, 6, 7}));
}

TEST_F(Async, ShutdownFreesTasksThatNeverEnded) {
  const auto token = std::make_shared<int>();
  Hold(token);
  // One reference is the test's, the other sits in the suspended frame, even though the returned
  // task was dropped.
  EXPECT_EQ(token.use_count(), 2);
  RestartProcess();
  EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
}  // namespace orvessa::test
