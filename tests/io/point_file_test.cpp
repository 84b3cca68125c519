#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "io/DrawingFileIO.h"
#include "io/DrawingTestEnv.h"
#include "kernel/SectionTestKit.h"
#include "kernel/object_table.h"
#include "kernel/point_file.h"
#include "store/CadFile.h"
#include "model/AoBat.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoVBlock.h"
#include "model/MatTable.h"
#include "model/ProfileFixture.h"
#include "support/PlanArea.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "support/TempFile.h"
#include "tests/support/FileSizeLimit.h"

// The point file of the quantities export, read back by a reader of its
// own layout: "PKT ", int32 2, body records (code, number, 14 bytes of
// material, faces of int32 n and n points until 0), text records, int32 0.

namespace {

using P = std::array<double, 3>;

struct Face {
  int32_t count = 0;  // as written: negative for a deduction outline
  std::vector<P> points;
};
struct Body {
  int32_t code = 0, number = 0;
  std::string material;
  std::vector<Face> faces;
};

class Reader {
 public:
  explicit Reader(std::string bytes) : b_(std::move(bytes)) {}
  bool AtEnd() const { return at_ == b_.size(); }
  int32_t Int() {
    int32_t v = 0;
    Take(&v, 4);
    return v;
  }
  double Double() {
    double v = 0;
    Take(&v, 8);
    return v;
  }
  std::string Bytes(size_t n) {
    if (at_ + n > b_.size()) throw std::runtime_error("short file");
    std::string s = b_.substr(at_, n);
    at_ += n;
    return s;
  }
  Body ReadBody() {
    Body body;
    body.code = Int();
    body.number = Int();
    body.material = Bytes(14);
    for (int32_t n = Int(); n != 0; n = Int()) {
      Face f;
      f.count = n;
      for (int32_t i = 0; i < std::abs(n); ++i) f.points.push_back({Double(), Double(), Double()});
      body.faces.push_back(f);
    }
    return body;
  }
  // The text part as words: numbers as "#n", texts as themselves, up to and
  // with the final 0.
  std::vector<std::string> ReadTexts(int depth = 0) {
    std::vector<std::string> out;
    for (;;) {
      const int32_t head = Int();
      if (head == 0) return out;
      if (head == 1001 || head == 1002 || head == 1003) {
        out.push_back("#" + std::to_string(head));
        out.push_back("#" + std::to_string(Int()));
        if (head == 1001)
          for (int i = 0; i < 3; ++i) out.push_back(Bytes(static_cast<size_t>(Int())));
        for (const std::string& s : ReadTexts(depth + 1)) out.push_back(s);
        out.push_back("#0");
        continue;
      }
      out.push_back(Bytes(static_cast<size_t>(head)));
      for (int i = 0; i < 2; ++i) out.push_back(Bytes(static_cast<size_t>(Int())));
    }
  }

 private:
  void Take(void* to, size_t n) {
    if (at_ + n > b_.size()) throw std::runtime_error("short file");
    std::memcpy(to, b_.data() + at_, n);
    at_ += n;
  }
  std::string b_;
  size_t at_ = 0;
};

// Every undirected edge of the faces (points compared exactly) used by
// exactly two faces.
bool Closed(const std::vector<Face>& faces) {
  std::map<std::pair<P, P>, int> uses;
  for (const Face& f : faces)
    for (size_t i = 0; i < f.points.size(); ++i) {
      P a = f.points[i], b = f.points[(i + 1) % f.points.size()];
      if (b < a) std::swap(a, b);
      ++uses[{a, b}];
    }
  for (const auto& [edge, n] : uses)
    if (n != 2) return false;
  return !uses.empty();
}

// The volume enclosed by consistently oriented faces (divergence theorem).
double Volume(const std::vector<Face>& faces) {
  double v = 0;
  for (const Face& f : faces)
    for (size_t i = 1; i + 1 < f.points.size(); ++i) {
      const P& a = f.points[0];
      const P& b = f.points[i];
      const P& c = f.points[i + 1];
      v += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
            a[2] * (b[0] * c[1] - b[1] * c[0])) / 6.0;
    }
  return v;
}

// The plan area of a face.
double PlanArea(const Face& f) { return std::fabs(SignedPlanArea(f.points)); }

std::string Padded(const std::string& name) { return name + std::string(14 - name.size(), ' '); }

