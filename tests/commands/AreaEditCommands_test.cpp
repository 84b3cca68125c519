// Editing existing rooms: new label parameters for marked rooms, a room's
// data edited in its sheet, the area sheets' take-over of a picked room, and
// a room's outline changed by a drawn piece; every change one undo step.
#include "commands/AreaEditCommands.h"

#include "commands/AreaInputCommands.h"
#include "commands/CommandTable.h"
#include "commands/Cmd_FLCH_UMED.h"
#include "commands/InputTestEnv.h"
#include "commands/VirtualKeys.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "model/AFigur.h"
#include "model/AoFBVoll.h"
#include "model/AoScrPar.h"
#include "model/AoText.h"
#include "model/AreaEdit.h"
#include "model/AreaLabels.h"
#include "model/FbAttrib.h"
#include "model/ObjRef.h"
#include "params/ParamIds.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "tests/support/UndoJournalSteps.h"
#include "tests/model/RoomAreaEnv.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <functional>
#include <vector>

namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint>;

constexpr int32_t kAreaInput = 1231, kDeduction = 1232, kOutlineEdit = 1233, kNewParameters = 1234, kEditData = 1235;
constexpr int32_t kSheetHatch = 1637, kSheetInput = 1638, kSheetNew = 1639;
constexpr int32_t kUndo = 1020;
constexpr double kPi = 3.141592653589793;

// The area sheets, answered by the test.
class SheetHost : public AreaDialogHost {
 public:
  SheetHost() { previous = SetAreaDialogHost(this); }
  ~SheetHost() override { SetAreaDialogHost(previous); }
  int32_t RunParameterSheet(int32_t sheet) override {
    sheets.push_back(sheet);
    return answers.empty() ? 2 : Next();
  }
  int32_t RunRoomDataSheet(int32_t) override {
    if (onRoomData) onRoomData();
    return answers.empty() ? 2 : Next();
  }
  int32_t RunTakeOverChoice(int32_t& flags) override {
    shownFlags = flags;
    flags = chosenFlags;
    return 1;
  }
  int32_t Next() {
    const int32_t a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
  std::vector<int32_t> sheets, answers;
  std::function<void()> onRoomData;
  int32_t shownFlags = 0, chosenFlags = 1;
  AreaDialogHost* previous = nullptr;
};

class AreaEditTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    SnapWindow(20);
    RegisterTableCommands(view.Manager(), {kAreaInput, kDeduction, kOutlineEdit, kNewParameters, kEditData, kSheetHatch,
                                           kSheetInput, kSheetNew, kUndo});
    SetParI(kParInputForm, 1);
    SetParI(5508, 1);
    UNDOINIT();
  }
  void TearDown() override {
    AreaCommands() = AreaCommandState{};
    InputTest::TearDown();
  }
  // A room drawn with the area input, its labels left where they were made.
  int32_t DrawRoom(double x0, double y0, double x1, double y1) {
    Run(kAreaInput);
    Rectangle(x0, y0, x1, y1);
    Key(kCodeF1);
    const std::vector<int32_t> all = ListValues(GETOBJLIS());
    return all.empty() ? 0 : all.back();
  }
  static std::u16string LabelText(int32_t room, int32_t slot) {
    if (roomareas::Label(room, slot) <= 0) return u"";
    ObjRef r(roomareas::Label(room, slot), 0);
    return Ao::Text(&r).String();
  }
  static FbAttrib Attributes(int32_t room) {
    int32_t layer, second, figures, deductions, attributes, labels, hatch;
    GETFBVOLL(ReadObj(room).rec, layer, second, figures, deductions, attributes, labels, hatch);
    FbAttrib a;
    a.LoadFromHandle(attributes);
    return a;
  }
  static double Net(int32_t room) {
    double area = 0, perimeter = 0;
    FLCHNETTO(GETATT(room, 11), GETATT(room, 6), area, perimeter);
    return area;
  }
  static double BoostArea(std::initializer_list<std::pair<double, double>> corners) {
    BgPolygon p;
    for (const auto& [x, y] : corners) bg::append(p.outer(), BgPoint(x, y));
    bg::correct(p);
    return bg::area(p);
  }
  static void SetText(int32_t id, const char* text) { FindParameter(id)->SetText(text); }
  static std::string ParText(int32_t id) { return FindParameter(id)->GetText(0); }

  SheetHost host;
};

