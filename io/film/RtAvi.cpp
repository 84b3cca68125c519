#include "io/film/RtAvi.h"

#include "platform/replacefile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "app/DebugLog.h"
#include "io/film/MjpegEncoder.h"

namespace {

AviCompressorChoice* g_choice = nullptr;

// The working name beside the film: a hidden name in the same folder, so
// that completing it is one rename.
std::filesystem::path WorkingName(const std::filesystem::path& path) {
  return path.parent_path() / ("." + path.filename().string() + ".part");
}

// Lets go of the older films that complete films replaced, on a thread of
// its own: freeing a large file's blocks holds up whoever drops its last
// hold on it. The film's name is gone by then; what is handed over here is
// an open descriptor, closed before the program ends.
class OldFilmCloser {
 public:
  ~OldFilmCloser() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stop = true;
    }
    m_work.notify_one();
    if (m_thread.joinable()) m_thread.join();
  }
  void Close(int fd) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_fds.push_back(fd);
      if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    }
    m_work.notify_one();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      m_work.wait(lock, [this] { return m_stop || !m_fds.empty(); });
      if (m_fds.empty()) return;
      const int fd = m_fds.front();
      m_fds.pop_front();
      lock.unlock();
      ::close(fd);
      lock.lock();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_work;
  std::deque<int> m_fds;
  bool m_stop = false;
  std::thread m_thread;
};

OldFilmCloser& OldFilms() {
  static OldFilmCloser closer;
  return closer;
}

// The complete film from its working name under its own. An older film of
// that name is held open, moved aside to a hidden name beside it that
// nothing holds yet, and its name removed once the new film stands in its
// place (moved back when the film cannot follow); the hold is let go on the
// closer's thread. Names are moved, never followed: a link or anything that
// is not a plain file is simply replaced or left to fail.
bool PutInPlace(const std::filesystem::path& working, const std::filesystem::path& path) {
  constexpr int kAsideNames = 4;
  std::error_code ec;
  std::filesystem::path aside;
  int held = -1;
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)))
    held = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (held >= 0) {
    for (int k = 0; k < kAsideNames && aside.empty(); ++k) {
      const std::filesystem::path name =
          path.parent_path() / ("." + path.filename().string() + ".old" + (k > 0 ? std::to_string(k) : ""));
      if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
        aside = name;
      else if (errno != EEXIST)
        break;
    }
  }
  if (::rename(working.c_str(), path.c_str()) != 0) {
    if (!aside.empty()) ::rename(aside.c_str(), path.c_str());
    if (held >= 0) ::close(held);
    return false;
  }
  if (!aside.empty()) ::unlink(aside.c_str());
  if (held >= 0) OldFilms().Close(held);
  return true;
}

}  // namespace

AviCompressorChoice* SetAviCompressorChoice(AviCompressorChoice* choice) {
  AviCompressorChoice* previous = g_choice;
  g_choice = choice;
  return previous;
}

RtAvi::RtAvi() = default;

RtAvi::~RtAvi() { FileClose(); }