class PointFile : public DrawingFileTest {
 protected:
  void SetUp() override {
    DrawingFileTest::SetUp();
    path_ = dir_.Path() / "massen.PKT";
  }
  static int32_t Text(const std::u16string& s) {
    int32_t h = 0;
    MemPutWString(h, s);
    return h;
  }
  static int32_t TextElement(const std::u16string& s) {
    Ao::Text t;
    for (int i = 0; i < 6; ++i) t.points[i] = PktMemNew(i, 0, 0);
    t.StoreChars(s);
    return t.CreateObject();
  }
  int32_t Solid(double x, double dx, double dy, double dz, const char16_t* material) {
    return AddBody(VOLLNEU, x, 0, 0, dx, dy, dz, 1, material ? MatTable::FindOrAdd(material) : 0);
  }
  std::string Written() const { return Slurp(path_); }

  TempDir dir_{"pktfile"};
  std::filesystem::path path_;
};

TEST_F(PointFile, BodiesOfEachKindAndTheTextsFollowTheLayout) {
  const int32_t solid = Solid(0, 2, 3, 4, u"BETON");
  const int32_t bare = Solid(10, 1, 1, 1, nullptr);  // no material: no record
  const int32_t hidden = Solid(20, 1, 1, 1, u"BETON");
  AUSOBJ(hidden);
  const int32_t roof = AddRoof(0, 0, 5, 8, 6, 1.5, 1);
  const int32_t chain = AddWallChain(3.0, 0, 1);
  // A profile along a straight path of 5, scaled from 1 to 2: a closed
  // rectangle and an open angle.
  profiletest::ShapeParameters(services_, 1, 0.0, 2.0);
  for (auto& [id, value] : services_.intParams)
    if (id == 16) value = MatTable::FindOrAdd(u"STAHL");
  const int32_t profile = profiletest::MakeProfile(
      profiletest::Section({profiletest::Rect(0, 0, 1, 0.5), {{{2, 0}, {3, 0}, {3, 1}}, false}}),
      profiletest::Path({{0, 0, 0}, {5, 0, 0}}));
  ASSERT_GT(profile, 0);
  for (auto& [id, value] : services_.intParams)
    if (id == 16) value = 0;
  const int32_t plain = profiletest::MakeProfile(profiletest::Section({profiletest::Rect(0, 0, 1, 1)}),
                                                 profiletest::Path({{0, 5, 0}, {5, 5, 0}}));
  ASSERT_GT(plain, 0);  // no material: no record
  // A block of a solid gives the solid's record; one with attributes none.
  int32_t block = 0;
  PUTVBLK(block, List({Solid(30, 1, 2, 1, u"HOLZ")}), 0, 0, 0, 71);
  int32_t labelled = 0;
  const int32_t inner = PUTBAT(1, Text(u"Breite"), Text(u"Breite?"), Text(u"0,8"), 0);
  int32_t nested = 0;
  PUTVBLK(nested, List({NewLine(NewPoint(0, 0, 0), NewPoint(1, 0, 0))}), List({inner}), 5, 0, 73);
  PUTVBLK(labelled, List({Solid(40, 1, 1, 1, u"HOLZ")}), List({nested}), 0, 0, 72);

  const int32_t typed = PUTBAT(0, Text(u"Stütze"), 0, 0, 0);
  const int32_t unnamed = PUTBAT(1, 0, Text(u"x"), Text(u"y"), 0);  // no first text: left out
  const int32_t gone = PUTBAT(1, Text(u"a"), Text(u"b"), Text(u"c"), 0);
  AUSOBJ(gone);
  int32_t room = 0;
  PUTETXT2(room, 1, List({TextElement(u"Küche")}), 0, Text(u"Raum"), Text(u"Nutzung"), 0);

  const int32_t bodies = List({solid, bare, hidden, roof, chain, profile, plain, block, labelled});
  const int32_t texts = List({typed, unnamed, gone, room, labelled, solid});
  ASSERT_EQ(WritePointFile(path_, bodies, texts), 0);

  Reader r(Written());
  ASSERT_EQ(r.Bytes(4), "PKT ");
  ASSERT_EQ(r.Int(), 2);
  // The solid: code 1, its number, its material, a closed box of 2 x 3 x 4
  // whose first face is written the other way round.
  Body b = r.ReadBody();
  EXPECT_EQ(b.code, 1);
  EXPECT_EQ(b.number, GETATT(solid, 9));
  EXPECT_EQ(b.material, Padded("BETON"));
  ASSERT_EQ(b.faces.size(), 6u);
  for (const Face& f : b.faces) EXPECT_EQ(f.count, 4);
  EXPECT_TRUE(Closed(b.faces));
  Face first = b.faces[0];
  std::reverse(first.points.begin(), first.points.end());
  std::vector<Face> oriented = b.faces;
  oriented[0] = first;
  EXPECT_NEAR(std::fabs(Volume(oriented)), 24.0, 1e-9);
  // The roof: none of its upright faces, its top face among those left.
  b = r.ReadBody();
  EXPECT_EQ(b.code, 2);
  EXPECT_EQ(b.material, Padded("ZIEGEL"));
  bool top = false;
  for (const Face& f : b.faces) {
    const double z = f.points[0][2];
    for (const P& p : f.points) EXPECT_EQ(p[2], z);
    top = top || (z == 6.5 && PlanArea(f) == 48.0);
  }
  EXPECT_TRUE(top);
  // The wall chain: its two walls, code 3.
  for (int i = 0; i < 2; ++i) {
    b = r.ReadBody();
    EXPECT_EQ(b.code, 3);
    EXPECT_EQ(b.material, Padded("MAUERWERK"));
    EXPECT_EQ(b.faces.size(), 6u);
    EXPECT_TRUE(Closed(b.faces));
  }
  // The profile: the open angle first (caps of 2k - 2 points, both sides),
  // then the rectangle (caps of k - 1 points), as a bar of length 5.
  b = r.ReadBody();
  EXPECT_EQ(b.code, 1);
  EXPECT_EQ(b.material, Padded("STAHL"));
  ASSERT_EQ(b.faces.size(), 2u + 2u * 2u);
  EXPECT_EQ(b.faces[0].count, 4);
  EXPECT_EQ(b.faces[1].points[0], (P{6, 2, 5}));  // the angle's last point, scaled by 2 at the end
  b = r.ReadBody();
  ASSERT_EQ(b.faces.size(), 2u + 4u);
  EXPECT_EQ(b.faces[0].count, 4);
  EXPECT_TRUE(Closed(b.faces));
  EXPECT_DOUBLE_EQ(PlanArea({0, {b.faces[0].points}}), 0.5);
  for (const P& p : b.faces[1].points) EXPECT_EQ(p[2], 5.0);
  // The block's member; the labelled block gives no body.
  b = r.ReadBody();
  EXPECT_EQ(b.material, Padded("HOLZ"));
  EXPECT_EQ(b.number, GETATT(LISVAL(GETATT(block, 17)), 9));

  const std::vector<std::string> expected = {
      "TYP", "TYP", "St\xfctze",                           // the type entry
      "Raum", "Nutzung", "K\xfc" "che",                    // the 3D text
      "#1002", "#72", "#1003", "#73", "Breite", "Breite?", "0,8", "#0", "#0"};
  EXPECT_EQ(r.ReadTexts(), expected);
  EXPECT_TRUE(r.AtEnd());
}

