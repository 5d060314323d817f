/*
 * These tests check that a patient has at most one current training plan in the app and that the
 * backend agrees with it. The fixture adds a patient and records each announcement of the manager
 * as an id with a plan title. Plans are either put on the backend directly, which leaves the
 * manager unaware of them, or added through the manager, which archives earlier ones. The tests
 * then compare the patient's cached plan, the stored statuses and the announcements, also when a
 * write is refused, a listener throws or the account changes.
 */
#include "people/plans/training_plan_manager.h"
#include "support/people_test.h"

namespace orvessa::people {
namespace {

using testing::ElementsAre;
using testing::Pair;

class PlansTest : public test::PeopleTest {
 protected:
  PlansTest() {
    // The patient is added before the listener is attached, so the recorded updates start from
    // there.
    patient = AddPatient();
    heard = Plans().OnTrainingPlansUpdated([this](const std::string& refId, const TrainingPlanPtr& plan) {
      updates.emplace_back(refId, plan ? plan->title : "none");
    });
  }

  static TrainingPlanManager& Plans() { return *TrainingPlanManager::Instance(); }
  static std::string PlansOf(const PatientViewModel& someone) { return PathOf(someone) + "/TrainingPlans"; }
  /// The status of each plan by its title, as the backend holds them.
  std::map<std::string, std::string> Stored(const PatientViewModel& someone) const {
    return StoredAt(PlansOf(someone));
  }
  // Titles serve as keys, so plans must have different titles to be counted apart. Taking a path
  // instead of a patient allows a look at the collection after the account has changed.
  std::map<std::string, std::string> StoredAt(const std::string& plans) const {
    std::map<std::string, std::string> titles;
    for (const auto& [path, fields] : server->Dump(plans)) {
      titles[fields.AsMap().at("title").AsString()] = fields.AsMap().at("status").AsString();
    }
    return titles;
  }
  // The day becomes the creation date, which decides which plan is the newest.
  void PutPlan(const PatientViewModel& someone, const std::string& id, const std::string& title, int day) {
    server->Put(PlansOf(someone) + "/" + id,
                cloud::ToFields(TrainingPlan{.title = title, .createdAt = DateTime::FromUtc({2026, 1, day})}));
  }
  static TrainingPlanPtr NewPlan(std::string title) {
    return std::make_shared<TrainingPlan>(TrainingPlan{.title = std::move(title), .schedule = TrainingPlanSchedule()});
  }

