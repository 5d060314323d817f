/*
 * Pins the exact bytes of the devlink messages and of the envelope that carries a message under
 * its full type name. Early tests set fields, compare hex text and parse it back; later ones wrap
 * and unwrap frames. Unwrap has three outcomes here: a message, null for a type name it does not
 * know, and a ParseError for broken bytes.
 */
#include <gtest/gtest.h>

#include "devlink/hex.h"
#include "devlink/messages/all.h"
#include "devlink/messages/camera_problem.h"
#include "devlink/messages/configure_component.h"
#include "devlink/messages/load_component.h"
#include "devlink/messages/pause_component_runtime.h"
#include "devlink/messages/public_event_message.h"
#include "devlink/messages/reset_client.h"
#include "devlink/messages/start_component_runtime.h"
#include "devlink/messages/status.h"
#include "devlink/messages/subscription_result.h"
#include "devlink/messages/web_socket_message.h"

namespace orvessa::devlink {
namespace {

TEST(Wire, EncodesTheSchemasFieldsAsTheyAreNumbered) {
  // A tag byte is the field number times 8 plus the wire type, so 0a is field 1 with a length and
  // 10 is field 2 as a varint.
  PauseComponentRuntime pause;
  pause.SetRuntimeId("r");
  pause.SetMsgId(3);
  EXPECT_EQ(Hex(pause.ToByteArray()), "0a 01 72 10 03");
  EXPECT_EQ(PauseComponentRuntime::Parse(pause.ToByteArray()), pause);

  ConfigureComponent configure;
  configure.SetInstanceId("i");
  configure.SetMsgId(1);
  // The map entry is a sub-message of 6 bytes, with the key as its field 1 and the value as its
  // field 2.
  configure.MutableConfig().Set("a", "b");
  EXPECT_EQ(Hex(configure.ToByteArray()), "1a 01 69 22 06 0a 01 61 12 01 62 28 01");

  ResetClient reset;
  // A negative number is sign-extended to 64 bits, so -1 takes ten varint bytes.
  reset.SetMsgId(-1);
  EXPECT_EQ(Hex(reset.ToByteArray()), "08 ff ff ff ff ff ff ff ff ff 01");

  StartComponentRuntime start;
  start.SetStartWhenReady(true);
  EXPECT_EQ(Hex(start.ToByteArray()), "10 01");
  EXPECT_TRUE(StartComponentRuntime::Parse(Unhex("10 02")).StartWhenReady());

  // Required fields are enforced neither way.
  LoadComponent load;
  load.SetMsgId(2);
  const LoadComponent read = LoadComponent::Parse(load.ToByteArray());
  EXPECT_FALSE(read.HasRuntimeId());
  EXPECT_EQ(read.RuntimeId(), "");
  // Field 5 comes twice, and the last value wins.
  EXPECT_EQ(LoadComponent::Parse(Unhex("28 01 28 05")).MsgId(), 5);
}

TEST(Wire, KeepsWhatTheSchemaDoesNotKnow) {
  // Field 9 as a varint, and field 1 (a text) as a varint.
  const Status status = Status::Parse(Unhex("48 05 08 02 20 07"));
  EXPECT_EQ(static_cast<int>(status.Status_()), 2);
  EXPECT_NE(status.Status_(), StatusCode::Ok);
  // Field 9 was read first but is written after the known fields.
  EXPECT_EQ(Hex(status.ToByteArray()), "08 02 20 07 48 05");
  // 08 is field 1 as a varint, which does not fit a text, so it is kept as unknown and RuntimeId
  // stays unset.
  const PauseComponentRuntime pause = PauseComponentRuntime::Parse(Unhex("08 05 10 01"));
  EXPECT_FALSE(pause.HasRuntimeId());
  EXPECT_EQ(Hex(pause.ToByteArray()), "10 01 08 05");
}

TEST(Wire, FramesNameTheirMessage) {
  Status status;
  status.SetStatus_(StatusCode::Error);
  status.SetRefId(7);
  // 0x28 is 40, the length of the full type name; the value after it is 4 bytes.
  EXPECT_EQ(Hex(WebSocketMessage::Wrap(status).ToByteArray()),
            "0a 28 " + Hex("rid.ododoviv.odidez.web.websocket.Status") + " 12 04 08 01 20 07");
  const auto inner = WebSocketMessage::Unwrap(WebSocketMessage::Wrap(status).ToByteArray());
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(*inner, status);

  // Builds the envelope by hand, so that the type name and the value need not match a real
  // message.
  const auto frame = [](std::string type, std::string_view value = "") {
    WebSocketMessage envelope;
    envelope.SetType(std::move(type));
    envelope.SetValue(Unhex(value));
    return WebSocketMessage::Unwrap(envelope);
  };
  const auto empty = frame("rid.ododoviv.odidez.web.websocket.Status");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->As<Status>()->Status_(), StatusCode::Ok);
  EXPECT_EQ(empty->As<Status>()->RefId(), 0);
  // The name must match exactly, in case and prefix, and the envelope is not accepted as its own
  // content.
  for (const char* unknown :
       {"rid.ododoviv.odidez.web.websocket.status", "Status", "rid.ododoviv.odidez.web.websocket.WebSocketMessage",
        "rid.ododoviv.odidez.web.websocket.KotlinxSerializationPolymorphic", "",
        "rid.ododoviv.odidez.web.websocket."}) {
    EXPECT_EQ(frame(unknown, "08 01"), nullptr) << unknown;
  }
  EXPECT_EQ(WebSocketMessage::Unwrap(Unhex("")), nullptr);  // No type.

  std::size_t known = 0;
  for (engine::MessageType type : AllMessageTypes()) {
    if (frame("rid.ododoviv.odidez.web.websocket." + std::string(type->name))) ++known;
  }
  // The fourteen, and the companion's word on its camera.
  EXPECT_EQ(known, 15u);
  CameraProblem camera;
  camera.SetProblem("NotAllowed");
  camera.SetMsgId(4);
  EXPECT_EQ(Hex(WebSocketMessage::Wrap(camera).ToByteArray()),
            "0a 2f " + Hex("rid.ododoviv.odidez.web.websocket.CameraProblem") + " 12 0e 0a 0a " + Hex("NotAllowed") +
                " 10 04");

  // Only field 2 is present, so the inner event reads as false.
  const auto event = frame("rid.ododoviv.odidez.web.websocket.PublicEventMessage", "10 04");
  ASSERT_NE(event, nullptr);
  EXPECT_FALSE(event->As<PublicEventMessage>()->Event());
}

TEST(Wire, RefusesMalformedFrames) {
  // In turn: a missing length, 5 bytes promised and 1 given, a varint that does not end, field
  // number 0, and a group end without a start.
  for (const char* bytes : {"0a", "0a 05 41", "08 ff", "00 01", "0c"}) {
    EXPECT_THROW(WebSocketMessage::Unwrap(Unhex(bytes)), engine::ParseError) << bytes;
  }
  // A valid envelope around an invalid message.
  EXPECT_THROW(
      WebSocketMessage::Unwrap(Unhex("0a 28 " + Hex("rid.ododoviv.odidez.web.websocket.Status") + " 12 02 08 ff")),
      engine::ParseError);
}

}  // namespace
}  // namespace orvessa::devlink
