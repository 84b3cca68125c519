// The ray-tracing command: the growing picture's reader, and a job from F1
// to the picture in the view with a stand-in POV-Ray.

#include "PovRunEnv.h"
#include "../HeadlessView.h"
#include "io/DrawingTestEnv.h"

#include "app/ErrorReport.h"
#include "app/MessageService.h"
#include "app/PathTable.h"
#include "support/KeptBoxes.h"
#include "support/ScopedEnv.h"
#include "app/gui/WxPicCodec.h"
#include "commands/CommandManager.h"
#include "commands/RegisterCommands.h"
#include "commands/pov/CmdR_RAY_RAY.h"
#include "commands/pov/PovRayRun.h"
#include "graphics/MPic32.h"
#include "graphics/ModelSceneTest.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/RealtimeView.h"
#include "graphics/ScreenGeomServices.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "platform/profile.h"
#include "tests/support/FileSizeLimit.h"

#include <wx/init.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <tuple>
#include <utility>

namespace {

// A Targa file of the rows given (BGRA, top row first).
void WriteTarga(const std::filesystem::path& path, int32_t w, int32_t h, int bits, int descriptor,
                const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> d(18, 0);
  d[2] = 2;
  d[12] = static_cast<uint8_t>(w), d[13] = static_cast<uint8_t>(w >> 8);
  d[14] = static_cast<uint8_t>(h), d[15] = static_cast<uint8_t>(h >> 8);
  d[16] = static_cast<uint8_t>(bits), d[17] = static_cast<uint8_t>(descriptor);
  d.insert(d.end(), pixels.begin(), pixels.end());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(d.data()), static_cast<std::streamsize>(d.size()));
}

// The picture's pixel at (x, y) counted from the top.
uint8_t* Pixel(MPic32& p, int32_t x, int32_t y) {
  return p.Bits() + (static_cast<size_t>(p.Height() - 1 - y) * p.Width() + x) * 4;
}

void FillPicture(MPic32& p, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
  for (int32_t y = 0; y < p.Height(); ++y)
    for (int32_t x = 0; x < p.Width(); ++x) {
      uint8_t* q = Pixel(p, x, y);
      q[0] = b, q[1] = g, q[2] = r, q[3] = a;
    }
}

// Rows of the Targa whose pixel (x, y) is blue x, green y, red 0, alpha a.
std::vector<uint8_t> Pattern(int32_t w, int32_t h, uint8_t alpha) {
  std::vector<uint8_t> v;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) v.insert(v.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, alpha});
  return v;
}

TEST(RrImage, ComposesTheFinishedRowsOverThePicture) {
  TempDir folder("rrimage");
  const auto tga = folder / "bild.tga";
  MPic32 picture;
  ASSERT_EQ(picture.Create(8, 601), 1);

  // Another form of Targa is not composed.
  WriteTarga(tga, 8, 601, 24, 0x20, std::vector<uint8_t>(8 * 601 * 3, 7));
  {
    CmdR_RAY_RAY::RrImage reader(tga.string());
    FillPicture(picture, 1, 2, 3, 255);
    EXPECT_EQ(reader.Update(picture, 0), 0);
    EXPECT_EQ(reader.Update(picture, 50), 1);
    EXPECT_EQ(Pixel(picture, 0, 0)[0], 1);
  }
  WriteTarga(tga, 8, 601, 32, 0x08, Pattern(8, 601, 255));
  {
    CmdR_RAY_RAY::RrImage reader(tga.string());
    EXPECT_EQ(reader.Update(picture, 50), 1);
  }
  // Half of 601 rows is 300 rows.
  WriteTarga(tga, 8, 601, 32, 0x28, Pattern(8, 601, 255));
  {
    CmdR_RAY_RAY::RrImage reader(tga.string());
    FillPicture(picture, 1, 2, 3, 255);
    EXPECT_EQ(reader.Update(picture, 50), 0);
    EXPECT_EQ(reader.rowsDone, 300);
    EXPECT_EQ(Pixel(picture, 5, 299)[0], 5);
    EXPECT_EQ(Pixel(picture, 5, 299)[1], 299 & 0xff);
    EXPECT_EQ(Pixel(picture, 5, 300)[0], 1);
    EXPECT_EQ(reader.Update(picture, 100), 0);
    EXPECT_EQ(reader.rowsDone, 601);
  }
  // A file that ends before the rows asked for: the rows written are
  // composed, the next update goes on from there.
  WriteTarga(tga, 8, 601, 32, 0x28, Pattern(8, 100, 255));
  {
    CmdR_RAY_RAY::RrImage reader(tga.string());
    EXPECT_EQ(reader.Update(picture, 50), 0);
    EXPECT_EQ(reader.rowsDone, 100);
  }
  CmdR_RAY_RAY::RrImage missing((folder / "nicht.tga").string());
  EXPECT_NE(missing.Update(picture, 10), 0);
}

