// The OpenGL film production with a stand-in view that paints each frame
// by its eye point, and a host that records the windows: what is written,
// where, and what a cancel, a failure or a missing output leave behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "commands/film/FilmHost.h"
#include "commands/film/OglFilmProduction.h"
#include "graphics/RealtimeView.h"
#include "io/film/AviFile.h"
#include "io/film/RtAvi.h"
#include "model/film/FilmPfad.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "store/StoreTestEnv.h"
#include "support/RegisteredDocument.h"
#include "tests/support/TempFile.h"
#include "tests/support/FileSizeLimit.h"

namespace {

// Frames painted with the eye's x as red, a running number as green and
// the pixel's place as blue; each one kept as painted.
class PaintingRenderer : public FilmFrameRenderer {
 public:
  PaintingRenderer(uint8_t* buffer, int32_t w, int32_t h, int& frames, std::vector<std::vector<uint8_t>>& painted)
      : m_buffer(buffer), m_size(w * h), m_frames(frames), m_painted(painted) {}
  void RenderFrame(const double eye[3], const double*, const double*, double, double) override {
    for (int32_t i = 0; i < m_size; ++i) {
      m_buffer[4 * i] = static_cast<uint8_t>(eye[0] * 10);
      m_buffer[4 * i + 1] = static_cast<uint8_t>(m_frames);
      m_buffer[4 * i + 2] = static_cast<uint8_t>(7 + i % 200);
      m_buffer[4 * i + 3] = 255;
    }
    ++m_frames;
    m_painted.emplace_back(m_buffer, m_buffer + 4 * static_cast<std::size_t>(m_size));
  }
  void RenderInto(uint8_t* buffer) override { m_buffer = buffer; }

 private:
  uint8_t* m_buffer;
  int32_t m_size;
  int& m_frames;
  std::vector<std::vector<uint8_t>>& m_painted;
};

class FakeView : public RealtimeView {
 public:
  int32_t IsActive() const override { return 1; }
  int32_t SceneState() const override { return state; }
  void SetSceneState(int32_t s) override { state = s; }
  int32_t BuildScene() override {
    state = buildable ? 1 : 0;
    return state;
  }
  void ClearScene() override { state = 0; }
  void DeleteObject(int32_t) override {}
  std::unique_ptr<FilmFrameRenderer> NewFilmRenderer(uint8_t* buffer, int32_t w, int32_t h) override {
    return std::make_unique<PaintingRenderer>(buffer, w, h, frames, painted);
  }
  int32_t state = 0;
  bool buildable = true;
  int frames = 0;
  std::vector<std::vector<uint8_t>> painted;
};

std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A painted frame as the film's rows: bottom-up as painted, blue first,
// each row padded to four bytes with zeros.
std::vector<uint8_t> FilmRows(const std::vector<uint8_t>& rgba, int32_t width, int32_t height) {
  const std::size_t stride = (3 * static_cast<std::size_t>(width) + 3) / 4 * 4;
  std::vector<uint8_t> rows(stride * static_cast<std::size_t>(height), 0);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t* from = rgba.data() + 4 * (static_cast<std::size_t>(y) * width + x);
      uint8_t* to = rows.data() + stride * y + 3 * static_cast<std::size_t>(x);
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  }
  return rows;
}

class RecordingHost : public FilmHost {
 public:
  int32_t ChooseAviFile() override { return choice; }
  void OpenProgress(int32_t) override { progress.push_back(-1); }
  void SetProgress(int32_t p) override { progress.push_back(p); }
  bool KeepGoing() override { return ++polls < cancelAfter; }
  void CloseProgress() override { progress.push_back(-2); }
  void OpenPreview(const std::string& caption, const avi::BitmapInfoHeader&, const uint8_t*) override {
    captions.push_back(caption);
  }
  void UpdatePreview(const std::string& caption) override { captions.push_back(caption); }
  void ClosePreview() override { captions.push_back("closed"); }
  void SendFile(const std::string& path) override { sent.push_back(path); }
  int32_t choice = 1;
  int cancelAfter = 1 << 30;
  int polls = 0;
  std::vector<int32_t> progress;
  std::vector<std::string> captions, sent;
};

