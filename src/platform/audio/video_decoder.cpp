/*
 * Opens a video with FFmpeg, reads its sound into one clip and hands out its pictures by time. The
 * source is opened twice, each time through a Track: one reads the sound to its end inside the
 * constructor and is dropped, the other stays open for PictureAt. Track::Next pulls frames from
 * the codec and calls Feed whenever the codec wants more data. PictureAt decodes on from where it
 * stands and seeks only for a time behind it or far ahead, so slowly rising times cost least.
 */
#include "platform/audio/video_decoder.h"

#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace orvessa {
namespace {

/// Further ahead than this, seeking beats decoding on.
constexpr double kSeekDistance = 2;

// FFmpeg's free functions take the address of a pointer and set it to null; here that changes only
// the local parameter.
template <class T, void (*Free)(T**)>
struct Deleter {
  void operator()(T* pointer) const { Free(&pointer); }
};
template <class T, void (*Free)(T**)>
using Owned = std::unique_ptr<T, Deleter<T, Free>>;

// FFmpeg reports errors as negative numbers; zero and above is success and may be a count or an
// index.
void Require(int status, std::string_view what) {
  if (status >= 0) return;
  char reason[AV_ERROR_MAX_STRING_SIZE];
  av_strerror(status, reason, sizeof reason);
  throw std::runtime_error(std::string(what) + ": " + reason);
}

Bitmap ToBitmap(const AVFrame& frame) {
  // The size stays the same; only the pixel format changes. An unsupported format gives a null
  // scaler, which is reported below as AVERROR(EINVAL).
  const std::unique_ptr<SwsContext, decltype(&sws_freeContext)> scaler(
      sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                     AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr),
      &sws_freeContext);
  // Starts without a buffer; sws_scale_frame allocates one that fits.
  const Owned<AVFrame, av_frame_free> rgba(av_frame_alloc());
  Require(scaler ? sws_scale_frame(scaler.get(), rgba.get(), &frame) : AVERROR(EINVAL), "Cannot convert a picture");

  Bitmap bitmap(frame.width, frame.height);
  const size_t rowBytes = frame.width * 4;
  for (int row = 0; row < frame.height; ++row) {
    // Turns the picture upside down: with 3 rows, bitmap row 0 comes from frame row 2. Rows are
    // copied one by one because linesize may include padding beyond the visible pixels.
    std::copy_n(rgba->data[0] + (frame.height - 1 - row) * rgba->linesize[0], rowBytes,
                &bitmap.Bytes()[row * rowBytes]);
  }
  return bitmap;
}

}  // namespace

/// One stream of a source, frame after frame.
class VideoDecoder::Track {
 public:
  Track(const VideoSource& source, AVMediaType type) {
    // Applies to the whole process, not just to this track.
    av_log_set_level(AV_LOG_QUIET);
    // Other protocols would let an address, or a playlist behind it, reach further than a video should.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", source.address.starts_with("http") ? "http,https,tcp,tls" : "file", 0);
    av_dict_set(&options, "tls_verify", "1", 0);
    if (const std::string header = source.AuthorizationHeader(); !header.empty())
      av_dict_set(&options, "headers", header.c_str(), 0);
    // In microseconds, so 15 seconds.
    av_dict_set(&options, "rw_timeout", "15000000", 0);
    AVFormatContext* opened = nullptr;
    const int status = avformat_open_input(&opened, source.address.c_str(), nullptr, &options);
    // The open call leaves the options it did not use in the dictionary, also on failure, so it is
    // freed before Require can throw.
    av_dict_free(&options);
    // A failed open has already freed the context and set the pointer to null, so nothing is freed
    // twice.
    file_.reset(opened);
    Require(status, "Cannot open the video");
    Require(avformat_find_stream_info(opened, nullptr), "Cannot read the video");

    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(opened, type, -1, -1, &codec, 0);
    // No stream of this type, or none that can be decoded, is not an error here: stream_ stays
    // null and Exists tells the caller. Seek and Next need a stream.
    if (index < 0) return;
    stream_ = opened->streams[index];
    codec_.reset(avcodec_alloc_context3(codec));
    Require(avcodec_parameters_to_context(codec_.get(), stream_->codecpar), "Cannot decode the video");
    Require(avcodec_open2(codec_.get(), codec, nullptr), "Cannot decode the video");
  }

  bool Exists() const { return stream_ != nullptr; }
  // An unknown duration is a large negative number and becomes 0.
  double Length() const { return std::max<int64_t>(file_->duration, 0) / static_cast<double>(AV_TIME_BASE); }
  // Without a known rate, a frame counts as 0.04 s, which is 25 a second.
  double FrameSeconds() const { return stream_->r_frame_rate.num > 0 ? 1 / av_q2d(stream_->r_frame_rate) : 0.04; }

  double SecondsOf(const AVFrame& frame) const {
    if (frame.best_effort_timestamp == AV_NOPTS_VALUE) return 0;
    // Counted from the stream's own start: with a time base of 1/90000, a start of 9000 and a
    // stamp of 99000, the frame lies at 1 s.
    return (frame.best_effort_timestamp - FirstTimestamp()) * av_q2d(stream_->time_base);
  }

