#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/model/protocol.h"
#include "platform/cloud/record.h"
#include "platform/cloud/transport.h"

namespace orvessa::cloud {

/// A request as it travels: what `Encode(ToFields(protocol::Request{...}))` writes, without the copy of `body` into a
/// request's map.
std::string EncodeRequest(std::string_view op, const std::string& token, const Value& body);

/// Sends one request and gives its result; throws the backend's refusal as an `Error`. The values of members named
/// `kept` stay encoded (see `DecodeKeeping`).
Value Exchange(Transport& transport, std::string_view op, const std::string& token, Value body,
               std::string_view kept = {});

/// The same for a request record of the protocol.
template <class Request>
typename Request::Reply Call(Transport& transport, const std::string& token, const Request& request) {
  return FromValue<typename Request::Reply>(Exchange(transport, Request::kName, token, ToFields(request)));
}
/// The same of a temporary, whose maps, arrays and texts are moved into the request rather than copied.
template <class Request>
  requires(!std::is_lvalue_reference_v<Request>)
typename Request::Reply Call(Transport& transport, const std::string& token, Request&& request) {
  return FromValue<typename Request::Reply>(Exchange(transport, Request::kName, token, ToValue(std::move(request))));
}

/// The name under which a read's answer holds each document's fields.
inline constexpr std::string_view kDocumentFields = "fields";

/// A read whose answer keeps each document's fields as they travelled: checked, but not read.
std::vector<protocol::EncodedAnswer> CallEncoded(Transport& transport, const std::string& token,
                                                 const protocol::Read& request);

/// The answers of a read, from the answer's text, with each document's fields as they travelled: what `CallEncoded`
/// gives, and throws, for that text.
std::vector<protocol::EncodedAnswer> ReadEncodedAnswers(const std::string& answer);

/// The fields of each document of the last answer read in one pass, in the answer's order. They passed the check,
/// which reads nothing but their bytes, so a document of a later answer whose fields are the same bytes passes it too
/// and is not walked again: a device reads much the same documents again and again, in the same order.
class CheckedDocuments {
 public:
  /// Where a document's path and fields lie in an answer.
  struct Place {
    std::size_t path, pathSize, fields, fieldsSize;
  };

  /// Where the fields at byte `at` of `text` end when they begin with the bytes known for `path`, which is looked for
  /// a few documents on from the last one found, and then, a few times an answer, among all; else 0.
  std::size_t KnownEnd(std::string_view path, std::string_view text, std::size_t at);
  /// How many documents the last answer held.
  std::size_t Count() const { return places_.size(); }
  /// Keeps `answer` in place of the last, with its documents where `places` say, in their order.
  void Remember(std::string answer, std::vector<Place> places);
  /// Empty room for the places of the next answer, kept from an answer before the last.
  std::vector<Place> TakeRoom();

 private:
  /// Answers larger than this are not kept.
  static constexpr std::size_t kLargest = 4 << 20;
  /// How many documents on from the last one found the next is looked for: past those that left the answer since.
  static constexpr std::size_t kLookAhead = 4;
  /// How many times an answer a document not found so is looked for among all: past many that left at once, as the
  /// oldest day leaves a week, but not at each document of an answer in another order.
  static constexpr int kSearches = 4;

  std::string answer_;
  std::vector<Place> places_;
  std::vector<Place> room_;
  std::size_t next_ = 0;
  int searches_ = 0;
};

/// The same, taking as checked the documents that `checked` knows byte for byte, and then keeping the answer there.
std::vector<protocol::EncodedAnswer> ReadEncodedAnswers(std::string answer, CheckedDocuments& checked);
/// The same in one pass, for an answer as the backend writes it: without spaces, with paths of plain bytes and with
/// whole numbers of at most 18 digits. Nothing for any other text, which `ReadEncodedAnswers` then reads as any.
std::optional<std::vector<protocol::EncodedAnswer>> ReadPlainEncodedAnswers(std::string_view answer);

}  // namespace orvessa::cloud