// A strip's picture shorter than the rows it should give appends nothing;
// a whole one appends the crop's columns of its rows.
TEST(PovStrip, OnlyAWholeStripIsAppended) {
  TempDir folder("strip");
  const auto strip = folder / "streifen.tga";
  PovCrop crop;
  crop.width = 6, crop.height = 5, crop.row0 = 0, crop.row1 = 5, crop.column0 = 1, crop.column1 = 4;
  const auto appended = [&](int32_t row0, int32_t row1) {
    const std::string out = (folder / "bild.raw").string();
    std::FILE* f = std::fopen(out.c_str(), "wb");
    const bool ok = AppendPovStrip(strip.string(), crop, row0, row1, f);
    std::fclose(f);
    std::ifstream in(out, std::ios::binary);
    return std::make_pair(ok, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
  };
  std::vector<uint8_t> rows = Pattern(6, 5, 255);
  WriteTarga(strip, 6, 5, 32, 0x28, rows);
  auto [ok, bytes] = appended(2, 4);
  EXPECT_TRUE(ok);
  ASSERT_EQ(bytes.size(), 2u * 3u * 4u);
  EXPECT_EQ((std::vector<int>{bytes[0], bytes[1]}), (std::vector<int>{1, 2}));
  // Cut in its fourth row: rows 2 and 3 are not all there.
  rows.resize(6 * 4 * 3 + 5);
  WriteTarga(strip, 6, 5, 32, 0x28, rows);
  std::tie(ok, bytes) = appended(2, 4);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(bytes.empty());
  // The rows a crop of the largest size would want are not made room for
  // when the file does not hold them.
  crop.width = crop.height = 65535, crop.column0 = 0, crop.column1 = 65535;
  WriteTarga(strip, 65535, 65535, 32, 0x28, {});
  std::tie(ok, bytes) = appended(0, 8192);
  EXPECT_FALSE(ok);
}

TEST(RrImage, AlphaMasksAndCrop) {
  TempDir folder("rrimage");
  const auto tga = folder / "bild.tga";
  MPic32 picture;
  ASSERT_EQ(picture.Create(8, 2), 1);
  FillPicture(picture, 200, 100, 0, 255);
  Pixel(picture, 1, 0)[3] = 0;  // a foreground mask
  std::vector<uint8_t> rows;
  for (int32_t i = 0; i < 10 * 2; ++i) rows.insert(rows.end(), {0, 0, 255, 128});
  WriteTarga(tga, 10, 2, 32, 0x28, rows);
  {
    CmdR_RAY_RAY::RrImage reader(tga.string());
    EXPECT_EQ(reader.Update(picture, 100), 0);
  }
  EXPECT_EQ((std::vector<int>{Pixel(picture, 0, 0)[0], Pixel(picture, 0, 0)[1], Pixel(picture, 0, 0)[2]}),
            (std::vector<int>{99, 49, 128}));
  EXPECT_EQ(Pixel(picture, 1, 0)[0], 200) << "masked";
  EXPECT_EQ(Pixel(picture, 1, 0)[3], 0);

  // With crop bit 0 a wider Targa gives its rightmost columns.
  WriteTarga(tga, 10, 2, 32, 0x28, Pattern(10, 2, 255));
  for (const auto& [flags, first] : std::vector<std::pair<int32_t, int>>{{0, 0}, {1, 2}}) {
    FillPicture(picture, 0, 0, 0, 255);
    CmdR_RAY_RAY::RrImage reader(tga.string());
    reader.SetCropFlags(flags);
    EXPECT_EQ(reader.Update(picture, 100), 0);
    EXPECT_EQ(Pixel(picture, 0, 1)[0], first);
    EXPECT_EQ(Pixel(picture, 7, 1)[0], first + 7);
  }
}

class Progress : public RealtimeProgress {
 public:
  void Open(int32_t) override { opened = true; }
  void Show(int32_t percent) override { shown.push_back(percent); }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool KeepGoing() override {
    return ++polls < cancelAt || (!startedLog.empty() && !FakePovRay::NotedRun(startedLog));
  }
  void Close() override { closed = true; }
  bool opened = false, closed = false;
  std::vector<int32_t> shown;
  std::vector<std::string> messages;
  int32_t polls = 0, cancelAt = 1 << 30;
  std::filesystem::path startedLog;  // a cancel waits for a run noted here
};

class RayTraceCommand : public ModelSceneTest {
 protected:
  void SetUp() override {
    ModelSceneTest::SetUp();
    previousExport = GetPfad(13);
    SetPfad(13, folder.Path().string());
    previousProgress = SetRealtimeProgress(&progress);
    ClearPendingError();
  }
  void TearDown() override {
    SetRealtimeProgress(previousProgress);
    SetPfad(13, previousExport);
    ClearPendingError();
    tirk::platform::ProfileDropCache();
    ModelSceneTest::TearDown();
  }
  // A solid, and the command started with it and its scene written alone
  // (action 1) into the folder.
  void WriteSolidScene(HeadlessView& view, CmdR_RAY_RAY& command) {
    AddSolid(10, 10, 0, 20, 20, 5, 1);
    command.Start(view, 0, 0);
    SetParInt(kParPovAction, 1);
    command.Execute(view);
    ASSERT_TRUE(std::filesystem::exists(folder / "Tirk3D.pov"));
  }
  TempDir folder{"raytrace"};
  std::string previousExport;
  Progress progress;
  RealtimeProgress* previousProgress = nullptr;
};

// F1 writes the scene, runs POV-Ray in strips and shows the picture it
// made, composed over the view's background colour, in the view.
TEST_F(RayTraceCommand, JobShowsThePictureInTheView) {
  FakePovRay fake;
  ASSERT_TRUE(fake.Found());
  KeptBoxes boxes;
  AddSolid(10, 10, 0, 20, 20, 5, 1);
  SetParInt(kParBackgroundKind, 2);
  SetParInt(kParBackgroundRed, 10);
  HeadlessView view;
  CmdR_RAY_RAY command;
  EXPECT_EQ(command.Start(view, 0, 0), 1);
  EXPECT_TRUE(boxes.texts.empty()) << "POV-Ray is there";
  EXPECT_EQ(command.Execute(view), 1);
  EXPECT_TRUE(std::filesystem::exists(folder / "Tirk3D.pov"));
  const Targa t = ReadTarga(folder / "Tirk3D.tga");
  EXPECT_EQ(t.width, 101);
  EXPECT_EQ(t.height, 101);
  EXPECT_GE(fake.Runs().size(), 2u);
  EXPECT_TRUE(progress.opened && progress.closed);
  ASSERT_FALSE(progress.shown.empty());
  EXPECT_EQ(progress.shown.back(), 100);
  EXPECT_NE(std::find(progress.messages.begin(), progress.messages.end(), "POV-Ray Berechnung ..."),
            progress.messages.end());
  // The stand-in's pixel (x, y) is blue x, green y: the view shows it row
  // for row, the top row at the top.
  const uint32_t top = view.canvas.Pixel(37, 0), bottom = view.canvas.Pixel(37, 100);
  EXPECT_EQ(top & 0xff, 37u);
  EXPECT_EQ((top >> 8) & 0xff, 0u);
  EXPECT_GE((bottom >> 8) & 0xff, 99u);
  EXPECT_EQ(view.redraws, 0);
}

// Without POV-Ray the command says so when it starts, naming the program it
// looked for, and once more when F1 should run it; writing a scene alone
// still works.
TEST_F(RayTraceCommand, MissingPovRayIsReported) {
  FakePovRay fake;
  std::filesystem::remove(fake.bin / "povray");
  KeptBoxes boxes;
  HeadlessView view;
  CmdR_RAY_RAY command;
  command.Start(view, 0, 0);
  ASSERT_EQ(boxes.texts.size(), 1u);
  // Found nowhere, it is named as looked for on the search path.
  EXPECT_NE(boxes.texts[0].find("Warnung:\npovray\nPOV-Ray ist nicht oder unvollständig installiert!"),
            std::string::npos)
      << boxes.texts[0];
  SetParInt(kParPovAction, 1);
  command.Execute(view);
  EXPECT_EQ(boxes.texts.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(folder / "Tirk3D.pov"));
  SetParInt(kParPovAction, 3);
  command.Execute(view);
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[1], "Fehler RR 001:\nFehler bei Berechnung : [1] !");
  EXPECT_EQ(view.redraws, 0);
}