// A hipped roof with a thickness, as the roof creation makes it from its
// four faces: of its top faces, undersides and eaves faces only the four top
// faces face upward, and they cover the plan once.
TEST_F(PointFile, ARoofWithAThicknessGivesItsTopFacesOnly) {
  using sectiontest::Line;
  using sectiontest::Pt;
  const int32_t c[4] = {Pt(0, 0, 0), Pt(8, 0, 0), Pt(8, 6, 0), Pt(0, 6, 0)};
  const int32_t ridge[2] = {Pt(3, 3, 3), Pt(5, 3, 3)};
  const int32_t eaves[4] = {Line(c[0], c[1], 1), Line(c[1], c[2], 1), Line(c[2], c[3], 1), Line(c[3], c[0], 1)};
  const int32_t hips[4] = {Line(c[0], ridge[0], 1), Line(c[1], ridge[1], 1), Line(c[2], ridge[1], 1),
                           Line(c[3], ridge[0], 1)};
  const int32_t top = Line(ridge[0], ridge[1], 1);
  const std::vector<std::vector<int32_t>> outlines = {{eaves[0], hips[1], top, hips[0]},
                                                      {eaves[1], hips[2], hips[1]},
                                                      {eaves[2], hips[3], top, hips[2]},
                                                      {eaves[3], hips[0], hips[3]}};
  int32_t faces = 0;
  for (auto it = outlines.rbegin(); it != outlines.rend(); ++it) faces = LISPUSH(faces, sectiontest::Face(1, *it));
  for (const int32_t f : eaves) DELRECOBJ(f);
  for (const int32_t f : hips) DELRECOBJ(f);
  DELRECOBJ(top);
  for (const int32_t p : c) PKTLOES(p);
  for (const int32_t p : ridge) PKTLOES(p);
  services_.intParams = {{7, 1}, {16, MatTable::FindOrAdd(u"ZIEGEL")}};
  services_.doubleParams = {{441, 0.2}};
  int32_t roof = 0;
  DACHOBJNEU(faces, roof);
  ASSERT_GT(roof, 0);
  ADDOBJ(roof);
  ASSERT_GT(ListValues(GETATT(roof, 12)).size(), 8u);  // undersides and eaves faces besides the top

  ASSERT_EQ(WritePointFile(path_, List({roof}), 0), 0);
  Reader r(Written());
  EXPECT_EQ(r.Bytes(4), "PKT ");
  EXPECT_EQ(r.Int(), 2);
  const Body b = r.ReadBody();
  EXPECT_EQ(b.code, 2);
  ASSERT_EQ(b.faces.size(), 4u);
  double plan = 0;
  for (const Face& f : b.faces) {
    plan += PlanArea(f);
    for (const P& p : f.points) EXPECT_GE(p[2], 0.0);
  }
  EXPECT_NEAR(plan, 48.0, 1e-9);
}

