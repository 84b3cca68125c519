#include "kernel/SectionTestKit.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/list_walkers.h"
#include "kernel/module_body.h"
#include "kernel/module_wall.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "model/AoBogen4P.h"
#include "model/AoPoint.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "model/FigureKernel.h"
#include "model/ModelObjectEnv.h"
#include "model/MatTable.h"
#include "model/figure_geometry.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace {

// A drawing of the model's own records (solids, roofs, voids, walls with
// openings and joins) written as the kernel data section and read back.
class KernelDataSectionTest : public ModelObjectTest, public SectionFileEnv {
 protected:
  KernelDataSectionTest() : SectionFileEnv(storetest::SwapFolder() / "kernel_section.3d") {}
  void SetUp() override {
    ModelObjectTest::SetUp();
    SetKernelServices(&sectionServices_);
  }
  void TearDown() override {
    RemoveSectionFile();
    ModelObjectTest::TearDown();
  }

  // The drawing emptied as for a new drawing, then the section read into it.
  int32_t ResetAndRead(int32_t& list) {
    INITZNGDATEN(1);
    return ReadSection(list);
  }

  // Builders through the model's creators: the six faces of a box on shared
  // edges of pen 3, the edges by place, and the faces in one list.
  struct Box : sectiontest::BoxFaces {
    int32_t areas = 0;
  };
  static Box MakeBox(double x, double y, double z, double dx, double dy, double dz) {
    Box b;
    static_cast<sectiontest::BoxFaces&>(b) = sectiontest::BuildBox(x, y, z, dx, dy, dz, 3);
    for (int i = 5; i >= 0; --i) b.areas = LISPUSH(b.areas, b.faces[i]);
    return b;
  }
  // Solids and roofs through their creators, with the layer and material
  // parameters the input would have set.
  int32_t Solid(double x) {
    sectionServices_.intParams = {{7, 4}, {16, 0}};
    int32_t obj = 0;
    VOLLNEU(MakeBox(x, 0, 0, 2, 1, 3).areas, obj);
    return obj;
  }
  int32_t Roof(double x) {
    sectionServices_.intParams = {{7, 5}, {16, MatTable::FindOrAdd(u"ZIEGEL")}};
    int32_t obj = 0;
    DACHOBJNEU(MakeBox(x, 0, 3, 2, 1, 1).areas, obj);
    return obj;
  }
  // A void in the owner (listed among the owner's sub-objects), its faces
  // typed against the owner's as the input types them.
  int32_t Void(int32_t owner, double x, double y, double z) {
    sectionServices_.intParams = {{7, 6}};
    int32_t record = 0;
    LEERNEU(MakeBox(x, y, z, 0.5, 0.5, 0.5).areas, owner, record);
    int32_t obj = 0;
    NEWOBJ(obj, 2, 4, 1, record);
    LEERFLKLASS(GETATT(obj, 12), owner);
    return obj;
  }
  static void AddSub(int32_t owner, int32_t sub, int32_t code) {
    const int32_t subs = GETATT(owner, code);
    PUTATT(owner, code, LISPUSH(subs > 0 ? subs : 0, sub));
  }
  // A wall on a box: its bottom and top edges one a list, the side edges
  // together; base, top, the left and right ends, front and back faces each
  // on its own list (front and back share no edge, as in a drawn wall).
  static int32_t Wall(double x, int32_t material, bool sharedFrontBack = false) {
    Box b = MakeBox(x, 0, 0, 4, 0.3, 2.5);
    const WallFields f = sharedFrontBack ? sectiontest::WallOnBox(b, material, {0, 1, 2, 3, 4, 5})
                                         : sectiontest::WallOnBox(b, material, {0, 1, 5, 3, 2, 4});
    DELLIS(b.areas);
    return Records().putWall(f);
  }
  static void Join(int32_t wall, int32_t code, int32_t partner) {
    WallFields f;
    Records().getWall(Record(wall), f);
    int32_t tail = LISPUSH(0, partner);
    f.joins = LISPUSH(tail, code);
    Records().updWall(Record(wall), f);
  }