// The real POV-Ray, found on the usual search path, and the program's
// picture codec, which saves the picture.
class RealPovRay {
 public:
  RealPovRay() : path("PATH", "/usr/local/bin:/usr/bin:/bin") { LoadPicLib(); }
  ~RealPovRay() { FreePicLib(); }
  ScopedEnv path;
  wxInitializer wx;
};

// The program's picture codec, which loads the background and saves the
// picture.
struct PictureCodec {
  PictureCodec() { LoadPicLib(); }
  ~PictureCodec() { FreePicLib(); }
  wxInitializer wx;
};

// A background picture that cannot be loaded is told before POV-Ray
// starts (before, the photo came out without it and without a word); the photo
// goes on over the background colour and is saved.
TEST_F(RayTraceCommand, ABackgroundPictureThatCannotBeLoadedIsTold) {
  FakePovRay fake;
  ASSERT_TRUE(fake.Found());
  PictureCodec codec;
  const std::string previousBackgrounds = GetPfad(47);
  SetPfad(47, folder.Path().string());
  std::ofstream(folder / "kaputt.png") << "kein Bild";
  KeptBoxes boxes;
  AddSolid(10, 10, 0, 20, 20, 5, 1);
  SetParInt(kParBackgroundKind, 3);
  FindParameter(kParBackgroundFile)->SetText("kaputt.png");
  HeadlessView view;
  CmdR_RAY_RAY command;
  command.Start(view, 0, 0);
  SetParInt(kParPovAction, 2);
  EXPECT_EQ(command.Execute(view), 1);
  SetPfad(47, previousBackgrounds);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Fehler 94:\nUnbekannter Dateityp !");
  EXPECT_GE(fake.Runs().size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(folder / "Tirk3D.bmp"));
}

