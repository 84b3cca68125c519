// Looks at the test display from outside the program, as a user would:
//   screen_probe save FILE.png             the whole screen as a PNG
//   screen_probe count X Y W H RRGGBB      pixels in the rectangle (screen
//                                          coordinates) whose colour is not
//                                          RRGGBB; prints the count
//   screen_probe pixel X Y                 prints the colour as RRGGBB
//   screen_probe diff FILE.png X Y W H     pixels in the rectangle that differ
//                                          between FILE.png (a screenshot
//                                          saved before) and the screen now
//   screen_probe settle [QUIET_MS LIMIT_MS [PID...]]
//                                          waits until the screen has not
//                                          changed for QUIET_MS (250), at most
//                                          LIMIT_MS (10000); exit code 1 when
//                                          it did not settle. With PIDs, the
//                                          named programs must have been idle
//                                          as long (every thread asleep at each
//                                          look, at most a quarter of the time
//                                          used: a program held off the
//                                          processor by a busy machine counts
//                                          as busy), and the display server of
//                                          TIRK_DISPLAY_PID asleep
//   screen_probe counts RRGGBB[,RRGGBB...] X Y W H [X Y W H...]
//                                          for each rectangle, the pixels
//                                          whose colour is none of the
//                                          listed ones; one grab for all
//   screen_probe colours X Y W H           the number of different colours
//                                          in the rectangle
//   screen_probe bounds X Y W H RRGGBB     the smallest rectangle round the
//                                          pixels of the rectangle whose colour
//                                          is not RRGGBB, as "X0 Y0 X1 Y1"
//                                          relative to X Y (inclusive);
//                                          "none" when there is none
//   screen_probe close WINDOW              asks the window (an X window id) to
//                                          close as a window manager's close
//                                          button does: WM_DELETE_WINDOW
// Exit code 0 on success, 2 on bad arguments or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <dirent.h>
#include <sys/ipc.h>
#include <sys/types.h>
#include <unistd.h>
#include <sys/shm.h>
#include <png.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // row by row, three bytes a pixel
};

bool Grab(Shot& s) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  Window root = DefaultRootWindow(d);
  XWindowAttributes a{};
  XGetWindowAttributes(d, root, &a);
  XImage* img = XGetImage(d, root, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes,
                          ZPixmap);
  if (!img) {
    XCloseDisplay(d);
    return false;
  }
  s.width = a.width;
  s.height = a.height;
  s.rgb.resize(static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 3);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      const unsigned long p = XGetPixel(img, x, y);
      unsigned char* o = &s.rgb[(static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)) * 3];
      o[0] = static_cast<unsigned char>((p & img->red_mask) >> __builtin_ctzl(img->red_mask));
      o[1] = static_cast<unsigned char>((p & img->green_mask) >> __builtin_ctzl(img->green_mask));
      o[2] = static_cast<unsigned char>((p & img->blue_mask) >> __builtin_ctzl(img->blue_mask));
    }
  }
  XDestroyImage(img);
  XCloseDisplay(d);
  return true;
}