  // What an element is, independent of the object numbers it got: its kind,
  // fields, faces with their outline coordinates, figure lists, which figure
  // is which (shared figures by first place), sub-objects and joins.
  struct Shape {
    std::vector<double> values;
    std::map<int32_t, int32_t> figurePlace;
    bool numbers = true;  // false leaves the area numbers out (copies get their own)
  };
  static void AddFigure(Shape& s, int32_t fig) {
    const auto [it, fresh] = s.figurePlace.emplace(fig, static_cast<int32_t>(s.figurePlace.size()));
    s.values.push_back(-1000 - it->second);
    (void)fresh;
    int32_t sub = 0, pen = 0, lt = 0, pts[4] = {};
    const int32_t n = Records().getFig(fig, sub, pen, lt, pts, 4);
    s.values.insert(s.values.end(), {static_cast<double>(n), static_cast<double>(pen)});
    for (int32_t i = 0; i < n && i < 4; ++i) {
      double x, y, z;
      PKTGET(pts[i], x, y, z);
      s.values.insert(s.values.end(), {x, y, z});
    }
  }
  static void AddFaces(Shape& s, int32_t faces) {
    s.values.push_back(-1);
    for (int32_t face : ListValues(faces)) {
      AreaFields a;
      Records().getArea(face, a);
      s.values.push_back(a.type);
      if (s.numbers) s.values.push_back(a.number);
      for (int32_t fig : ListValues(a.outline)) AddFigure(s, fig);
    }
  }
  static void AddFigures(Shape& s, int32_t figures) {
    s.values.push_back(-2);
    for (int32_t fig : ListValues(figures)) AddFigure(s, fig);
  }
  static int32_t Owner(int32_t voidObj) {
    BodyFields f;
    Records().getBody(ElementKind::Leer, Record(voidObj), f);
    return f.sub;
  }
  // tops: the drawing's top-level elements, which joins and owners name by place.
  static void Describe(Shape& s, int32_t obj, const std::vector<int32_t>& tops) {
    auto place = [&](int32_t o) {
      for (size_t i = 0; i < tops.size(); ++i)
        if (tops[i] == o) return static_cast<double>(i);
      return -1.0;
    };
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    s.values.insert(s.values.end(), {-3, static_cast<double>(cls), static_cast<double>(type)});
    if (cls == 2 && type == 61) {
      WallFields f;
      Records().getWall(rec, f);
      s.values.insert(s.values.end(),
                      {static_cast<double>(f.layer), static_cast<double>(f.material), static_cast<double>(f.number)});
      for (int i = 0; i < kWallLists; ++i) AddFaces(s, f.faces[i]);
      for (int i = 0; i < kWallLists; ++i) AddFigures(s, f.edges[i]);
      s.values.push_back(-4);
      const std::vector<int32_t> joins = ListValues(f.joins);
      for (size_t i = 0; i + 1 < joins.size(); i += 2)
        s.values.insert(s.values.end(), {double(joins[i]), place(joins[i + 1])});
      for (int32_t opening : ListValues(GETATT(obj, 6))) {
        Describe(s, opening, tops);
        s.values.push_back(place(Owner(opening)) + 0.5);
      }
      return;
    }
    const ElementKind kind = KindOf(cls, type);
    BodyFields f;
    Records().getBody(kind, rec, f);
    s.values.insert(s.values.end(),
                    {static_cast<double>(f.layer), static_cast<double>(f.material), static_cast<double>(f.number)});
    AddFaces(s, f.faces);
    AddFigures(s, f.figures);
    if (kind == ElementKind::Leer) return;
    for (int32_t sub : ListValues(f.sub)) {
      Describe(s, sub, tops);
      s.values.push_back(place(Owner(sub)) + 0.5);
    }
  }
  static std::vector<std::vector<double>> Drawing(int32_t list) {
    const std::vector<int32_t> tops = ListValues(list);
    std::vector<std::vector<double>> out;
    for (int32_t obj : tops) {
      Shape s;
      Describe(s, obj, tops);
      out.push_back(std::move(s.values));
    }
    return out;
  }

