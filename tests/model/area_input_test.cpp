#include "kernel/SectionTestKit.h"
#include "kernel/attributes.h"
#include "kernel/copy_move.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/undo_journal.h"
#include "model/AFigur.h"
#include "model/AoArc.h"
#include "model/AoFBVoll.h"
#include "model/AoLine.h"
#include "model/AoScrPar.h"
#include "model/AoText.h"
#include "model/AreaInput.h"
#include "model/AreaLabels.h"
#include "model/FbAttrib.h"
#include "model/ModelObjectEnv.h"
#include "support/TempFile.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace bg = boost::geometry;

// Where two written sections first differ, for the failure message.
std::string Difference(const std::vector<char>& a, const std::vector<char>& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "same";
  std::string around;
  for (std::size_t k = i >= 12 ? i - 12 : 0; k < i + 12 && k < a.size() && k < b.size(); ++k)
    around += std::to_string(static_cast<unsigned char>(a[k])) + "/" + std::to_string(static_cast<unsigned char>(b[k])) + " ";
  return "byte " + std::to_string(i) + " of " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ": " +
         around;
}

namespace {

using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint>;
using BgMulti = bg::model::multi_polygon<BgPolygon>;

// One figure of an entered outline: a line to (x, y), or an arc (type 3 or
// 4) to (x, y) about (cx, cy).
struct Step {
  double x, y;
  int32_t type = 1;
  double cx = 0, cy = 0;
};

// The journal's area step as the program installs it.
class RoomUndo : public UndoServices {
 public:
  void FBVOLLATTR(int32_t room) override { ::FBVOLLATTR(ReadObj(room).rec); }
};

class AreaInputTest : public ModelObjectTest, public SectionFileEnv {
 protected:
  AreaInputTest() : SectionFileEnv(storetest::SwapFolder() / "area_input.3d") {}
  void SetUp() override {
    ModelObjectTest::SetUp();
    UNDOINIT();
    previousUndo_ = SetUndoServices(&undo_);
    // Label lines on, the area format of the settings dialog, scale 1:100.
    for (int32_t colour : {458, 459, 477, 462, 465, 517}) services.intParams.emplace_back(colour, 1);
    services.intParams.emplace_back(467, 100);
    services.intParams.emplace_back(299, 2);
    services.intParams.emplace_back(300, 2);
    services.intParams.emplace_back(301, 2);
    services.intParams.emplace_back(473, 1);
    services.intParams.emplace_back(466, 1);
    services.textParams = {{460, u"F:"}, {461, u"M2"}, {463, u"U:"}, {464, u"M1"}, {515, u"V:"},
                           {516, u"M3"}, {457, u"Raumnr.:"}, {450, u"12"}, {455, u"Küche"}};
    services.doubleParams = {{469, 3.0}, {480, 1.0}, {478, 1.0}, {518, 2.5}, {506, 1.0}};
  }
  void TearDown() override {
    SetUndoServices(previousUndo_);
    RemoveSectionFile();
    ModelObjectTest::TearDown();
  }