bool SavePng(const Shot& s, const char* path) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < s.height; ++y)
    png_write_row(png, &s.rgb[static_cast<size_t>(y) * static_cast<size_t>(s.width) * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

// A screenshot that SavePng wrote.
bool LoadPng(Shot& s, const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  s.width = static_cast<int>(png_get_image_width(png, info));
  s.height = static_cast<int>(png_get_image_height(png, info));
  s.rgb.resize(static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 3);
  for (int y = 0; y < s.height; ++y) png_read_row(png, &s.rgb[static_cast<size_t>(y) * static_cast<size_t>(s.width) * 3], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return true;
}

bool Int(const char* text, long& v) {
  char* end = nullptr;
  v = std::strtol(text, &end, 0);
  return end && *end == '\0' && end != text;
}

// A comma-separated list of RRGGBB colours.
bool Colours(const char* text, std::vector<unsigned long>& colours) {
  const char* p = text;
  for (;;) {
    char* end = nullptr;
    colours.push_back(std::strtoul(p, &end, 16));
    if (end != p + 6) return false;
    if (*end == '\0') return true;
    if (*end != ',') return false;
    p = end + 1;
  }
}

unsigned long ColourAt(const Shot& s, long x, long y) {
  const unsigned char* p = &s.rgb[(static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)) * 3];
  return (static_cast<unsigned long>(p[0]) << 16) | (static_cast<unsigned long>(p[1]) << 8) | p[2];
}

// The pixels of the rectangle (clipped to the screen) whose colour is none of the known ones.
long CountOthers(const Shot& s, long x, long y, long w, long h, const std::vector<unsigned long>& known) {
  long count = 0;
  for (long yy = std::max(0L, y); yy < std::min<long>(s.height, y + h); ++yy) {
    for (long xx = std::max(0L, x); xx < std::min<long>(s.width, x + w); ++xx) {
      const unsigned long c = ColourAt(s, xx, yy);
      if (std::find(known.begin(), known.end(), c) == known.end()) ++count;
    }
  }
  return count;
}

}  // namespace

namespace {

// The screen's pixels as the server hands them over, without converting
// them, grabbed again and again (the settle loop looks many times a second).
// Through shared memory where the server offers it (a local Xvfb does): the
// server then copies the screen once instead of sending it down the socket,
// which cost the display server and the probe most of a GUI test's time.
class ScreenGrabber {
 public:
  explicit ScreenGrabber(Display* d) : d_(d), root_(DefaultRootWindow(d)) {
    XWindowAttributes a{};
    XGetWindowAttributes(d_, root_, &a);
    width_ = static_cast<unsigned>(a.width);
    height_ = static_cast<unsigned>(a.height);
    if (!XShmQueryExtension(d_)) return;
    Screen* screen = DefaultScreenOfDisplay(d_);
    img_ = XShmCreateImage(d_, DefaultVisualOfScreen(screen), static_cast<unsigned>(DefaultDepthOfScreen(screen)),
                           ZPixmap, nullptr, &shm_, width_, height_);
    if (!img_) return;
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(img_->bytes_per_line) * height_, IPC_CREAT | 0600);
    if (shm_.shmid < 0) {
      Drop();
      return;
    }
    void* mem = shmat(shm_.shmid, nullptr, 0);
    // Marked for removal at once: the segment goes when both sides detach,
    // even when the probe is killed.
    shmctl(shm_.shmid, IPC_RMID, nullptr);
    if (mem == reinterpret_cast<void*>(-1)) {
      Drop();
      return;
    }
    shm_.shmaddr = img_->data = static_cast<char*>(mem);
    shm_.readOnly = False;
    // A server that cannot attach the segment (another host, another user's
    // server) answers with an error: caught here, the plain way is taken.
    XSync(d_, False);
    failed_ = false;
    auto* old = XSetErrorHandler(&ScreenGrabber::NoteError);
    const bool attached = XShmAttach(d_, &shm_) && (XSync(d_, False), !failed_);
    XSetErrorHandler(old);
    if (!attached) {
      Drop();
      return;
    }
    attached_ = true;
  }
  ~ScreenGrabber() { Drop(); }
  ScreenGrabber(const ScreenGrabber&) = delete;
  ScreenGrabber& operator=(const ScreenGrabber&) = delete;

  bool Hash(uint64_t& h) {
    if (attached_) {
      if (!XShmGetImage(d_, root_, img_, 0, 0, AllPlanes)) return false;
      h = HashImage(img_);
      return true;
    }
    XImage* img = XGetImage(d_, root_, 0, 0, width_, height_, AllPlanes, ZPixmap);
    if (!img) return false;
    h = HashImage(img);
    XDestroyImage(img);
    return true;
  }

 private:
  static uint64_t HashImage(const XImage* img) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over 64-bit words
    const auto* words = reinterpret_cast<const uint64_t*>(img->data);
    const std::size_t n = static_cast<std::size_t>(img->bytes_per_line) * static_cast<std::size_t>(img->height) / 8;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ words[i]) * 1099511628211ull;
    return h;
  }
  static int NoteError(Display*, XErrorEvent*) {
    failed_ = true;
    return 0;
  }
  void Drop() {
    if (attached_) {
      XShmDetach(d_, &shm_);
      XSync(d_, False);
      attached_ = false;
    }
    if (shm_.shmaddr) {
      shmdt(shm_.shmaddr);
      shm_.shmaddr = nullptr;
    }
    if (img_) {
      img_->data = nullptr;
      XDestroyImage(img_);
      img_ = nullptr;
    }
  }

  static inline bool failed_ = false;
  Display* d_;
  Window root_;
  unsigned width_ = 0, height_ = 0;
  XImage* img_ = nullptr;
  XShmSegmentInfo shm_{};
  bool attached_ = false;
};

// What the threads of a process do now: whether every one of them sleeps
// (waits for input, a timer or a lock), and the processor time they have
// used in all, in nanoseconds. A thread that is runnable but waits for a
// processor is not asleep. A process that is gone counts as asleep.
struct ProcessState {
  bool asleep = true;
  unsigned long long usedNs = 0;
};

bool ReadSmall(const std::string& path, char* buf, std::size_t size) {
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return false;
  const std::size_t n = std::fread(buf, 1, size - 1, f);
  std::fclose(f);
  buf[n] = '\0';
  return n > 0;
}