  /// To the key frame at or before this time.
  void Seek(double seconds) {
    const auto timestamp = FirstTimestamp() + static_cast<int64_t>(seconds / av_q2d(stream_->time_base));
    Require(av_seek_frame(file_.get(), stream_->index, timestamp, AVSEEK_FLAG_BACKWARD), "Cannot seek in the video");
    // Drops frames and references from before the jump, and lets a codec that has reached its end
    // accept packets again.
    avcodec_flush_buffers(codec_.get());
  }

  /// Null at the end.
  Owned<AVFrame, av_frame_free> Next() {
    // One frame may need several packets, and Feed may meet packets of other streams, hence the
    // loop.
    Owned<AVFrame, av_frame_free> frame(av_frame_alloc());
    int status;
    while ((status = avcodec_receive_frame(codec_.get(), frame.get())) == AVERROR(EAGAIN)) Feed();
    if (status == AVERROR_EOF) return nullptr;
    Require(status, "The video is damaged");
    return frame;
  }

 private:
  int64_t FirstTimestamp() const { return stream_->start_time == AV_NOPTS_VALUE ? 0 : stream_->start_time; }

  void Feed() {
    const Owned<AVPacket, av_packet_free> packet(av_packet_alloc());
    const int status = av_read_frame(file_.get(), packet.get());
    // A null packet tells the codec that no more data comes. It then gives out the frames it still
    // holds, and only after those reports the end to Next.
    if (status == AVERROR_EOF) return Require(avcodec_send_packet(codec_.get(), nullptr), "The video is damaged");
    Require(status, "Cannot read the video");
    // Packets of other streams are dropped. The codec has just asked for input, so it cannot
    // refuse this packet as too early.
    if (packet->stream_index == stream_->index)
      Require(avcodec_send_packet(codec_.get(), packet.get()), "The video is damaged");
  }

  Owned<AVFormatContext, avformat_close_input> file_;
  Owned<AVCodecContext, avcodec_free_context> codec_;
  // Belongs to file_; must not be freed or used after it.
  AVStream* stream_ = nullptr;
};

std::string VideoSource::AuthorizationHeader() const {
  return accessToken.empty() || !address.starts_with("https://") ? "" : "Authorization: Bearer " + accessToken + "\r\n";
}

VideoDecoder::VideoDecoder(const VideoSource& source) : pictures_(std::make_unique<Track>(source, AVMEDIA_TYPE_VIDEO)) {
  if (!pictures_->Exists()) throw std::runtime_error("The file holds no video");
  length_ = pictures_->Length();
  // Decodes the whole sound before the constructor returns. Neither sound_ nor length_ changes
  // afterwards, which is why they may be read while another thread decodes pictures.
  sound_ = ReadSound(source);
}

VideoDecoder::~VideoDecoder() = default;

AudioClipPtr VideoDecoder::ReadSound(const VideoSource& source) {
  // A track of its own, so reading to the end does not move the position of pictures_.
  Track track(source, AVMEDIA_TYPE_AUDIO);
  if (!track.Exists()) return nullptr;

  Waveform sound{.samplesPerSecond = 44100};
  // Left without settings: swr_convert_frame takes them from the first pair of frames.
  const Owned<SwrContext, swr_free> resampler(swr_alloc());
  while (const auto frame = track.Next()) {
    // Some streams give only a channel count. The usual layout for that count, such as stereo for
    // 2, tells the resampler how to mix down to one channel.
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
      av_channel_layout_default(&frame->ch_layout, frame->ch_layout.nb_channels);
    const Owned<AVFrame, av_frame_free> mono(av_frame_alloc());
    av_channel_layout_default(&mono->ch_layout, 1);
    mono->sample_rate = sound.samplesPerSecond;
    mono->format = AV_SAMPLE_FMT_S16;
    Require(swr_convert_frame(resampler.get(), mono.get(), frame.get()), "Cannot convert the video's sound");
    const auto* samples = reinterpret_cast<const int16_t*>(mono->data[0]);
    sound.samples.insert(sound.samples.end(), samples, samples + mono->nb_samples);
  }
  return std::make_shared<const AudioClip>(std::move(sound));
}

std::optional<Bitmap> VideoDecoder::PictureAt(double seconds) {
  // The first call passes this check because shownUntil_ starts at -1. At 25 frames a second,
  // asking for 0 sets the range to 0..0.04, so 0.03 then gives none, 0.1 decodes on to the frame
  // at 0.08, and 5 seeks.
  if (seconds >= shownFrom_ && seconds < shownUntil_) return std::nullopt;
  if (seconds < shownFrom_ || seconds > shownUntil_ + kSeekDistance) pictures_->Seek(seconds);

  Owned<AVFrame, av_frame_free> shown;
  while (auto frame = pictures_->Next()) {
    shown = std::move(frame);
    // A frame may start later than the time asked for, after a gap for example. It then counts as
    // shown from that time, so asking again does not seek back.
    shownFrom_ = std::min(pictures_->SecondsOf(*shown), seconds);
    shownUntil_ = pictures_->SecondsOf(*shown) + pictures_->FrameSeconds();
    if (seconds < shownUntil_) break;
  }
  // If the stream ends before the time asked for, the last frame decoded by this call is given; if
  // there was none, the result is empty.
  return shown ? std::optional(ToBitmap(*shown)) : std::nullopt;
}

}  // namespace orvessa
