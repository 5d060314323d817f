/*
 * Keeps therapists' patient records and ties them to players' accounts through referral codes. A
 * code's hash names two documents: the record under the therapist, and a lookup that leads from
 * the code to the therapist. A patient begins "Unlinked", becomes "Active" when the code is
 * redeemed, and then moves between "Inactive" and "Active" as the therapist deletes and updates.
 * Redeeming also stores a link under the account's id, which the job on results follows to copy
 * changes into the therapist's record while the patient is active.
 */
#include "backend/functions/patients.h"

#include "backend/access_rules.h"
#include "platform/cloud/model/path.h"
#include "platform/core/strings.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/secure_random.h"

namespace orvessa::backend {
namespace {

using cloud::Error;
using cloud::ErrorCode;

/// Without look-alike characters, because people type it; about 73 bits.
constexpr std::string_view kReferralAlphabet = "BCDFGHJKMPQRTVWXY2346789";
constexpr std::size_t kReferralCodeLength = 16;
// In hex digits, so an id keeps 80 of MD5's 128 bits.
constexpr std::size_t kRefIdLength = 20;
constexpr std::string_view kReferralCodesCollection = "ReferralCodes";
/// Which patient of which therapist an account was linked to, by the account's id. No account may read or write it.
constexpr std::string_view kPatientLinksCollection = "PatientLinks";
constexpr std::string_view kResultsCollection = "LevelResultLogs";

enum class DominantHand { None, Right, Left };
enum class Gender { None, Male, Female, NonBinary };

struct Vault {
  std::optional<std::string> encapsulation;
  std::string secret, nonce;
};
BOOST_DESCRIBE_STRUCT(Vault, (), (encapsulation, secret, nonce))

/// What goes from the request into the document as it is.
struct PatientDetails {
  bool showReferralCode = false;
  std::optional<std::string> studyId, subjectId;
  std::map<std::string, std::string> diagnosis;
  DominantHand dominantHand = DominantHand::None;
  Gender gender = Gender::None;
};
BOOST_DESCRIBE_STRUCT(PatientDetails, (), (showReferralCode, studyId, subjectId, diagnosis, dominantHand, gender))

struct PatientRequest : PatientDetails {
  // Kept apart from `PatientDetails` because they need a check or a conversion first, and because
  // an absent one has a meaning of its own.
  std::optional<Vault> vault;
  std::optional<std::string> birthdate, status;
  std::string referralCode;
};
BOOST_DESCRIBE_STRUCT(PatientRequest, (PatientDetails), (vault, birthdate, status, referralCode))

bool FieldIs(const std::optional<cloud::Map>& document, std::string_view field, const cloud::Value& expected) {
  // A missing document or field counts as no match, so callers may pass the result of `Get`
  // unchecked.
  const cloud::Value* value = document ? cloud::FindField(*document, field) : nullptr;
  return value && *value == expected;
}

/// The app derives the same id, to reach a new patient's documents.
std::string RefIdOf(std::string_view referralCode) {
  // Hashes the text exactly as given, so "abcd" and "ABCD" name different documents;
  // `RedeemReferralCode` normalizes what was typed before it comes here.
  return EncodeHex(crypto::Md5(AsBytes(referralCode))).substr(0, kRefIdLength);
}

std::string PatientPath(const std::string& therapist, std::string_view referralCode) {
  return PatientDocumentPath(therapist, RefIdOf(referralCode));
}

/// Which therapist made a referral code. No account may read it: a code is only ever redeemed.
std::string ReferralPath(std::string_view referralCode) {
  return cloud::JoinPath(kReferralCodesCollection, RefIdOf(referralCode));
}

/// As people type it: in any case, with spaces or dashes between the groups.
std::string NormalizedCode(std::string_view typed) {
  std::string code;
  // "bcdf-ghjk mpqr-tvwx" gives "BCDFGHJKMPQRTVWX", the upper-case form in which codes are made.
  for (const char c : ToUpper(typed)) {
    if (c != ' ' && c != '-' && c != '\t') code += c;
  }
  return code;
}

// For a path built from the caller's own id, another therapist's code ends here too, as if it did
// not exist.
cloud::Map RequirePatient(const Workspace& workspace, const std::string& path) {
  if (auto patient = workspace.Get(path)) return std::move(*patient);
  throw Error(ErrorCode::NotFound, "None of your patients has this referral code");
}

cloud::Map EditedFields(const PatientRequest& request) {
  // The explicit type copies the base's fields only, which keeps the status, the referral code and
  // the unchecked vault and birth date out.
  cloud::Map fields = cloud::ToFields<PatientDetails>(request);
  if (request.vault) {
    if (request.vault->secret.empty() || request.vault->nonce.empty()) {
      throw Error(ErrorCode::InvalidArgument, "The vault is incomplete");
    }
    fields["vault"] = cloud::ToValue(*request.vault);
  }
  if (request.birthdate) {
    const auto birthdate = DateTime::ParseIso8601(*request.birthdate);
    if (!birthdate) throw Error(ErrorCode::InvalidArgument, "The birth date is not an ISO 8601 date");
    // A birthday is a day on the calendar, not an instant: 1 January must not become the year before in UTC.
    fields["birthdate"] = DateTime::FromUtc(birthdate->Calendar());
  }
  return fields;
}

}  // namespace

void RequireTherapist(const Workspace& workspace, const std::string& caller) {
  if (!FieldIs(workspace.Get(UserDocumentPath(caller)), "userType", "Physician")) {
    throw cloud::Error(cloud::ErrorCode::PermissionDenied, "Only a therapist has patients");
  }
}

// The code and the status choose among three ways: neither makes a patient, a code alone edits the
// details, and with a status nothing but the status can change.
cloud::Value UpdatePatient(Workspace& workspace, const std::string& caller, const cloud::Value& argument) {
  RequireTherapist(workspace, caller);
  const auto request = cloud::FromValue<PatientRequest>(cloud::ParseJson(argument.AsString()));
  if (request.referralCode.empty() && !request.status) {
    const std::string code = crypto::RandomText(kReferralCodeLength, kReferralAlphabet);
    cloud::Map fields = EditedFields(request);
    // `EditedFields` gives none of these keys, so a request cannot choose its own code or first
    // status.
    fields.insert({{"referralCode", code}, {"status", "Unlinked"}, {"createdAt", workspace.Now()}});
    workspace.Set(PatientPath(caller, code), std::move(fields));
    // The record lies under the therapist's id, which a person redeeming the code does not give;
    // this document leads there.
    workspace.Set(ReferralPath(code), {{"therapistId", caller}, {"createdAt", workspace.Now()}});
    return code;
  }
  const std::string path = PatientPath(caller, request.referralCode);
  const cloud::Map patient = RequirePatient(workspace, path);
  if (!request.status) {
    workspace.Update(path, EditedFields(request));
  } else if (request.status != "Active") {
    throw Error(ErrorCode::InvalidArgument, "A request can only set the status \"Active\"");
  } else if (FieldIs(patient, "status", "Unlinked")) {
    // Redeeming takes only an "Unlinked" record, so one made active without an account could no
    // longer be redeemed.
    throw Error(ErrorCode::FailedPrecondition, "The patient has no account to activate");
  } else {
    workspace.Update(path, {{"status", "Active"}});
  }
  return request.referralCode;
}

cloud::Value DeletePatient(Workspace& workspace, const std::string& caller, const cloud::Value& argument) {
  RequireTherapist(workspace, caller);
  const std::string path = PatientPath(caller, argument.AsString());
  const cloud::Map patient = RequirePatient(workspace, path);
  if (FieldIs(patient, "status", "Unlinked")) {
    workspace.DeleteTree(path);
    // Goes together with the record, or the code would still lead to a therapist who has no such
    // patient.
    workspace.DeleteTree(ReferralPath(argument.AsString()));
  } else if (!FieldIs(patient, "status", "Archived")) {
    // `linkedUserId` and the account's link stay, so setting "Active" again is enough to resume
    // sharing. An archived patient keeps its status.
    workspace.Update(path, {{"status", "Inactive"}});
  }
  return {};
}

cloud::Value RedeemReferralCode(Workspace& workspace, const std::string& caller, const cloud::Value& argument) {
  const auto* typed = argument.TryGet<std::string>();
  if (!typed) throw Error(ErrorCode::InvalidArgument, "The referral code must be text");
  const std::string code = NormalizedCode(*typed);
  const std::string user = UserDocumentPath(caller);
  // Checked before any write, because the referrer is stored in this document at the end.
  if (!workspace.Get(user)) throw Error(ErrorCode::FailedPrecondition, "The account has no user document yet");
  const auto referral = code.empty() ? std::nullopt : workspace.Get(ReferralPath(code));
  const cloud::Value* therapist = referral ? cloud::FindField(*referral, "therapistId") : nullptr;
  if (!therapist || !therapist->TryGet<std::string>()) {
    throw Error(ErrorCode::NotFound, "No therapist has given out this referral code");
  }
  const std::string therapistId = therapist->AsString();
  if (therapistId == caller) throw Error(ErrorCode::FailedPrecondition, "A therapist cannot be their own patient");
  const std::string path = PatientPath(therapistId, code);
  const cloud::Map patient = RequirePatient(workspace, path);
  // Must come before the status check, which would refuse the patient's own account once it is
  // linked. An inactive patient stays inactive.
  if (FieldIs(patient, "linkedUserId", caller)) return {};
  if (!FieldIs(patient, "status", "Unlinked")) {
    throw Error(ErrorCode::FailedPrecondition, "This referral code has been used already");
  }
  workspace.Update(path, {{"status", "Active"}, {"linkedUserId", caller}, {"linkedAt", workspace.Now()}});
  // The account is now one that the therapist referred.
  const auto therapistUser = workspace.Get(UserDocumentPath(therapistId));
  const cloud::Value* referrer = therapistUser ? cloud::FindField(*therapistUser, "refId") : nullptr;
  workspace.Update(user, {{"referrerId", referrer ? *referrer : cloud::Value(therapistId)}});
  // One link for each account, by its id: redeeming another patient's code later replaces it, and
  // results then go to that patient alone.
  workspace.Set(cloud::JoinPath(kPatientLinksCollection, caller), {{"patient", path}, {"linkedAt", workspace.Now()}});
  return {};
}

namespace {

/// The account whose own play the result is; none for a copy under a therapist's patient, which lies deeper.
std::optional<std::string> ResultsAccount(std::string_view path) {
  const std::vector<std::string_view> names = cloud::SplitPath(path);
  // A user document's two names, a collection and a result make four. The copies written below
  // have more, so storing one does not lead to another copy.
  if (names.size() != 4 || cloud::JoinPath(names[0], names[1]) != UserDocumentPath(names[1])) return std::nullopt;
  return std::string(names[1]);
}

}  // namespace

void ShareReads(const DocumentChange& change, std::vector<std::string>& paths) {
  if (const std::optional<std::string> account = ResultsAccount(change.path)) {
    paths.push_back(cloud::JoinPath(kPatientLinksCollection, *account));
  }
}

void ShareResultWithTherapist(Workspace& workspace, const DocumentChange& change) {
  const std::vector<std::string_view> names = cloud::SplitPath(change.path);
  const std::optional<std::string> shared = ResultsAccount(change.path);
  if (!shared) return;
  const std::string& account = *shared;
  const auto link = workspace.Get(cloud::JoinPath(kPatientLinksCollection, account));
  const cloud::Value* patientPath = link ? cloud::FindField(*link, "patient") : nullptr;
  if (!patientPath || !patientPath->TryGet<std::string>()) return;
  // The link stands only while the therapist's record names this account and the patient is active.
  const auto patient = workspace.Get(patientPath->AsString());
  if (!FieldIs(patient, "linkedUserId", account) || !FieldIs(patient, "status", "Active")) return;
  // The copy keeps the result's own id, so a later change replaces it and a later deletion finds
  // it.
  std::string copy = cloud::JoinPath(cloud::JoinPath(patientPath->AsString(), kResultsCollection), names[3]);
  if (change.after) {
    workspace.Set(std::move(copy), *change.after);
  } else {
    workspace.DeleteTree(copy);
  }
}

}  // namespace orvessa::backend