// An export folder and a scene name with blanks, semicolons, double quotes
// and umlauts: POV-Ray renders the scene all the same, and the picture is
// shown and saved; nothing made for the run stays in the folder.
TEST_F(RayTraceCommand, RealPovRayRendersWhateverTheFolderAndSceneAreCalled) {
  RealPovRay real;
  const std::filesystem::path odd = folder / "Export mit Blank; \"Zeichen\" -D +W9";
  std::filesystem::create_directories(odd);
  SetPfad(13, odd.string());
  const std::string name = "Haus ü; \"1\" +H3";
  FindParameter(kParPovSceneName)->SetText(name);
  KeptBoxes boxes;
  AddSolid(10, 10, 0, 90, 90, 5, 1);
  HeadlessView view;
  CmdR_RAY_RAY command;
  command.Start(view, 0, 0);
  ASSERT_TRUE(boxes.texts.empty()) << boxes.texts[0];
  SetParInt(kParPovAction, 2);
  EXPECT_EQ(command.Execute(view), 1);
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];
  const Targa t = ReadTarga(odd / (name + ".tga"));
  ASSERT_EQ(t.width, 101);
  ASSERT_EQ(t.height, 101);
  ASSERT_EQ(t.pixels.size(), 101u * 101u * 4u);
  // The solid covers the middle of the view: POV-Ray hit it there.
  EXPECT_EQ(t.At(50, 50)[3], 255);
  EXPECT_TRUE(std::filesystem::exists(odd / (name + ".bmp")));
  for (const auto& e : std::filesystem::directory_iterator(odd)) {
    const std::string file = e.path().filename().string();
    EXPECT_EQ(file.find("~"), std::string::npos) << file;
  }
}

// A scene POV-Ray cannot render is a failed job: the message says so, the
// view is drawn anew and no picture is saved; the picture of an earlier run
// stays as it was.
TEST_F(RayTraceCommand, AFailedRenderIsReported) {
  RealPovRay real;
  std::ofstream(folder / "kaputt.pov") << "camera { location <0, 0, -3> look_at 0 }\nsphere { 0, 1 kein POV-Ray\n";
  std::ofstream(folder / "kaputt.tga") << "altes Bild\n";
  FindParameter(kParPovSceneName)->SetText("kaputt");
  KeptBoxes boxes;
  HeadlessView view;
  CmdR_RAY_RAY command;
  command.Start(view, 0, 0);
  ASSERT_TRUE(boxes.texts.empty());
  SetParInt(kParPovAction, 3);
  command.Execute(view);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Fehler RR 001:\nFehler bei Berechnung : [2] !");
  EXPECT_FALSE(std::filesystem::exists(folder / "kaputt.bmp"));
  std::ifstream in(folder / "kaputt.tga");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "altes Bild\n");
}