// F1 rebuilds the marked rooms with the current label format in place: the
// room keeps its object number, the labels start where the first one stood,
// and undo brings the old labels back.
TEST_F(AreaEditTest, NewParametersRebuildTheMarkedRoomsInPlace) {
  const int32_t room = DrawRoom(0, 0, 6, 4);
  const int32_t other = DrawRoom(10, 0, 12, 2);
  ASSERT_EQ(LabelText(room, 3), u"F:24.00M2");
  double x0 = 0, y0 = 0;
  roomareas::LabelPlacement(roomareas::Label(room, 3), x0, y0);
  SetText(5460, "A=");
  SetParI(5299, 1);
  SetParI(5482, 1);
  Run(kNewParameters);
  EXPECT_EQ(ViewPrompt(), "Flächenparameter Neu: Markieren = <ESC>, Neu = <F1>");
  Pick(6, 2);
  Key(kCodeF1);
  EXPECT_EQ(LabelText(room, 3), u"A=24.0M2");
  EXPECT_EQ(LabelText(other, 3), u"F:4.00M2") << "not marked";
  double x1 = 0, y1 = 0;
  roomareas::LabelPlacement(roomareas::Label(room, 3), x1, y1);
  EXPECT_NEAR(x1, x0, 1e-9);
  EXPECT_NEAR(y1, y0, 1e-9);
  EXPECT_NEAR(Net(room), 24.0, 1e-12);
  EXPECT_EQ(Attributes(room).areaPrefix, u"A=");
  ASSERT_FALSE(UndoJournalSteps().empty());
  EXPECT_EQ(UndoJournalSteps().back().code, kUndoAreasExchanged);

  Run(kUndo);
  EXPECT_EQ(LabelText(room, 3), u"F:24.00M2");
  EXPECT_EQ(Attributes(room).areaPrefix, u"F:");
}

// The room's data are shown in the sheet in place of the user's; OK writes
// the changed ones into the room as one undo step, and the user's values
// come back. OK without a change records nothing; a height factor changed in
// its seventh decimal is a change.
TEST_F(AreaEditTest, RoomDataEditedInTheSheet) {
  SetText(5455, "Bad");
  const int32_t room = DrawRoom(0, 0, 6, 4);
  SetText(5455, "Flur");
  FindParameter(5518)->SetDouble(1.0);
  std::string shown;
  host.onRoomData = [&] {
    shown = ParText(5455);
    SetText(5455, "Küche");
  };
  host.answers = {1};
  Run(kEditData);
  EXPECT_EQ(ViewPrompt(), "Flächendaten editieren: Definiere Fläche = <ESC>");
  const std::size_t before = UndoJournalSteps().size();
  Pick(6, 2);
  EXPECT_EQ(shown, "Bad");
  EXPECT_EQ(Attributes(room).name, u"Küche");
  EXPECT_EQ(LabelText(room, 1), u"Küche");
  EXPECT_EQ(ParText(5455), "Flur") << "the user's value comes back";
  EXPECT_EQ(UndoJournalSteps().size(), before + 1);

  // Unchanged: nothing recorded, the record stays.
  const int32_t record = ReadObj(room).rec;
  host.onRoomData = nullptr;
  host.answers = {1};
  Pick(6, 2);
  EXPECT_EQ(ReadObj(room).rec, record);
  EXPECT_EQ(UndoJournalSteps().size(), before + 1);
  // Cancel after a change: nothing either.
  host.onRoomData = [&] { SetText(5455, "Keller"); };
  host.answers = {2};
  Pick(6, 2);
  EXPECT_EQ(Attributes(room).name, u"Küche");
  EXPECT_EQ(ParText(5455), "Flur");

  host.onRoomData = [&] { FindParameter(5518)->SetDouble(1.0000001); };
  host.answers = {1};
  Pick(6, 2);
  EXPECT_EQ(Attributes(room).volumeFactor, 1.0000001);
  EXPECT_EQ(FindParameter(5518)->GetDouble(), 1.0);

  Run(kUndo);
  Run(kUndo);
  EXPECT_EQ(Attributes(room).name, u"Bad");
  EXPECT_EQ(LabelText(room, 1), u"Bad");
}