TEST_F(PointFile, OnlyTextsStillGiveAValidFileAndNothingAtAllIsRefused) {
  EXPECT_EQ(WritePointFile(path_, 0, 0), 10006);
  EXPECT_FALSE(std::filesystem::exists(path_));
  ASSERT_EQ(WritePointFile(path_, 0, List({PUTBAT(0, Text(u"Tür"), 0, 0, 0)})), 0);
  Reader r(Written());
  EXPECT_EQ(r.Bytes(4), "PKT ");
  EXPECT_EQ(r.Int(), 2);
  EXPECT_EQ(r.ReadTexts(), (std::vector<std::string>{"TYP", "TYP", "T\xfcr"}));
  EXPECT_TRUE(r.AtEnd());
}

// Placed library symbols: 1001, their number, the type word twice and
// "library name", then the texts of what is attached, also inside a block;
// a hidden one is left out.
TEST_F(PointFile, PlacedSymbolsBracketTheirAttachedTexts) {
  auto placed = [&](const char16_t* library, const char16_t* name, int32_t attached) {
    Ao::BibSym s;
    MemPutWString(s.name, library);
    MemPutWString(s.description, name);
    s.lower = NewPoint(0, 0, 0);
    s.upper = NewPoint(1, 1, 1);
    s.base = NewPoint(0, 0, 0);
    const int32_t symbol = s.Insert();
    int32_t corners[8];
    for (int i = 0; i < 8; ++i) corners[i] = NewPoint(i & 1, (i >> 1) & 1, i >> 2);
    int32_t obj = 0;
    PUTBIBQUAD(obj, 0, 1, 1, symbol, corners, attached);
    return obj;
  };
  const int32_t door = placed(u"TUEREN", u"Drehtür", List({PUTBAT(1, Text(u"Breite"), Text(u"B"), Text(u"0,9"), 0)}));
  const int32_t chair = placed(u"MOEBEL", u"Stuhl", 0);
  const int32_t gone = placed(u"MOEBEL", u"Tisch", 0);
  AUSOBJ(gone);
  int32_t block = 0;
  PUTVBLK(block, List({NewLine(NewPoint(0, 0, 0), NewPoint(1, 0, 0))}), List({chair}), 0, 0, 74);
  ASSERT_EQ(WritePointFile(path_, 0, List({door, gone, block})), 0);
  Reader r(Written());
  ASSERT_EQ(r.Bytes(4), "PKT ");
  ASSERT_EQ(r.Int(), 2);
  const std::string doorNumber = "#" + std::to_string(GETATT(door, 9));
  const std::string chairNumber = "#" + std::to_string(GETATT(chair, 9));
  const std::vector<std::string> expected = {
      "#1001", doorNumber, "TYP", "TYP", "TUEREN Dreht\xfcr", "Breite", "B", "0,9", "#0",
      "#1002", "#74", "#1001", chairNumber, "TYP", "TYP", "MOEBEL Stuhl", "#0", "#0"};
  EXPECT_EQ(r.ReadTexts(), expected);
  EXPECT_TRUE(r.AtEnd());
}