// A run of the written scene alone keeps a read-only picture or photo of an
// earlier run: the write error names it and POV-Ray does not start; made
// writable, the run replaces it.
TEST_F(RayTraceCommand, AReadOnlyPictureOfAnEarlierRunIsKept) {
  FakePovRay fake;
  ASSERT_TRUE(fake.Found());
  HeadlessView view;
  CmdR_RAY_RAY command;
  ASSERT_NO_FATAL_FAILURE(WriteSolidScene(view, command));
  SetParInt(kParPovAction, 3);
  for (const char* ext : {".tga", ".bmp"}) {
    const std::filesystem::path kept = folder / (std::string("Tirk3D") + ext);
    std::ofstream(kept) << "alt\n";
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read);
    KeptBoxes boxes;
    const std::size_t runs = fake.Runs().size();
    command.Execute(view);
    ASSERT_EQ(boxes.texts.size(), 1u) << ext;
    EXPECT_EQ(boxes.texts[0], "Fehler beim Schreiben auf Datei " + kept.string() + " [13] !");
    EXPECT_EQ(fake.Runs().size(), runs) << ext;
    std::ifstream in(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "alt\n") << ext;
    std::filesystem::permissions(kept, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    std::filesystem::remove(kept);
  }
  // Nothing read-only: the run goes and writes its picture.
  command.Execute(view);
  EXPECT_EQ(ReadTarga(folder / "Tirk3D.tga").width, 101);
}

// The run's picture does not fit (a full disk, seen as a file-size limit
// that POV-Ray itself does not meet): the run ends with the write error
// naming the picture, and no photo is saved of what is missing rows, nor is
// the cut picture left; the photo of an earlier run stays.
TEST_F(RayTraceCommand, APictureThatDoesNotFitIsToldAndNoPhotoIsSaved) {
  FakePovRay fake;
  ASSERT_TRUE(fake.Found());
  HeadlessView view;
  CmdR_RAY_RAY command;
  ASSERT_NO_FATAL_FAILURE(WriteSolidScene(view, command));
  const std::filesystem::path photo = folder / "Tirk3D.bmp";
  std::ofstream(photo) << "altes Foto\n";
  SetParInt(kParPovAction, 3);
  ScopedEnv povrayUnlimited("FAKE_POVRAY_NO_FILE_LIMIT", "1");
  KeptBoxes boxes;
  // The 101 by 101 picture takes 40 KB at 32 bits, its photo 30 KB at 24.
  FileSizeLimit limit(35 * 1024);
  ASSERT_TRUE(limit.Set());
  command.Execute(view);
  limit.Lift();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Fehler beim Schreiben auf Datei " + (folder / "Tirk3D.tga").string() + " [" +
                                std::to_string(EFBIG) + "] !");
  EXPECT_FALSE(std::filesystem::exists(folder / "Tirk3D.tga"));
  std::ifstream in(photo);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "altes Foto\n");
}

// A cancel in the wait dialog ends POV-Ray, says so, and the view is drawn
// anew without the partial picture; no picture is saved.
TEST_F(RayTraceCommand, CancelEndsPovRayAndRedrawsTheView) {
  FakePovRay fake;
  // Uncancelled the stand-in would run five minutes.
  ScopedEnv slow("FAKE_POVRAY_STEP_MS", "30000");
  KeptBoxes boxes;
  HeadlessView view;
  CmdR_RAY_RAY command;
  command.Start(view, 0, 0);
  progress.cancelAt = 3;
  progress.startedLog = fake.bin / "runs.txt";
  const auto start = std::chrono::steady_clock::now();
  command.Execute(view);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Warnung 156:\nBerechnung abgebrochen !");
  EXPECT_FALSE(std::filesystem::exists(folder / "Tirk3D.bmp"));
  for (const auto& run : fake.Runs()) EXPECT_NE(::kill(std::stoi(run[0]), 0), 0);
  EXPECT_EQ(fake.Runs().size(), 1u);
}

}  // namespace
