#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/film/AviFile.h"
#include "io/film/AviFrames.h"
#include "io/film/RtAvi.h"
#include "tests/support/TempFile.h"

// Films written through RtAvi and read back by the program's own reader;
// the outside readers' view of them is avi_ffprobe_check.cpp.

namespace {

class FixedChoice : public AviCompressorChoice {
 public:
  explicit FixedChoice(AviCompressor c, bool ok = true) : compressor(c), accept(ok) {}
  bool Choose(AviCompressor& c) override {
    c = compressor;
    return accept;
  }
  AviCompressor compressor;
  bool accept;
};

class AviFilm : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = SetAviCompressorChoice(&choice); }
  void TearDown() override { SetAviCompressorChoice(previous_); }

  // A folder of the test's own, for names that must not exist.
  std::filesystem::path Folder() const { return tmp.Path(); }

  TempDir tmp{"avi_film"};
  FixedChoice choice{AviCompressor::Uncompressed};
  AviCompressorChoice* previous_ = nullptr;
};

// An uncompressed film holds its frames as given, with its rate, size and
// count; frames of odd widths keep their padded rows.
TEST_F(AviFilm, UncompressedFramesComeBackAsWritten) {
  for (const auto& h : {FrameHeader(32, 20), FrameHeader(33, 7), FrameHeader(16, 9, 32)}) {
    SCOPED_TRACE(h.width);
    TempFile file("film", ".avi");
    ASSERT_EQ(WriteFilm(file.Path(), h, 12, 4), 0);
    avi::Reader reader;
    ASSERT_EQ(reader.Open(file.Path()), avi::Reader::kOk);
    EXPECT_EQ(reader.Frames(), 4u);
    EXPECT_EQ(reader.Info().rate, 12u);
    EXPECT_EQ(reader.Info().scale, 1u);
    EXPECT_EQ(reader.Info().length, 4u);
    avi::BitmapInfoHeader f;
    ASSERT_TRUE(avi::HeaderFromBytes(reader.Format(), f));
    EXPECT_EQ(f.width, h.width);
    EXPECT_EQ(f.height, h.height);
    EXPECT_EQ(f.compression, avi::kRgb);
    std::vector<uint8_t> frame;
    for (uint32_t k = 0; k < 4; ++k) {
      ASSERT_TRUE(reader.ReadFrame(k, frame, reader.Info().suggestedBufferSize));
      EXPECT_TRUE(frame == TestFrame(h, static_cast<int>(k))) << k;
    }
  }
}