  // The outline as the polygon input leaves it: newest figure first, the
  // closing figure left to the closing routine.
  static int32_t Entered(double x0, double y0, const std::vector<Step>& steps) {
    int32_t list = 0, current = PktMemNew(x0, y0, 0);
    for (const Step& s : steps) {
      const int32_t next = PktMemNew(s.x, s.y, 0);
      int32_t fig = 0;
      if (s.type == 1) {
        Ao::Line line;
        line.points[0] = current;
        line.points[1] = next;
        fig = line.Insert();
      } else {
        Ao::Arc arc;
        arc.start = current;
        arc.end = next;
        arc.centre = PktMemNew(s.cx, s.cy, 0);
        arc.type = s.type;
        fig = arc.Insert();
      }
      list = LISPUSH(list, fig);
      current = next;
    }
    return list;
  }
  // The stored outline's vertices in chain order, as a polygon.
  static BgPolygon Polygon(int32_t outline) {
    BgPolygon p;
    for (int32_t fig : ListValues(outline)) {
      const AFigur f(fig, 1);
      if (p.outer().empty()) bg::append(p.outer(), BgPoint(f.pt[0].x, f.pt[0].y));
      bg::append(p.outer(), BgPoint(f.pt[1].x, f.pt[1].y));
    }
    bg::correct(p);
    return p;
  }
  static std::u16string TextOf(int32_t obj) {
    ObjRef r(obj, 0);
    return Ao::Text(&r).String();
  }
  static std::vector<int32_t> Labels(int32_t room) {
    int32_t layer, second, figures, deductions, attributes, labels, hatch;
    GETFBVOLL(ReadObj(room).rec, layer, second, figures, deductions, attributes, labels, hatch);
    std::vector<int32_t> slots(16, 0);
    int32_t n = 0;
    MEMGETI(labels, slots.data(), 16, n);
    return slots;
  }
  // A room by polygon input with its deductions, through the back-ends.
  int32_t Room(double x0, double y0, const std::vector<Step>& steps,
               const std::vector<std::vector<std::pair<double, double>>>& deductions = {}) {
    int32_t outline = Entered(x0, y0, steps);
    FLCHPOLYZU(outline);
    int32_t obj = 0;
    double x = 0, y = 0, z = 0;
    FLCHERZEUG(outline, obj, x, y, z);
    for (const auto& d : deductions) {
      std::vector<Step> ds;
      for (std::size_t i = 1; i < d.size(); ++i) ds.push_back({d[i].first, d[i].second});
      int32_t list = Entered(d[0].first, d[0].second, ds);
      FLCHPOLYZU(list);
      FLCHABZUG(obj, list);
      EXPECT_EQ(list, 0);
    }
    return obj;
  }
  RoomUndo undo_;
  UndoServices* previousUndo_ = nullptr;

  std::vector<char> Snapshot() {
    int32_t list = 0;
    for (int32_t obj : ListValues(GETOBJLIS()))
      if (OBJAKTIV(obj) != 0) list = LISPUSH(list, obj);
    REVLIS(list);
    EXPECT_EQ(WriteSection(list), 0);
    return Bytes();
  }
};

}  // namespace

// Rooms entered by polygon, closed by the back-end, measured with their
// deductions: the net area and perimeter agree with Boost.Geometry's area,
// difference and perimeter of the same outlines.
TEST_F(AreaInputTest, RoomAreasAgreeWithAnIndependentPolygonClip) {
  struct Case {
    const char* name;
    double x0, y0;
    std::vector<Step> steps;
    std::vector<std::vector<std::pair<double, double>>> deductions;
    double exact;  // the area where it is known in closed form, else 0
  };
  const std::vector<Case> cases = {
      {"rectangle", 0, 0, {{6, 0}, {6, 4}, {0, 4}}, {}, 24.0},
      {"L-shaped, clockwise", 0, 0, {{0, 5}, {3, 5}, {3, 2}, {7, 2}, {7, 0}, {0, 0}}, {}, 23.0},
      {"pillar", 0, 0, {{10, 0}, {10, 8}, {0, 8}}, {{{4, 4}, {4.5, 4}, {4.5, 4.5}, {4, 4.5}}}, 79.75},
      {"two deductions", 0, 0, {{10, 0}, {10, 8}, {0, 8}, {0, 0}}, {{{1, 1}, {2, 1}, {2, 2}}, {{5, 5}, {7, 5}, {7, 6}, {5, 6}}}, 0},
      {"arc wall", 0, 0, {{8, 0}, {8, 6}, {0, 6, 3, 4, 6}}, {}, 0},
  };
  int32_t arcRoom = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t room = Room(c.x0, c.y0, c.steps, c.deductions);
    arcRoom = room;
    ASSERT_GT(room, 0);
    double area = 0, perimeter = 0;
    FLCHNETTO(GETATT(room, 11), GETATT(room, 6), area, perimeter);
    BgMulti net{Polygon(GETATT(room, 11))};
    double expectedPerimeter = bg::perimeter(net);
    for (int32_t d : ListValues(GETATT(room, 6))) {
      const BgPolygon hole = Polygon(GETATT(d, 11));
      expectedPerimeter += bg::perimeter(hole);
      BgMulti rest;
      bg::difference(net, hole, rest);
      net = rest;
    }
    EXPECT_NEAR(area, bg::area(net), 1e-9 * bg::area(net));
    EXPECT_NEAR(perimeter, expectedPerimeter, 1e-9 * expectedPerimeter);
    if (c.exact > 0) {
      EXPECT_NEAR(area, c.exact, 1e-9);
    }
    // Arcs are kept as pieces that count with their chords.
    for (int32_t fig : ListValues(GETATT(room, 11))) {
      const int32_t subtype = AFigur(fig, 0).subtype;
      EXPECT_TRUE(subtype == AFigur::kLine || subtype == AFigur::kBogen4P) << subtype;
    }
    // The newest deduction stands first.
    if (c.deductions.size() == 2) {
      EXPECT_NEAR(bg::area(Polygon(GETATT(ListValues(GETATT(room, 6)).front(), 11))), 2.0, 1e-12);
    }
  }
  // The arc wall's chords lie on the semicircle and cut off less than it.
  double area = 0, perimeter = 0;
  FLCHNETTO(GETATT(arcRoom, 11), 0, area, perimeter);
  EXPECT_GT(area, 48.0);
  EXPECT_LT(area, 48.0 + 8.0 * std::numbers::pi);
}

