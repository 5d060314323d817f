#include "platform/cloud/model/call.h"

#include "platform/cloud/value_codec.h"
#include "platform/core/log.h"

namespace orvessa::cloud {

std::string EncodeRequest(std::string_view op, const std::string& token, const Value& body) {
  // The members in the order of their names, as the encoding of a map writes them.
  std::string request;
  request.reserve(1024);
  request += R"({"body":)";
  AppendEncodedValue(request, body);
  request += R"(,"op":)";
  AppendEncoded(request, op);
  request += R"(,"token":)";
  AppendEncoded(request, token);
  request += '}';
  return request;
}

namespace {

std::string Send(Transport& transport, std::string_view op, const std::string& token, const Value& body) {
  return transport.Send(EncodeRequest(op, token, body));
}

/// Throws the backend's refusal as an `Error`, and an answer that cannot be read as one that did not come.
Value ResultOf(const std::string& answer, std::string_view kept) {
  protocol::Response response;
  try {
    response = FromValue<protocol::Response>(kept.empty() ? Decode(answer) : DecodeKeeping(answer, kept));
  } catch (const ConversionError& error) {
    // A document that the backend passed on unread may be damaged in its store. The request may have arrived, so the
    // caller treats it as unanswered; the log says it once, as it is asked again and again.
    const std::string message = fmt::format("The backend's answer is damaged: {}", error.what());
    static thread_local std::string lastMessage;
    if (std::exchange(lastMessage, message) != message) Log::Error("Cloud: {}", message);
    throw Error(ErrorCode::Unavailable, message);
  }
  if (response.error) throw Error(response.error->code, response.error->message);
  return std::move(response.result);
}

/// Reads the answer of a read as the backend writes it, in one pass and into the answers at once:
/// {"result":[{"version":V,"documents":[{"path":P,"sequence":S,"fields":{...}},...]},...]}. Whatever departs from
/// that, it leaves to the general reading, so that what it gives is what that would give.
class PlainReadAnswer {
 public:
  /// Takes as checked what `known` knows, and notes in `places` where each document lies, where they are given.
  explicit PlainReadAnswer(std::string_view text, CheckedDocuments* known = nullptr,
                           std::vector<CheckedDocuments::Place>* places = nullptr)
      : text_(text), known_(known), places_(places) {}

  std::optional<std::vector<protocol::EncodedAnswer>> Read() {
    std::vector<protocol::EncodedAnswer> answers;
    if (!Take(R"({"result":[)")) return std::nullopt;
    if (!Take("]")) {
      do {
        auto& answer = answers.emplace_back();
        if (!Take(R"({"version":)") || !Whole(answer.version)) return std::nullopt;
        if (Take(R"(,"documents":[)")) {
          auto& documents = answer.documents.emplace();
          if (!Take("]")) {
            do {
              const std::size_t start = at_;
              if (!Document(documents.emplace_back())) return std::nullopt;
              // The answer states no count: room for as many as the first one's size fits in what is left.
              if (documents.size() == 1)
                documents.reserve(1 + std::min(kMostReserved, (text_.size() - at_) / (at_ - start)));
            } while (Take(","));
            if (!Take("]")) return std::nullopt;
          }
        }
        if (!Take("}")) return std::nullopt;
      } while (Take(","));
      if (!Take("]")) return std::nullopt;
    }
    if (!Take("}") || at_ != text_.size()) return std::nullopt;
    return answers;
  }

 private:
  /// The nesting of a document's fields in the answer: the answer, its list, an interest's answer, its documents, a
  /// document.
  static constexpr int kFieldsDepth = 5;
  /// Bounds the room made for documents ahead of them, as many small ones could be followed by other text.
  static constexpr std::size_t kMostReserved = 4096;

  bool Take(std::string_view expected) {
    if (text_.substr(at_, expected.size()) != expected) return false;
    at_ += expected.size();
    return true;
  }

  bool Whole(std::int64_t& number) {
    const std::size_t start = at_;
    std::int64_t value = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') value = value * 10 + (text_[at_++] - '0');
    const std::size_t digits = at_ - start;
    if (digits == 0 || digits > 18 || (text_[start] == '0' && digits > 1)) return false;
    number = value;
    return true;
  }

