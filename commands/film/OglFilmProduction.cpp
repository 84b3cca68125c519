#include "commands/film/OglFilmProduction.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "app/ErrorReport.h"
#include "app/SlotPaths.h"
#include "commands/film/FilmHost.h"
#include "model/film/FilmPathBackEnds.h"
#include "graphics/RealtimeView.h"
#include "io/film/RtAvi.h"
#include "model/film/FilmPfad.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"

namespace {

constexpr int32_t kAviFolderSlot = 46;
constexpr int32_t kFilmName = 5597;
constexpr int32_t kNoOutput = 10148;
constexpr int32_t kFolderFailed = 10088;
constexpr int32_t kRenderCancelled = 10156;
constexpr int32_t kProgressText = 13614;
constexpr int32_t kQuietCancel = 1;

#if defined(__x86_64__)
// A row's pixels four at a time, sixteen bytes stored of which twelve
// count: the next four write over the rest, the last ones the plain way.
__attribute__((target("ssse3"))) std::size_t PackRowFours(const uint8_t* from, uint8_t* to, std::size_t w) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  std::size_t x = 0;
  for (; 3 * x + 16 <= 3 * w; x += 4, from += 16, to += 12) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_shuffle_epi8(four, order));
  }
  return x;
}

bool HasShuffle() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

// The frame's RGBA rows (bottom-up) as the 24-bit blue-first rows of the
// header. Every byte is written, the rows' padding as zeros: the rows are
// made once a film and written over for each frame.
void PackFrame(const std::vector<uint8_t>& rgba, int32_t width, int32_t height, std::vector<uint8_t>& rows) {
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  const std::size_t stride = avi::RowBytes(width, 24);
  rows.resize(stride * static_cast<std::size_t>(std::max(height, 0)));
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* from = rgba.data() + static_cast<std::size_t>(y) * w * 4;
    uint8_t* to = rows.data() + static_cast<std::size_t>(y) * stride;
    std::size_t x = 0;
#if defined(__x86_64__)
    if (HasShuffle()) {
      x = PackRowFours(from, to, w);
      from += 4 * x;
      to += 3 * x;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
      // A pixel in one word and out as one: the word's fourth byte lands
      // on the next pixel's first, which that pixel writes over.
      for (; x + 1 < w; ++x, from += 4, to += 3) {
        uint32_t p = 0;
        std::memcpy(&p, from, 4);
        const uint32_t bgr = __builtin_bswap32(p) >> 8;
        std::memcpy(to, &bgr, 4);
      }
    }
    for (; x < w; ++x, from += 4, to += 3) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
    std::fill(to, rows.data() + static_cast<std::size_t>(y + 1) * stride, uint8_t{0});
  }
}

}  // namespace

bool SaveFilmBitmap(const std::string& path, const avi::BitmapInfoHeader& header, const std::vector<uint8_t>& rows) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const std::vector<uint8_t> info = avi::HeaderBytes(header);
  const uint32_t offset = 14 + static_cast<uint32_t>(info.size());
  const uint32_t size = offset + static_cast<uint32_t>(rows.size());
  uint8_t head[14] = {'B', 'M'};
  for (int i = 0; i < 4; ++i) head[2 + i] = static_cast<uint8_t>(size >> (8 * i));
  for (int i = 0; i < 4; ++i) head[10 + i] = static_cast<uint8_t>(offset >> (8 * i));
  bool ok = std::fwrite(head, 1, 14, f) == 14 && std::fwrite(info.data(), 1, info.size(), f) == info.size() &&
            std::fwrite(rows.data(), 1, rows.size(), f) == rows.size();
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