  // A solid with a void, a roof, two joined walls, the first with an
  // opening; the top-level list in that order.
  int32_t BuildDrawing() {
    const int32_t solid = Solid(0);
    AddSub(solid, Void(solid, 0.5, 0.25, 1), 6);
    const int32_t roof = Roof(10);
    const int32_t wallA = Wall(20, MatTable::FindOrAdd(u"KALKSANDSTEIN"));
    const int32_t wallB = Wall(30, MatTable::FindOrAdd(u"BETON"));
    PUTATT(wallA, 6, LISPUSH(0, Void(wallA, 21, 0, 1)));
    Join(wallA, 3, wallB);
    Join(wallB, 19, wallA);
    int32_t list = 0;
    for (int32_t obj : {wallB, wallA, roof, solid}) list = LISPUSH(list, obj);
    return list;
  }

  ElementServices sectionServices_;
};

TEST_F(KernelDataSectionTest, BodiesAndWallsKeepGeometryAndRelations) {
  const size_t calls = sectionServices_.missingRoutines.size();
  const int32_t list = BuildDrawing();
  const auto before = Drawing(list);
  ASSERT_EQ(before.size(), 4u);
  ASSERT_EQ(WriteSection(list), 0);

  int32_t read = 0;
  ASSERT_EQ(ResetAndRead(read), 0);
  // Each void read inside its owner's record stands right behind the owner
  // in the drawing, as the input puts it there; the rest is the drawing
  // that was written.
  std::vector<int32_t> tops = ListValues(read);
  ASSERT_EQ(tops.size(), 6u);
  EXPECT_EQ(ListValues(GETATT(tops[0], 6)), std::vector<int32_t>{tops[1]});
  EXPECT_EQ(ListValues(GETATT(tops[3], 6)), std::vector<int32_t>{tops[4]});
  std::erase_if(tops, [](int32_t obj) { return GETTYP(obj) == 4; });
  int32_t owners = 0;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) owners = LISPUSH(owners, *it);
  const auto after = Drawing(owners);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << "element " << i;

  // The records read are the model's: a solid, a wall with its opening.
  EXPECT_EQ(GETTYP(tops[0]), 1);
  EXPECT_GT(GETVOLLATT(Record(tops[0]), 11), 0);
  EXPECT_EQ(GETTYP(tops[2]), 61);
  const std::vector<int32_t> openings = ListValues(GETATT(tops[2], 6));
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(Owner(openings[0]), tops[2]);
  // The kernel reaches a void's owner through its attribute as well.
  EXPECT_EQ(GETATT(openings[0], 8), tops[2]);
  // Every routine the kernel asked for on the way was there.
  EXPECT_EQ(sectionServices_.missingRoutines.size(), calls);
}

TEST_F(KernelDataSectionTest, WriteReadWriteIsByteExact) {
  ASSERT_EQ(WriteSection(BuildDrawing()), 0);
  const std::vector<char> first = Bytes();
  int32_t read = 0;
  ASSERT_EQ(ResetAndRead(read), 0);
  ASSERT_EQ(WriteSection(read), 0);
  EXPECT_EQ(Bytes(), first);
}