  bool Document(EncodedDocument& document) {
    if (!Take(R"({"path":")")) return false;
    const std::size_t pathEnd = codec::PlainRunEnd(text_, at_);
    if (pathEnd == text_.size() || text_[pathEnd] != '"') return false;
    const std::size_t pathAt = at_;
    const std::string_view path = text_.substr(pathAt, pathEnd - pathAt);
    document.path.assign(path);
    at_ = pathEnd + 1;
    if (!Take(R"(,"sequence":)") || !Whole(document.sequence) || !Take(R"(,"fields":)")) return false;
    if (at_ == text_.size() || text_[at_] != '{') return false;
    const std::size_t start = at_;
    at_ = known_ ? known_->KnownEnd(path, text_, start) : 0;
    if (at_ == 0) {
      try {
        at_ = CheckKeptMap(text_, start, kFieldsDepth, kDocumentFields);
      } catch (const ConversionError&) {
        return false;
      }
    }
    document.fields.assign(text_.substr(start, at_ - start));
    if (places_) places_->push_back({pathAt, path.size(), start, at_ - start});
    return Take("}");
  }

  std::string_view text_;
  CheckedDocuments* known_;
  std::vector<CheckedDocuments::Place>* places_;
  std::size_t at_ = 0;
};

}  // namespace

Value Exchange(Transport& transport, std::string_view op, const std::string& token, Value body, std::string_view kept) {
  return ResultOf(Send(transport, op, token, body), kept);
}

std::vector<protocol::EncodedAnswer> CallEncoded(Transport& transport, const std::string& token,
                                                 const protocol::Read& request) {
  // Each thread that reads, such as the one that keeps a device's documents, knows the documents it read last.
  thread_local CheckedDocuments checked;
  return ReadEncodedAnswers(Send(transport, protocol::Read::kName, token, ToFields(request)), checked);
}

std::optional<std::vector<protocol::EncodedAnswer>> ReadPlainEncodedAnswers(std::string_view answer) {
  return PlainReadAnswer(answer).Read();
}

std::vector<protocol::EncodedAnswer> ReadEncodedAnswers(const std::string& answer) {
  if (auto answers = ReadPlainEncodedAnswers(answer)) return std::move(*answers);
  return FromValue<std::vector<protocol::EncodedAnswer>>(ResultOf(answer, kDocumentFields));
}

std::size_t CheckedDocuments::KnownEnd(std::string_view path, std::string_view text, std::size_t at) {
  const std::string_view known = answer_;
  const auto isAt = [&](std::size_t index) {
    return known.substr(places_[index].path, places_[index].pathSize) == path;
  };
  std::size_t index = next_;
  while (index < places_.size() && index < next_ + kLookAhead && !isAt(index)) ++index;
  if ((index == places_.size() || index == next_ + kLookAhead) && searches_ < kSearches) {
    ++searches_;
    index = 0;
    while (index < places_.size() && !isAt(index)) ++index;
  }
  if (index >= places_.size() || !isAt(index)) return 0;
  next_ = index + 1;
  const std::string_view fields = known.substr(places_[index].fields, places_[index].fieldsSize);
  return text.compare(at, fields.size(), fields) == 0 ? at + fields.size() : 0;
}

std::vector<CheckedDocuments::Place> CheckedDocuments::TakeRoom() {
  std::vector<Place> room = std::move(room_);
  room.clear();
  return room;
}

void CheckedDocuments::Remember(std::string answer, std::vector<Place> places) {
  const bool kept = answer.size() <= kLargest;
  answer_ = kept ? std::move(answer) : std::string();
  room_ = std::exchange(places_, kept ? std::move(places) : std::vector<Place>());
  next_ = 0;
  searches_ = 0;
}

std::vector<protocol::EncodedAnswer> ReadEncodedAnswers(std::string answer, CheckedDocuments& checked) {
  std::vector<CheckedDocuments::Place> places = checked.TakeRoom();
  places.reserve(checked.Count() + 8);
  if (auto answers = PlainReadAnswer(answer, &checked, &places).Read()) {
    checked.Remember(std::move(answer), std::move(places));
    return std::move(*answers);
  }
  return FromValue<std::vector<protocol::EncodedAnswer>>(ResultOf(answer, kDocumentFields));
}

}  // namespace orvessa::cloud
