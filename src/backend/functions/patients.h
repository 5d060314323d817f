#pragma once

#include "backend/workspace.h"

namespace orvessa::backend {

/// Throws `cloud::Error` unless the caller's account is a therapist's.
void RequireTherapist(const Workspace& workspace, const std::string& caller);

/// "update_patient": takes a patient request as JSON text and gives the patient's referral code. Without a code it
/// makes a new, unlinked patient. With the status "Active" it reactivates the patient and changes nothing else. A null
/// vault keeps the stored one. For therapists only, and for their own patients.
cloud::Value UpdatePatient(Workspace& workspace, const std::string& caller, const cloud::Value& argument);

/// "delete_patient": takes the referral code as plain text. An unlinked patient is deleted with all plans and results;
/// one with an account of their own is only deactivated.
cloud::Value DeletePatient(Workspace& workspace, const std::string& caller, const cloud::Value& argument);

/// "redeem_referral_code": takes the code that a therapist gave the caller, as plain text, and links the caller's
/// account to that therapist's patient, who becomes active; the account's referrer is then the therapist. A code links
/// one account only; redeeming it again from that account changes nothing.
cloud::Value RedeemReferralCode(Workspace& workspace, const std::string& caller, const cloud::Value& argument);

/// A job on level results: what a linked account stores of its own play, or changes or deletes of it later, goes the
/// same way to its patient's results under the therapist, while that patient is active. Plays from before the link
/// stay the account's own.
void ShareResultWithTherapist(Workspace& workspace, const DocumentChange& change);
/// What that reads first: the account's link to a patient, which names the patient's record that it reads then.
void ShareReads(const DocumentChange& change, std::vector<std::string>& paths);

}  // namespace orvessa::backend
