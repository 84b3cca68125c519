#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/SectionTestKit.h"
#include "kernel/attributes.h"
#include "kernel/debug_file.h"
#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/points.h"
#include "model/ElementSkip.h"
#include "model/ProfileFixture.h"
#include "store/KernelText.h"
#include "support/TempFile.h"

namespace {

using namespace profiletest;

class ProfileElement : public ModelObjectTest, public SectionFileEnv {
 protected:
  ProfileElement() : SectionFileEnv(storetest::SwapFolder() / "profil.3d") {}
  void SetUp() override {
    ModelObjectTest::SetUp();
    SetParamTextSource([](int id) { return std::string(id == kProfileTypeParam ? "Gesims" : "Traufe Nord"); });
    ShapeParameters(services, 1);
  }
  void TearDown() override {
    SetParamTextSource(nullptr);
    RemoveSectionFile();
    ModelObjectTest::TearDown();
  }
  // A profile of two contours along a corner.
  int32_t Corner() {
    return MakeProfile(Section({Rect(-0.5, -0.5, 0.5, 0.5), Rect(1, 1, 2, 1.5)}),
                       Path({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}));
  }
  std::vector<int32_t> ReadBack() {
    INITZNGDATEN(1);
    int32_t read = 0;
    EXPECT_EQ(ReadSection(read), 0);
    return ListValues(read);
  }
  // The offset of the first int32 51 of the file.
  size_t RecordStart() const {
    const std::vector<char> b = Bytes();
    for (size_t i = 0; i + 4 <= b.size(); i += 4) {
      int32_t v = 0;
      std::memcpy(&v, &b[i], 4);
      if (v == Ao::Profil::kFileCode) return i;
    }
    return b.size();
  }
  // A profile numbered 9 without section, path, rings or bodies, alone in
  // the section file; workingWord stands in word 11 of its shape.
  void WriteEmptyProfile(int32_t workingWord) {
    int32_t record = 0, zero = 0, shapeHandle = 0, sectionHandle = 0;
    std::array<int32_t, Ao::Profil::kShapeWords> shape{};
    shape[11] = workingWord;
    MEMPUTI(shapeHandle, shape.data(), Ao::Profil::kShapeWords);
    const int32_t section[2] = {0, 0};
    MEMPUTI(sectionHandle, section, 2);
    PUTPROFIL(record, 1, 0, zero, zero, zero, sectionHandle, shapeHandle, 9, zero, zero);
    int32_t obj = 0;
    NEWOBJ(obj, 2, 20, 1, record);
    ASSERT_EQ(WriteSection(LISPUSH(0, obj)), 0);
  }
  // The skip of the record at start stops exactly where the section's end tag lies.
  void ExpectSkipEndsAtTheSectionEnd(size_t start) {
    OpenFile(0);
    CadFile* file = CadFileFromHandle(CDATEI.file);
    file->Seek(static_cast<int64_t>(start + 4));
    CELEM.recordCounter = 0;
    CDATEI.pointCounter = 0;
    Ao::SkipElement(*file, Ao::Profil::kFileCode);
    EXPECT_EQ(file->ReadInt(), 0);
    EXPECT_EQ(file->BytesLeft(), 0);
    CloseFile();
  }
  static std::vector<char> Ints(std::initializer_list<int32_t> v) {
    std::vector<char> b(v.size() * 4);
    std::memcpy(b.data(), std::data(v), b.size());
    return b;
  }
};

TEST_F(ProfileElement, DrawingWithAProfileRoundTripsByteForByte) {
  const int32_t obj = Corner();
  ASSERT_GT(obj, 0);
  const Fields made = Read(obj);
  ASSERT_EQ(WriteSection(LISPUSH(0, obj)), 0);
  const std::vector<char> first = Bytes();

  const std::vector<int32_t> objs = ReadBack();
  ASSERT_EQ(objs.size(), 1u);
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(objs[0], cls, type, act, rec);
  EXPECT_EQ(cls, 2);
  EXPECT_EQ(type, 20);
  const Fields f = Read(objs[0]);
  EXPECT_EQ(f.layer, 3);
  EXPECT_EQ(f.number, made.number);
  EXPECT_EQ(ListValues(f.path).size(), 2u);
  EXPECT_EQ(ListValues(f.rings).size(), 3u);
  ASSERT_EQ(ListValues(f.bodies).size(), 2u);
  for (const int32_t list : ListValues(f.bodies)) EXPECT_EQ(ListValues(list).size(), 2u);
  EXPECT_EQ(MemGetString(f.type), u"Gesims");
  EXPECT_EQ(MemGetString(f.name), u"Traufe Nord");
  // Bodies of neighbouring pairs still share their section edges after reading.
  const std::vector<int32_t> bodies = Bodies(f);
  int shared = 0;
  for (const int32_t a : ListValues(GETATT(bodies[0], 11)))
    for (const int32_t b : ListValues(GETATT(bodies[2], 11))) shared += a == b;
  EXPECT_EQ(shared, 4);

  ASSERT_EQ(WriteSection(LISPUSH(0, objs[0])), 0);
  EXPECT_EQ(Bytes(), first);
}

TEST_F(ProfileElement, EmptyProfileEndsWithBothTerminatorsAndTheSkipReadsItWhole) {
  // The kernel's working word of the shape never reaches a file.
  ASSERT_NO_FATAL_FAILURE(WriteEmptyProfile(77));
  const std::vector<char> bytes = Bytes();
  const size_t start = RecordStart();
  // ..., six words, twelve words, two empty texts, k = 0, no arrays, no body lists, section end.
  std::vector<char> tail(bytes.end() - 4 * 4 - 4, bytes.end());
  std::vector<char> expected(4, 0);  // two int16 lengths of 0
  for (const char c : Ints({0, 0, 0, 0})) expected.push_back(c);
  EXPECT_EQ(tail, expected);

  const std::vector<int32_t> objs = ReadBack();
  ASSERT_EQ(objs.size(), 1u);
  const Fields f = Read(objs[0]);
  EXPECT_EQ(f.number, 9);
  std::array<int32_t, Ao::Profil::kShapeWords> back{};
  int32_t count = 0;
  MEMGETI(f.shape, back.data(), Ao::Profil::kShapeWords, count);
  EXPECT_EQ(count, Ao::Profil::kShapeWords);
  EXPECT_EQ(back[11], 0);
  EXPECT_EQ(f.rings, 0);
  EXPECT_EQ(f.bodies, 0);

  ExpectSkipEndsAtTheSectionEnd(start);
}

TEST_F(ProfileElement, TheSkipPassesOverAFullRecord) {
  ASSERT_EQ(WriteSection(LISPUSH(0, Corner())), 0);
  const size_t start = RecordStart();
  ExpectSkipEndsAtTheSectionEnd(start);
}

// A damaged record is refused, and what was read of it is freed: the path's
// points keep the references they had.
TEST_F(ProfileElement, DamagedRecordsAreRefused) {
  const int32_t obj = Corner();
  ASSERT_EQ(WriteSection(LISPUSH(0, obj)), 0);
  const std::vector<char> good = Bytes();
  const size_t start = RecordStart();
  // Offsets of the counts after the texts, found from the end of the good file:
  // the ring count follows the section table of 10 + 1 + 5 + 1... entries.
  struct Damage {
    const char* what;
    std::vector<char> bytes;
  };
  std::vector<Damage> cases;
  cases.push_back({"cut in the bodies", std::vector<char>(good.begin(), good.end() - 40)});
  cases.push_back({"cut after the code", std::vector<char>(good.begin(), good.begin() + static_cast<long>(start + 8))});
  {
    // The shape word count is not 23.
    std::vector<char> b = good;
    const std::vector<char> words = Ints({23, 5});
    auto it = std::search(b.begin() + static_cast<long>(start), b.end(), words.begin(), words.end());
    ASSERT_NE(it, b.end());
    const int32_t bad = 24;
    std::memcpy(&*it, &bad, 4);
    cases.push_back({"shape count", b});
  }
  {
    // A body list holding a record of another code than a solid or a face group.
    std::vector<char> b = good;
    const std::vector<char> list = Ints({52, 23});
    auto it = std::search(b.begin() + static_cast<long>(start), b.end(), list.begin(), list.end());
    ASSERT_NE(it, b.end());
    const int32_t other = 21;
    std::memcpy(&*(it + 4), &other, 4);
    cases.push_back({"body code", b});
  }
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    SetBytes(d.bytes);
    INITZNGDATEN(1);
    int32_t read = 0;
    EXPECT_NE(ReadSection(read), 0);
  }
}

