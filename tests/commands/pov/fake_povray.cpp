// A stand-in for POV-Ray in the ray-tracing command's tests: it takes the
// switches POV-Ray takes (+W +H +SC +EC +SR +ER +O), reports its progress on
// standard error as POV-Ray does and writes POV-Ray's Targa picture: the
// whole size, the rendered rows and columns with the pixel (x, y) as blue x,
// green y, red 128, alpha 255, the rest black and opaque.
// FAKE_POVRAY_LOG: a file its arguments are appended to, one run a line,
// its process id first. FAKE_POVRAY_STEP_MS: a pause per tenth of the work.
// FAKE_POVRAY_FAIL: ends with status 1 and writes nothing.
// FAKE_POVRAY_NO_FILE_LIMIT: lifts the file-size limit it was started with
// (up to the hard limit), so that only its caller meets that limit.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

double Value(const std::string& a, const char* name) { return std::strtod(a.c_str() + std::strlen(name), nullptr); }

void Range(double s, double e, int size, int& first, int& last) {
  first = s > 1 ? static_cast<int>(s) - 1 : static_cast<int>(s * size);
  last = e > 1 ? static_cast<int>(e) : static_cast<int>(e * size);
}

}  // namespace

int main(int argc, char** argv) {
  int w = 0, h = 0;
  double sc = 0, ec = 1, sr = 0, er = 1;
  std::string out;
  std::string line = std::to_string(::getpid());
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    line += " " + a;
    if (a.rfind("+W", 0) == 0) w = std::atoi(a.c_str() + 2);
    if (a.rfind("+H", 0) == 0) h = std::atoi(a.c_str() + 2);
    if (a.rfind("+SC", 0) == 0) sc = Value(a, "+SC");
    if (a.rfind("+EC", 0) == 0) ec = Value(a, "+EC");
    if (a.rfind("+SR", 0) == 0) sr = Value(a, "+SR");
    if (a.rfind("+ER", 0) == 0) er = Value(a, "+ER");
    if (a.rfind("+O", 0) == 0) out = a.substr(2);
    // A name in double quotes, as POV-Ray takes it.
    if (out.size() >= 2 && out.front() == '"' && out.back() == '"') out = out.substr(1, out.size() - 2);
  }
  if (const char* log = std::getenv("FAKE_POVRAY_LOG")) std::ofstream(log, std::ios::app) << line << "\n";
  std::fprintf(stderr, "==== [Parsing...] ==========\n");
  if (std::getenv("FAKE_POVRAY_FAIL")) return 1;
  if (std::getenv("FAKE_POVRAY_NO_FILE_LIMIT")) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
      limit.rlim_cur = limit.rlim_max;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
  }
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  Range(sc, ec, w, c0, c1);
  Range(sr, er, h, r0, r1);
  const int step = std::getenv("FAKE_POVRAY_STEP_MS") ? std::atoi(std::getenv("FAKE_POVRAY_STEP_MS")) : 0;
  const int pixels = (r1 - r0) * (c1 - c0);
  for (int k = 1; k <= 10; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(step));
    std::fprintf(stderr, "Rendered %d of %d pixels (%d%%)\r", pixels * k / 10, pixels, k * 10);
  }
  std::fprintf(stderr, "\n");
  std::vector<unsigned char> data(18 + static_cast<size_t>(w) * h * 4, 0);
  data[2] = 2;
  data[12] = w & 0xff, data[13] = w >> 8, data[14] = h & 0xff, data[15] = h >> 8, data[16] = 32, data[17] = 0x28;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &data[18 + (static_cast<size_t>(y) * w + x) * 4];
      if (y >= r0 && y < r1 && x >= c0 && x < c1) {
        p[0] = static_cast<unsigned char>(x), p[1] = static_cast<unsigned char>(y), p[2] = 128, p[3] = 255;
      } else {
        p[3] = 255;
      }
    }
  std::ofstream(out, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                             static_cast<std::streamsize>(data.size()));
  return 0;
}