ProcessState SampleProcess(long pid) {
  ProcessState state;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return state;
  while (const dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    const std::string task = tasks + "/" + e->d_name;
    char buf[1024];
    if (!ReadSmall(task + "/stat", buf, sizeof buf)) continue;
    // "tid (name) S ...": the name may hold spaces and brackets.
    const char* close = std::strrchr(buf, ')');
    if (!close || close[1] != ' ') continue;
    const char run = close[2];
    if (run != 'S' && run != 'Z' && run != 'X' && run != 'T' && run != 't' && run != 'I') state.asleep = false;
    char sched[256];
    if (ReadSmall(task + "/schedstat", sched, sizeof sched)) {
      state.usedNs += std::strtoull(sched, nullptr, 10);
    } else {
      // Fields 14 and 15 after the name: user and system clock ticks.
      unsigned long long utime = 0, stime = 0;
      if (std::sscanf(close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) == 2)
        state.usedNs += (utime + stime) * 1000000000ull / static_cast<unsigned long long>(sysconf(_SC_CLK_TCK));
    }
  }
  closedir(dir);
  return state;
}

// The programs a settle waits for, looked at again and again.
class Programs {
 public:
  Programs(std::vector<long> pids, long server) : pids_(std::move(pids)), server_(server), used_(pids_.size()) {
    Still();
  }
  // Whether, since the last look, every program has slept and used at most
  // a quarter of the time (toolkits tick while nothing happens: GTK's file
  // chooser wakes 60 times a second for a millisecond in all), and the
  // display server sleeps. The server's processor time is not compared:
  // the screen grabs of the settle loop make it work.
  bool Still() {
    const auto now = std::chrono::steady_clock::now();
    const auto elapsed = static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now - last_).count());
    last_ = now;
    bool still = true;
    for (std::size_t i = 0; i < pids_.size(); ++i) {
      const ProcessState p = SampleProcess(pids_[i]);
      if (!p.asleep || p.usedNs - used_[i] > elapsed / 4) still = false;
      used_[i] = p.usedNs;
    }
    if (server_ > 0 && !SampleProcess(server_).asleep) still = false;
    return still;
  }

 private:
  std::vector<long> pids_;
  long server_;
  std::vector<unsigned long long> used_;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Waits until the screen has not changed for quietMs, at most limitMs; true
// when it settled. With programs named, they must have been still as long
// (an input event waiting in a program's queue, or a drawing request waiting
// in the display server's, keeps them awake): what the screen shows then is
// what the program drew for the last input.
bool Settle(long quietMs, long limitMs, const std::vector<long>& pids, long server) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  bool settled = false;
  {
    ScreenGrabber grab(d);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto since = start;
    Programs programs(pids, server);
    uint64_t last = 0, h = 0;
    if (grab.Hash(last)) {
      while (Clock::now() - start < std::chrono::milliseconds(limitMs)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        // The programs first: the server has long answered the last grab.
        const bool still = programs.Still();
        if (!grab.Hash(h)) break;
        const auto now = Clock::now();
        if (h != last || !still) {
          last = h;
          since = now;
        } else if (now - since >= std::chrono::milliseconds(quietMs)) {
          settled = true;
          break;
        }
      }
    }
  }
  XCloseDisplay(d);
  return settled;
}