bool RtAvi::StartWriting(const std::filesystem::path& path) {
  // A read-only film is not replaced: refused before any frame is made.
  if (tirk::platform::IsWriteProtected(path.string())) return false;
  m_path = path;
  m_working = WorkingName(path);
  // A working file of an earlier run that ended abruptly is replaced; a
  // link in its place is not followed.
  std::error_code ec;
  std::filesystem::remove(m_working, ec);
  const int fd = ::open(m_working.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  m_writer = std::make_unique<avi::Writer>();
  return true;
}

void RtAvi::FileOpen(const std::filesystem::path& path, int32_t mode, int32_t& message) {
  message = kAviOpenFailed;
  FileDiscard();
  if (mode == 1) {
    if (StartWriting(path)) {
      message = 0;
      return;
    }
  } else if (mode == 0) {
    m_reader = std::make_unique<avi::Reader>();
    if (m_reader->Open(path) == avi::Reader::kOk) {
      m_path = path;
      message = 0;
      return;
    }
  }
  FileDiscard();
}

void RtAvi::FileCreateStream(const avi::BitmapInfoHeader& header, int32_t rate, int32_t& message) {
  message = kAviWriteFailed;
  if (!m_writer || m_streamMade || header.width <= 0 || header.height == 0 ||
      (header.bitCount != 24 && header.bitCount != 32) || header.compression != avi::kRgb || rate <= 0) {
    FileDiscard();
    return;
  }
  AviCompressor compressor = AviCompressor::Uncompressed;
  if (g_choice && !g_choice->Choose(compressor)) {
    message = kAviCancelled;
    FileDiscard();
    return;
  }
  avi::BitmapInfoHeader format = header;
  format.sizeImage = avi::ImageBytes(header);
  if (compressor == AviCompressor::MotionJpeg) {
    m_encoder = std::make_unique<MjpegEncoder>(header.width, header.height, header.bitCount, rate,
                                               g_choice ? g_choice->MotionJpegQuality() : 2);
    if (!m_encoder->Ready()) {
      FileDiscard();
      return;
    }
    format.compression = avi::kMjpeg;
    format.bitCount = 24;
    format.height = header.height < 0 ? -header.height : header.height;
    format.sizeImage = static_cast<uint32_t>(format.width) * static_cast<uint32_t>(format.height) * 3;
  }
  avi::StreamInfo info;
  info.handler = compressor == AviCompressor::MotionJpeg ? avi::kMjpeg : 0;
  info.scale = 1;
  info.rate = static_cast<uint32_t>(rate);
  info.suggestedBufferSize = format.sizeImage;
  info.frame[2] = static_cast<int16_t>(std::min(header.width, 32767));
  info.frame[3] = static_cast<int16_t>(std::min(header.height < 0 ? -header.height : header.height, 32767));
  if (!m_writer->Create(m_working, info, avi::HeaderBytes(format))) {
    FileDiscard();
    return;
  }
  m_streamMade = true;
  message = 0;
}

void RtAvi::FileAddDib(const uint8_t* pixels, const avi::BitmapInfoHeader& header, int32_t& message) {
  message = kAviWriteFailed;
  if (!m_writer || !m_streamMade || !pixels) {
    FileDiscard();
    return;
  }
  bool tooLarge = false;
  bool written = false;
  if (m_encoder) {
    std::vector<uint8_t> jpeg;
    written = m_encoder->Encode(pixels, jpeg) &&
              m_writer->AddFrame(jpeg.data(), static_cast<uint32_t>(jpeg.size()), tooLarge);
  } else {
    written = m_writer->AddFrame(pixels, avi::ImageBytes(header), tooLarge);
  }
  if (written) {
    ++m_frames;
    message = 0;
    return;
  }
  if (tooLarge) message = kAviTooLarge;
  DebugLog("FileAddDib: frame %d of %s not written%s\n", m_frames, m_path.c_str(),
           tooLarge ? " (the film would exceed 1 GB)" : "");
  FileDiscard();
}

int32_t RtAvi::FileClose() {
  int32_t message = 0;
  if (m_writer) {
    const bool complete = m_streamMade && m_writer->Finish();
    m_writer.reset();
    std::error_code ec;
    if (complete) {
      if (!PutInPlace(m_working, m_path)) message = kAviWriteFailed;
    } else if (m_streamMade) {
      message = kAviWriteFailed;
    }
    if (message != 0 || !complete) std::filesystem::remove(m_working, ec);
  }
  m_reader.reset();
  m_encoder.reset();
  m_streamMade = false;
  m_frames = 0;
  return message;
}

void RtAvi::FileDiscard() {
  if (m_writer) {
    m_writer->Close();
    m_writer.reset();
    std::error_code ec;
    std::filesystem::remove(m_working, ec);
  }
  m_reader.reset();
  m_encoder.reset();
  m_streamMade = false;
  m_frames = 0;
}

void RtAvi::FileCombine(const std::filesystem::path& destination, const std::vector<std::filesystem::path>& sources,
                        int32_t count, int32_t& message, int32_t& index) {
  message = kAviOpenFailed;
  index = 0;
  FileDiscard();
  const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(sources.size()));
  if (n < 1) return;
  // The first source gives the format and the stream header.
  avi::Reader reader;
  if (reader.Open(sources[0]) != avi::Reader::kOk) return;
  const std::vector<uint8_t> format = reader.Format();
  const avi::StreamInfo first = reader.Info();
  avi::BitmapInfoHeader f0;
  if (!avi::HeaderFromBytes(format, f0)) {
    message = kAviUnknownFormat;
    return;
  }
  // Room for the largest frame of all sources: the buffer sizes their
  // headers suggest may be too small (or 0) in a good film and far too
  // large in a damaged one.
  uint32_t buffer = 0;
  // Every source agrees in picture size, format and rate before anything is written.
  for (int32_t i = 0; i < n; ++i) {
    index = i;
    message = kAviReadFailed;
    if (reader.Open(sources[static_cast<std::size_t>(i)]) != avi::Reader::kOk) return;
    message = kAviSizesDiffer;
    avi::BitmapInfoHeader fi;
    if (reader.Format().size() != format.size() || !avi::HeaderFromBytes(reader.Format(), fi)) return;
    if (fi.width != f0.width || fi.height != f0.height) return;
    message = kAviCompressionDiffers;
    if (fi.compression != f0.compression) return;
    message = kAviReadFailed;
    if (reader.Info().rate != first.rate) return;
    buffer = std::max(buffer, reader.LargestFrame());
  }
  index = -1;
  message = kAviOpenFailed;
  if (!StartWriting(destination) || !m_writer->Create(m_working, first, format)) {
    FileDiscard();
    return;
  }
  m_streamMade = true;
  std::vector<uint8_t> frame;
  frame.reserve(buffer);
  for (int32_t j = 0; j < n; ++j) {
    index = j;
    message = kAviReadFailed;
    if (reader.Open(sources[static_cast<std::size_t>(j)]) != avi::Reader::kOk) {
      FileDiscard();
      return;
    }
    for (uint32_t k = 0; k < reader.Frames(); ++k) {
      if (!reader.ReadFrame(k, frame, buffer)) {
        FileDiscard();
        return;
      }
      bool tooLarge = false;
      if (!m_writer->AddFrame(frame.data(), static_cast<uint32_t>(frame.size()), tooLarge)) {
        message = tooLarge ? kAviTooLarge : kAviWriteFailed;
        index = -1;
        FileDiscard();
        return;
      }
      ++m_frames;
    }
  }
  index = -1;
  message = 0;
}
