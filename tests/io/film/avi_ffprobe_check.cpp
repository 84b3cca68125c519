#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "io/film/AviFrames.h"
#include "io/film/RtAvi.h"
#include "platform/spawn.h"
#include "tests/support/TempFile.h"

// Every film the program writes, with either compressor, and a combined
// film, as ffprobe and ffmpeg (the outside readers) see them.

namespace {

// Runs the program from an argument vector; standard output and standard
// error go to out and err.
int Run(const std::vector<std::string>& argv, std::string& out, std::string& err) {
  out.clear();
  err.clear();
  int o[2], e[2];
  if (pipe(o) != 0) return -1;
  if (pipe(e) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, o[1], 1);
  posix_spawn_file_actions_adddup2(&actions, e[1], 2);
  posix_spawn_file_actions_addclose(&actions, o[0]);
  posix_spawn_file_actions_addclose(&actions, e[0]);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const std::vector<char*> args = tirk::platform::ArgumentVector(argv);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(o[1]);
  close(e[1]);
  // Standard error is small; read it after the output, which may be large.
  char buffer[65536];
  for (ssize_t n; (n = read(o[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  for (ssize_t n; (n = read(e[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<size_t>(n));
  close(o[0]);
  close(e[0]);
  if (started != 0) return -1;
  int raw = 0;
  if (waitpid(pid, &raw, 0) != pid || !WIFEXITED(raw)) return -1;
  return WEXITSTATUS(raw);
}

// The warnings without the one ffmpeg's Motion JPEG decoder gives for the
// last scan of some pictures ("EOI missing, emulating"), which the films
// ffmpeg's own encoder makes of the same pictures give as well.
std::string Significant(const std::string& warnings) {
  std::istringstream lines(warnings);
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (line.find("EOI missing, emulating") == std::string::npos) kept += line + "\n";
  return kept;
}

class ChoiceOf : public AviCompressorChoice {
 public:
  explicit ChoiceOf(AviCompressor c) : compressor(c) {}
  bool Choose(AviCompressor& c) override {
    c = compressor;
    return true;
  }
  AviCompressor compressor;
};

// key=value lines of ffprobe's stream entries.
std::map<std::string, std::string> Probe(const std::filesystem::path& path, std::string& warnings) {
  std::string out;
  const int status = Run({"ffprobe", "-v", "warning", "-select_streams", "v:0", "-count_frames", "-show_entries",
                          "stream=codec_name,width,height,r_frame_rate,nb_read_frames", "-of", "default=nw=1",
                          path.string()},
                         out, warnings);
  warnings = Significant(warnings);
  std::map<std::string, std::string> values;
  if (status != 0) return values;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}

// The frames decoded by ffmpeg as top-down BGR rows without padding.
std::string Decode(const std::filesystem::path& path, std::string& warnings) {
  std::string out;
  Run({"ffmpeg", "-v", "error", "-i", path.string(), "-f", "rawvideo", "-pix_fmt", "bgr24", "-"}, out, warnings);
  warnings = Significant(warnings);
  return out;
}

// The test frame in ffmpeg's order.
std::string TopDown(const avi::BitmapInfoHeader& h, int k) {
  const std::vector<uint8_t> rows = TestFrame(h, k);
  const uint32_t stride = avi::RowBytes(h.width, h.bitCount);
  const int bytes = h.bitCount / 8;
  std::string out;
  for (int32_t y = 0; y < h.height; ++y) {
    const uint8_t* row = rows.data() + static_cast<std::size_t>(stride) * static_cast<std::size_t>(h.height - 1 - y);
    for (int32_t x = 0; x < h.width; ++x)
      out.append(reinterpret_cast<const char*>(row + x * bytes), 3);
  }
  return out;
}

double Psnr(const std::string& a, const std::string& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const double d = static_cast<uint8_t>(a[i]) - static_cast<uint8_t>(b[i]);
    sum += d * d;
  }
  const double mse = sum / static_cast<double>(a.size());
  return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

struct Case {
  AviCompressor compressor;
  const char* codec;
  avi::BitmapInfoHeader header;
};

TEST(AviOutsideReaders, FilmsOfBothCompressorsAreReadAsWritten) {
  const Case cases[] = {
      {AviCompressor::Uncompressed, "rawvideo", FrameHeader(64, 40)},
      {AviCompressor::Uncompressed, "rawvideo", FrameHeader(30, 17)},
      {AviCompressor::Uncompressed, "rawvideo", FrameHeader(32, 16, 32)},
      {AviCompressor::MotionJpeg, "mjpeg", FrameHeader(64, 40)},
      {AviCompressor::MotionJpeg, "mjpeg", FrameHeader(30, 18, 32)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.codec) + " " + std::to_string(c.header.width) + "x" + std::to_string(c.header.height) +
                 "/" + std::to_string(c.header.bitCount));
    ChoiceOf choice(c.compressor);
    AviCompressorChoice* previous = SetAviCompressorChoice(&choice);
    TempFile file("film_probe", ".avi");
    ASSERT_EQ(WriteFilm(file.Path(), c.header, 24, 5), 0);
    SetAviCompressorChoice(previous);

    std::string warnings;
    auto probe = Probe(file.Path(), warnings);
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(probe["codec_name"], c.codec);
    EXPECT_EQ(probe["width"], std::to_string(c.header.width));
    EXPECT_EQ(probe["height"], std::to_string(c.header.height));
    EXPECT_EQ(probe["r_frame_rate"], "24/1");
    EXPECT_EQ(probe["nb_read_frames"], "5");

    const std::string decoded = Decode(file.Path(), warnings);
    EXPECT_EQ(warnings, "");
    const std::size_t frameBytes = static_cast<std::size_t>(c.header.width) * c.header.height * 3;
    ASSERT_EQ(decoded.size(), 5 * frameBytes);
    for (int k = 0; k < 5; ++k) {
      const std::string got = decoded.substr(k * frameBytes, frameBytes), want = TopDown(c.header, k);
      if (c.compressor == AviCompressor::Uncompressed)
        EXPECT_TRUE(got == want) << "frame " << k;
      else
        EXPECT_GE(Psnr(got, want), 35.0) << "frame " << k;
    }
  }
}

TEST(AviOutsideReaders, CombinedFilmHasTheSumOfTheFrames) {
  for (AviCompressor compressor : {AviCompressor::Uncompressed, AviCompressor::MotionJpeg}) {
    ChoiceOf choice(compressor);
    AviCompressorChoice* previous = SetAviCompressorChoice(&choice);
    const avi::BitmapInfoHeader h = FrameHeader(48, 32);
    TempFile a("film_ca", ".avi"), b("film_cb", ".avi"), out("film_cout", ".avi");
    ASSERT_EQ(WriteFilm(a.Path(), h, 25, 3), 0);
    ASSERT_EQ(WriteFilm(b.Path(), h, 25, 4), 0);
    SetAviCompressorChoice(previous);
    RtAvi combine;
    int32_t message = -1, index = 0;
    combine.FileCombine(out.Path(), {a.Path(), b.Path()}, 2, message, index);
    ASSERT_EQ(message, 0);
    ASSERT_EQ(combine.FileClose(), 0);
    std::string warnings;
    auto probe = Probe(out.Path(), warnings);
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(probe["nb_read_frames"], "7");
    EXPECT_EQ(probe["r_frame_rate"], "25/1");
  }
}

// A film that goes on beyond its first RIFF in an extension RIFF 'AVIX' (as
// other writers' films beyond 1 GB do): our reader lists every frame ffmpeg
// decodes, in its order, and a film combined of it holds them all.
TEST(AviOutsideReaders, FramesOfAnExtensionRiffFollowTheFirst) {
  const avi::BitmapInfoHeader h = FrameHeader(8, 6);
  TempFile film("film_avix", ".avi"), out("film_avix_out", ".avi");
  ASSERT_EQ(WriteFilm(film.Path(), h, 25, 3), 0);
  {
    std::string movi = "movi";
    for (int k = 3; k < 5; ++k) {
      const std::vector<uint8_t> f = TestFrame(h, k);
      const auto n = static_cast<uint32_t>(f.size());
      movi += "00dc";
      movi.append(reinterpret_cast<const char*>(&n), 4);
      movi.append(f.begin(), f.end());
    }
    const auto listSize = static_cast<uint32_t>(movi.size()), riffSize = listSize + 12;
    std::ofstream x(film.Path(), std::ios::binary | std::ios::app);
    x.write("RIFF", 4).write(reinterpret_cast<const char*>(&riffSize), 4).write("AVIXLIST", 8);
    x.write(reinterpret_cast<const char*>(&listSize), 4).write(movi.data(), static_cast<std::streamsize>(movi.size()));
  }
  std::string warnings;
  auto probe = Probe(film.Path(), warnings);
  EXPECT_EQ(probe["nb_read_frames"], "5");
  const std::string decoded = Decode(film.Path(), warnings);
  const std::size_t frameBytes = static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height) * 3;
  ASSERT_EQ(decoded.size(), 5 * frameBytes);
  avi::Reader reader;
  ASSERT_EQ(reader.Open(film.Path()), avi::Reader::kOk);
  ASSERT_EQ(reader.Frames(), 5u);
  std::vector<uint8_t> frame;
  for (uint32_t k = 0; k < 5; ++k) {
    EXPECT_EQ(decoded.substr(k * frameBytes, frameBytes), TopDown(h, static_cast<int>(k))) << k;
    ASSERT_TRUE(reader.ReadFrame(k, frame, 1 << 20));
    EXPECT_TRUE(frame == TestFrame(h, static_cast<int>(k))) << k;
  }
  reader.Close();
  RtAvi combine;
  int32_t message = -1, index = 0;
  combine.FileCombine(out.Path(), {film.Path()}, 1, message, index);
  ASSERT_EQ(message, 0);
  ASSERT_EQ(combine.FileClose(), 0);
  probe = Probe(out.Path(), warnings);
  EXPECT_EQ(warnings, "");
  EXPECT_EQ(probe["nb_read_frames"], "5");
}

}  // namespace