// Take-over of a picked room: the label format and style from its area
// label (else its perimeter label), colours and size factors of the
// labels; the room data; the hatching.
TEST_F(AreaEditTest, SheetsTakeTheValuesOfAPickedRoomOver) {
  SetText(5450, "R1");
  SetParI(5458, 3);
  FindParameter(5474)->SetDouble(2.0);
  FindParameter(5469)->SetDouble(30.0);
  SetText(5463, "U=");
  SetText(5454, "WO");
  const int32_t room = DrawRoom(0, 0, 6, 4);
  int32_t o = 0, ax = 0, ay = 0, type = 0, colour = 0;
  GETSCRPAR(GETATT(room, 14), o, ax, ay, type, colour);
  double x = 0, y = 0, z = 0;
  PktMemGet(o, x, y, z);
  PktMemSet(ax, x + 3 * std::cos(kPi / 3), y + 3 * std::sin(kPi / 3), z);
  SETSCRPAR(GETATT(room, 14), o, ax, ay, 7, 4);
  // The user's values differ from the room's.
  FindParameter(5474)->SetDouble(1.0);
  FindParameter(5469)->SetDouble(10.0);
  SetParI(5458, 1);
  SetText(5463, "-");
  SetText(5454, "-");
  SetParI(5504, 1);

  // 1638: pick, choose the groups, the sheet again on OK.
  host.answers = {Cmd_DLG_UEBERNAHME::kTakeOverButton, 1};
  host.chosenFlags = 1 | 2;
  Run(kSheetInput);
  EXPECT_EQ(ViewPrompt(), "Definiere Fläche zur Übernahme");
  Pick(6, 2);
  EXPECT_EQ(host.shownFlags, 1) << "area parameters alone at first";
  EXPECT_EQ(host.sheets, (std::vector<int32_t>{kSheetInput, kSheetInput}));
  EXPECT_EQ(FindParameter(5474)->GetDouble(), 2.0) << "room number twice as high as the area label";
  EXPECT_EQ(FindParameter(5469)->GetDouble(), 30.0);
  EXPECT_EQ(ParInt(5458), 3);
  EXPECT_EQ(ParText(5463), "U=");
  EXPECT_EQ(ParText(5454), "WO");
  EXPECT_EQ(ParInt(5504), 1) << "hatching not chosen";

  // 1637 takes the hatching alone.
  host.sheets.clear();
  host.answers = {Cmd_DLG_UEBERNAHME::kTakeOverButton, 2};
  Run(kSheetHatch);
  Pick(6, 2);
  EXPECT_EQ(host.sheets, (std::vector<int32_t>{kSheetHatch, kSheetHatch}));
  EXPECT_EQ(ParInt(5504), 7);
  EXPECT_EQ(ParInt(5483), 4);
  EXPECT_NEAR(FindParameter(5505)->GetDouble(), kPi / 3, 1e-9);
  EXPECT_NEAR(FindParameter(5506)->GetDouble(), 3.0, 1e-9);

  // Without an area label the perimeter label gives the style.
  FindParameter(5469)->SetDouble(10.0);
  AUSOBJ(roomareas::Label(room, 3));  // the area label deleted
  EXPECT_EQ(TakeOverAreaParameters(room), 1);
  EXPECT_EQ(FindParameter(5469)->GetDouble(), 30.0);
  EXPECT_EQ(TakeOverAreaParameters(0), 0);
}