TEST_F(ProfileElement, RingsOrSectionsBeyond401EntriesAreDamaged) {
  // A record whose ring declares 402 points, written by hand after an empty profile.
  ASSERT_NO_FATAL_FAILURE(WriteEmptyProfile(0));
  const std::vector<char> good = Bytes();
  for (const int32_t where : {4, 3}) {  // from the end: k, then the ring count
    std::vector<char> b = good;
    const int32_t big = 402;
    std::memcpy(&b[b.size() - 4 * static_cast<size_t>(where)], &big, 4);
    SetBytes(b);
    INITZNGDATEN(1);
    int32_t read = 0;
    EXPECT_NE(ReadSection(read), 0) << where;
  }
}

TEST_F(ProfileElement, AttributesReachTheBodiesForLayerAndMaterialOnly) {
  const int32_t obj = Corner();
  const int32_t rec = RecordOf(obj);
  const Fields f = Read(obj);
  struct Case {
    int32_t code, value;
  } cases[] = {{1, 3}, {4, 2}, {9, f.number}, {11, f.path}, {21, f.bodies}, {2, -1}, {12, -1}};
  for (const Case& c : cases) EXPECT_EQ(GETPROFILPAR(rec, c.code), c.value) << c.code;
  const int32_t body = Bodies(f).at(0);
  SETPROFILPAR(rec, 4, 6);
  SETPROFILPAR(rec, 9, 41);
  EXPECT_EQ(GETPROFILPAR(rec, 4), 6);
  EXPECT_EQ(GETPROFILPAR(rec, 9), 41);
  EXPECT_EQ(GETATT(body, 4), 6);
  EXPECT_NE(GETATT(body, 9), 41);
  SETPROFILPAR(rec, 1, 8);
  EXPECT_EQ(GETATT(body, 1), 8);
  SETPROFILPAR(rec, 21, 0);  // not settable
  EXPECT_EQ(GETPROFILPAR(rec, 21), f.bodies);
}