// A wall read from a file goes through the model's repairs: a front and a
// back face that share an edge each get their own (an older file's wall).
TEST_F(KernelDataSectionTest, ReadWallsGoThroughTheModelsRepairs) {
  const int32_t wall = Wall(0, MatTable::FindOrAdd(u"BETON"), true);
  const std::vector<double> before = Drawing(LISPUSH(0, wall))[0];
  ASSERT_EQ(WriteSection(LISPUSH(0, wall)), 0);
  int32_t read = 0;
  ASSERT_EQ(ResetAndRead(read), 0);
  const int32_t back = LISVAL(read);
  WallFields f;
  Records().getWall(Record(back), f);
  AreaFields a;
  Records().getArea(LISVAL(f.faces[4]), a);
  const std::vector<int32_t> front = ListValues(a.outline);
  Records().getArea(LISVAL(f.faces[5]), a);
  const std::vector<int32_t> rear = ListValues(a.outline);
  for (int32_t fig : rear) EXPECT_EQ(std::count(front.begin(), front.end(), fig), 0) << fig;
  // Only which figure is which changed: the same number of values, and the
  // coordinates of every figure as before.
  const std::vector<double> after = Drawing(read)[0];
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    const bool figurePlace = before[i] <= -1000 && before[i] >= -1999;
    if (!figurePlace) {
      EXPECT_EQ(after[i], before[i]) << i;
    }
  }
}

// Copying and moving a selection works on the model's records as it does
// on the kernel's: every point of the copies or of the moved elements is
// shifted, the copies are the model's, and the copied walls join each other.
TEST_F(KernelDataSectionTest, CopyAndMoveShiftEveryPoint) {
  const int32_t list = BuildDrawing();
  const auto before = Drawing(list);
  // Coordinates sit in triples behind a figure's place, point count and pen.
  auto shifted = [](std::vector<double> v, double dz) {
    for (size_t j = 0; j + 3 < v.size(); ++j)
      if (v[j] <= -1000 && v[j] >= -1999) {
        const int n = static_cast<int>(v[j + 1]);
        for (int k = 0; k < n; ++k) v[j + 5 + 3 * k] += dz;
        j += 2 + 3 * n;
      }
    return v;
  };
  double m[16];
  KernelIdentity(m);
  m[14] = 5;
  MANPINIT();
  const int32_t copies = KOPOBJLISM(list, m, 0, 0);
  const std::vector<int32_t> copied = ListValues(copies);
  ASSERT_EQ(copied.size(), 4u);
  for (size_t i = 0; i < copied.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(GETTYP(copied[i]), GETTYP(ListValues(list)[i]));
    EXPECT_NE(copied[i], ListValues(list)[i]);
  }
  WallFields a, b;
  Records().getWall(Record(copied[2]), a);
  Records().getWall(Record(copied[3]), b);
  EXPECT_EQ(ListValues(a.joins), (std::vector<int32_t>{3, copied[3]}));
  EXPECT_EQ(ListValues(b.joins), (std::vector<int32_t>{19, copied[2]}));
  // The bodies' faces: the originals' raised by 5 (their copies leave the
  // voids behind).
  for (size_t i = 0; i < 2; ++i) {
    BodyFields o, c;
    Records().getBody(KindOf(2, GETTYP(copied[i])), Record(ListValues(list)[i]), o);
    Records().getBody(KindOf(2, GETTYP(copied[i])), Record(copied[i]), c);
    Shape so, sc;
    so.numbers = sc.numbers = false;
    AddFaces(so, o.faces);
    AddFaces(sc, c.faces);
    EXPECT_EQ(sc.values.size(), so.values.size());
    EXPECT_EQ(sc.values, shifted(so.values, 5));
  }

  CALLG.manip.mode = 4;
  CALLG.manip.orientation = 0;
  KernelIdentity(CALLG.manip.matrix);
  CALLG.manip.matrix[14] = -2;
  IDXSETTAG(0, 0);
  PKTSETTAG(0, 0);
  // A body moves its own figures; the editing takes the voids into the
  // selection with their owners.
  int32_t selection = 0;
  for (int32_t obj : ListValues(list)) {
    selection = LISPUSH(selection, obj);
    for (int32_t sub : ListValues(GETATT(obj, 6))) selection = LISPUSH(selection, sub);
  }
  const size_t calls = sectionServices_.missingRoutines.size();
  TRAFOBJLIS(selection);
  ERSOBJLIS2(selection);
  EXPECT_EQ(sectionServices_.missingRoutines.size(), calls);
  const auto moved = Drawing(list);
  for (size_t i = 0; i < moved.size(); ++i) EXPECT_EQ(moved[i], shifted(before[i], -2)) << "element " << i;
}