// The stores start afresh for each test, as the program's start-up starts
// them, rather than taking over what a test before left in them or ended.
class OglFilm : public RegisteredDocumentOn<StoreTest> {
 protected:
  void SetUp() override {
    RegisteredDocumentOn::SetUp();
    folder = tmp.Path();
    ASSERT_FALSE(folder.empty());
    previousFolder = GetPfad(46);
    SetPfad(46, folder.string());
    SetParInt(5143, 16);
    SetParInt(5144, 8);
    SetParInt(5589, 10);
    FindParameter(5590)->SetDouble(2.0);  // 5 frames a unit
    FindParameter(5597)->SetText("rundgang");
    // A straight path of 2 units: 11 frames.
    path.count = 1;
    PfadElement& e = path.elements[0];
    e.key = PfadGeometrie{1, {0, 0, 1.6}, {2, 0, 1.6}, {}};
    e.angle[0] = e.angle[1] = 1.0;
    e.distance[0] = e.distance[1] = 0.5;
    path.BuildStraight(0, 0);
  }
  void TearDown() override {
    SetPfad(46, previousFolder);
    RegisteredDocumentOn::TearDown();
  }
  std::filesystem::path Avi() const { return folder / "rundgang.AVI"; }

  TempDir tmp{"film_prod"};
  std::filesystem::path folder;
  std::string previousFolder;
  FilmPfad path;
  FakeView view;
  RecordingHost host;
};

TEST_F(OglFilm, FilmAndBitmapsOfEveryFrame) {
  SetParInt(5592, 2);
  SetParInt(5593, 2);
  SetParInt(5785, 2);
  host.choice = 2;
  ASSERT_EQ(MakeOglFilm(path, view, host), 0);
  EXPECT_EQ(view.frames, 11);
  avi::Reader reader;
  ASSERT_EQ(reader.Open(Avi()), avi::Reader::kOk);
  EXPECT_EQ(reader.Frames(), 11u);
  EXPECT_EQ(reader.Info().rate, 10u);
  std::vector<uint8_t> frame;
  ASSERT_TRUE(reader.ReadFrame(10, frame, 1 << 20));
  // The last frame: eye at x = 2, blue-first rows of 24 bits.
  ASSERT_EQ(frame.size(), 8u * 48u);
  EXPECT_EQ(frame[0], 7);
  EXPECT_EQ(frame[1], 10);
  EXPECT_EQ(frame[2], 20);
  const std::filesystem::path bitmaps = folder / "rundgang_bmp";
  EXPECT_TRUE(std::filesystem::exists(bitmaps / "100120001.bmp"));
  EXPECT_TRUE(std::filesystem::exists(bitmaps / "100120011.bmp"));
  EXPECT_EQ(host.captions.front(), Avi().string());
  EXPECT_EQ(host.captions[1], "100120001.bmp");
  EXPECT_EQ(host.captions.back(), "closed");
  EXPECT_EQ(host.progress.back(), -2);
  EXPECT_EQ(host.progress[host.progress.size() - 2], 100);
  EXPECT_EQ(host.sent, std::vector<std::string>{Avi().string()});
  EXPECT_EQ(FindParameter(5597)->GetText(0), "");
}