TEST_F(ProfileElement, DeleteFreesRingsBodiesAndBaseButLeavesOtherUsersOfThePath) {
  const int32_t path = Path({{0, 0, 0}, {4, 0, 0}});
  int32_t sub = 0, pen = 0, lineType = 0, ends[5] = {};
  Records().getFig(ListValues(path)[0], sub, pen, lineType, ends, 5);
  PKTREF(ends[0]);  // another holder of the path's first point
  int32_t refsBefore = 0, uses = 0;
  Counts(ends[0], refsBefore, uses);
  ProfileWork& work = ProfileWorkBlock();
  work = ProfileWork{};
  work.section = Section({Rect(-0.5, -0.5, 0.5, 0.5)});
  int32_t record = 0;
  PROFNEU(path, record);
  ASSERT_GT(record, 0);
  int32_t layer = 0, material = 0, figures = 0, rings = 0, bodies = 0, sectionArray = 0, shapeArray = 0,
          number = 0, typeText = 0, nameText = 0;
  GETPROFIL(record, layer, material, figures, rings, bodies, sectionArray, shapeArray, number, typeText, nameText);
  std::vector<int32_t> ring(401);
  int32_t count = 0;
  MEMGETI(ListValues(rings)[0], ring.data(), 401, count);
  int32_t refsRing = 0;
  Counts(ring[0], refsRing, uses);
  EXPECT_GT(refsRing, 1);  // the ring's and its edges'
  DELPROFIL(record);
  EXPECT_EQ(record, 0);
  int32_t refsAfter = 0;
  Counts(ends[0], refsAfter, uses);
  EXPECT_EQ(refsAfter, refsBefore - 1);
  Counts(ring[0], refsRing, uses);
  EXPECT_EQ(refsRing, 0);
}