  PatientPtr patient;
  std::vector<std::pair<std::string, std::string>> updates;
  // Declared last and therefore destroyed first, while the vector its handler writes to still
  // exists.
  Subscription heard;
};

TEST(TrainingPlanRecords, CloneSharesNothingAndSkillsDecideWhatCounts) {
  TrainingPlan plan{.games = {{"climbing", {.modes = {"climbing_walls"}}}, {"gliding", {}}},
                    .skills = {{"a", TrainingPlan::Off}, {"b", TrainingPlan::High}}};
  TrainingPlan copy = plan.Clone();
  copy.games["climbing"].modes.clear();
  copy.skills["a"] = TrainingPlan::Low;
  EXPECT_TRUE(plan.ContainsGame("climbing") && plan.ContainsGameMode("climbing", "climbing_walls"));
  // A game counts only if it has a mode: "gliding" is listed without any, "hover" is not listed,
  // and the copy has lost its only climbing mode.
  EXPECT_FALSE(plan.ContainsGame("gliding") || plan.ContainsGame("hover") || copy.ContainsGame("climbing"));
  EXPECT_EQ(plan.skills["a"], TrainingPlan::Off);
  // The clone gets a default schedule of 7 sessions of 15 although the original has none, and the
  // original stays without one.
  ASSERT_TRUE(copy.schedule);
  EXPECT_EQ(copy.schedule->sessionsPerWeek, 7);
  EXPECT_EQ(copy.schedule->sessionLength, 15);
  EXPECT_FALSE(plan.schedule);

  const cloud::Map stored = cloud::ToFields(plan);
  // The id is left out of the stored fields; loading takes it from the document's own id, as the
  // next test shows.
  EXPECT_FALSE(stored.contains("trainingPlanId"));
  EXPECT_EQ(stored.at("status"), "Active");
  EXPECT_EQ(cloud::ToJson(stored.at("games")), R"({"climbing":{"modes":["climbing_walls"],"settings":{}},)"
                                               R"("gliding":{"modes":[],"settings":{}}})");
}

TEST_F(PlansTest, ALoadCachesTheNewestActivePlanOrNone) {
  EXPECT_EQ(Await(Plans().LoadTrainingPlansFor(patient)), nullptr);
  // Having found no plan still counts as loaded.
  EXPECT_TRUE(Plans().IsLoaded(*patient));
  PutPlan(*patient, "old", "Old", 1);
  PutPlan(*patient, "new", "New", 5);
  const TrainingPlanPtr loaded = Await(Plans().LoadTrainingPlansFor(patient));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->trainingPlanId, "new");
  // The patient holds the very object that the load returned, not a copy.
  EXPECT_EQ(patient->DefaultTraining(), loaded);
  EXPECT_THAT(updates, ElementsAre(Pair(patient->refId, "none"), Pair(patient->refId, "New")));
}

TEST_F(PlansTest, AddingArchivesEveryActivePlanEvenOfAPatientNeverLoaded) {
  PutPlan(*patient, "a", "A", 1);
  PutPlan(*patient, "b", "B", 2);
  const TrainingPlanPtr plan = NewPlan("C");
  Await(Plans().AddTrainingPlan(patient, plan));
  // Both earlier plans are archived, not just the newest, although the manager had not loaded
  // either.
  EXPECT_EQ(Stored(*patient),
            (std::map<std::string, std::string>{{"A", "Archived"}, {"B", "Archived"}, {"C", "Active"}}));
  // Adding writes the new id into the plan that was passed in.
  EXPECT_FALSE(plan->trainingPlanId.empty());
  EXPECT_EQ(patient->DefaultTraining(), plan);

  const TrainingPlanPtr next = NewPlan("D");
  Await(Plans().AddTrainingPlan(patient, next));
  EXPECT_TRUE(plan->IsArchived());
  EXPECT_EQ(Stored(*patient).at("C"), "Archived");
  // The second add first announces "none", as it archives the plan the patient held, and then the
  // new one. The first add had no cached plan to take away, so it announced only "C".
  EXPECT_THAT(updates, ElementsAre(Pair(patient->refId, "C"), Pair(patient->refId, "none"), Pair(patient->refId, "D")));
  EXPECT_EQ(Await(Plans().LoadTrainingPlansFor(patient))->title, "D");
}

TEST_F(PlansTest, ARefusedWriteFailsTheTaskAndChangesNothing) {
  // Plans of a patient whom the backend never made: the backend refuses every write below them.
  const auto ghost = std::make_shared<PatientViewModel>(PatientViewModel{.refId = "ghost"});
  // This goes directly to the server's data and is not subject to the refusal that the manager's
  // writes meet.
  PutPlan(*ghost, "kept", "Kept", 1);
  const TrainingPlanPtr kept = Await(Plans().LoadTrainingPlansFor(ghost));
  // The load above announced a plan; clearing that makes the final check cover the refused writes
  // only.
  updates.clear();

  EXPECT_THROW(Await(Plans().AddTrainingPlan(ghost, NewPlan("Lost"))), cloud::Error);
  EXPECT_EQ(log.TakeErrors("Could not add training plan for patient ghost."), 1);
  log.TakeErrors("TrainingPlanManager: the plan was not stored");
  EXPECT_EQ(Stored(*ghost), (std::map<std::string, std::string>{{"Kept", "Active"}}));
  EXPECT_EQ(ghost->DefaultTraining(), kept);

  // The second attempt shows that the first one restored the plan. Had it stayed archived in
  // memory, archiving it again would write nothing and would not throw.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(Await(Plans().ArchiveTrainingPlan(ghost, kept)), cloud::Error);
    EXPECT_TRUE(kept->IsActive());
  }
  EXPECT_THROW(Await(Plans().UnassignPlanForPatient(ghost)), cloud::Error);
  EXPECT_EQ(Stored(*ghost).at("Kept"), "Active");
  EXPECT_TRUE(updates.empty());
}