TEST_F(AreaInputTest, EnteredOutlinesThatCannotCloseMakeNothing) {
  const int32_t before = static_cast<int32_t>(ListValues(GETOBJLIS()).size());
  int32_t oneLine = Entered(0, 0, {{5, 0}});
  FLCHPOLYZU(oneLine);
  EXPECT_EQ(oneLine, 0);
  int32_t none = 0;
  FLCHPOLYZU(none);
  int32_t obj = 7;
  double x, y, z;
  FLCHERZEUG(none, obj, x, y, z);
  EXPECT_EQ(obj, 0);
  EXPECT_EQ(static_cast<int32_t>(ListValues(GETOBJLIS()).size()), before);
}

// The labels show the attributes and the measured values in the template's
// order from the insertion point down; a deduction updates the area and
// volume lines at once and leaves the others.
TEST_F(AreaInputTest, LabelsShowTheRoomAndFollowItsDeductions) {
  const int32_t room = Room(0, 0, {{6, 0}, {6, 4}, {0, 4}});
  std::vector<int32_t> slots = Labels(room);
  ASSERT_GT(slots[0], 0);
  EXPECT_EQ(TextOf(slots[0]), u"Raumnr.:12");
  EXPECT_EQ(TextOf(slots[1]), u"Küche");
  EXPECT_EQ(slots[2], 0);  // no construction
  EXPECT_EQ(TextOf(slots[3]), u"F:24.00M2");
  EXPECT_EQ(TextOf(slots[4]), u"U:20.00M1");
  EXPECT_EQ(TextOf(slots[5]), u"V:60.00M3");
  for (int i = 6; i < 16; ++i) EXPECT_EQ(slots[static_cast<std::size_t>(i)], 0);
  // The first line at the outline's centre, the following ones below it.
  int32_t points[6] = {};
  GETTEXTPKT(ReadObj(slots[0]).rec, points, 6);
  double x, y, z, x1, y1, z1;
  GETPKT(points[4], x, y, z);
  EXPECT_NEAR(x, 3.0, 1e-12);
  EXPECT_NEAR(y, 2.0, 1e-12);
  GETTEXTPKT(ReadObj(slots[3]).rec, points, 6);
  GETPKT(points[4], x1, y1, z1);
  EXPECT_NEAR(x1, 3.0, 1e-12);
  EXPECT_LT(y1, y);

  int32_t pillar = Entered(1, 1, {{2, 1}, {2, 2}, {1, 2}});
  FLCHPOLYZU(pillar);
  FLCHABZUG(room, pillar);
  EXPECT_EQ(TextOf(slots[3]), u"F:23.00M2");
  EXPECT_EQ(TextOf(slots[4]), u"U:24.00M1");
  EXPECT_EQ(TextOf(slots[5]), u"V:57.50M3");
  EXPECT_EQ(TextOf(slots[0]), u"Raumnr.:12");
  EXPECT_EQ(FormatAreaValue(u"F:_", u"_M2", 12.3456, 2), u"F: 12.35 M2");
}