// A piece drawn from the top edge out and back replaces the stretch between
// its ends; the room's area follows (Boost.Geometry on the same outline), and
// undo restores the rectangle. Ends off the outline are refused.
TEST_F(AreaEditTest, OutlinePieceReplacesTheStretchBetweenItsEnds) {
  const int32_t room = DrawRoom(0, 0, 6, 4);
  Run(kOutlineEdit);
  EXPECT_EQ(ViewPrompt(), "Flächenumriss editieren: Definiere Umriss");
  Pick(3, 0.05);
  auto* command = dynamic_cast<Cmd_UMED*>(view.Manager().Current().command);
  ASSERT_NE(command, nullptr);
  ASSERT_EQ(command->State(), 1);
  EXPECT_EQ(command->EditedElement(), room);

  boxes.texts.clear();
  Pick(2, 5);  // not on the outline
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Fehler UMR 001:\nAnfangspunkt muß auf Umriss liegen !");
  Pick(2, 4);
  Pick(2, 6);
  Pick(4, 6);
  Pick(4, 5);
  Key(kCodeF1);  // the end lies off the outline
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[1], "Fehler UMR 002:\nEndpunkt muß auf Umriss liegen !");
  Key(kCodeBackspace);
  Pick(4, 4);
  Key(kCodeF1);
  EXPECT_EQ(command->State(), 0);
  const double expected = BoostArea({{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 6}, {2, 6}, {2, 4}, {0, 4}});
  EXPECT_NEAR(Net(room), expected, 1e-9 * expected);
  EXPECT_EQ(LabelText(room, 3), u"F:28.00M2");
  ASSERT_FALSE(UndoJournalSteps().empty());
  EXPECT_EQ(UndoJournalSteps().back().code, kUndoOutline);

  Run(kUndo);
  EXPECT_NEAR(Net(room), 24.0, 1e-12);
  EXPECT_EQ(LabelText(room, 3), u"F:24.00M2");
}

// Picking a deduction's outline edits the deduction; the room around it is
// evaluated again. Backspace with no piece point gives the pick up.
TEST_F(AreaEditTest, DeductionOutlineEditedInsideItsRoom) {
  const int32_t room = DrawRoom(0, 0, 12, 8);
  Run(kDeduction);
  Pick(12, 4);
  Rectangle(2, 2, 4, 4);
  Key(kCodeBackspace);
  ASSERT_EQ(ListValues(GETATT(room, 6)).size(), 1u);
  const int32_t deduction = ListValues(GETATT(room, 6))[0];
  ASSERT_NEAR(Net(room), 96.0 - 4.0, 1e-12);

  Run(kOutlineEdit);
  Pick(4, 3);
  auto* command = dynamic_cast<Cmd_UMED*>(view.Manager().Current().command);
  ASSERT_NE(command, nullptr);
  ASSERT_EQ(command->State(), 1);
  EXPECT_EQ(command->EditedElement(), deduction);
  Key(kCodeBackspace);
  EXPECT_EQ(command->State(), 0) << "the pick given up";
  Pick(4, 3);
  ASSERT_EQ(command->State(), 1);
  // The deduction's top edge pushed up by 1 between x = 2.5 and 3.5.
  Pick(2.5, 4);
  Pick(2.5, 5);
  Pick(3.5, 5);
  Pick(3.5, 4);
  Key(kCodeF1);
  const double hole = BoostArea({{2, 2}, {4, 2}, {4, 4}, {3.5, 4}, {3.5, 5}, {2.5, 5}, {2.5, 4}, {2, 4}});
  EXPECT_NEAR(Net(room), 96.0 - hole, 1e-9);
  EXPECT_EQ(LabelText(room, 3), u"F:91.00M2");
  Run(kUndo);
  EXPECT_NEAR(Net(room), 92.0, 1e-12);
}

