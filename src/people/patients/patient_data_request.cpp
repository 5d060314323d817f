/*
 * Writes an update request as one JSON object from a fixed table of names and values, so the
 * members keep the table's order. The names go in unescaped because they are plain literals; the
 * values pass through cloud::ToJson.
 */
#include "people/patients/patient_data_request.h"

#include <fmt/format.h>

#include "platform/core/strings.h"

namespace orvessa::people {

std::string PatientDataRequest::ToJson() const {
  const auto textOrNull = [](const std::string& text) { return text.empty() ? cloud::Value() : text; };
  // A missing birthdate takes the way of an empty text and ends as null, so the member is still
  // sent.
  const std::pair<std::string_view, cloud::Value> members[] = {
      {"vault", cloud::ToValue(vault)},
      // As a text, because a timestamp value would lose the zone.
      {"birthdate", textOrNull(birthdate ? birthdate->ToIso8601() : "")},
      {"referralCode", textOrNull(referralCode)},
      {"showReferralCode", showReferralCode},
      {"status", cloud::ToValue(status)},
      {"studyId", textOrNull(studyId)},
      {"subjectId", textOrNull(subjectId)},
      {"diagnosis", cloud::ToValue(diagnosis)},
      {"dominantHand", cloud::ToValue(dominantHand)},
      {"gender", cloud::ToValue(gender)},
  };
  std::vector<std::string> texts;
  for (const auto& [name, value] : members) texts.push_back(fmt::format("\"{}\":{}", name, cloud::ToJson(value)));
  return "{" + Join(texts, ",") + "}";
}

}  // namespace orvessa::people