bool MakeFilmFolder(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  return ::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

namespace {

void SetText(int32_t id, const std::string& text) {
  if (Parameter* p = FindParameter(id)) p->SetText(text);
}

// The buffers of a film's frames: two RGBA frames, one rendered into while
// the other is written, and the packed rows of the one being written. They
// are kept from one film to the next when they are small, as making them
// anew (fresh pages the kernel clears, freed again at the end) costs a
// short film of small frames as much as a frame.
struct FilmBuffers {
  std::vector<uint8_t> frames[2];
  std::vector<uint8_t> rows;
};

// Buffers of more bytes than this are let go after their film.
constexpr std::size_t kKeptBufferBytes = std::size_t{32} << 20;

std::unique_ptr<FilmBuffers>& KeptFilmBuffers() {
  static std::unique_ptr<FilmBuffers> kept;
  return kept;
}

// The buffers for frames of frameBytes each, those of the film before when
// there are any; what a frame holds before it is rendered is not defined.
std::unique_ptr<FilmBuffers> TakeFilmBuffers(std::size_t frameBytes) {
  std::unique_ptr<FilmBuffers> buffers = std::move(KeptFilmBuffers());
  if (!buffers) buffers = std::make_unique<FilmBuffers>();
  for (std::vector<uint8_t>& frame : buffers->frames) frame.resize(frameBytes);
  return buffers;
}

void KeepFilmBuffers(std::unique_ptr<FilmBuffers> buffers) {
  const std::size_t bytes = buffers->frames[0].capacity() + buffers->frames[1].capacity() + buffers->rows.capacity();
  if (bytes <= kKeptBufferBytes) KeptFilmBuffers() = std::move(buffers);
}

// Packs and writes the film's frames on a thread of its own while the next
// frame renders into the other of two buffers, one frame in flight: the
// next is handed over only once this one is written. Between Hand and Wait
// only the thread touches the film, the bitmaps, the rows and the frame
// handed over.
class FrameWriter {
 public:
  // No film or no folder: that output is not made. The frames are packed
  // into rows, which stay the caller's.
  FrameWriter(RtAvi* film, const avi::BitmapInfoHeader& header, const std::string* folder, std::vector<uint8_t>& rows)
      : m_film(film), m_header(header), m_bitmaps(folder != nullptr), m_folder(folder ? *folder : std::string()),
        m_rows(rows), m_thread([this] { Run(); }) {}
  FrameWriter(const FrameWriter&) = delete;
  FrameWriter& operator=(const FrameWriter&) = delete;
  // The frame in flight is written first.
  ~FrameWriter() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stop = true;
    }
    m_work.notify_one();
    m_thread.join();
  }

  // Waits for the frame handed over last; the film's message of its
  // writing (0 also where there is no film).
  int32_t Wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_written.wait(lock, [this] { return !m_busy; });
    return m_message;
  }

  // After Wait: the frame's RGBA rows, untouched until the next Wait, and
  // the name of its bitmap.
  void Hand(const std::vector<uint8_t>& rgba, const std::string& name) {
    m_rgba = &rgba;
    m_name = name;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_busy = true;
    }
    m_work.notify_one();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      m_work.wait(lock, [this] { return m_busy || m_stop; });
      if (!m_busy) return;
      lock.unlock();
      PackFrame(*m_rgba, m_header.width, m_header.height, m_rows);
      int32_t message = 0;
      if (m_film) m_film->FileAddDib(m_rows.data(), m_header, message);
      // A bitmap that cannot be written is passed over.
      if (m_bitmaps) SaveFilmBitmap(m_folder + "/" + m_name, m_header, m_rows);
      lock.lock();
      m_message = message;
      m_busy = false;
      m_written.notify_one();
    }
  }

  RtAvi* m_film;
  const avi::BitmapInfoHeader m_header;
  const bool m_bitmaps;
  const std::string m_folder;
  std::vector<uint8_t>& m_rows;
  const std::vector<uint8_t>* m_rgba = nullptr;
  std::string m_name;
  std::mutex m_mutex;
  std::condition_variable m_work, m_written;
  bool m_busy = false, m_stop = false;
  int32_t m_message = 0;
  // Last: the thread starts on the members above.
  std::thread m_thread;
};

}  // namespace

avi::BitmapInfoHeader FilmFrameHeader() {
  return avi::FrameHeader(std::max(1, ParInt(5143, 320)), std::max(1, ParInt(5144, 240)));
}

std::string FilmAviPath() { return MakePfadNameFromParam(kAviFolderSlot, kFilmName, ".AVI"); }

std::string FilmBitmapFolder(const std::string& aviPath) {
  return aviPath.size() >= 4 ? aviPath.substr(0, aviPath.size() - 4) + "_bmp" : aviPath + "_bmp";
}

void OpenFilmOutputs(RtAvi& film, const avi::BitmapInfoHeader& header, int32_t rate, bool avi, bool& bitmaps,
                     const std::string& aviPath, const std::string& folder, int32_t& message, std::string& text) {
  if (message == 0 && avi) {
    film.FileOpen(aviPath, 1, message);
    if (message == 0) film.FileCreateStream(header, rate, message);
    if (message != 0) text = aviPath;
  }
  if (message == 0 && bitmaps && !MakeFilmFolder(folder)) {
    if (avi) {
      SetPendingError(kFolderFailed, 0, folder);
      ShowPendingError();
      bitmaps = false;
    } else {
      message = kFolderFailed;
      text = folder;
    }
  }
}