// Every pixel goes into the film blue first, in rows padded to four bytes
// with zeros.
TEST_F(OglFilm, FramesArePackedBlueFirstInPaddedRows) {
  SetParInt(5143, 15);
  SetParInt(5144, 3);
  SetParInt(5592, 2);
  SetParInt(5593, 1);
  ASSERT_EQ(MakeOglFilm(path, view, host), 0);
  avi::Reader reader;
  ASSERT_EQ(reader.Open(Avi()), avi::Reader::kOk);
  std::vector<uint8_t> frame;
  ASSERT_TRUE(reader.ReadFrame(4, frame, 1 << 20));
  ASSERT_EQ(frame.size(), 3u * 48u);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 15; ++x) {
      const uint8_t* p = frame.data() + 48 * y + 3 * x;
      EXPECT_EQ(p[0], 7 + (15 * y + x) % 200) << x << ", " << y;
      EXPECT_EQ(p[1], 4) << x << ", " << y;
      EXPECT_EQ(p[2], 8) << x << ", " << y;
    }
    for (int i = 45; i < 48; ++i) EXPECT_EQ(frame[48 * static_cast<std::size_t>(y) + i], 0);
  }
}

// Still pictures make bitmaps only, one a section and the start.
TEST_F(OglFilm, StillPicturesMakeBitmapsOnly) {
  SetParInt(5579, 1);
  SetParInt(5592, 2);
  SetParInt(5593, 2);
  ASSERT_EQ(MakeOglFilm(path, view, host), 0);
  EXPECT_EQ(view.frames, 2);
  EXPECT_FALSE(std::filesystem::exists(Avi()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "rundgang_bmp"),
                          std::filesystem::directory_iterator()),
            2);
}

// A bitmap folder that cannot be made (a file stands in its place) beside
// an AVI only turns the bitmaps off; without an AVI it is the failure.
TEST_F(OglFilm, ABitmapFolderThatCannotBeMadeStopsOnlyAFilmWithoutAvi) {
  const std::filesystem::path blocked = folder / "rundgang_bmp";
  std::ofstream(blocked) << "not a folder";
  SetParInt(5592, 2);
  SetParInt(5593, 2);
  ASSERT_EQ(MakeOglFilm(path, view, host), 0);
  avi::Reader reader;
  ASSERT_EQ(reader.Open(Avi()), avi::Reader::kOk);
  EXPECT_EQ(reader.Frames(), 11u);
  reader.Close();
  EXPECT_TRUE(std::filesystem::is_regular_file(blocked));
  std::filesystem::remove(Avi());

  FindParameter(5597)->SetText("rundgang");
  SetParInt(5592, 1);
  EXPECT_EQ(MakeOglFilm(path, view, host), 10088);
  EXPECT_EQ(view.frames, 11);  // no frame of the second production
  EXPECT_FALSE(std::filesystem::exists(Avi()));
  EXPECT_TRUE(std::filesystem::is_regular_file(blocked));
}

// A cancel keeps the frames made; a missing output, a cancelled file
// dialog and a scene that cannot be made leave no film.
TEST_F(OglFilm, CancelKeepsTheFramesAndFailuresLeaveNoFilm) {
  SetParInt(5592, 2);
  SetParInt(5593, 1);
  host.cancelAfter = 4;
  ASSERT_EQ(MakeOglFilm(path, view, host), 0);
  avi::Reader reader;
  ASSERT_EQ(reader.Open(Avi()), avi::Reader::kOk);
  EXPECT_GE(reader.Frames(), 1u);
  EXPECT_LT(reader.Frames(), 11u);
  reader.Close();
  EXPECT_FALSE(std::filesystem::exists(folder / "rundgang_bmp"));
  std::filesystem::remove(Avi());

  host.cancelAfter = 1 << 30;
  FindParameter(5597)->SetText("rundgang");
  host.choice = 0;
  EXPECT_EQ(MakeOglFilm(path, view, host), 1);
  host.choice = 1;
  FindParameter(5597)->SetText("rundgang");
  view.buildable = false;
  view.state = 0;
  EXPECT_EQ(MakeOglFilm(path, view, host), 10156);
  EXPECT_FALSE(std::filesystem::exists(Avi()));
  SetParInt(5592, 1);
  EXPECT_EQ(MakeOglFilm(path, view, host), 10148);
  EXPECT_EQ(GetPendingMessage().id, 0);
}