// An older wall body read from a file becomes a wall: the same faces on its
// lists, its number, and its void now the wall's opening.
TEST_F(KernelDataSectionTest, OlderWallBodyComesBackAsAWall) {
  Box b = MakeBox(0, 0, 0, 4, 0.3, 2.5);
  BodyFields f;
  f.layer = 2;
  f.material = MatTable::FindOrAdd(u"BETON");
  f.faces = b.areas;
  f.figures = FLCHFIGLIS(b.areas);
  int32_t body = 0;
  NEWOBJ(body, 2, Ao::Wand3::kTypeCode, 1, Records().putBody(ElementKind::Wand3, f));
  AddSub(body, Void(body, 1, 0, 1), 6);
  // Each face on its own: type and outline coordinates.
  auto faceShapes = [](const std::vector<int32_t>& faces) {
    std::vector<std::vector<double>> out;
    for (int32_t face : faces) {
      Shape one;
      one.numbers = false;
      AddFaces(one, LISPUSH(0, face));
      out.push_back(one.values);
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  const auto old = faceShapes(ListValues(f.faces));
  Records().getBody(ElementKind::Wand3, Record(body), f);
  const int32_t number = f.number;
  ASSERT_EQ(WriteSection(LISPUSH(0, body)), 0);

  int32_t read = 0;
  ASSERT_EQ(ResetAndRead(read), 0);
  const int32_t wall = LISVAL(read);
  ASSERT_EQ(GETTYP(wall), 61);
  WallFields w;
  Records().getWall(Record(wall), w);
  EXPECT_EQ(w.number, number);
  EXPECT_EQ(w.layer, 2);
  // Every face once, spread over the wall's lists.
  std::vector<int32_t> faces;
  for (int i = 0; i < kWallLists; ++i)
    for (int32_t face : ListValues(w.faces[i])) faces.push_back(face);
  EXPECT_EQ(faceShapes(faces), old);
  const std::vector<int32_t> openings = ListValues(GETATT(wall, 6));
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(Owner(openings[0]), wall);
}

// The point file of a wall reads the model's faces: per face the count of
// its outline's corners and each corner as three doubles.
TEST_F(KernelDataSectionTest, PointFileOfAWallHasItsFacesPoints) {
  const int32_t wall = Wall(0, MatTable::FindOrAdd(u"BETON"));  // walls without a material are left out
  OpenFile(1);
  int32_t record = Record(wall), file = CDATEI.file, status = -1;
  PKTWAND(record, file, status);
  CloseFile();
  ASSERT_EQ(status, 0);
  const std::vector<char> bytes = Bytes();
  // Kind 3, number, 14 bytes of material name, 6 faces of 4 points, end tag.
  constexpr size_t kFace = 4 + 4 * 24;
  ASSERT_EQ(bytes.size(), 4u + 4u + 14u + 6u * kFace + 4u);
  int32_t count = 0;
  std::memcpy(&count, bytes.data() + 22 + 5 * kFace, sizeof count);
  EXPECT_EQ(count, 4);
  double xyz[3];
  std::memcpy(xyz, bytes.data() + 22 + 5 * kFace + 4 + 3 * 24, sizeof xyz);  // back face, last corner
  EXPECT_EQ(xyz[1], 0.3);
}

// Outlines of four-point arcs and point figures beside lines: the model's
// own figure records, written and read back as they were.
TEST_F(KernelDataSectionTest, ArcAndPointFiguresOfAFaceComeBack) {
  using sectiontest::Pt;
  const int32_t a = Pt(0, 0, 0), b = Pt(2, 0, 0), c = Pt(2, 1, 0), d = Pt(0, 1, 0), e = Pt(1, 0.5, 0);
  const int32_t chord = sectiontest::Line(a, b, 3);
  for (int32_t p : {b, c, d, a}) PKTREF(p);
  const int32_t arcPoints[4] = {b, c, d, a};
  int32_t arc = 0, mark = 0;
  PUTBOGEN4P(arc, 4, 1, arcPoints);
  PKTREF(e);
  PUTPUNKT(mark, 5, 1, e);
  for (int32_t p : {a, b, c, d, e}) PKTLOES(p);
  const int32_t face = sectiontest::Face(1, {chord, arc, mark});
  for (int32_t fig : {chord, arc, mark}) DELRECOBJ(fig);
  BodyFields f;
  f.layer = 1;
  f.faces = LISPUSH(0, face);
  f.figures = FLCHFIGLIS(f.faces);
  int32_t solid = 0;
  NEWOBJ(solid, 2, 1, 1, Records().putBody(ElementKind::Voll, f));
  const int32_t list = LISPUSH(0, solid);
  const auto before = Drawing(list);
  ASSERT_EQ(WriteSection(list), 0);
  const std::vector<char> first = Bytes();

  int32_t read = 0;
  ASSERT_EQ(ResetAndRead(read), 0);
  EXPECT_EQ(Drawing(read), before);
  ASSERT_EQ(WriteSection(read), 0);
  EXPECT_EQ(Bytes(), first);
}

// Switching a drawing read back off and on leaves it as it was, and
// deleting it reaches the model's routine of every kind.
TEST_F(KernelDataSectionTest, ReadDrawingSwitchesOffAndOnAndIsDeleted) {
  ASSERT_EQ(WriteSection(BuildDrawing()), 0);
  int32_t read = 0;
  ASSERT_EQ(ResetAndRead(read), 0);
  const auto before = Drawing(read);
  const size_t calls = sectionServices_.missingRoutines.size();
  for (int32_t obj : ListValues(read)) {
    AUSOBJ(obj);
    EXPECT_EQ(OBJAKTIV(obj), 0) << obj;
  }
  for (int32_t obj : ListValues(read)) {
    EINOBJ(obj);
    EXPECT_EQ(OBJAKTIV(obj), 1) << obj;
  }
  EXPECT_EQ(Drawing(read), before);
  DELOBJLIS(read);
  EXPECT_EQ(read, 0);
  EXPECT_EQ(sectionServices_.missingRoutines.size(), calls);
}

// An arc record whose last point is cut off reads as nothing, and lets go
// of the three points read before it: new points take their places.
TEST_F(KernelDataSectionTest, ArcWithACutOffPointKeepsNoPoints) {
  INITZNGDATEN(1);
  OpenFile(1);
  int32_t err = 0;
  for (int32_t word : {1, 4, 1}) CADWRITEI(CDATEI.file, word, err);  // number, pen, line type
  for (int32_t i = 1; i <= 3; ++i) {
    const double xyz[3] = {static_cast<double>(i), 0, 0};
    CADWRITEI(CDATEI.file, i, err);
    CADWRITEDA(CDATEI.file, xyz, 3, err);
  }
  CADWRITEI(CDATEI.file, 4, err);  // a new point, its coordinates missing
  ASSERT_EQ(err, 0);
  CloseFile();
  OpenFile(0);
  IDXSETCHECK(0);
  PKTSETCHECK(0);
  BeginKernelDataRead(kDrawingFileVersion);
  int32_t obj = 0;
  Records().readFigure(Ao::Bogen4P::kFileCode, obj);
  IDXSETCHECK(1);
  PKTSETCHECK(1);
  CloseFile();
  EXPECT_EQ(obj, -1);
  const int32_t slots = PktMemCount();
  EXPECT_GE(slots, 3);
  for (int i = 0; i < 3; ++i) sectiontest::Pt(0, 0, 0);
  EXPECT_EQ(PktMemCount(), slots);
}

}  // namespace