int32_t MakeOglFilm(const FilmPfad& path, RealtimeView& view, FilmHost& host) {
  const int32_t kind = ParInt(5579, 2);
  bool avi = ParInt(5592, 2) == 2 && kind != 1;
  bool bitmaps = ParInt(5593, 1) == 2;
  int32_t message = 0;
  std::string text;
  int32_t choice = 0;
  std::string aviPath, folder;
  if (!avi && !bitmaps) {
    message = kNoOutput;
  } else if (!view.PrepareForFrames()) {
    message = kRenderCancelled;
  } else if ((choice = host.ChooseAviFile()) < 1) {
    message = kQuietCancel;
  }
  if (message == 0) {
    const avi::BitmapInfoHeader header = FilmFrameHeader();
    const int32_t width = header.width, height = header.height;
    const int32_t rate = std::max(1, ParInt(5589, 15));
    aviPath = FilmAviPath();
    folder = FilmBitmapFolder(aviPath);
    RtAvi film;
    OpenFilmOutputs(film, header, rate, avi, bitmaps, aviPath, folder, message, text);
    if (message == 0 && ParInt(5779, 1) == 1 && view.SceneState() == 0) {
      view.BuildScene();
      if (view.SceneState() == 0) message = kRenderCancelled;
    }
    // A frame renders into one buffer while the one before is written
    // from the other.
    const std::size_t frameBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::unique_ptr<FilmBuffers> buffers = TakeFilmBuffers(frameBytes);
    std::vector<uint8_t>(&frames)[2] = buffers->frames;
    int32_t drawn = 0;
    // The preview's rows.
    std::vector<uint8_t> rows;
    std::unique_ptr<FilmFrameRenderer> renderer;
    if (message == 0) {
      renderer = view.NewFilmRenderer(frames[drawn].data(), width, height);
      if (!renderer) message = kRenderCancelled;
    }
    if (message == 0) {
      const bool preview = ParInt(5785, 1) == 2;
      if (preview) {
        // Black until the first frame is rendered.
        std::fill(frames[drawn].begin(), frames[drawn].end(), uint8_t{0});
        PackFrame(frames[drawn], width, height, rows);
        host.OpenPreview(aviPath, header, rows.data());
      }
      const double speed = ParDouble(5590, 1.2);
      const double density = speed > 0 ? static_cast<double>(rate) / speed : 0.0;
      path.BeginFrames(kind, density);
      // The walk yields a frame even where the count says none.
      const int64_t total = std::max(1, path.CountFrames(kind, density));
      host.OpenProgress(kProgressText);
      int64_t done = 0;
      int32_t shown = 0;
      FilmFrame frame;
      bool going = true;
      FrameWriter writer(avi ? &film : nullptr, header, bitmaps ? &folder : nullptr, buffers->rows);
      for (int32_t selector = 0; going;) {
        if (path.NextFrame(frame) != 0) {
          const double eye[3] = {frame.eye.x, frame.eye.y, frame.eye.z};
          const double target[3] = {frame.target.x, frame.target.y, frame.target.z};
          const double up[3] = {frame.up.x, frame.up.y, frame.up.z};
          renderer->RenderFrame(eye, target, up, frame.angle, frame.distance);
          // The frame before is written by now; a film that failed with it
          // ends there, its progress and its poll had.
          message = writer.Wait();
          if (message != 0) {
            text = aviPath;
            going = false;
            continue;
          }
          done += 100;
          if (preview) PackFrame(frames[drawn], width, height, rows);
          // The frame's line of sight in the drawing.
          HILFSLINNEU(eye, target);
          const std::string name = tirk::platform::Utf16ToUtf8(frame.name) + ".bmp";
          if (preview) host.UpdatePreview(bitmaps ? name : aviPath);
          writer.Hand(frames[drawn], name);
          drawn = 1 - drawn;
          renderer->RenderInto(frames[drawn].data());
        } else {
          if (path.Step(selector) == 0) going = false;
          selector = (selector + 1) % 3;
        }
        const int32_t percent = static_cast<int32_t>(std::min<int64_t>(100, done / total));
        if (percent != shown) {
          shown = percent;
          host.SetProgress(percent);
        }
        if (!host.KeepGoing()) going = false;
      }
      // The last frame handed over, also after a cancel.
      if (message == 0) {
        message = writer.Wait();
        if (message != 0) text = aviPath;
      }
      host.CloseProgress();
      if (preview) host.ClosePreview();
    }
    renderer.reset();
    // What was made is completed, also after a cancel; a failed film is
    // gone already (RtAvi leaves nothing under its name).
    if (avi && message == 0) {
      message = film.FileClose();
      if (message != 0) text = aviPath;
    } else if (avi) {
      film.FileDiscard();
    }
    if (message == 0 && choice == 2 && avi) host.SendFile(aviPath);
    KeepFilmBuffers(std::move(buffers));
  }
  HILFSLINLOES();
  if (message > 1 && message != kAviCancelled) {
    SetPendingError(message, 0, text);
    ShowPendingError();
  }
  SetText(kFilmName, "");
  return message;
}
