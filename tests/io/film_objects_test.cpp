#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "io/DrawingTestEnv.h"
#include "io/Zng3d.h"
#include "kernel/element_file.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/film/AoFilm.h"
#include "model/film/FilmPfad.h"
#include "model/film/FilmSettings.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

// Camera paths with their film sequences, cameras and film settings: made
// through the kernel's accessors, written into drawings and read back.

namespace {

struct CameraValues {
  int32_t kind = 0;
  Punkt3D eye, target;
  double distance = 0, angle = 0, roll = 0;
  bool operator==(const CameraValues&) const = default;
};

class FilmObjects : public DrawingFileTest {
 protected:
  static int32_t Camera(int32_t kind, double x, double y) {
    int32_t obj = 0;
    PUTKAMERA(obj, kind, NewPoint(x, y, 1.7), NewPoint(x + 1, y + 2, 1.2), 0.5, 1.2, 0.05);
    return obj;
  }
  static int32_t Sequence(double x, double value) {
    int32_t obj = 0;
    PUTFILMSQ(obj, Camera(1, x, 0), Camera(2, x + 1, 0), value);
    return obj;
  }
  static int32_t Settings() {
    FilmSettings s;
    s.stillsOrFilm = 2;
    s.resolutionX = 640;
    s.resolutionY = 400;
    s.framesPerSecond = 25;
    s.speed = 1.25;
    s.makeAvi = 2;
    s.colour[0] = 10;
    s.extended = 1;
    s.extendedValues[3] = 0.75;
    MemPutWString(s.extendedPicture, u"himmel.bmp");
    MemPutWString(s.rayTexts[0], u"Film");
    for (int i = 0; i < 11; ++i) s.lighting[i] = 10 * i;
    for (int i = 0; i < 7; ++i) s.rayValues[i] = 0.5 * i;
    return s.StoreNew();
  }
  // A path of two lines on layer 3 with two sequences.
  static int32_t Path() {
    const int32_t a = NewPoint(0, 0, 0), b = NewPoint(4, 0, 0), c = NewPoint(4, 3, 0);
    int32_t name = 0;
    MemPutWString(name, u"Rundgang");
    int32_t obj = 0;
    PUTFPFAD(obj, 0, name, List({NewLine(a, b), NewLine(b, c)}), List({Sequence(0, 1.5), Sequence(5, 2.5)}),
             Settings());
    return obj;
  }
  static CameraValues CameraOf(int32_t obj) {
    CameraValues c;
    int32_t eye = 0, target = 0;
    GETKAMERA(Record(obj), c.kind, eye, target, c.distance, c.angle, c.roll);
    PktMemGetPunkt(eye, c.eye);
    PktMemGetPunkt(target, c.target);
    return c;
  }
  // Everything the path holds, in an order that compares.
  static std::vector<std::string> Describe(int32_t path) {
    std::vector<std::string> out;
    int32_t layer = 0, name = 0, figures = 0, sequences = 0, settings = 0;
    GETFPFAD(Record(path), layer, name, figures, sequences, settings);
    std::u16string n = MemGetString(name);
    out.push_back("layer " + std::to_string(layer) + " name " + std::string(n.begin(), n.end()) + " figures " +
                  std::to_string(LENLIS(figures)));
    for (int32_t seq : ListValues(sequences)) {
      int32_t first = 0, second = 0;
      double value = 0;
      GETFILMSQ(Record(seq), first, second, value);
      for (int32_t camera : {first, second}) {
        const CameraValues c = CameraOf(camera);
        out.push_back("camera " + std::to_string(c.kind) + " " + std::to_string(c.eye.x) + " " +
                      std::to_string(c.target.y) + " " + std::to_string(c.angle) + " " + std::to_string(c.roll));
      }
      out.push_back("value " + std::to_string(value));
    }
    FilmSettings s;
    s.Load(settings);
    const std::u16string pic = MemGetString(s.extendedPicture), text = MemGetString(s.rayTexts[0]);
    out.push_back("settings " + std::to_string(s.resolutionX) + "x" + std::to_string(s.resolutionY) + " " +
                  std::to_string(s.framesPerSecond) + " " + std::to_string(s.speed) + " " +
                  std::to_string(s.colour[0]) + " " + std::to_string(s.extended) + " " +
                  std::to_string(s.extendedValues[3]) + " " + std::string(pic.begin(), pic.end()) + " " +
                  std::string(text.begin(), text.end()) + " " + std::to_string(s.lighting[10]) + " " +
                  std::to_string(s.rayValues[6]));
    return out;
  }
  static int32_t OnlyPath() {
    for (int32_t obj : ListValues(GETOBJLIS())) {
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(obj, cls, type, act, rec);
      if (cls == 6 && type == 59) return obj;
    }
    return 0;
  }
};

// A path saved and opened again holds the same figures, sequences, cameras
// and settings; saved again, the file is the same.
TEST_F(FilmObjects, PathSavedAndOpenedAgainIsTheSame) {
  const int32_t path = Path();
  ADDOBJ(path);
  const std::vector<std::string> before = Describe(path);
  TempFile first("film_a"), second("film_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  ASSERT_EQ(ElementCount(), 1);
  const int32_t read = OnlyPath();
  ASSERT_GT(read, 0);
  EXPECT_EQ(Describe(read), before);
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_TRUE(Slurp(first.Path()) == Slurp(second.Path()));
}

// Deleting a path deletes its sequences and their cameras, which give back
// their points, and its figures, which drop their references.
TEST_F(FilmObjects, DeletingThePathDeletesWhatItOwns) {
  const int32_t path = Path();
  int32_t layer = 0, name = 0, figures = 0, sequences = 0, settings = 0;
  GETFPFAD(Record(path), layer, name, figures, sequences, settings);
  std::vector<int32_t> cameraPoints;
  for (int32_t seq : ListValues(sequences)) {
    int32_t a = 0, b = 0;
    double v = 0;
    GETFILMSQ(Record(seq), a, b, v);
    for (int32_t camera : {a, b}) {
      int32_t kind = 0, eye = 0, target = 0;
      double d = 0, angle = 0, roll = 0;
      GETKAMERA(Record(camera), kind, eye, target, d, angle, roll);
      cameraPoints.push_back(eye);
      cameraPoints.push_back(target);
    }
  }
  ASSERT_EQ(cameraPoints.size(), 8u);
  std::vector<std::pair<int32_t, int32_t>> lineRefs;
  for (int32_t p = 1; p <= PktMemCount(); ++p)
    if (std::find(cameraPoints.begin(), cameraPoints.end(), p) == cameraPoints.end())
      lineRefs.emplace_back(p, PKTGETREF(p));
  DELOBJ(path);
  for (int32_t p : cameraPoints) EXPECT_EQ(PKTGETREF(p), 0) << p;
  // The key points: the middle one was held by both lines.
  int32_t dropped = 0;
  for (const auto& [p, refs] : lineRefs) dropped += refs - PKTGETREF(p);
  EXPECT_EQ(dropped, 4);
}

// The settings block of drawings up to 2150 has no background: read back,
// the defaults stay. A copy has texts of its own.
TEST_F(FilmObjects, SettingsOfOldFilesKeepTheBackgroundDefaultsAndCopiesOwnTheirTexts) {
  const int32_t handle = Settings();
  FilmSettings source;
  source.Load(handle);
  TempFile file("film_settings");
  {
    auto f = Open3d(file, "wb", 2150);
    WriteFilmSettings(*f, source);
  }
  {
    // Written today the block carries its background; an old reader stops
    // before it, so the old file is the block without the switch's tail.
    auto f = Open3d(file, "rb", 2150);
    FilmSettings read = ReadFilmSettings(*f);
    const FilmSettings defaults;
    EXPECT_EQ(read.extended, defaults.extended);
    EXPECT_EQ(std::memcmp(read.extendedBytes, defaults.extendedBytes, 7), 0);
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(read.extendedValues[i], defaults.extendedValues[i]);
    EXPECT_EQ(read.extendedPicture, 0);
    EXPECT_EQ(read.resolutionX, 640);
    EXPECT_EQ(MemGetString(read.rayTexts[0]), u"Film");
    read.handle = 0;
    read.Free();
  }
  int32_t copy = KOPFPSET(handle);
  FilmSettings c;
  c.Load(copy);
  EXPECT_NE(c.extendedPicture, source.extendedPicture);
  EXPECT_EQ(MemGetString(c.extendedPicture), u"himmel.bmp");
  DELFPSET(copy);
  EXPECT_EQ(MemGetString(source.extendedPicture), u"himmel.bmp");
  EXPECT_EQ(MemGetString(source.rayTexts[0]), u"Film");
}

// A settings block that does not open with its tag is a damaged drawing; a
// path without figures is not made.
TEST_F(FilmObjects, DamagedSettingsAreRefusedAndAPathWithoutFiguresIsNotMade) {
  const int32_t path = Path();
  ADDOBJ(path);
  TempFile good("film_good"), bad("film_bad"), bare("film_bare");
  ASSERT_TRUE(SaveDrawingFile(good.Path()));
  std::string bytes = Slurp(good.Path());
  const std::string tag = Bytes().I32(155).Data();
  const std::size_t at = bytes.find(tag);
  ASSERT_NE(at, std::string::npos);
  std::string damaged = bytes;
  damaged[at] = static_cast<char>(154);
  {
    std::ofstream out(bad.Path(), std::ios::binary);
    out << damaged;
  }
  ResetDrawingDocument();
  const DrawingFileResult r = OpenDrawingFile(bad.Path());
  EXPECT_EQ(r.code, -10092);
  EXPECT_EQ(ElementCount(), 0);

  ResetDrawingDocument();
  int32_t name = 0;
  MemPutWString(name, u"Leer");
  int32_t empty = 0;
  PUTFPFAD(empty, 1, name, 0, List({Sequence(0, 1)}), 0);
  ADDOBJ(empty);
  ASSERT_TRUE(SaveDrawingFile(bare.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(bare.Path()));
  EXPECT_EQ(OnlyPath(), 0);
}

// Copying a path under a move copies its figures, sequences and cameras
// with moved points; the source keeps its own.
TEST_F(FilmObjects, CopiedPathHasMovedCamerasOfItsOwn) {
  const int32_t path = Path();
  ADDOBJ(path);
  double m[16];
  KernelIdentity(m);
  m[12] = 10;
  MANPINIT();
  const std::vector<int32_t> copies = ListValues(KOPOBJLISM(LISPUSH(0, path), m, 0, 0));
  ASSERT_EQ(copies.size(), 1u);
  const int32_t copy = copies[0];
  ASSERT_NE(copy, path);
  const std::vector<std::string> a = Describe(path), b = Describe(copy);
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(a[0], b[0]);
  EXPECT_NE(a[1], b[1]);
  int32_t layer = 0, name = 0, figures = 0, sequences = 0, settings = 0;
  GETFPFAD(Record(copy), layer, name, figures, sequences, settings);
  int32_t first = 0, second = 0;
  double value = 0;
  GETFILMSQ(Record(ListValues(sequences)[0]), first, second, value);
  EXPECT_NEAR(CameraOf(first).eye.x, 10.0, 1e-12);
  EXPECT_EQ(a.back(), b.back());
}

// A path drawn through the kernel's camera routine, saved and opened
// again, gives the same frames.
TEST_F(FilmObjects, ReopenedPathEvaluatesToTheSameFrames) {
  services_.doubleParams = {{582, 0.9}, {584, 0.1}, {586, 1.2}, {588, 1.5}};
  int32_t figures = 0, previous = 0;
  for (const Punkt3D& p : {Punkt3D(0, 0, 1.6), Punkt3D(6, 0, 1.6), Punkt3D(6, 5, 1.6), Punkt3D(1, 8, 1.6)}) {
    const int32_t point = NewPoint(p.x, p.y, p.z);
    if (previous > 0) LISAPPEND(figures, NewLine(previous, point));
    previous = point;
  }
  int32_t sequences = 0;
  FPFADKAMERAS(figures, sequences);
  int32_t obj = 0;
  PUTFPFAD(obj, 1, 0, figures, sequences, Settings());
  ADDOBJ(obj);
  auto frames = [](int32_t path) {
    FilmPfad p;
    EXPECT_TRUE(p.Load(path));
    std::vector<std::vector<double>> out;
    p.WalkFrames(2, 3.0, [&](const FilmFrame& f) {
      out.push_back({f.eye.x, f.eye.y, f.eye.z, f.target.x, f.target.y, f.target.z, f.up.x, f.up.y, f.up.z, f.angle,
                     f.distance});
    });
    return out;
  };
  const auto before = frames(obj);
  ASSERT_GT(before.size(), 40u);
  TempFile file("film_frames");
  ASSERT_TRUE(SaveDrawingFile(file.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(file.Path()));
  EXPECT_EQ(frames(OnlyPath()), before);
}

}  // namespace
