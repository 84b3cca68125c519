// Moving room labels: a click on a label picks it, the next click moves it
// (alone or with the room's whole label block) by the way between them; one
// undo step takes the move back.
#include "commands/Cmd_FLCH_TVER.h"

#include "commands/AreaInputCommands.h"
#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/VirtualKeys.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "model/AoFBVoll.h"
#include "model/AoText.h"
#include "store/MemMem.h"
#include "tests/model/RoomAreaEnv.h"

namespace {

constexpr int32_t kAreaInput = 1231, kMoveLabel = 1236, kUndo = 1020;

class MoveLabelTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    SnapWindow(20);
    RegisterTableCommands(view.Manager(), {kAreaInput, kMoveLabel, kUndo});
    UNDOINIT();
    // A room of 6 by 4 drawn by hand, its labels left where they were made.
    SetParI(5508, 1);
    Run(kAreaInput);
    Rectangle(0, 0, 6, 4);
    Key(kCodeF1);
    for (int32_t obj : ListValues(GETOBJLIS())) {
      const ObjEntry e = ReadObj(obj);
      if (e.cls == Ao::FBVoll::kObjClass && e.type == Ao::FBVoll::kTypeCode) room = obj;
    }
    ASSERT_GT(room, 0);
  }
  void TearDown() override {
    AreaCommands() = AreaCommandState{};
    InputTest::TearDown();
  }
  std::vector<int32_t> Labels() const {
    int32_t layer, second, figures, deductions, attributes, labels, hatch;
    GETFBVOLL(ReadObj(room).rec, layer, second, figures, deductions, attributes, labels, hatch);
    int32_t slots[16] = {}, n = 0;
    MEMGETI(labels, slots, 16, n);
    std::vector<int32_t> out;
    for (int i = 0; i < n; ++i)
      if (slots[i] > 0) out.push_back(slots[i]);
    return out;
  }
  int32_t room = 0;
};

TEST_F(MoveLabelTest, ThePickedLabelOrTheWholeBlockMovesAndUndoTakesItBack) {
  const std::vector<int32_t> labels = Labels();
  ASSERT_GE(labels.size(), 2u);
  std::vector<std::pair<double, double>> before;
  for (int32_t t : labels) {
    double x, y;
    roomareas::LabelPlacement(t, x, y);
    before.emplace_back(x, y);
  }
  const int32_t picked = labels[0];
  struct Case {
    int32_t mode;
    bool allMove;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    SetParI(5486, c.mode);
    Run(kMoveLabel);
    EXPECT_EQ(ViewPrompt(), "Flächentext verschieben: Definiere Text = <ESC>");
    Pick(before[0].first, before[0].second);
    ASSERT_EQ(dynamic_cast<Cmd_FLCH_TVER*>(view.Manager().Current().command)->Label(), picked) << c.mode;
    EXPECT_EQ(ViewPrompt(), "Neue Position Flächentext = <ESC>, OK = <F1>");
    Pick(before[0].first + 10, before[0].second + 5);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      double x, y;
      roomareas::LabelPlacement(labels[i], x, y);
      const bool moved = i == 0 || c.allMove;
      EXPECT_NEAR(x, before[i].first + (moved ? 10 : 0), 1e-9) << c.mode << " " << i;
      EXPECT_NEAR(y, before[i].second + (moved ? 5 : 0), 1e-9) << c.mode << " " << i;
    }
    Run(kUndo);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      double x, y;
      roomareas::LabelPlacement(labels[i], x, y);
      EXPECT_NEAR(x, before[i].first, 1e-9);
      EXPECT_NEAR(y, before[i].second, 1e-9);
    }
  }
  // F1 after the pick leaves the label where it is.
  Run(kMoveLabel);
  Pick(before[0].first, before[0].second);
  Key(kCodeF1);
  EXPECT_EQ(ViewPrompt(), "Flächentext verschieben: Definiere Text = <ESC>");
  double x, y;
  roomareas::LabelPlacement(picked, x, y);
  EXPECT_NEAR(x, before[0].first, 1e-12);
  // While the label waits for its place the input is open (an undo comes
  // back as Backspace, which keeps it picked); the command's end drops it.
  Pick(before[0].first, before[0].second);
  EXPECT_EQ(CUNDO.inputState, 2);
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt(), "Neue Position Flächentext = <ESC>, OK = <F1>");
  Run(kAreaInput);
  Run(kMoveLabel);
  EXPECT_EQ(ViewPrompt(), "Flächentext verschieben: Definiere Text = <ESC>");
  EXPECT_EQ(CUNDO.inputState, 0);
}

}  // namespace