TEST_F(ProfileElement, CopyUnderAMoveKeepsItsShapeAndAMirroredBaseRightHanded) {
  const int32_t obj = Corner();
  const int32_t rec = RecordOf(obj);
  CALLG.manip.mode = 4;
  CALLG.manip.orientation = 0;
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 5, 1};
  std::memcpy(CALLG.manip.matrix, m, sizeof m);
  IDXSETTAG(0, 0);
  PKTSETTAG(0, 0);
  const int32_t copy = KOPELE(obj, 2, 20, rec);
  ASSERT_GT(copy, 0);
  EXPECT_EQ(IDXGETTAG(obj), copy);
  const Fields a = Read(obj), b = Read(copy);
  const std::vector<int32_t> ra = ListValues(a.rings), rb = ListValues(b.rings);
  ASSERT_EQ(ra.size(), rb.size());
  for (size_t r = 0; r < ra.size(); ++r) {
    int32_t na = 0, nb = 0;
    std::vector<int32_t> wa(401), wb(401);
    MEMGETI(ra[r], wa.data(), 401, na);
    MEMGETI(rb[r], wb.data(), 401, nb);
    ASSERT_EQ(na, nb);
    for (int32_t i = 0; i < na; ++i) {
      if (wa[static_cast<size_t>(i)] <= 0) continue;
      EXPECT_NE(wa[static_cast<size_t>(i)], wb[static_cast<size_t>(i)]);
      double x1, y1, z1, x2, y2, z2;
      PKTGET(wa[static_cast<size_t>(i)], x1, y1, z1);
      PKTGET(wb[static_cast<size_t>(i)], x2, y2, z2);
      EXPECT_NEAR(x2 - x1, 10.0, 1e-9);
      EXPECT_NEAR(y2 - y1, 20.0, 1e-9);
      EXPECT_NEAR(z2 - z1, 5.0, 1e-9);
    }
  }
  EXPECT_EQ(Bodies(b).size(), Bodies(a).size());
  for (size_t k = 0; k < Bodies(a).size(); ++k) EXPECT_NE(Bodies(a)[k], Bodies(b)[k]);
  EXPECT_EQ(MemGetString(b.name), u"Traufe Nord");
  EXPECT_NE(b.name, a.name);

  // A mirror in x: the copy's base y-axis point lies on the other side of its origin.
  CALLG.manip.orientation = 1;
  double mirror[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::memcpy(CALLG.manip.matrix, mirror, sizeof mirror);
  IDXSETTAG(0, 0);
  PKTSETTAG(0, 0);
  const Fields c = Read(KOPELE(obj, 2, 20, rec));
  std::array<int32_t, 24> base{};
  int32_t count = 0;
  MEMGETI(c.shape, base.data(), 24, count);
  double o[3], x[3], y[3];
  PKTGET(base[0], o[0], o[1], o[2]);
  PKTGET(base[1], x[0], x[1], x[2]);
  PKTGET(base[2], y[0], y[1], y[2]);
  EXPECT_NEAR(x[0] - o[0], -1.0, 1e-9);
  EXPECT_NEAR(y[1] - o[1], -1.0, 1e-9);
}

TEST_F(ProfileElement, AMoveThatPutsTwoPathVerticesTogetherIsRefused) {
  const int32_t obj = MakeProfile(Section({Rect(-0.5, -0.5, 0.5, 0.5)}),
                                  Path({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}));
  int32_t rec = RecordOf(obj);
  const std::vector<int32_t> path = ListValues(Read(obj).path);
  int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
  Records().getFig(path[1], sub, pen, lineType, pts, 5);  // (4,0) -> (4,4)
  struct Case {
    double x, y;
    int32_t error;
  } cases[] = {{4, 2, 0}, {0, 4, kProfileMoveRefused}, {4, 0, kProfileMoveRefused}};
  for (const Case& c : cases) {
    PKTSETTAG(0, 0);
    int32_t moved = 0;
    PKTNEU(c.x, c.y, 0.0, moved);
    PKTSETTAG(pts[1], moved);
    int32_t error = -1;
    ERSTESTPRF(2, 20, rec, error);
    EXPECT_EQ(error, c.error) << c.x << "," << c.y;
  }
  // The first and last vertex of the closed path may coincide: moving them together is no fault.
  PKTSETTAG(0, 0);
  int32_t moved = 0;
  PKTNEU(1.0, 1.0, 0.0, moved);
  Records().getFig(path[0], sub, pen, lineType, pts, 5);
  PKTSETTAG(pts[0], moved);
  int32_t error = -1;
  ERSTESTPRF(2, 20, rec, error);
  EXPECT_EQ(error, 0);
}

}  // namespace