// A cancelled compressor choice, a bad mode and a film that fails leave no
// file under the film's name; an older film of the name stays until a new
// one is complete.
TEST_F(AviFilm, FailedFilmsLeaveNothingUnderTheirName) {
  const avi::BitmapInfoHeader h = FrameHeader(8, 8);
  TempFile file("film_fail", ".avi");
  choice.accept = false;
  EXPECT_EQ(WriteFilm(file.Path(), h, 25, 2), kAviCancelled);
  EXPECT_FALSE(std::filesystem::exists(file.Path()));
  choice.accept = true;

  RtAvi film;
  int32_t message = 0;
  film.FileOpen(file.Path(), 3, message);
  EXPECT_EQ(message, kAviOpenFailed);
  film.FileOpen(Folder() / "no_such_folder_film" / "x.avi", 1, message);
  EXPECT_EQ(message, kAviOpenFailed);

  ASSERT_EQ(WriteFilm(file.Path(), h, 25, 2), 0);
  const auto size = std::filesystem::file_size(file.Path());
  film.FileOpen(file.Path(), 1, message);
  ASSERT_EQ(message, 0);
  film.FileCreateStream(h, 25, message);
  ASSERT_EQ(message, 0);
  film.FileAddDib(TestFrame(h, 0).data(), h, message);
  ASSERT_EQ(message, 0);
  // A production given up: the old film is untouched, no working file remains.
  film.FileDiscard();
  EXPECT_EQ(std::filesystem::file_size(file.Path()), size);
  for (const auto& entry : std::filesystem::directory_iterator(file.Path().parent_path()))
    EXPECT_EQ(entry.path().filename().string().find("." + file.Path().filename().string()), std::string::npos);
  // A frame header the stream cannot take.
  film.FileOpen(file.Path(), 1, message);
  avi::BitmapInfoHeader bad = h;
  bad.bitCount = 8;
  film.FileCreateStream(bad, 25, message);
  EXPECT_EQ(message, kAviWriteFailed);
  EXPECT_EQ(std::filesystem::file_size(file.Path()), size);
  // A read-only film, for the superuser too: refused at the start, kept.
  std::filesystem::permissions(file.Path(), std::filesystem::perms::owner_read);
  EXPECT_EQ(WriteFilm(file.Path(), h, 25, 3), kAviOpenFailed);
  EXPECT_EQ(std::filesystem::file_size(file.Path()), size);
  std::filesystem::permissions(file.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A complete film takes the place of what stands under its name: an older
// film goes without leaving a name behind (a hidden name beside it that is
// taken already stays as it was), a link is
// replaced and its target left alone, and a folder stays as it was while
// the film fails without a trace.
TEST_F(AviFilm, CompleteFilmReplacesWhatStandsUnderItsName) {
  const avi::BitmapInfoHeader h = FrameHeader(8, 8);
  TempFile file("film_replace", ".avi"), target("film_link_target", ".avi");
  const std::filesystem::path folder = file.Path().parent_path();
  const std::string hidden = "." + file.Path().filename().string();
  auto frames = [](const std::filesystem::path& path) {
    avi::Reader reader;
    return reader.Open(path) == avi::Reader::kOk ? static_cast<int>(reader.Frames()) : -1;
  };
  const std::filesystem::path taken = folder / (hidden + ".old");
  auto hiddenLeft = [&] {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      n += entry.path().filename().string().rfind(hidden, 0) == 0 && entry.path() != taken;
    return n;
  };
  std::ofstream(taken) << "kept";
  ASSERT_EQ(WriteFilm(file.Path(), h, 25, 2), 0);
  ASSERT_EQ(WriteFilm(file.Path(), h, 25, 4), 0);
  EXPECT_EQ(frames(file.Path()), 4);
  EXPECT_EQ(hiddenLeft(), 0);
  std::string kept;
  std::ifstream(taken) >> kept;
  EXPECT_EQ(kept, "kept");
  std::filesystem::remove(taken);

  ASSERT_EQ(WriteFilm(target.Path(), h, 25, 1), 0);
  std::filesystem::remove(file.Path());
  std::filesystem::create_symlink(target.Path(), file.Path());
  ASSERT_EQ(WriteFilm(file.Path(), h, 25, 3), 0);
  EXPECT_FALSE(std::filesystem::is_symlink(file.Path()));
  EXPECT_EQ(frames(file.Path()), 3);
  EXPECT_EQ(frames(target.Path()), 1);

  std::filesystem::remove(file.Path());
  std::filesystem::create_directory(file.Path());
  EXPECT_EQ(WriteFilm(file.Path(), h, 25, 1), kAviWriteFailed);
  EXPECT_TRUE(std::filesystem::is_directory(file.Path()));
  EXPECT_EQ(hiddenLeft(), 0);
  std::filesystem::remove(file.Path());
}

// Films of one size, compression and rate combine into one of all their
// frames in order; every mismatch names its source and creates nothing.
TEST_F(AviFilm, CombinedFilmHoldsAllFramesAndMismatchesAreNamed) {
  const avi::BitmapInfoHeader h = FrameHeader(20, 10);
  TempFile a("film_a", ".avi"), b("film_b", ".avi"), rate("film_rate", ".avi"), size("film_size", ".avi"),
      jpeg("film_jpeg", ".avi"), out("film_out", ".avi");
  ASSERT_EQ(WriteFilm(a.Path(), h, 25, 3), 0);
  ASSERT_EQ(WriteFilm(b.Path(), h, 25, 2), 0);
  ASSERT_EQ(WriteFilm(rate.Path(), h, 10, 1), 0);
  ASSERT_EQ(WriteFilm(size.Path(), FrameHeader(20, 12), 25, 1), 0);
  choice.compressor = AviCompressor::MotionJpeg;
  ASSERT_EQ(WriteFilm(jpeg.Path(), h, 25, 1), 0);

  {
    RtAvi combine;
    int32_t message = -1, index = 7;
    combine.FileCombine(out.Path(), {a.Path(), b.Path(), a.Path()}, 3, message, index);
    ASSERT_EQ(message, 0);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(combine.FileClose(), 0);
  }
  avi::Reader reader;
  ASSERT_EQ(reader.Open(out.Path()), avi::Reader::kOk);
  ASSERT_EQ(reader.Frames(), 8u);
  std::vector<uint8_t> frame;
  const int expected[] = {0, 1, 2, 0, 1, 0, 1, 2};
  for (uint32_t k = 0; k < 8; ++k) {
    ASSERT_TRUE(reader.ReadFrame(k, frame, 1 << 20));
    EXPECT_TRUE(frame == TestFrame(h, expected[k])) << k;
  }
  reader.Close();

  struct Case {
    const TempFile* second;
    int32_t message;
  };
  for (const Case& c : {Case{&rate, kAviReadFailed}, Case{&size, kAviSizesDiffer}, Case{&jpeg, kAviCompressionDiffers}}) {
    SCOPED_TRACE(c.message);
    std::filesystem::remove(out.Path());
    RtAvi combine;
    int32_t message = 0, index = 0;
    combine.FileCombine(out.Path(), {a.Path(), c.second->Path()}, 2, message, index);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(index, 1);
    combine.FileClose();
    EXPECT_FALSE(std::filesystem::exists(out.Path()));
  }
  RtAvi combine;
  int32_t message = 0, index = 0;
  combine.FileCombine(out.Path(), {a.Path(), Folder() / "no_such_film.avi"}, 2, message, index);
  EXPECT_EQ(message, kAviReadFailed);
  EXPECT_EQ(index, 1);
}

// The buffer size a film's stream header suggests may be 0 or less than its
// largest frame (other writers' good films) or far beyond the file (a damaged
// one): films combine with all their frames all the same.
TEST_F(AviFilm, CombinedFilmsNeedNoTrueBufferSize) {
  const avi::BitmapInfoHeader h = FrameHeader(12, 6);
  TempFile film("film_buffer", ".avi"), out("film_buffer_out", ".avi");
  for (uint32_t suggested : {0u, 100u, 0xFFFFFFF0u}) {
    SCOPED_TRACE(suggested);
    ASSERT_EQ(WriteFilm(film.Path(), h, 25, 2), 0);
    {
      // The stream header's suggested buffer size, 144 bytes into the writer's file.
      std::fstream f(film.Path(), std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(144);
      f.write(reinterpret_cast<const char*>(&suggested), 4);
    }
    RtAvi combine;
    int32_t message = -1, index = 7;
    combine.FileCombine(out.Path(), {film.Path(), film.Path()}, 2, message, index);
    ASSERT_EQ(message, 0);
    ASSERT_EQ(combine.FileClose(), 0);
    avi::Reader reader;
    ASSERT_EQ(reader.Open(out.Path()), avi::Reader::kOk);
    ASSERT_EQ(reader.Frames(), 4u);
    EXPECT_EQ(reader.Info().suggestedBufferSize, avi::ImageBytes(h));
    std::vector<uint8_t> frame;
    for (uint32_t k = 0; k < 4; ++k) {
      ASSERT_TRUE(reader.ReadFrame(k, frame, 1 << 20));
      EXPECT_TRUE(frame == TestFrame(h, static_cast<int>(k % 2))) << k;
    }
  }
}

// A frame that would take the file beyond its limit is refused; the file
// completed then holds the frames before it.
TEST(AviWriter, FrameBeyondTheLimitIsRefusedAndTheFileStaysWhole) {
  const avi::BitmapInfoHeader h = FrameHeader(10, 10);
  TempFile file("film_limit", ".avi");
  avi::Writer writer;
  avi::StreamInfo info;
  ASSERT_TRUE(writer.Create(file.Path(), info, avi::HeaderBytes(h)));
  writer.limit = 1200;
  const std::vector<uint8_t> frame = TestFrame(h, 0);
  bool tooLarge = true;
  EXPECT_TRUE(writer.AddFrame(frame.data(), static_cast<uint32_t>(frame.size()), tooLarge));
  EXPECT_FALSE(tooLarge);
  EXPECT_TRUE(writer.AddFrame(frame.data(), static_cast<uint32_t>(frame.size()), tooLarge));
  EXPECT_FALSE(writer.AddFrame(frame.data(), static_cast<uint32_t>(frame.size()), tooLarge));
  EXPECT_TRUE(tooLarge);
  ASSERT_TRUE(writer.Finish());
  EXPECT_LE(std::filesystem::file_size(file.Path()), 1200u);
  avi::Reader reader;
  ASSERT_EQ(reader.Open(file.Path()), avi::Reader::kOk);
  EXPECT_EQ(reader.Frames(), 2u);
  EXPECT_EQ(reader.Info().length, 2u);
}

// The main header's microseconds a frame stop at what the field holds,
// however slow the stream a source's header gives.
TEST(AviWriter, FrameDurationBeyondTheFieldIsItsLargest) {
  TempFile file("film_slow", ".avi");
  struct Case {
    uint32_t scale, rate, micro;
  };
  for (const Case& c : {Case{1, 25, 40000}, Case{4294, 1, 4294000000u}, Case{0xFFFFFFFFu, 1, 0xFFFFFFFFu}}) {
    SCOPED_TRACE(c.scale);
    avi::Writer writer;
    avi::StreamInfo info;
    info.scale = c.scale;
    info.rate = c.rate;
    ASSERT_TRUE(writer.Create(file.Path(), info, avi::HeaderBytes(FrameHeader(4, 4))));
    ASSERT_TRUE(writer.Finish());
    std::ifstream in(file.Path(), std::ios::binary);
    in.seekg(32);  // after RIFF, the header list and the main header's tag
    uint32_t micro = 0;
    in.read(reinterpret_cast<char*>(&micro), 4);
    EXPECT_EQ(micro, c.micro);
  }
}

}  // namespace
