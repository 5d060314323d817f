/*
 * Makes input for the fuzz tests: SeedFrames builds three frames that decode, and Mutate damages a
 * copy of one of them or makes up bytes instead. All chance comes from the caller's generator, so
 * a fixed seed gives the same frames in the same order. The list of seeds must not be empty, since
 * one is picked by remainder.
 */
#pragma once

#include <random>
#include <vector>

#include "devlink/hex.h"
#include "devlink/messages/configure_component.h"
#include "devlink/messages/public_event_message.h"
#include "devlink/messages/status.h"
#include "devlink/messages/web_socket_message.h"

namespace orvessa::devlink {

/// Frames that decode, as seeds for the mutations.
inline std::vector<std::vector<std::uint8_t>> SeedFrames() {
  ConfigureComponent configure;
  configure.SetRuntimeId("host_1");
  configure.SetComponentId("pose");
  configure.MutableConfig().Set("hand", "Left");
  configure.SetMsgId(2);
  PublicEventMessage event;
  event.MutableEvent().SetType("rid.ododoviv.odidez.analytics.ball.BallLocation");
  event.MutableEvent().SetValue(Unhex("09 00 00 00 00 00 00 f0 3f 12 0f 0d 00 00 80 3f 15 00 00 00 40 1d 00 00 40 40"));
  Status status;
  status.SetStatus_(StatusCode::Error);
  status.SetMessage("refused");
  status.SetRefId(7);
  return {WebSocketMessage::Wrap(configure).ToByteArray(), WebSocketMessage::Wrap(event).ToByteArray(),
          WebSocketMessage::Wrap(status).ToByteArray()};
}

/// A seed with bytes flipped, cut, repeated or inserted; or bytes of pure chance.
inline std::vector<std::uint8_t> Mutate(std::mt19937& random, const std::vector<std::vector<std::uint8_t>>& seeds) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<std::uint8_t> frame = seeds[random() % seeds.size()];
  switch (random() % 6) {
    case 0:
      // Changes 1 to 4 bytes, though the same place may be drawn twice. An empty frame is left
      // alone because random() % 0 is undefined.
      for (int i = 0, n = 1 + random() % 4; i < n && !frame.empty(); ++i) frame[random() % frame.size()] = byte(random);
      break;
    case 1:
      // The + 1 lets the full length be drawn too: a frame of 10 bytes is cut to between 0 and 10.
      frame.resize(random() % (frame.size() + 1));
      break;
    case 2:
      frame.insert(frame.begin() + static_cast<std::ptrdiff_t>(random() % (frame.size() + 1)), byte(random));
      break;
    case 3: {
      // A vector must not insert a range of its own elements, hence the copy.
      const auto copy = frame;
      frame.insert(frame.end(), copy.begin(), copy.end());
      break;
    }
    case 4:  // A length or varint byte pushed to its extremes.
      if (!frame.empty()) frame[random() % frame.size()] = random() % 2 ? 0xFF : 0x80;
      break;
    default:
      frame.resize(random() % 64);
      for (auto& value : frame) value = static_cast<std::uint8_t>(byte(random));
  }
  return frame;
}

}  // namespace orvessa::devlink
