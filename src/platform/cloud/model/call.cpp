#include "platform/cloud/model/call.h"

#include "platform/cloud/model/protocol.h"

namespace orvessa::cloud {

Value Exchange(Transport& transport, std::string_view op, const std::string& token, Value body) {
  const std::string answer =
      transport.Send(Encode(ToFields(protocol::Request{std::string(op), token, std::move(body)})));
  auto response = FromValue<protocol::Response>(Decode(answer));
  if (response.error) throw Error(response.error->code, response.error->message);
  return std::move(response.result);
}

}  // namespace orvessa::cloud