// The pens of a figure each time it is drawn or erased.
class PenLog : public DocumentParamServices {
 public:
  void ZEIGELEM(int32_t obj, int32_t mode) override {
    const ObjEntry e = ReadObj(obj);
    if (e.cls == 1) pens.push_back({obj, mode, AFigur(obj, 0).pen});
    DocumentParamServices::ZEIGELEM(obj, mode);
  }
  struct Shown {
    int32_t figure, mode, pen;
  };
  std::vector<Shown> pens;
};

// While picked the outline is drawn with pen 1; released it gets pen 1 again,
// or with outline colours on (5869) it is drawn once in the colour of 5870
// and kept with pen 0. A pick given up draws the room again.
TEST_F(AreaEditTest, PickedOutlinesAreRecolouredAndReleased) {
  const int32_t room = DrawRoom(0, 0, 6, 4);
  const std::vector<int32_t> figures = ListValues(GETATT11(room));
  ASSERT_EQ(figures.size(), 4u);
  auto pens = [&] {
    std::vector<int32_t> v;
    for (int32_t f : figures) v.push_back(AFigur(f, 0).pen);
    return v;
  };
  for (int32_t f : figures) {
    AFigur a(f, 0);
    a.pen = 4;
    a.lineType = 3;
    a.UpdateFData();
  }
  PenLog log;
  KernelServices* previous = SetKernelServices(&log);
  Run(kOutlineEdit);
  Pick(3, 0.05);
  auto* command = dynamic_cast<Cmd_UMED*>(view.Manager().Current().command);
  ASSERT_NE(command, nullptr);
  ASSERT_EQ(command->State(), 1);
  EXPECT_EQ(pens(), std::vector<int32_t>(4, 1));
  for (int32_t f : figures) EXPECT_EQ(AFigur(f, 0).lineType, 1);

  log.pens.clear();
  log.drawn.clear();
  Key(kCodeBackspace);
  EXPECT_EQ(command->State(), 0);
  EXPECT_EQ(pens(), std::vector<int32_t>(4, 1));
  ASSERT_EQ(log.pens.size(), 4u);
  for (const PenLog::Shown& s : log.pens) EXPECT_EQ(s.mode, 0);  // the highlight erased
  ASSERT_FALSE(log.drawn.empty());
  EXPECT_EQ(log.drawn.back(), std::make_pair(room, 1));

  SetParI(kParOutlineColourOn.id, 2);
  SetParI(kParOutlineColour.id, 6);
  Pick(3, 0.05);
  ASSERT_EQ(command->State(), 1);
  log.pens.clear();
  Key(kCodeBackspace);
  EXPECT_EQ(pens(), std::vector<int32_t>(4, 0));
  int32_t drawnInColour = 0;
  for (const PenLog::Shown& s : log.pens) drawnInColour += s.mode == 1 && s.pen == 6;
  EXPECT_EQ(drawnInColour, 4);

  // The pieces put in get pen 1 like the outline released without colours.
  SetParI(kParOutlineColourOn.id, 1);
  Pick(3, 0.05);
  Pick(2, 4);
  Pick(2, 6);
  Pick(4, 6);
  Pick(4, 4);
  Key(kCodeF1);
  EXPECT_EQ(command->State(), 0);
  for (int32_t f : ListValues(GETATT11(room))) {
    EXPECT_EQ(AFigur(f, 0).pen, 1) << f;
    EXPECT_EQ(AFigur(f, 0).lineType, 1) << f;
  }
  SetKernelServices(previous);
}

