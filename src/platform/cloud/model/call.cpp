#include "platform/cloud/model/call.h"

#include "platform/core/log.h"

namespace orvessa::cloud {

Value Exchange(Transport& transport, std::string_view op, const std::string& token, Value body, std::string_view kept) {
  const std::string answer =
      transport.Send(Encode(ToFields(protocol::Request{std::string(op), token, std::move(body)})));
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

}  // namespace orvessa::cloud