// The window manager's request to close a top-level window: the client
// message WM_PROTOCOLS with WM_DELETE_WINDOW, for a window that takes part
// in that protocol (the toolkit's windows do). The window is left to its
// program, which closes it as its own close does.
bool AskToClose(long window) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
  Atom* atoms = nullptr;
  int count = 0;
  bool takesPart = false;
  if (XGetWMProtocols(d, static_cast<Window>(window), &atoms, &count)) {
    takesPart = std::find(atoms, atoms + count, deleteWindow) != atoms + count;
    XFree(atoms);
  }
  if (takesPart) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = static_cast<Window>(window);
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(deleteWindow);
    e.xclient.data.l[1] = CurrentTime;
    takesPart = XSendEvent(d, static_cast<Window>(window), False, NoEventMask, &e) != 0;
    XSync(d, False);
  }
  XCloseDisplay(d);
  return takesPart;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string what = argv[1];
  if (what == "close" && argc == 3) {
    long window = 0;
    if (!Int(argv[2], window) || window <= 0) return 2;
    return AskToClose(window) ? 0 : 2;
  }
  if (what == "settle" && argc != 3) {
    long quiet = 250, limit = 10000;
    if (argc >= 4 && (!Int(argv[2], quiet) || !Int(argv[3], limit))) return 2;
    std::vector<long> pids;
    for (int i = 4; i < argc; ++i) {
      long pid = 0;
      if (!Int(argv[i], pid) || pid <= 0) return 2;
      pids.push_back(pid);
    }
    // The display server's process, where the display was made for the test.
    long server = 0;
    if (const char* text = std::getenv("TIRK_DISPLAY_PID"); text && !pids.empty() && !Int(text, server)) server = 0;
    return Settle(quiet, limit, pids, server) ? 0 : 1;
  }
  Shot s;
  if (!Grab(s)) {
    std::fprintf(stderr, "screen_probe: no display\n");
    return 2;
  }
  if (what == "save" && argc == 3) return SavePng(s, argv[2]) ? 0 : 2;

  if (what == "pixel" && argc == 4) {
    long x = 0, y = 0;
    if (!Int(argv[2], x) || !Int(argv[3], y) || x < 0 || y < 0 || x >= s.width || y >= s.height) return 2;
    const unsigned char* p = &s.rgb[(static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)) * 3];
    std::printf("%02X%02X%02X\n", p[0], p[1], p[2]);
    return 0;
  }
  if (what == "diff" && argc == 7) {
    Shot before;
    long x = 0, y = 0, w = 0, h = 0;
    if (!LoadPng(before, argv[2]) || before.width != s.width || before.height != s.height) return 2;
    if (!Int(argv[3], x) || !Int(argv[4], y) || !Int(argv[5], w) || !Int(argv[6], h)) return 2;
    long count = 0;
    for (long yy = std::max(0L, y); yy < std::min<long>(s.height, y + h); ++yy) {
      for (long xx = std::max(0L, x); xx < std::min<long>(s.width, x + w); ++xx) {
        const size_t at = (static_cast<size_t>(yy) * static_cast<size_t>(s.width) + static_cast<size_t>(xx)) * 3;
        if (std::memcmp(&s.rgb[at], &before.rgb[at], 3) != 0) ++count;
      }
    }
    std::printf("%ld\n", count);
    return 0;
  }
  if (what == "count" && argc == 7) {
    long x = 0, y = 0, w = 0, h = 0;
    std::vector<unsigned long> bg;
    if (!Int(argv[2], x) || !Int(argv[3], y) || !Int(argv[4], w) || !Int(argv[5], h) || !Colours(argv[6], bg)) return 2;
    std::printf("%ld\n", CountOthers(s, x, y, w, h, bg));
    return 0;
  }
  if (what == "colours" && argc == 6) {
    long x = 0, y = 0, w = 0, h = 0;
    if (!Int(argv[2], x) || !Int(argv[3], y) || !Int(argv[4], w) || !Int(argv[5], h)) return 2;
    std::vector<unsigned long> seen;
    for (long yy = std::max(0L, y); yy < std::min<long>(s.height, y + h); ++yy) {
      for (long xx = std::max(0L, x); xx < std::min<long>(s.width, x + w); ++xx) {
        const unsigned long c = ColourAt(s, xx, yy);
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
      }
    }
    std::printf("%zu\n", seen.size());
    return 0;
  }
  if (what == "bounds" && argc == 7) {
    long x = 0, y = 0, w = 0, h = 0;
    std::vector<unsigned long> bg;
    if (!Int(argv[2], x) || !Int(argv[3], y) || !Int(argv[4], w) || !Int(argv[5], h) || !Colours(argv[6], bg)) return 2;
    long x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (long yy = std::max(0L, y); yy < std::min<long>(s.height, y + h); ++yy) {
      for (long xx = std::max(0L, x); xx < std::min<long>(s.width, x + w); ++xx) {
        if (std::find(bg.begin(), bg.end(), ColourAt(s, xx, yy)) != bg.end()) continue;
        x0 = std::min(x0, xx - x);
        y0 = std::min(y0, yy - y);
        x1 = std::max(x1, xx - x);
        y1 = std::max(y1, yy - y);
      }
    }
    if (x1 < 0) {
      std::printf("none\n");
    } else {
      std::printf("%ld %ld %ld %ld\n", x0, y0, x1, y1);
    }
    return 0;
  }
  if (what == "counts" && argc >= 7 && (argc - 3) % 4 == 0) {
    std::vector<unsigned long> known;
    if (!Colours(argv[2], known)) return 2;
    for (int i = 3; i < argc; i += 4) {
      long x = 0, y = 0, w = 0, h = 0;
      if (!Int(argv[i], x) || !Int(argv[i + 1], y) || !Int(argv[i + 2], w) || !Int(argv[i + 3], h)) return 2;
      std::printf("%s%ld", i == 3 ? "" : " ", CountOthers(s, x, y, w, h, known));
    }
    std::printf("\n");
    return 0;
  }
  return 2;
}
