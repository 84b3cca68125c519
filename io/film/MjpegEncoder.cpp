#include "io/film/MjpegEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "io/film/AviFile.h"

struct MjpegEncoder::State {
  AVCodecContext* context = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  int32_t width = 0, height = 0;
  int bitCount = 24;
  int quality = 2;
  int64_t pts = 0;
  bool ready = false;

  ~State() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
  }
};

MjpegEncoder::MjpegEncoder(int32_t width, int32_t height, int bitCount, int32_t rate, int quality)
    : m_state(std::make_unique<State>()) {
  State& s = *m_state;
  s.width = width;
  s.height = height < 0 ? -height : height;
  s.bitCount = bitCount;
  s.quality = quality < 2 ? 2 : (quality > 31 ? 31 : quality);
  if (width <= 0 || s.height <= 0 || (bitCount != 24 && bitCount != 32)) return;
  // The library's notes on the full-range formats are not the user's business.
  av_log_set_level(AV_LOG_ERROR);
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
  if (!codec) return;
  s.context = avcodec_alloc_context3(codec);
  s.frame = av_frame_alloc();
  s.packet = av_packet_alloc();
  if (!s.context || !s.frame || !s.packet) return;
  s.context->width = width;
  s.context->height = s.height;
  s.context->pix_fmt = AV_PIX_FMT_YUVJ420P;
  s.context->color_range = AVCOL_RANGE_JPEG;
  s.context->time_base = AVRational{1, rate > 0 ? rate : 25};
  s.context->sample_aspect_ratio = AVRational{1, 1};
  s.context->flags |= AV_CODEC_FLAG_QSCALE;
  s.context->global_quality = FF_QP2LAMBDA * s.quality;
  if (avcodec_open2(s.context, codec, nullptr) < 0) return;
  s.frame->format = s.context->pix_fmt;
  s.frame->width = width;
  s.frame->height = s.height;
  s.frame->color_range = AVCOL_RANGE_JPEG;
  if (av_frame_get_buffer(s.frame, 0) < 0) return;
  s.scaler = sws_getContext(width, s.height, bitCount == 32 ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR24, width, s.height,
                            AV_PIX_FMT_YUVJ420P, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr,
                            nullptr, nullptr);
  if (!s.scaler) return;
  // Full range in and out: JPEG's own levels.
  const int* coefficients = sws_getCoefficients(SWS_CS_ITU601);
  sws_setColorspaceDetails(s.scaler, coefficients, 1, coefficients, 1, 0, 1 << 16, 1 << 16);
  s.ready = true;
}

MjpegEncoder::~MjpegEncoder() = default;

bool MjpegEncoder::Ready() const { return m_state->ready; }

bool MjpegEncoder::Encode(const uint8_t* pixels, std::vector<uint8_t>& jpeg) {
  State& s = *m_state;
  if (!s.ready || !pixels) return false;
  if (av_frame_make_writable(s.frame) < 0) return false;
  // Bottom-up rows: start at the last row and step backwards.
  const int stride = static_cast<int>(avi::RowBytes(s.width, s.bitCount));
  const uint8_t* source[1] = {pixels + static_cast<std::ptrdiff_t>(stride) * (s.height - 1)};
  const int strides[1] = {-stride};
  if (sws_scale(s.scaler, source, strides, 0, s.height, s.frame->data, s.frame->linesize) != s.height) return false;
  s.frame->pts = s.pts++;
  s.frame->quality = s.context->global_quality;
  if (avcodec_send_frame(s.context, s.frame) < 0) return false;
  if (avcodec_receive_packet(s.context, s.packet) < 0) return false;
  jpeg.assign(s.packet->data, s.packet->data + s.packet->size);
  av_packet_unref(s.packet);
  return true;
}