#include <cmath>
#include <numbers>

#include "commands/CursorTrack.h"
#include "commands/CursorTrackMode.h"
#include "commands/DragImage.h"

namespace {

// While a label waits for its place, its box follows the cross-hair: the
// drag image holds the box's corners relative to the pick, drawn by the
// cursor feedback; placing the label ends it.
TEST_F(MoveLabelTest, ThePickedLabelsBoxFollowsTheCrossHair) {
  const int32_t picked = Labels()[0];
  double x = 0, y = 0;
  roomareas::LabelPlacement(picked, x, y);
  Run(kMoveLabel);
  Pick(x, y);
  ASSERT_EQ(dynamic_cast<Cmd_FLCH_TVER*>(view.Manager().Current().command)->Label(), picked);
  CursorTrackMode mode;
  view.Track().GetMode(mode);
  EXPECT_EQ(mode.kind, 8);
  EXPECT_EQ(mode.callback, &DrawDragImage);
  int32_t points[6] = {};
  GETTEXTPKT(ReadObj(picked).rec, points, 6);
  const DragImageStore& image = DragImage();
  ASSERT_EQ(image.quadCount, 1);
  EXPECT_EQ(image.lineCount, 0);
  for (int k = 0; k < 4; ++k) {
    double cx = 0, cy = 0, cz = 0;
    GETPKT(points[k], cx, cy, cz);
    EXPECT_NEAR(image.quads[0][k].x, cx - x, 1e-9) << k;
    EXPECT_NEAR(image.quads[0][k].y, cy - y, 1e-9) << k;
  }
  Pick(x + 3, y + 1);
  view.Track().GetMode(mode);
  EXPECT_NE(mode.kind, 8);
}

// The label block (5486 = 2) follows the cross-hair as a whole: one box for
// each label, relative to the pick, which here is a corner of the label.
TEST_F(MoveLabelTest, TheWholeBlocksBoxesFollowRelativeToThePick) {
  const std::vector<int32_t> labels = Labels();
  ASSERT_GE(labels.size(), 2u);
  auto corners = [](int32_t text) {
    int32_t points[6] = {};
    GETTEXTPKT(ReadObj(text).rec, points, 6);
    std::vector<Vektor2> c;
    for (int k = 0; k < 4; ++k) {
      double x = 0, y = 0, z = 0;
      GETPKT(points[k], x, y, z);
      c.push_back({x, y});
    }
    return c;
  };
  const Vektor2 pick = corners(labels[0])[2];
  SetParI(5486, 2);
  Run(kMoveLabel);
  Pick(pick.x, pick.y);
  ASSERT_EQ(dynamic_cast<Cmd_FLCH_TVER*>(view.Manager().Current().command)->Label(), labels[0]);
  CursorTrackMode mode;
  view.Track().GetMode(mode);
  EXPECT_EQ(mode.callback, &DrawDragImage);
  const DragImageStore& image = DragImage();
  ASSERT_EQ(image.quadCount, static_cast<int32_t>(labels.size()));
  for (int32_t label : labels) {
    const std::vector<Vektor2> c = corners(label);
    bool found = false;
    for (int32_t i = 0; i < image.quadCount && !found; ++i) {
      bool same = true;
      for (int k = 0; k < 4; ++k)
        same = same && std::fabs(image.quads[i][k].x - (c[k].x - pick.x)) < 1e-9 &&
               std::fabs(image.quads[i][k].y - (c[k].y - pick.y)) < 1e-9;
      found = same;
    }
    EXPECT_TRUE(found) << "label " << label;
  }
  // Placed where the image showed it: the picked corner lands on the point.
  Pick(pick.x + 4, pick.y - 2);
  EXPECT_NEAR(corners(labels[0])[2].x, pick.x + 4, 1e-9);
  EXPECT_NEAR(corners(labels[0])[2].y, pick.y - 2, 1e-9);
}

// A new room's labels follow the cross-hair until they are placed: their
// boxes relative to the labels' reference point.
TEST_F(MoveLabelTest, ANewRoomsLabelsFollowTheCrossHairUntilPlaced) {
  Run(kAreaInput);
  Rectangle(10, 10, 14, 13);
  CursorTrackMode mode;
  view.Track().GetMode(mode);
  EXPECT_EQ(mode.kind, 8);
  EXPECT_EQ(mode.callback, &DrawDragImage);
  const DragImageStore& image = DragImage();
  EXPECT_GE(image.quadCount, 1);
  const AreaCommandState& s = AreaCommands();
  int32_t newRoom = 0;
  for (int32_t obj : ListValues(GETOBJLIS()))
    if (obj != room && ReadObj(obj).cls == Ao::FBVoll::kObjClass && ReadObj(obj).type == Ao::FBVoll::kTypeCode)
      newRoom = obj;
  ASSERT_GT(newRoom, 0);
  std::swap(room, newRoom);
  const std::vector<int32_t> labels = Labels();
  std::swap(room, newRoom);
  ASSERT_FALSE(labels.empty());
  // Each label's box, relative to the reference point, is one of the image's.
  for (int32_t label : labels) {
    int32_t points[6] = {};
    GETTEXTPKT(ReadObj(label).rec, points, 6);
    bool found = false;
    for (int32_t i = 0; i < image.quadCount && !found; ++i) {
      bool same = true;
      for (int k = 0; k < 4; ++k) {
        double x = 0, y = 0, z = 0;
        GETPKT(points[k], x, y, z);
        same = same && std::fabs(image.quads[i][k].x - (x - s.labelRef[0])) < 1e-9 &&
               std::fabs(image.quads[i][k].y - (y - s.labelRef[1])) < 1e-9;
      }
      found = same;
    }
    EXPECT_TRUE(found) << "label " << label;
  }
  Key(kCodeF1);
  view.Track().GetMode(mode);
  EXPECT_NE(mode.callback, &DrawDragImage);
}

TEST(DragImageTest, CornersAndRectanglesRelativeToTheirReference) {
  DragImageFromCorners(Punkt3D(10, 10, 0), Punkt3D(10, 10, 0), Punkt3D(12, 10, 0), Punkt3D(12, 11, 0),
                       Punkt3D(10, 11, 0));
  const DragImageStore& s = DragImage();
  ASSERT_EQ(s.quadCount, 1);
  const Vektor2 quad[4] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(s.quads[0][k], quad[k]) << k;
  EXPECT_EQ(s.baseQuads[0][1], quad[1]);
  struct Case {
    double angle;
    Vektor2 corners[4];
  };
  for (const Case& c : {Case{0.0, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
                        Case{std::numbers::pi / 2, {{0, 0}, {0, 2}, {-2, 2}, {-2, 0}}}}) {
    GraphikInput view;
    EXPECT_EQ(ShowRectangleDragImage(view, Punkt3D(0, 0, 0), Punkt3D(0, 0, 0), Punkt3D(1, 1, 0), 2, 2, c.angle), 1);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(s.rectangle[k].x, c.corners[k].x, 1e-12) << c.angle << " " << k;
      EXPECT_NEAR(s.rectangle[k].y, c.corners[k].y, 1e-12) << c.angle << " " << k;
    }
    CursorTrackMode mode;
    view.Track().GetMode(mode);
    EXPECT_EQ(mode.callback, &DrawRectangleDragImage);
  }
  // An empty image installs nothing.
  DragImage().quadCount = 0;
  GraphikInput view;
  EXPECT_EQ(ShowDragImage(view), 0);
}

}  // namespace
