/*
 * Packs and unpacks gzip in memory with zlib. Packing knows an upper bound for its output and runs
 * in one call, while unpacking goes chunk by chunk under a size limit.
 */
#include "platform/crypto/gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <memory>

namespace orvessa::crypto {
namespace {

constexpr int kGzipWindow = MAX_WBITS + 16;  // The 16 asks zlib for gzip framing.
constexpr int kMemoryLevel = 8;

// Borrows the input, which must outlive the stream. The stream may be copied only before its init
// call, as zlib's state then points back to it.
z_stream StreamOver(ByteView input) {
  z_stream stream{};
  stream.next_in = input.data();
  stream.avail_in = static_cast<uInt>(input.size());
  return stream;
}

}  // namespace

Bytes Gzip(ByteView data) {
  z_stream stream = StreamOver(data);
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw CryptoError("Could not start gzip");
  }
  // Ends the stream on return and on a throw; made after the init check, so a failed start is not
  // ended.
  const std::unique_ptr<z_stream, decltype(&deflateEnd)> end(&stream, deflateEnd);
  Bytes packed(deflateBound(&stream, data.size()));
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw CryptoError("Could not compress");
  packed.resize(stream.total_out);
  return packed;
}

Bytes Gunzip(ByteView packed, std::size_t maxSize) {
  z_stream stream = StreamOver(packed);
  if (inflateInit2(&stream, kGzipWindow) != Z_OK) throw CryptoError("Could not start gzip");
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> end(&stream, inflateEnd);
  Bytes data;
  std::array<std::uint8_t, 16384> chunk;
  for (int status = Z_OK; status != Z_STREAM_END;) {
    stream.next_out = chunk.data();
    stream.avail_out = chunk.size();
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) throw CryptoError("The gzip stream is broken");
    // Checked before the chunk is added, so `data` never grows past the limit.
    if (stream.total_out > maxSize) throw CryptoError("The gzip stream is too large");
    // Keeps only the filled part: with 12768 bytes left free, 3616 are added.
    data.insert(data.end(), chunk.begin(), chunk.end() - stream.avail_out);
  }
  return data;
}

}  // namespace orvessa::crypto
