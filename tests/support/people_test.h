#pragma once

#include "app/crypto/crypto_manager.h"
#include "people/patients/patient_data_manager.h"
#include "people/people_services.h"
#include "support/app_test.h"

namespace orvessa::test {

/// A started app with the patient, progress and mission managers.
class PeopleTest : public AppTest {
 protected:
  explicit PeopleTest(Start start = Start::Now) : AppTest(Start::Later) {
    if (start == Start::Now) StartApp();
  }

  void StartApp() override {
    AppTest::StartApp();
    if (!people::PatientDataManager::HasInstance()) Instantiate(people::AddPeopleServices, {.name = "People"});
    Settle();
  }

  static people::PatientDataManager& Patients() { return *people::PatientDataManager::Instance(); }

  /// Makes the user a therapist if need be, and saves the patient through the backend.
  people::PatientPtr AddPatient(people::PatientViewModel details = {.firstName = "Noa", .lastName = "Zilberman"}) {
    if (!Patients().IsActive()) BecomeTherapist();
    EXPECT_TRUE(RunUntil([] { return app::CryptoManager::Instance()->HasKeys(); }));
    const auto patient = std::make_shared<people::PatientViewModel>(std::move(details));
    Await(Patients().UpdatePatient(patient));
    patient->refId = patient->GetRefId();
    Settle();
    return patient;
  }
  static std::string PathOf(const people::PatientViewModel& patient) {
    return UserPath() + "/PatientData/" + patient.GetRefId();
  }
};

}  // namespace orvessa::test