// A room copied at twice the size, alone or beside a line, gets the labels
// of its new area and perimeter; the original keeps its own.
TEST_F(AreaInputTest, ACopyAtTwiceTheSizeIsLabelledWithItsOwnArea) {
  for (bool withLine : {false, true}) {
    SCOPED_TRACE(withLine);
    const int32_t room = Room(0, 0, {{6, 0}, {6, 4}, {0, 4}});
    int32_t list = LISPUSH(0, room);
    if (withLine) {
      Ao::Line line;
      line.points[0] = PktMemNew(20, 0, 0);
      line.points[1] = PktMemNew(21, 1, 0);
      const int32_t obj = line.Insert();
      ADDOBJ(obj);
      list = LISPUSH(list, obj);
    }
    int32_t copies = 0, error = 0;
    double bx = 0, by = 0;
    KOPIEREN(list, copies, bx, by, 30.0, 0.0, 0.0, 2.0, 2.0, 0, error);
    ASSERT_EQ(error, 0);
    int32_t copiedRoom = 0;
    for (int32_t obj : ListValues(copies))
      if (ReadObj(obj).cls == ReadObj(room).cls && ReadObj(obj).type == ReadObj(room).type) copiedRoom = obj;
    ASSERT_GT(copiedRoom, 0);
    ASSERT_NE(copiedRoom, room);
    EXPECT_EQ(LENLIS(copies), withLine ? 2 : 1);
    EXPECT_EQ(TextOf(Labels(copiedRoom)[3]), u"F:96.00M2");
    EXPECT_EQ(TextOf(Labels(copiedRoom)[4]), u"U:40.00M1");
    EXPECT_EQ(TextOf(Labels(room)[3]), u"F:24.00M2");
  }
}

// A deduction record keeps its outline and owner; its figures are drawn as
// the boundary (colour 1, line type 1), and an empty list still gets one.
TEST_F(AreaInputTest, DeductionRecordsDrawTheirOutlineAsBoundary) {
  const int32_t outline = Entered(1, 1, {{2, 1}, {2, 2}, {1, 2}, {1, 1}});
  for (int32_t fig : ListValues(outline)) {
    PUTATT(fig, 2, 5);
    PUTATT(fig, 3, 4);
  }
  for (const auto& [list, owner] : {std::pair{outline, 9}, std::pair{0, 7}}) {
    int32_t record = 0;
    FBLEERNEU(record, list, owner);
    ASSERT_GT(record, 0);
    int32_t stored = -1, storedOwner = 0;
    GETFBLEER(record, stored, storedOwner);
    EXPECT_EQ(stored, list);
    EXPECT_EQ(storedOwner, owner);
  }
  ASSERT_EQ(ListValues(outline).size(), 4u);
  for (int32_t fig : ListValues(outline)) {
    EXPECT_EQ(GETATT(fig, 2), 1);
    EXPECT_EQ(GETATT(fig, 3), 1);
  }
}

// Making a room and adding a deduction are single undo steps that bring the
// drawing back byte for byte, and redo repeats them.
TEST_F(AreaInputTest, UndoRestoresTheDrawingExactly) {
  const std::vector<char> empty = Snapshot();
  const int32_t room = Room(0, 0, {{6, 0}, {6, 4}, {0, 4}});
  const std::vector<char> withRoom = Snapshot();
  int32_t pillar = Entered(1, 1, {{2, 1}, {2, 2}, {1, 2}});
  FLCHPOLYZU(pillar);
  FLCHABZUG(room, pillar);
  const std::vector<char> withDeduction = Snapshot();
  EXPECT_NE(withDeduction, withRoom);
  int32_t result = 1;
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Difference(Snapshot(), withRoom), "same");
  UNDOAUSF(result);
  EXPECT_EQ(Difference(Snapshot(), empty), "same");
  REDOAUSF(result);
  REDOAUSF(result);
  EXPECT_EQ(Difference(Snapshot(), withDeduction), "same");
}