// The frames are packed and written while the next one renders: the film
// holds the very bytes of the painted frames written one after the other
// by the film writer itself, each bitmap its own frame.
// The film of the painted frames written frame by frame through RtAvi.
std::vector<uint8_t> ExpectedFilm(const std::filesystem::path& path, const std::vector<std::vector<uint8_t>>& painted,
                                  int32_t width, int32_t height) {
  const avi::BitmapInfoHeader header = avi::FrameHeader(width, height);
  RtAvi film;
  int32_t message = 0;
  film.FileOpen(path, 1, message);
  if (message == 0) film.FileCreateStream(header, 10, message);
  for (const std::vector<uint8_t>& frame : painted) {
    if (message == 0) film.FileAddDib(FilmRows(frame, width, height).data(), header, message);
  }
  if (film.FileClose() != 0 || message != 0) return {};
  return FileBytes(path);
}

TEST_F(OglFilm, FilmBytesAreThePaintedFramesInOrder) {
  SetParInt(5143, 13);
  SetParInt(5144, 5);
  SetParInt(5592, 2);
  SetParInt(5593, 2);
  ASSERT_EQ(MakeOglFilm(path, view, host), 0);
  ASSERT_EQ(view.painted.size(), 11u);
  const std::vector<uint8_t> made = FileBytes(Avi());
  ASSERT_GT(made.size(), 11u * 5u * 40u);
  EXPECT_TRUE(made == ExpectedFilm(folder / "expected.AVI", view.painted, 13, 5));
  for (int k = 0; k < 11; ++k) {
    const std::string name = "1001200" + std::string(k + 1 < 10 ? "0" : "") + std::to_string(k + 1) + ".bmp";
    const std::vector<uint8_t> bitmap = FileBytes(folder / "rundgang_bmp" / name);
    const std::vector<uint8_t> rows = FilmRows(view.painted[static_cast<std::size_t>(k)], 13, 5);
    ASSERT_GT(bitmap.size(), rows.size()) << name;
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), bitmap.end() - static_cast<std::ptrdiff_t>(rows.size()))) << name;
  }
}

// Films of other picture sizes one after the other, larger and smaller
// than the one before: each holds its own frames.
TEST_F(OglFilm, FilmsOfOtherSizesOneAfterTheOther) {
  SetParInt(5592, 2);
  SetParInt(5593, 1);
  const int32_t sizes[][2] = {{13, 5}, {40, 9}, {13, 5}, {7, 3}, {64, 17}};
  for (const auto& size : sizes) {
    SetParInt(5143, size[0]);
    SetParInt(5144, size[1]);
    FindParameter(5597)->SetText("rundgang");
    view.painted.clear();
    ASSERT_EQ(MakeOglFilm(path, view, host), 0) << size[0] << " x " << size[1];
    ASSERT_EQ(view.painted.size(), 11u);
    const std::vector<uint8_t> made = FileBytes(Avi());
    ASSERT_GT(made.size(), 11u * 3u * static_cast<std::size_t>(size[0]) * static_cast<std::size_t>(size[1]));
    EXPECT_TRUE(made == ExpectedFilm(folder / "expected.AVI", view.painted, size[0], size[1]))
        << size[0] << " x " << size[1];
  }
}

// A frame that cannot be written ends the film: no more frames are made
// after it, and nothing is left under the film's name.
TEST_F(OglFilm, FailedWriteEndsTheFilm) {
  SetParInt(5143, 64);
  SetParInt(5144, 32);
  SetParInt(5592, 2);
  SetParInt(5593, 1);
  // Files of this process may not grow past three frames.
  FileSizeLimit limit(20000);
  ASSERT_TRUE(limit.Set());
  const int32_t message = MakeOglFilm(path, view, host);
  limit.Lift();
  EXPECT_EQ(message, kAviWriteFailed);
  EXPECT_GE(view.frames, 2);
  EXPECT_LT(view.frames, 11);
  EXPECT_FALSE(std::filesystem::exists(Avi()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 0);
  EXPECT_EQ(host.progress.back(), -2);
  EXPECT_LT(host.progress[host.progress.size() - 2], 100);
}

}  // namespace
