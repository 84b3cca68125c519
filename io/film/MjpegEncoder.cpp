#include "io/film/MjpegEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <dlfcn.h>

#include <mutex>
#include <string>
#include <type_traits>

#include "io/film/AviFile.h"

namespace {

// The codec libraries are loaded with the first film that needs them, not
// with the program: together with what they bring they are about fifty
// libraries, which every start would load and bind for nothing. The names
// are those of the versions the program was built with.
struct Codecs {
  bool loaded = false;
#define TIRK_CODEC_CALL(name) decltype(&::name) name = nullptr;
#define TIRK_CODEC_CALLS                                                                                      \
  TIRK_CODEC_CALL(av_log_set_level)                                                                           \
  TIRK_CODEC_CALL(av_frame_alloc)                                                                             \
  TIRK_CODEC_CALL(av_frame_free)                                                                              \
  TIRK_CODEC_CALL(av_frame_get_buffer)                                                                        \
  TIRK_CODEC_CALL(av_frame_make_writable)                                                                     \
  TIRK_CODEC_CALL(avcodec_find_encoder)                                                                       \
  TIRK_CODEC_CALL(avcodec_alloc_context3)                                                                     \
  TIRK_CODEC_CALL(avcodec_free_context)                                                                       \
  TIRK_CODEC_CALL(avcodec_open2)                                                                              \
  TIRK_CODEC_CALL(avcodec_send_frame)                                                                         \
  TIRK_CODEC_CALL(avcodec_receive_packet)                                                                     \
  TIRK_CODEC_CALL(av_packet_alloc)                                                                            \
  TIRK_CODEC_CALL(av_packet_free)                                                                             \
  TIRK_CODEC_CALL(av_packet_unref)                                                                            \
  TIRK_CODEC_CALL(sws_getContext)                                                                             \
  TIRK_CODEC_CALL(sws_getCoefficients)                                                                        \
  TIRK_CODEC_CALL(sws_setColorspaceDetails)                                                                   \
  TIRK_CODEC_CALL(sws_scale)                                                                                  \
  TIRK_CODEC_CALL(sws_freeContext)
  TIRK_CODEC_CALLS
#undef TIRK_CODEC_CALL
};

void* OpenLibrary(const char* stem, int major) {
  const std::string name = std::string(stem) + ".so." + std::to_string(major);
  return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

// Null when a library or one of its calls is missing; the libraries stay
// loaded until the program ends.
const Codecs* LoadCodecs() {
  static Codecs codecs;
  static std::once_flag once;
  std::call_once(once, [] {
    void* const libraries[] = {OpenLibrary("libavutil", LIBAVUTIL_VERSION_MAJOR),
                               OpenLibrary("libavcodec", LIBAVCODEC_VERSION_MAJOR),
                               OpenLibrary("libswscale", LIBSWSCALE_VERSION_MAJOR)};
    for (void* library : libraries)
      if (!library) return;
    const auto find = [&libraries](auto& call, const char* name) {
      for (void* library : libraries)
        if (void* f = dlsym(library, name)) {
          call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(f);
          return true;
        }
      return false;
    };
    bool all = true;
#define TIRK_CODEC_CALL(name) all = find(codecs.name, #name) && all;
    TIRK_CODEC_CALLS
#undef TIRK_CODEC_CALL
    codecs.loaded = all;
  });
  return codecs.loaded ? &codecs : nullptr;
}

}  // namespace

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
  const Codecs* av = nullptr;

  ~State() {
    if (!av) return;
    av->sws_freeContext(scaler);
    av->av_packet_free(&packet);
    av->av_frame_free(&frame);
    av->avcodec_free_context(&context);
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
  s.av = LoadCodecs();
  if (!s.av) return;
  const Codecs& av = *s.av;
  // The library's notes on the full-range formats are not the user's business.
  av.av_log_set_level(AV_LOG_ERROR);
  const AVCodec* codec = av.avcodec_find_encoder(AV_CODEC_ID_MJPEG);
  if (!codec) return;
  s.context = av.avcodec_alloc_context3(codec);
  s.frame = av.av_frame_alloc();
  s.packet = av.av_packet_alloc();
  if (!s.context || !s.frame || !s.packet) return;
  s.context->width = width;
  s.context->height = s.height;
  s.context->pix_fmt = AV_PIX_FMT_YUVJ420P;
  s.context->color_range = AVCOL_RANGE_JPEG;
  s.context->time_base = AVRational{1, rate > 0 ? rate : 25};
  s.context->sample_aspect_ratio = AVRational{1, 1};
  s.context->flags |= AV_CODEC_FLAG_QSCALE;
  s.context->global_quality = FF_QP2LAMBDA * s.quality;
  if (av.avcodec_open2(s.context, codec, nullptr) < 0) return;
  s.frame->format = s.context->pix_fmt;
  s.frame->width = width;
  s.frame->height = s.height;
  s.frame->color_range = AVCOL_RANGE_JPEG;
  if (av.av_frame_get_buffer(s.frame, 0) < 0) return;
  s.scaler = av.sws_getContext(width, s.height, bitCount == 32 ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR24, width, s.height,
                            AV_PIX_FMT_YUVJ420P, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr,
                            nullptr, nullptr);
  if (!s.scaler) return;
  // Full range in and out: JPEG's own levels.
  const int* coefficients = av.sws_getCoefficients(SWS_CS_ITU601);
  av.sws_setColorspaceDetails(s.scaler, coefficients, 1, coefficients, 1, 0, 1 << 16, 1 << 16);
  s.ready = true;
}

MjpegEncoder::~MjpegEncoder() = default;

bool MjpegEncoder::Ready() const { return m_state->ready; }

bool MjpegEncoder::Encode(const uint8_t* pixels, std::vector<uint8_t>& jpeg) {
  State& s = *m_state;
  if (!s.ready || !pixels) return false;
  const Codecs& av = *s.av;
  if (av.av_frame_make_writable(s.frame) < 0) return false;
  // Bottom-up rows: start at the last row and step backwards.
  const int stride = static_cast<int>(avi::RowBytes(s.width, s.bitCount));
  const uint8_t* source[1] = {pixels + static_cast<std::ptrdiff_t>(stride) * (s.height - 1)};
  const int strides[1] = {-stride};
  if (av.sws_scale(s.scaler, source, strides, 0, s.height, s.frame->data, s.frame->linesize) != s.height) return false;
  s.frame->pts = s.pts++;
  s.frame->quality = s.context->global_quality;
  if (av.avcodec_send_frame(s.context, s.frame) < 0) return false;
  if (av.avcodec_receive_packet(s.context, s.packet) < 0) return false;
  jpeg.assign(s.packet->data, s.packet->data + s.packet->size);
  av.av_packet_unref(s.packet);
  return true;
}