// A room made by the back-ends, with its labels, attribute and hatch
// records and a deduction, is read back and written again byte for byte.
TEST_F(AreaInputTest, DrawingsWithNewRoomsRoundTrip) {
  const int32_t room = Room(0, 0, {{6, 0}, {6, 4}, {0, 4}}, {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}});
  const std::vector<char> first = Snapshot();
  int32_t list = 0;
  SetBytes(first);
  ASSERT_EQ(ReadSection(list), 0);
  const std::vector<int32_t> read = ListValues(list);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_NE(read[0], room);
  double area = 0, perimeter = 0;
  FLCHNETTO(GETATT(read[0], 11), GETATT(read[0], 6), area, perimeter);
  EXPECT_DOUBLE_EQ(area, 23.0);
  EXPECT_EQ(TextOf(Labels(read[0])[3]), u"F:23.00M2");
  int32_t origin, ax, ay, type, colour;
  GETSCRPAR(GETATT(read[0], 14), origin, ax, ay, type, colour);
  double x, y, z;
  PKTGET(ax, x, y, z);
  EXPECT_NEAR(x, 1.0, 1e-12);  // origin (0, 0) plus the scale 1 along angle 0
  EXPECT_NEAR(y, 0.0, 1e-12);
  PKTSETTAG(-1, 0);
  EXPECT_EQ(WriteSection(list), 0);
  EXPECT_EQ(Difference(Bytes(), first), "same");
}

TEST(RoomAttributes, PackedForm) {
  FbAttrib a;
  int32_t words[FbAttrib::kMaxWords] = {};
  int32_t count = 0;
  a.Pack(words, count);
  EXPECT_EQ(count, 12);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(words)[36], 0xFD);
  a.use = u"W";
  a.house = u"Haus5";  // cut to its four characters
  a.name = u"  Bad  ";
  a.areaDecimals = -1;
  a.Pack(words, count);
  EXPECT_EQ(count, 12 + (1 + 4 + 7 + 1) / 2);
  FbAttrib b;
  b.Unpack(words);
  EXPECT_EQ(b.use, u"W");
  EXPECT_EQ(b.house, u"Haus");
  EXPECT_EQ(b.name, u"  Bad");
  EXPECT_EQ(b.areaDecimals, -1);
  EXPECT_EQ(b.volumeFactor, 1.0);
}

// Records of older 3D drawings: the decimals behind the marker are read from
// version 1700 on only; from version 2000 the words stay as they are.
TEST(RoomAttributes, OlderFormsOfThreeDDrawings) {
  // Today's layout with the 8-bit use "W", decimals 0 and the marker.
  auto older = [](bool marker) {
    std::vector<int32_t> words(FbAttrib::kMaxWords, 0);
    auto* bytes = reinterpret_cast<uint8_t*>(words.data());
    bytes[10] = 1;
    bytes[36] = marker ? 0xFD : 0;
    const double factor = 1.5;
    std::memcpy(bytes + 40, &factor, sizeof factor);
    bytes[48] = 'W';
    return words;
  };
  struct Case {
    int32_t version;
    bool marker;
    int32_t decimals;
  };
  for (const Case c : {Case{1500, true, 2}, Case{1800, true, 0}, Case{1800, false, 2}}) {
    std::vector<int32_t> words = older(c.marker);
    int32_t count = 13;
    FBATTRKONV(c.version, words.data(), FbAttrib::kMaxWords, count);
    EXPECT_EQ(count, 13) << c.version;
    FbAttrib a;
    a.Unpack(words.data());
    EXPECT_EQ(a.use, u"W") << c.version;
    EXPECT_EQ(a.areaDecimals, c.decimals) << c.version << " " << c.marker;
    EXPECT_EQ(a.volumeFactor, 1.5) << c.version;
  }
  std::vector<int32_t> current = older(true), before = current;
  int32_t count = 13;
  FBATTRKONV(2000, current.data(), FbAttrib::kMaxWords, count);
  EXPECT_EQ(count, 13);
  EXPECT_EQ(current, before);
}
