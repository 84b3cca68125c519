#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "io/film/AviFile.h"

// The compressors a film can be written with.
enum class AviCompressor {
  Uncompressed,  // the frames' own rows
  MotionJpeg,    // one JPEG a frame (libavcodec)
};

// The choice of the compressor when a film's stream is made; the program
// installs its dialog, tests their own. Choose gives false when the user
// cancelled. Without one installed every film is written uncompressed.
class AviCompressorChoice {
 public:
  virtual ~AviCompressorChoice() = default;
  virtual bool Choose(AviCompressor& compressor) = 0;
  // The Motion JPEG quantiser scale of the last choice, 2 (best) to 31.
  virtual int MotionJpegQuality() const { return 2; }
};
// Installs the choice (null: none); returns the previous one.
AviCompressorChoice* SetAviCompressorChoice(AviCompressorChoice* choice);

// The one place where the program writes AVI films: a film is opened,
// given its stream and filled frame by frame; several films are combined
// into a new one. Every operation gives back a message id of the string
// table (0 success, 10001 cancelled without a message, 10090 write,
// 10091 open, 10092 read, 10210 unknown format, 10211 picture sizes differ,
// 10212 compression differs, 10214 the film would exceed 1 GB), shown by the
// caller with the file's path.
//
// A film is written under a working name beside it and takes its own name
// only when FileClose completes it: a failed or abandoned film leaves no
// file under its name, and an older film of that name stays until the new
// one is whole (it is then removed on a thread of its own, so that freeing
// it holds up no one).
class RtAvi {
 public:
  RtAvi();
  virtual ~RtAvi();
  RtAvi(const RtAvi&) = delete;
  RtAvi& operator=(const RtAvi&) = delete;

  // mode 1 creates the film (replacing a file of the name once it is
  // complete); 0 opens an existing film to read it. Other modes open nothing.
  void FileOpen(const std::filesystem::path& path, int32_t mode, int32_t& message);
  // The stream of frames of the header (uncompressed rows, 24 or 32 bits)
  // at rate frames a second, with the compressor the choice gives.
  void FileCreateStream(const avi::BitmapInfoHeader& header, int32_t rate, int32_t& message);
  // Appends a frame: the header's bottom-up rows.
  void FileAddDib(const uint8_t* pixels, const avi::BitmapInfoHeader& header, int32_t& message);
  // Completes what is open (index, counts, the film's own name) and
  // releases it: 0, or 10090 when the film could not be completed (then no
  // file is left under its name).
  int32_t FileClose();
  // Drops what is open; a film being written leaves nothing behind.
  void FileDiscard();
  // A new film from the video streams of the sources in order; index names
  // the source that failed, -1 the destination. The new film stays open
  // until FileClose.
  void FileCombine(const std::filesystem::path& destination, const std::vector<std::filesystem::path>& sources,
                   int32_t count, int32_t& message, int32_t& index);

  int32_t FrameCount() const { return m_frames; }

 private:
  bool StartWriting(const std::filesystem::path& path);

  std::filesystem::path m_path;     // the film's name
  std::filesystem::path m_working;  // where it is written until complete
  std::unique_ptr<avi::Writer> m_writer;
  std::unique_ptr<avi::Reader> m_reader;
  std::unique_ptr<class MjpegEncoder> m_encoder;
  bool m_streamMade = false;
  int32_t m_frames = 0;
};

// Message ids of the AVI writer.
inline constexpr int32_t kAviCancelled = 10001;
inline constexpr int32_t kAviWriteFailed = 10090;
inline constexpr int32_t kAviOpenFailed = 10091;
inline constexpr int32_t kAviReadFailed = 10092;
inline constexpr int32_t kAviUnknownFormat = 10210;
inline constexpr int32_t kAviSizesDiffer = 10211;
inline constexpr int32_t kAviCompressionDiffers = 10212;
inline constexpr int32_t kAviTooLarge = 10214;