TEST_F(PlansTest, AListenerThatThrowsOnAnAddIsLoggedAndThePlanStaysAdded) {
  const Subscription failing = Plans().OnTrainingPlansUpdated([](const std::string&, const TrainingPlanPtr& plan) {
    // It throws only for a real plan, so the failure falls on the announcement of the added plan.
    if (plan) throw std::runtime_error("the listener broke");
  });
  const TrainingPlanPtr plan = NewPlan("Saved");
  EXPECT_NO_THROW(Await(Plans().AddTrainingPlan(patient, plan)));
  // The same message is logged as for a refused write, but here the plan is stored, cached and has
  // its id. The task succeeds because the listener's failure comes after the write.
  EXPECT_EQ(log.TakeErrors("Could not add training plan for patient " + patient->refId + "."), 1);
  log.TakeErrors("TrainingPlanManager: the stored plan was not announced");
  EXPECT_EQ(Stored(*patient), (std::map<std::string, std::string>{{"Saved", "Active"}}));
  EXPECT_EQ(patient->DefaultTraining(), plan);
  EXPECT_FALSE(plan->trainingPlanId.empty());
}

TEST_F(PlansTest, AnAnswerWithTwoActivePlansKeepsTheFirstAndSaysSo) {
  const cloud::CollectionReference plans = TrainingPlan::Collection(*patient).value();
  const auto document = [&](const std::string& id, const std::string& title) {
    return cloud::DocumentSnapshot(plans.Document(id), cloud::ToFields(TrainingPlan{.title = title}), false);
  };
  // No documents and a single document are both normal and log nothing.
  EXPECT_EQ(TrainingPlanManager::ActivePlanIn({}, "r1"), nullptr);
  const TrainingPlanPtr one = TrainingPlanManager::ActivePlanIn({document("a", "One")}, "r1");
  EXPECT_EQ(one->trainingPlanId, "a");
  EXPECT_THAT(log.Errors(), testing::IsEmpty());

  // With two active plans the first in the answer is kept, so the order of the query decides, and
  // one error is logged.
  const TrainingPlanPtr first = TrainingPlanManager::ActivePlanIn({document("a", "One"), document("b", "Two")}, "r1");
  EXPECT_EQ(first->title, "One");
  EXPECT_EQ(log.TakeErrors("Expected only a single training plan for refId r1"), 1);
}

TEST_F(PlansTest, ArchivingAndUnassigningEmptyThePatientsPlan) {
  const TrainingPlanPtr plan = NewPlan("A");
  Await(Plans().AddTrainingPlan(patient, plan));
  Await(Plans().ArchiveTrainingPlan(patient, plan));
  EXPECT_TRUE(plan->IsArchived());
  EXPECT_EQ(patient->DefaultTraining(), nullptr);
  // The state after the first archiving is kept to show that archiving the same plan again changes
  // nothing on the backend.
  const auto written = server->Dump(PlansOf(*patient));
  Await(Plans().ArchiveTrainingPlan(patient, plan));
  EXPECT_EQ(server->Dump(PlansOf(*patient)), written);

  PutPlan(*patient, "x", "X", 1);
  PutPlan(*patient, "y", "Y", 2);
  Await(Plans().LoadTrainingPlansFor(patient));
  // Only the newest of the two was loaded, yet unassigning archives both X and Y.
  Await(Plans().UnassignPlanForPatient(patient));
  EXPECT_EQ(patient->DefaultTraining(), nullptr);
  EXPECT_EQ(Stored(*patient),
            (std::map<std::string, std::string>{{"A", "Archived"}, {"X", "Archived"}, {"Y", "Archived"}}));
}

TEST_F(PlansTest, AnotherAccountSeesNoneOfThePlansAndAPatientUserReadsNothing) {
  Await(Plans().AddTrainingPlan(patient, NewPlan("A")));
  // Taken before the logout, so the plans can still be read from the backend by path.
  const std::string plans = PlansOf(*patient);
  Await(Users().Logout());
  StartApp();
  EXPECT_FALSE(Plans().IsPhysician());
  EXPECT_EQ(patient->DefaultTraining(), nullptr);
  EXPECT_FALSE(Plans().IsLoaded(*patient));
  // For a user who is not a physician, loading gives null and adding completes without an error or
  // a write, which is why one plan remains stored.
  EXPECT_EQ(Await(Plans().LoadTrainingPlansFor(patient)), nullptr);
  Await(Plans().AddTrainingPlan(patient, NewPlan("B")));
  EXPECT_EQ(StoredAt(plans).size(), 1u);
}

}  // namespace
}  // namespace orvessa::people