// New parameters lay the labels out again where the first one stood; a label
// turned out of the view's plane keeps the new ones in its plane: they are
// the labels the upright room gets, turned like it about its first corner.
TEST_F(AreaEditTest, NewLabelsFollowAFirstLabelInATiltedPlane) {
  const int32_t room = DrawRoom(0, 0, 6, 4);
  // Each point of the room's label texts with the label's slot.
  auto eachLabelPoint = [](int32_t area, const auto& visit) {
    for (int32_t slot = 0; slot < 16; ++slot) {
      const int32_t text = roomareas::Label(area, slot);
      if (text <= 0) continue;
      int32_t points[6] = {};
      GETTEXTPKT(ReadObj(text).rec, points, 6);
      for (int32_t p : points) {
        Punkt3D q;
        PKTGET(p, q.x, q.y, q.z);
        visit(slot, p, q);
      }
    }
  };
  auto slotPoints = [&](int32_t area) {
    std::vector<std::vector<Punkt3D>> v(16);
    eachLabelPoint(area, [&v](int32_t slot, int32_t, const Punkt3D& q) { v[static_cast<std::size_t>(slot)].push_back(q); });
    return v;
  };
  const std::vector<std::vector<Punkt3D>> before = slotPoints(room);
  int32_t firstSlot = -1;
  for (int32_t line = 0; line < 16 && firstSlot < 0; ++line) {
    const int32_t code = FBTXTCODE(line);
    if (code >= 0 && code < 16 && !before[static_cast<std::size_t>(code)].empty()) firstSlot = code;
  }
  ASSERT_GE(firstSlot, 0);
  int labelled = 0;
  for (const auto& pts : before) labelled += !pts.empty();
  ASSERT_GE(labelled, 2);

  const int32_t upright = FBVOLLNEUATTR(ReadObj(room).rec, 1);
  const std::vector<std::vector<Punkt3D>> expected = slotPoints(upright);
  EXPECT_EQ(expected[static_cast<std::size_t>(firstSlot)][4].x, before[static_cast<std::size_t>(firstSlot)][4].x);
  EXPECT_EQ(expected[static_cast<std::size_t>(firstSlot)][4].y, before[static_cast<std::size_t>(firstSlot)][4].y);

  // Every label of the room turned by 35 degrees about the x axis through
  // the first label's base-line start.
  const Punkt3D c = before[static_cast<std::size_t>(firstSlot)][0];
  const double co = std::cos(35 * kPi / 180), si = std::sin(35 * kPi / 180);
  auto turn = [&](const Punkt3D& p) {
    const double y = p.y - c.y, z = p.z - c.z;
    return Punkt3D(p.x, c.y + co * y - si * z, c.z + si * y + co * z);
  };
  eachLabelPoint(room, [&turn](int32_t, int32_t p, const Punkt3D& q) {
    const Punkt3D t = turn(q);
    PKTPUT(p, t.x, t.y, t.z);
  });
  const int32_t tilted = FBVOLLNEUATTR(ReadObj(room).rec, 1);
  const std::vector<std::vector<Punkt3D>> got = slotPoints(tilted);
  for (std::size_t slot = 0; slot < 16; ++slot) {
    ASSERT_EQ(got[slot].size(), expected[slot].size()) << slot;
    for (std::size_t i = 0; i < got[slot].size(); ++i) {
      const Punkt3D want = turn(expected[slot][i]);
      EXPECT_NEAR(got[slot][i].x, want.x, 1e-9) << slot << " " << i;
      EXPECT_NEAR(got[slot][i].y, want.y, 1e-9) << slot << " " << i;
      EXPECT_NEAR(got[slot][i].z, want.z, 1e-9) << slot << " " << i;
    }
  }
  // Not left active for later point reads.
  double x = 0, y = 0, z = 0;
  GETPKTM(PktMemNew(1, 2, 3), x, y, z);
  EXPECT_EQ(z, 3.0);
}

}  // namespace
