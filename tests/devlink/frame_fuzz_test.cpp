/*
 * Feeds 100,000 mutated frames to the message decoder and requires each one to be read or refused
 * with ParseError, any other exception failing the test. The generator's seed is fixed, so a
 * failing frame comes again on the next run.
 */
#include <gtest/gtest.h>

#include "devlink/frame_mutations.h"

namespace orvessa::devlink {
namespace {

TEST(FrameFuzz, AnyBytesDecodeOrFailCleanly) {
  const auto seeds = SeedFrames();
  std::mt19937 random(20261229);
  int decoded = 0, refused = 0;
  for (int i = 0; i < 100'000; ++i) {
    const std::vector<std::uint8_t> frame = Mutate(random, seeds);
    try {
      // A null message counts as neither decoded nor refused.
      if (const auto message = WebSocketMessage::Unwrap(frame)) {
        ++decoded;
        // Whatever decoded writes again and reads back the same.
        const auto again = WebSocketMessage::Unwrap(WebSocketMessage::Wrap(*message).ToByteArray());
        ASSERT_NE(again, nullptr);
        ASSERT_EQ(*again, *message) << Hex(frame);
      }
    } catch (const engine::ParseError&) {
      ++refused;
    }
  }
  EXPECT_GT(decoded, 1000);
  EXPECT_GT(refused, 1000);
}

}  // namespace
}  // namespace orvessa::devlink