// A disk that fills up while writing: the error is reported, and the
// previous file and the folder are as they were.
TEST_F(PointFile, AFailedWriteKeepsThePreviousFile) {
  {
    std::ofstream old(path_, std::ios::binary);
    old << "vorher";
  }
  std::vector<int32_t> solids;
  for (int i = 0; i < 400; ++i) solids.push_back(Solid(i * 3.0, 1, 1, 1, u"BETON"));
  int32_t list = 0;
  for (auto it = solids.rbegin(); it != solids.rend(); ++it) list = LISPUSH(list, *it);
  FileSizeLimit limit(4096);
  ASSERT_TRUE(limit.Set());
  const int32_t result = WritePointFile(path_, list, 0);
  limit.Lift();
  EXPECT_EQ(result, 10090);
  EXPECT_EQ(Written(), "vorher");
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_.Path())) ++files;
  EXPECT_EQ(files, 1u);
  // No folder to write in.
  EXPECT_EQ(WritePointFile(dir_.Path() / "fehlt" / "x.PKT", list, 0), 10091);
  // A read-only file, for the superuser too.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_read);
  EXPECT_EQ(WritePointFile(path_, list, 0), 10091);
  EXPECT_EQ(Written(), "vorher");
}

// Outline records of faces whose figures run in any direction: the corners
// once each, every two neighbours (and the last with the first) joined by a
// figure of the outline; a deduction outline counts negative; a point that
// repeats the one before it is written once; at most 400 corners.
TEST_F(PointFile, OutlineRecordsWalkTheCornersOfTheOutline) {
  using sectiontest::Line;
  using sectiontest::Pt;
  struct Case {
    const char* name;
    int32_t type;
    std::vector<std::pair<int, int>> figures;  // corner indices
    int32_t count;
  };
  const std::vector<Case> cases = {
      {"in order", 1, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, 4},
      {"first figure backwards", 1, {{1, 0}, {1, 2}, {2, 3}, {3, 0}}, 4},
      {"every figure backwards", 1, {{1, 0}, {2, 1}, {3, 2}, {0, 3}}, 4},
      {"a deduction", 7, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, -4},
      {"a figure of no length", 1, {{0, 1}, {1, 1}, {1, 2}, {2, 3}, {3, 0}}, 4},
  };
  const double corners[4][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t pts[4];
    for (int i = 0; i < 4; ++i) pts[i] = Pt(corners[i][0], corners[i][1], 1);
    std::vector<int32_t> figures;
    std::set<std::pair<P, P>> edges;
    for (const auto& [a, b] : c.figures) {
      figures.push_back(Line(pts[a], pts[b], 1));
      const P pa{corners[a][0], corners[a][1], 1}, pb{corners[b][0], corners[b][1], 1};
      edges.insert({pa, pb});
      edges.insert({pb, pa});
    }
    const int32_t face = sectiontest::Face(c.type, figures);
    {
      CadFile file(path_, "wb");
      const int32_t handle = CadFileAttach(&file);
      int32_t error = -1;
      FLCHPKTSICH(face, handle, error);
      CadFileDetach(handle);
      EXPECT_EQ(error, 0);
    }
    Reader r(Written());
    const int32_t n = r.Int();
    EXPECT_EQ(n, c.count);
    std::vector<P> chain;
    for (int32_t i = 0; i < std::abs(n); ++i) chain.push_back({r.Double(), r.Double(), r.Double()});
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(std::set<P>(chain.begin(), chain.end()).size(), 4u);
    for (size_t i = 0; i < chain.size(); ++i)
      EXPECT_TRUE(edges.count({chain[i], chain[(i + 1) % chain.size()]})) << i;
  }
  // A circle of 450 lines: the first 400 corners.
  std::vector<int32_t> ring;
  for (int i = 0; i < 450; ++i) ring.push_back(Pt(std::cos(i * 2 * std::numbers::pi / 450), std::sin(i * 2 * std::numbers::pi / 450), 0));
  std::vector<int32_t> figures;
  for (int i = 0; i < 450; ++i) figures.push_back(Line(ring[static_cast<size_t>(i)], ring[static_cast<size_t>((i + 1) % 450)], 1));
  const int32_t face = sectiontest::Face(1, figures);
  {
    CadFile file(path_, "wb");
    const int32_t handle = CadFileAttach(&file);
    int32_t error = -1;
    FLCHPKTSICH(face, handle, error);
    CadFileDetach(handle);
  }
  Reader r(Written());
  EXPECT_EQ(r.Int(), 400);
  EXPECT_EQ(Written().size(), 4u + 400u * 24u);
}

}  // namespace