namespace {

TEST_F(ProfileElement, DrawAndDumpVisitThePathAndEveryBodyList) {
  const int32_t obj = Corner();
  const Fields f = Read(obj);
  std::vector<int32_t> lists = {f.path};
  for (const int32_t l : ListValues(f.bodies)) lists.push_back(l);
  ObjRef ref(obj, 0);
  Ao::Profil p(&ref);
  VisitorGraf g;
  p.Draw(g);
  EXPECT_EQ(Log().visitedLists, lists);
  EXPECT_EQ(Log().layersAsked, std::vector<int32_t>{3});
  // Without the body bit of the mask, or with the layer off, nothing.
  Log().visitedLists.clear();
  Log().mask = 1;
  p.Draw(g);
  Log().mask = 2;
  Log().layersDrawn = 0;
  p.Draw(g);
  EXPECT_TRUE(Log().visitedLists.empty());
  VisitorDump d;
  p.Dump(d);
  EXPECT_EQ(Log().dumpedLayers, std::vector<int32_t>{3});
  EXPECT_EQ(Log().dumpedLists, lists);
}

// The figures of the profile's bodies drawn in the connection style
// (pen 5, line type 2 from the dialog values).
int32_t ConnectionStyled(const Fields& f) {
  int32_t n = 0;
  for (const int32_t body : Bodies(f))
    for (const int32_t fig : ListValues(GETATT(body, 11)))
      if (GETATT(fig, 2) == 5 && GETATT(fig, 3) == 2) ++n;
  return n;
}

std::vector<int32_t>& StyledWhileVisited() {
  static std::vector<int32_t> counts;
  return counts;
}

Fields& DrawnProfile() {
  static Fields f;
  return f;
}

// In the storey section view the diagonals are drawn in the connection
// style, also where a straight run would hide them, and get their own
// style back after drawing; other views leave them alone.
TEST_F(ProfileElement, SectionViewDrawsTheDiagonalsInTheConnectionStyleAndRestoresThem) {
  const int32_t obj = Corner();
  DrawnProfile() = Read(obj);
  const Fields& f = DrawnProfile();
  const int32_t before = ConnectionStyled(f);
  Ao::ModelVisitorOps ops = Ao::GetModelVisitorOps();
  ops.visitList = [](VisitorGraf&, int32_t list, ObjRef*) {
    if (list != DrawnProfile().path) StyledWhileVisited().push_back(ConnectionStyled(DrawnProfile()));
  };
  Ao::SetModelVisitorOps(ops);
  ObjRef ref(obj, 0);
  Ao::Profil p(&ref);
  VisitorGraf g;
  const size_t lists = ListValues(f.bodies).size();
  for (const int32_t view : {0, 3}) {
    StyledWhileVisited().clear();
    Log().viewId = view;
    p.Draw(g);
    ASSERT_EQ(StyledWhileVisited().size(), lists) << "view " << view;
    for (const int32_t n : StyledWhileVisited()) {
      if (view == 3)
        EXPECT_GT(n, before);
      else
        EXPECT_EQ(n, before);
    }
    EXPECT_EQ(ConnectionStyled(f), before) << "view " << view;
  }
}

// The debug dump: labelled lines of the record, each body list with its
// bodies, and the outline with its word count (two, then six per entry).
TEST_F(ProfileElement, DumpListsTheRecordTheBodiesAndTheOutline) {
  const int32_t obj = Corner();
  const Fields f = Read(obj);
  const TempFile file("profile_dump", ".aus");
  ASSERT_TRUE(W10Open(file.Path().string()));
  W10PROF(RecordOf(obj));
  W10Close(false);
  std::ifstream in(file.Path());
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  EXPECT_NE(s.find("W10PROF: " + std::to_string(RecordOf(obj))), std::string::npos);
  EXPECT_NE(s.find("IEB,MAT,NR: " + std::to_string(f.layer) + " " + std::to_string(f.material)), std::string::npos);
  EXPECT_NE(s.find("IPRLIS: " + std::to_string(f.bodies)), std::string::npos);
  size_t lists = 0, bodies = 0;
  for (size_t at = s.find("IELLIS: "); at != std::string::npos; at = s.find("IELLIS: ", at + 1)) ++lists;
  for (size_t at = s.find("INDELE: "); at != std::string::npos; at = s.find("INDELE: ", at + 1)) ++bodies;
  EXPECT_EQ(lists, ListValues(f.bodies).size());
  EXPECT_EQ(bodies, Bodies(f).size());
  // Two rectangles: 2 x (4 corners, the closing entry, the separator).
  EXPECT_NE(s.find("IAPROF: " + std::to_string(f.section) + " " + std::to_string(2 + 6 * 12)), std::string::npos);
}

}  // namespace
