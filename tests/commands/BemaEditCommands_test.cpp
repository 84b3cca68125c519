#include "commands/BemaEditCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "commands/CursorTrack.h"
#include "commands/DimEditInput.h"
#include "commands/DimensionInputTest.h"
#include "commands/DragImage.h"
#include "commands/KernelSnapServices.h"
#include "commands/VirtualKeys.h"
#include "commands/VisitorSnap.h"
#include "graphics/CadFont.h"
#include "graphics/RecordingOutput.h"
#include "kernel/undo_journal.h"
#include "model/BemText.h"
#include "model/FigureKernel.h"
#include "support/UndoRedo.h"

namespace {

// Chains measured along y = 75 (free, horizontal), on the corners of an
// outline whose corners lie at x = 10, 25, 40, 55 and 70.
class DimensionEditTest : public DimensionInputTest {
 protected:
  void SetUp() override {
    DimensionInputTest::SetUp();
    RegisterTableCommands(view.Manager(), {1242, 1243, 1246, 1247});
    Outline({{10, 10}, {25, 60}, {40, 10}, {55, 60}, {70, 10}});
  }
  static XY Corner(double x) { return {x, x == 25 || x == 55 ? 60.0 : 10.0}; }
  // A chain through the corners at xs, its line at height y.
  int32_t MakeChain(const std::vector<double>& xs, double y = 75) {
    const std::vector<int32_t> before = Chains();
    Run(1241);
    Pick(20, y);
    for (double x : xs) Pick(Corner(x).x + 0.5, Corner(x).y + 0.5);
    Key(kCodeF1);
    for (int32_t obj : Chains())
      if (std::find(before.begin(), before.end(), obj) == before.end()) return obj;
    return 0;
  }
  static std::vector<int32_t> Texts(int32_t obj, int32_t& handle) {
    int32_t layer = 0, view = 0, figures = 0, style = 0, own = 0, dist = 0, points = 0;
    GETMK(ReadObj(obj).rec, layer, view, figures, style, own, dist, points, handle);
    return StoredInts(handle, kDimMaxPoints);
  }
  // Gives segment `entry` (1-based; the segment ending at that point) an after text.
  static void SetText(int32_t obj, int32_t entry, const std::u16string& after) {
    int32_t handle = 0;
    std::vector<int32_t> t = Texts(obj, handle);
    BemText text;
    text.after = after;
    t[static_cast<size_t>(entry - 1)] = text.Store();
    MEMSETI(handle, t.data(), static_cast<int32_t>(t.size()));
  }
  // The x of every measured point and the after text of every segment ("" for none).
  struct Seen {
    std::vector<double> xs;
    std::vector<std::u16string> texts;
    double lineY = 0;
  };
  Seen Look(int32_t obj) {
    Seen s;
    const Chain c = Read(obj);
    for (const XY& p : c.measured) s.xs.push_back(p.x);
    int32_t handle = 0;
    for (int32_t h : Texts(obj, handle)) {
      BemText t;
      t.Load(h, false);
      s.texts.push_back(t.after);
    }
    s.lineY = c.lineStart.y;
    return s;
  }
  std::vector<std::vector<double>> AllChains() {
    std::vector<std::vector<double>> all;
    for (int32_t obj : Chains()) all.push_back(Look(obj).xs);
    std::sort(all.begin(), all.end());
    return all;
  }
  // Mirrors everything in a window round the view about the line y = 50.
  void MirrorEverythingAboutY50() {
    RegisterTableCommands(view.Manager(), {1263});
    SetParI(5166, 1);
    Run(1263);
    view.Manager().InputPoint(view, 0, 0, 2);  // a window round everything, by Ctrl
    Pick(99, 99);
    Key(kCodeF1);
    Pick(0, 50);
    Pick(30, 50);
    Pick(70, 70);
    view.Manager().EndBelowKind(view, 9, 1);
  }
};

using Xs = std::vector<double>;

TEST_F(DimensionEditTest, DeletingAPointMergesItsSegmentsWithoutTheirTexts) {
  const int32_t chain = MakeChain({10, 25, 40, 70});
  ASSERT_GT(chain, 0);
  SetText(chain, 2, u"a");  // 10-25
  SetText(chain, 3, u"b");  // 25-40
  SetText(chain, 4, u"c");  // 40-70
  Run(1243);
  EXPECT_EQ(ViewPrompt(), "Welche Kote löschen ?");
  Pick(43, 75);  // nearest to the point at 40
  ASSERT_EQ(Chains().size(), 1u);
  const Seen s = Look(Chains()[0]);
  EXPECT_EQ(s.xs, (Xs{10, 25, 70}));
  EXPECT_EQ(s.texts, (std::vector<std::u16string>{u"", u"a", u""}));
  EXPECT_DOUBLE_EQ(s.lineY, 75);
  EXPECT_NEAR(Read(Chains()[0]).positions[2], 60, 1e-9);
  // One undo step brings the old chain back as it was.
  Undo();
  ASSERT_EQ(Chains(), std::vector<int32_t>{chain});
  EXPECT_EQ(Look(chain).texts, (std::vector<std::u16string>{u"", u"a", u"b", u"c"}));
  Redo();
  EXPECT_EQ(AllChains(), (std::vector<Xs>{{10, 25, 70}}));
}

TEST_F(DimensionEditTest, DeletingFromATwoPointChainRemovesIt) {
  const int32_t chain = MakeChain({10, 40});
  Run(1243);
  Pick(12, 75);
  EXPECT_TRUE(Chains().empty());
  Pick(30, 30);  // nothing there: nothing happens
  Undo();
  EXPECT_EQ(Chains(), std::vector<int32_t>{chain});
}

TEST_F(DimensionEditTest, DividingTakesOutThePickedSegment) {
  struct Case {
    double pickX;
    std::vector<Xs> chains;
  } cases[] = {
      {15, {{25, 40, 55, 70}}},          // the first segment
      {30, {{10, 25}, {40, 55, 70}}},    // a middle one: two chains
      {45, {{10, 25, 40}, {55, 70}}},
      {65, {{10, 25, 40, 55}}},          // the last segment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pickX);
    const int32_t chain = MakeChain({10, 25, 40, 55, 70});
    SetText(chain, 3, u"t");  // 25-40
    Run(1247);
    EXPECT_EQ(ViewPrompt(), "Welche Kote teilen ?");
    Pick(c.pickX, 75);
    EXPECT_EQ(AllChains(), c.chains);
    // Texts stay with the segments that are kept; a part starts without one.
    for (int32_t obj : Chains()) {
      const Seen s = Look(obj);
      EXPECT_EQ(s.texts.front(), u"");
      for (size_t i = 1; i < s.xs.size(); ++i)
        EXPECT_EQ(s.texts[i], s.xs[i - 1] == 25 && s.xs[i] == 40 ? u"t" : u"");
    }
    Undo();
    EXPECT_EQ(AllChains(), (std::vector<Xs>{{10, 25, 40, 55, 70}}));
    LOESOBJ(chain);
    view.Manager().EndBelowKind(view, 9, 1);
    for (int32_t obj : Chains()) LOESOBJ(obj);
  }
}

TEST_F(DimensionEditTest, DividingATwoPointChainRemovesIt) {
  MakeChain({10, 40});
  Run(1247);
  Pick(20, 75);
  EXPECT_TRUE(Chains().empty());
  Undo();
  EXPECT_EQ(AllChains(), (std::vector<Xs>{{10, 40}}));
}

TEST_F(DimensionEditTest, InsertedPointsSplitTheirSegmentAndAreOneUndoStep) {
  const int32_t chain = MakeChain({10, 40, 55});
  SetText(chain, 2, u"a");  // 10-40
  SetText(chain, 3, u"b");  // 40-55
  Run(1242);
  auto* command = dynamic_cast<Cmd_BEMA_PEIN*>(view.Manager().Current().command);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(ViewPrompt(), "Welche Maßkette ?");
  Pick(50, 75);
  EXPECT_EQ(command->State(), 1);
  EXPECT_EQ(ViewPrompt(), "Punkt");
  Pick(25.5, 60.5);  // into 10-40: that segment loses its text
  Pick(70.5, 10.5);  // beyond the end: nothing is lost
  Pick(40.5, 10.5);  // a point the chain has: refused
  Seen s = Look(Chains()[0]);
  EXPECT_EQ(s.xs, (Xs{10, 25, 40, 55, 70}));
  EXPECT_EQ(s.texts, (std::vector<std::u16string>{u"", u"", u"", u"b", u""}));
  Key(kCodeBackspace);  // takes the last insertion back
  EXPECT_EQ(Look(Chains()[0]).xs, (Xs{10, 25, 40, 55}));
  Key(kCodeF1);
  EXPECT_EQ(command->State(), 0);
  ASSERT_EQ(Chains().size(), 1u);
  EXPECT_NE(Chains()[0], chain);
  Undo();
  ASSERT_EQ(Chains(), std::vector<int32_t>{chain});
  s = Look(chain);
  EXPECT_EQ(s.xs, (Xs{10, 40, 55}));
  EXPECT_EQ(s.texts, (std::vector<std::u16string>{u"", u"a", u"b"}));
}

TEST_F(DimensionEditTest, FinishingWithoutInsertingLeavesTheChainAndRecordsNothing) {
  const int32_t chain = MakeChain({10, 40});
  const int32_t record = ReadObj(chain).rec;
  const int32_t undoHead = CUNDO.undo[0];
  Run(1242);
  Pick(20, 75);
  EXPECT_NE(ReadObj(chain).rec, record);  // the working copy
  Key(kCodeF1);
  EXPECT_EQ(ReadObj(chain).rec, record);
  EXPECT_EQ(CUNDO.undo[0], undoHead);
  EXPECT_EQ(Chains(), std::vector<int32_t>{chain});
}

TEST_F(DimensionEditTest, JoinedChainsKeepTheFirstLineAndTheTextsOfTheirSegments) {
  const int32_t first = MakeChain({10, 25, 55}, 75);
  SetText(first, 3, u"a");  // 25-55: receives 40, so loses its text
  SetText(first, 2, u"k");  // 10-25: kept
  const int32_t second = MakeChain({40, 55, 70}, 90);
  SetText(second, 2, u"b");  // 40-55: its ends are neighbours in the join
  SetText(second, 3, u"c");  // 55-70
  Run(1246);
  EXPECT_EQ(ViewPrompt(), "Definiere erste Maßkette");
  Pick(12, 75);
  EXPECT_EQ(ViewPrompt(), "Definiere Maßkette, Vereinen = <F1>");
  Pick(60, 90);
  Key(kCodeF1);
  ASSERT_EQ(Chains().size(), 1u);
  const Seen s = Look(Chains()[0]);
  EXPECT_EQ(s.xs, (Xs{10, 25, 40, 55, 70}));
  EXPECT_EQ(s.texts, (std::vector<std::u16string>{u"", u"k", u"", u"b", u"c"}));
  EXPECT_DOUBLE_EQ(s.lineY, 75);
  Undo();
  std::vector<int32_t> back = Chains();
  std::sort(back.begin(), back.end());
  std::vector<int32_t> both{first, second};
  std::sort(both.begin(), both.end());
  EXPECT_EQ(back, both);
}

TEST_F(DimensionEditTest, AJoinPickIsRefusedTwice) {
  MakeChain({10, 40});
  Run(1246);
  Pick(12, 75);
  Pick(13, 75);  // the same chain again: refused
  Key(kCodeF1);
  EXPECT_EQ(AllChains(), (std::vector<Xs>{{10, 40}}));
}

// Backspace takes the last chain picked out of the join; ending the command
// without F1 joins nothing.
TEST_F(DimensionEditTest, AJoinTakesBackItsLastChainAndIsGivenUpByEnding) {
  MakeChain({10, 25}, 75);
  MakeChain({40, 55, 70}, 90);
  Run(1246);
  Pick(12, 75);
  Pick(60, 90);
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt(), "Definiere Maßkette, Vereinen = <F1>");
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt(), "Definiere erste Maßkette");
  Pick(12, 75);
  Pick(60, 90);
  view.Manager().EndBelowKind(view, 9, 1);
  EXPECT_EQ(AllChains(), (std::vector<Xs>{{10, 25}, {40, 55, 70}}));
  Run(1246);
  Pick(12, 75);
  Pick(60, 90);
  Key(kCodeBackspace);
  Pick(60, 90);
  Key(kCodeF1);
  EXPECT_EQ(AllChains(), (std::vector<Xs>{{10, 25, 40, 55, 70}}));
}

// An arc dimension about a quarter arc of radius 20 about (50, 50), its
// dimension arc at radius 30, measuring the element points at radius 40
// in the directions 0, 30, 60 and 90 degrees. Each edit is checked by the
// directions of the measured points and the lengths along the arc.
TEST_F(DimensionEditTest, ArcDimensionsLoseGainAndDivideAtThePickedDirection) {
  constexpr double kPi = 3.14159265358979323846;
  const auto at = [&](double deg, double r) {
    return XY{50 + r * std::cos(deg * kPi / 180), 50 + r * std::sin(deg * kPi / 180)};
  };
  // A pick on the dimension arc's chord, in a direction.
  const auto onChord = [&](double deg) {
    const double a = deg * kPi / 180;
    return at(deg, 30 / (std::cos(a) + std::sin(a)));
  };
  struct Case {
    const char* name;
    int32_t command;
    double pickDegrees;     // the dimension pick (1242: the dimension, then this point)
    int32_t growth;         // parameter 5436
    std::vector<Xs> chains; // the directions each resulting arc dimension measures
  } cases[] = {
      {"deleting the nearest point", 1243, 35, 1, {{0, 60, 90}}},
      {"dividing at the middle segment", 1247, 45, 1, {{0, 30}, {60, 90}}},
      {"inserting a point inside the arc", 1242, 45, 1, {{0, 30, 45, 60, 90}}},
      {"inserting beyond the end grows the end", 1242, 180, 2, {{0, 30, 60, 90, 180}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.Manager().EndBelowKind(view, 9, 1);
    for (int32_t obj : Objects(14)) LOESOBJ(obj);
    const int32_t arcPoints[3] = {PktMemNew(70, 50, 0), PktMemNew(50, 50, 0), PktMemNew(50, 70, 0)};
    int32_t arc = 0;
    PUTFIG(3, 1, 1, arcPoints, 0, arc);
    ADDOBJ(arc);
    for (double deg : {30.0, 60.0, 45.0, 180.0}) Outline({at(deg, 40), at(deg, 45)});
    SetParI(5321, 7);
    SetParI(5436, 1);
    Run(1241);
    Pick(at(10, 20).x, at(10, 20).y);
    Pick(at(45, 30).x, at(45, 30).y);
    for (double deg : {30.0, 60.0}) Pick(at(deg, 40).x, at(deg, 40).y);
    Key(kCodeF1);
    ASSERT_EQ(Objects(14).size(), 1u);
    SetParI(5436, c.growth);
    Run(c.command);
    const XY pick = onChord(c.command == 1242 ? 20 : c.pickDegrees);
    Pick(pick.x, pick.y);
    if (c.command == 1242) {
      const XY p = at(c.pickDegrees, 40);
      Pick(p.x, p.y);
      Key(kCodeF1);
    }
    std::vector<Xs> seen;
    for (int32_t obj : Objects(14)) {
      int32_t layer = 0, viewCode = 0, figures = 0, style = 0, own = 0, dist = 0, points = 0, texts = 0;
      GETBK(ReadObj(obj).rec, layer, viewCode, figures, style, own, dist, points, texts);
      std::vector<int32_t> p(kDimMaxPoints + 1);
      std::vector<double> d(kDimMaxPoints + 1);
      const int32_t n = LoadIntsTo1(points, p.data(), kDimMaxPoints);
      ASSERT_EQ(LoadRealsTo1(dist, d.data(), kDimMaxPoints), n);
      Xs degrees;
      for (int32_t i = 1; i <= n; ++i) {
        const XY q = At(p[static_cast<size_t>(i)]);
        double deg = std::atan2(q.y - 50, q.x - 50) * 180 / kPi;
        if (deg < -1e-9) deg += 360;
        degrees.push_back(std::round(deg * 1e6) / 1e6);
        // Lengths along the arc of radius 20 from the dimension's first point.
        EXPECT_NEAR(d[static_cast<size_t>(i)], 20 * (deg - degrees.front()) * kPi / 180, 1e-9);
      }
      seen.push_back(degrees);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, c.chains);
    Undo();
    ASSERT_EQ(Objects(14).size(), 1u);
    SetParI(5321, 1);
  }
}

TEST_F(DimensionEditTest, AdditionalTextsAreShownEditedAndUndone) {
  RegisterTableCommands(view.Manager(), {1248});
  const int32_t chain = MakeChain({10, 40, 70});
  SetText(chain, 3, u"b");  // 40-70
  const auto par = [](int32_t id) { return FindParameter(id)->GetText(0); };
  Run(1248);
  auto* command = dynamic_cast<Cmd_BEMA_ZTXT*>(view.Manager().Current().command);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(ViewPrompt(), "Welchen Maßtext ?");
  Pick(55, 75.15);  // on the value text of 40-70 (its box is 0.2 high here)
  ASSERT_EQ(command->State(), 1);
  EXPECT_EQ(ViewPrompt(), "Zusatztexte neu = <F1>");
  EXPECT_EQ(par(5440), "b");
  EXPECT_EQ(par(5437), "");
  const int32_t undoHead = CUNDO.undo[0];
  Key(kCodeF1);  // nothing changed: nothing recorded
  EXPECT_EQ(CUNDO.undo[0], undoHead);
  EXPECT_EQ(par(5440), "");  // emptied after storing
  Pick(25, 75.15);  // the value text of 10-40
  ASSERT_EQ(command->State(), 1);
  EXPECT_EQ(par(5440), "");
  FindParameter(5437)->SetText("unten");
  FindParameter(5439)->SetText("ca._");
  FindParameter(5440)->SetText("012345678901234567890");  // 21 characters: 16 are kept
  boxes.texts.clear();
  Key(kCodeF1);
  // The cut is told.
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Warnung 104:\nZusatztexte haben höchstens 16 Zeichen: längere Texte sind gekürzt !");
  boxes.texts.clear();
  ASSERT_EQ(Chains(), std::vector<int32_t>{chain});
  int32_t handle = 0;
  BemText t;
  t.Load(Texts(chain, handle)[1], false);
  EXPECT_EQ(t.below, u"unten");
  EXPECT_EQ(t.before, u"ca._");
  EXPECT_EQ(t.after, u"0123456789012345");
  EXPECT_EQ(Look(chain).texts[2], u"b");
  EXPECT_EQ(Look(chain).xs, (Xs{10, 40, 70}));
  Undo();
  EXPECT_EQ(Look(chain).texts, (std::vector<std::u16string>{u"", u"", u"b"}));
  // Texts that fit are stored without a word.
  Pick(25, 75.15);
  FindParameter(5438)->SetText("0123456789012345");
  Key(kCodeF1);
  t.Load(Texts(chain, handle)[1], false);
  EXPECT_EQ(t.above, u"0123456789012345");
  EXPECT_TRUE(boxes.texts.empty());
  Undo();
  // A pick on nothing picks nothing; backspace after a pick drops the edit.
  Pick(90, 20);
  EXPECT_EQ(command->State(), 0);
  Pick(25, 75.15);
  FindParameter(5438)->SetText("x");
  Key(kCodeBackspace);
  EXPECT_EQ(command->State(), 0);
  EXPECT_EQ(par(5438), "");
  EXPECT_EQ(Look(chain).texts, (std::vector<std::u16string>{u"", u"", u"b"}));
}

// Marked chains take the current parameters of the mask, a new projection
// angle or a new chain kind, each change one undo step.
TEST_F(DimensionEditTest, MarkedChainsTakeNewParametersProjectionAndKind) {
  RegisterTableCommands(view.Manager(), {1245});
  const int32_t chain = MakeChain({10, 25, 40});
  SetText(chain, 2, u"a");
  const auto styleHalf = [&](int32_t off) {
    int16_t v = 0;
    std::memcpy(&v, Read(Chains()[0]).style.data() + off, 2);
    return v;
  };
  const auto styleFloat = [&](int32_t off) {
    float v = 0;
    std::memcpy(&v, Read(Chains()[0]).style.data() + off, 4);
    return v;
  };
  const int16_t oldColour = styleHalf(42);
  const float oldDistance = styleFloat(60);
  // Kind 1: the text colour and height of the mask; the text distance is
  // in the mask too, but stays while text positions are not reset.
  SetParI(5418, 1);
  SetParI(5423, (1 << 28) | (1 << 25) | (1 << 9));
  SetParI(5426, 1);
  SetParI(5369, oldColour + 3);
  SetPar(5365, 50);
  SetPar(5339, 1000);  // 1:10
  SetPar(5349, 77);
  Run(1245);
  Pick(30, 75);
  Key(kCodeF1);
  ASSERT_EQ(Chains(), std::vector<int32_t>{chain});
  EXPECT_EQ(styleHalf(42), oldColour + 3);
  EXPECT_FLOAT_EQ(styleFloat(52), 5.0f);
  EXPECT_FLOAT_EQ(styleFloat(60), oldDistance);
  EXPECT_EQ(Look(chain).texts[1], u"a");
  Undo();
  EXPECT_EQ(styleHalf(42), oldColour);

  // Kind 3: a projection angle of 0.3 rad; the values are the points'
  // feet on the chain line along the turned direction.
  view.Manager().EndBelowKind(view, 9, 1);
  SetParI(5418, 3);
  SetPar(5421, 0.3);
  Run(1245);
  Pick(30, 75);
  Key(kCodeF1);
  const Chain c = Read(chain);
  // The style keeps the angle in single precision.
  const auto foot = [](XY p) { return p.x + (75 - p.y) * std::tan(double{0.3f}); };
  ASSERT_EQ(c.positions.size(), 3u);
  // (25, 60) lies nearest the line: its foot now comes first.
  EXPECT_DOUBLE_EQ(c.measured[0].x, 25);
  for (size_t i = 1; i < 3; ++i)
    EXPECT_NEAR(c.positions[i] - c.positions[0], foot(c.measured[i]) - foot(c.measured[0]), 1e-9) << i;
  Undo();
  EXPECT_NEAR(Read(chain).positions[1], 15, 1e-9);

  // Kind 4: the chain kind "Laufmaß".
  view.Manager().EndBelowKind(view, 9, 1);
  SetParI(5418, 4);
  SetParI(5331, 3);
  Run(1245);
  Pick(30, 75);
  Key(kCodeF1);
  EXPECT_EQ(Read(chain).style[78], 2);
  Undo();
  EXPECT_EQ(Read(chain).style[78], 0);
}

// Dimension texts moved freely and by steps; the texts have their real
// extent here (the CAD fonts are loaded).
class DimensionTextMoveTest : public DimensionEditTest {
 protected:
  void SetUp() override {
    DimensionEditTest::SetUp();
    ASSERT_EQ(CadFontLoadAll(std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt"), 0);
    RegisterTableCommands(view.Manager(), {1244});
  }
  void TearDown() override {
    DimensionEditTest::TearDown();
    CadFontShutdown();
  }
  // The anchor of the text the text snap finds at (x, y), and its part.
  static bool TextAt(double x, double y, XY& anchor, int32_t& part) {
    SetKernelSnapFilter(33);
    double ox = 0, oy = 0, oz = 0;
    int32_t element = -1;
    KernelSnapText(x, y, ox, oy, oz, element, part);
    ClearKernelSnapFilter();
    anchor = {KernelSnapResult().points[2].x, KernelSnapResult().points[2].y};
    return element > 0;
  }
  // The box of segment 2's value text.
  std::vector<double> Box(int32_t chain) {
    std::vector<double> c(8);
    int32_t count = 0;
    KernelDimTextBoxes(0.0, 0.0, chain, -2, c.data(), 1, count);
    return count == 1 ? c : std::vector<double>{};
  }
  static BemText TextRecord(int32_t obj, size_t entry) {
    int32_t handle = 0;
    BemText t;
    t.Load(Texts(obj, handle)[entry - 1], false);
    return t;
  }
};

TEST_F(DimensionTextMoveTest, AFreeMovePutsTheTextsAnchorOnTheTarget) {
  const int32_t chain = MakeChain({10, 40, 70});
  const std::vector<double> box = Box(chain);
  ASSERT_EQ(box.size(), 8u);
  ASSERT_GT(box[2] - box[0], 0.1);  // the text has its width
  const double cx = (box[0] + box[4]) / 2;
  Run(1244);
  auto* command = dynamic_cast<Cmd_BEMA_TVER*>(view.Manager().Current().command);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(ViewPrompt(), "Welchen Maßtext ?");
  Pick(cx, box[1]);  // on the text's lower edge
  ASSERT_EQ(command->State(), 1);
  EXPECT_EQ(ViewPrompt(), "Wohin ?");
  Key(kCodeBackspace);  // the move stays pending
  EXPECT_EQ(command->State(), 1);
  Key(kCodeF1);  // cancels it
  EXPECT_EQ(command->State(), 0);
  Pick(cx, box[1]);
  Pick(33, 85);
  EXPECT_EQ(command->State(), 0);
  XY anchor{};
  int32_t part = 0;
  const std::vector<double> moved = Box(chain);
  ASSERT_EQ(moved.size(), 8u);
  ASSERT_TRUE(TextAt((moved[0] + moved[2]) / 2, moved[1], anchor, part));
  EXPECT_EQ(part, -2);
  EXPECT_NEAR(anchor.x, 33, 1e-9);
  EXPECT_NEAR(anchor.y, 85, 1e-9);
  // The box moved as a whole with the anchor; the other texts stayed.
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(moved[2 * k] - box[2 * k], moved[0] - box[0], 1e-9);
    EXPECT_NEAR(moved[2 * k + 1] - box[2 * k + 1], moved[1] - box[1], 1e-9);
  }
  const BemText t = TextRecord(chain, 2);
  EXPECT_NEAR(t.along, moved[0] - box[0], 1e-9);
  EXPECT_NEAR(t.across, moved[1] - box[1], 1e-9);
  EXPECT_EQ(TextRecord(chain, 3).along, 0);
  Undo();
  EXPECT_NEAR(Box(chain)[0], box[0], 1e-9);
}

// The lines the installed cursor feedback draws with the cross-hair at (x, y).
std::vector<std::vector<double>> FeedbackLines(GraphikInput& view, double x, double y) {
  CursorTrackMode mode;
  view.Track().GetMode(mode);
  RecordingOutput output(100, 100, Box(0, 0, 100, 100));
  view.Track().effectiveX = x;
  view.Track().effectiveY = y;
  if (mode.callback) mode.callback(output, view.Track(), 1);
  std::vector<std::vector<double>> lines;
  for (const auto& p : output.primitives)
    if (p.kind == "line") lines.push_back(p.values);
  return lines;
}

// The frame drawn with the cross-hair on the text's anchor is the box the
// text is laid out in, where it stands now and again after a move; with a
// step the frame jumps to the stepped place rather than the cursor.
TEST_F(DimensionTextMoveTest, TheDraggedFrameLiesOnTheTextsBox) {
  const int32_t chain = MakeChain({10, 40, 70});
  auto expectFrame = [&](const std::vector<std::vector<double>>& lines, const std::vector<double>& box, double dx,
                         double dy) {
    ASSERT_EQ(lines.size(), 4u);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(lines[k][0], box[2 * k] + dx, 1e-9) << k;
      EXPECT_NEAR(lines[k][1], box[2 * k + 1] + dy, 1e-9) << k;
      EXPECT_NEAR(lines[k][2], box[2 * ((k + 1) % 4)] + dx, 1e-9) << k;
      EXPECT_NEAR(lines[k][3], box[2 * ((k + 1) % 4) + 1] + dy, 1e-9) << k;
    }
  };
  Run(1244);
  for (const XY target : {XY{33, 85}, XY{60, 20}}) {
    const std::vector<double> box = Box(chain);
    ASSERT_EQ(box.size(), 8u);
    const double cx = (box[0] + box[2]) / 2;
    XY anchor{};
    int32_t part = 0;
    ASSERT_TRUE(TextAt(cx, box[1], anchor, part));
    Pick(cx, box[1]);
    CursorTrackMode mode;
    view.Track().GetMode(mode);
    EXPECT_EQ(mode.kind, 8);
    EXPECT_EQ(mode.callback, &DimensionDragCallback);
    EXPECT_EQ(DragImage().kind, 1);
    expectFrame(FeedbackLines(view, anchor.x, anchor.y), box, 0, 0);
    expectFrame(FeedbackLines(view, anchor.x + 5, anchor.y - 2), box, 5, -2);
    const std::vector<std::vector<double>> dragged = FeedbackLines(view, target.x, target.y);
    Pick(target.x, target.y);
    expectFrame(dragged, Box(chain), 0, 0);
  }
  SetPar(5979, 2);
  SetPar(5980, 3);
  const std::vector<double> box = Box(chain);
  Pick((box[0] + box[2]) / 2, box[1]);
  ASSERT_EQ(DragImage().kind, 2);
  const double cx = (box[0] + box[4]) / 2, cy = (box[1] + box[5]) / 2;
  // The cursor beyond the right edge: one step along, wherever it stands.
  std::vector<std::vector<double>> lines = FeedbackLines(view, cx + 20, cy);
  ASSERT_EQ(lines.size(), 4u);
  const double ox = lines[0][0] - box[0], oy = lines[0][1] - box[1];
  EXPECT_NEAR(std::hypot(ox, oy), 2, 1e-9);
  expectFrame(FeedbackLines(view, cx + 35, cy), box, ox, oy);
  expectFrame(FeedbackLines(view, cx, cy), box, 0, 0);
  Pick(cx + 20, cy);
  expectFrame(lines, Box(chain), 0, 0);
}

TEST_F(DimensionTextMoveTest, AStepwiseMoveGoesOneStepAcrossTheEdgeClickedBeyond) {
  const int32_t chain = MakeChain({10, 40, 70});
  const std::vector<double> box = Box(chain);
  ASSERT_EQ(box.size(), 8u);
  const double cx = (box[0] + box[4]) / 2, cy = (box[1] + box[5]) / 2;
  SetPar(5979, 2);
  SetPar(5980, 3);
  Run(1244);
  auto* command = dynamic_cast<Cmd_BEMA_TVER*>(view.Manager().Current().command);
  struct Case {
    const char* name;
    double x, y;         // the click, relative to the box centre
    double along, across;  // the steps the text moves by
  } cases[] = {
      {"inside the box", 0, 0, 0, 0},
      {"beyond the right edge", 20, 0, 2, 0},
      {"above the box", 0, 20, 0, 3},
      {"below and left", -20, -20, -2, -3},
  };
  double along = 0, across = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> now = Box(chain);
    ASSERT_EQ(now.size(), 8u);
    Pick((now[0] + now[2]) / 2, now[1]);
    ASSERT_EQ(command->State(), 2);
    Pick(cx + along + c.x, cy + across + c.y);
    along += c.along;
    across += c.across;
    const BemText t = TextRecord(chain, 2);
    EXPECT_NEAR(t.along, along, 1e-9);
    EXPECT_NEAR(t.across, across, 1e-9);
  }
  // With both steps 0 the move is free again.
  SetPar(5979, 0);
  SetPar(5980, 0);
  const std::vector<double> now = Box(chain);
  Pick((now[0] + now[2]) / 2, now[1]);
  EXPECT_EQ(command->State(), 1);
}

// Height marks along y = 90 (horizontal) on corners of the outline.
class HeightMarkEditTest : public DimensionEditTest {
 protected:
  int32_t MakeMark(const std::vector<double>& xs) {
    SetParI(5321, 5);
    SetParI(5322, 1);
    SetParI(5334, 1);
    SetParI(5390, 2);
    SetPar(5335, 2.5);
    Run(1241);
    Pick(5, 90);
    for (double x : xs) Pick(Corner(x).x + 0.5, Corner(x).y + 0.5);
    Key(kCodeF1);
    Key(kCodeF1);
    view.Manager().EndBelowKind(view, 9, 1);
    const std::vector<int32_t> marks = Objects(12);
    return marks.size() == 1 ? marks[0] : 0;
  }
  struct Mark {
    std::vector<double> heights, offsets;
    Xs xs;
    std::vector<int32_t> codes;
    std::vector<uint8_t> style;
    template <class T>
    T At(int off) const {
      T v{};
      std::memcpy(&v, style.data() + off, sizeof v);
      return v;
    }
  };
  static Mark LookMark(int32_t obj) {
    int32_t layer = 0, v = 0, style = 0, own = 0, h = 0, points = 0, texts = 0, off = 0, codes = 0;
    GETHK(ReadObj(obj).rec, layer, v, style, own, h, points, texts, off, codes);
    Mark m;
    std::vector<double> d(kDimMaxPoints + 1);
    m.heights.assign(d.begin() + 1, d.begin() + 1 + LoadRealsTo1(h, d.data(), kDimMaxPoints));
    m.offsets.assign(d.begin() + 1, d.begin() + 1 + LoadRealsTo1(off, d.data(), kDimMaxPoints));
    for (int32_t p : StoredInts(points, kDimMaxPoints)) m.xs.push_back(DimensionInputTest::At(p).x);
    m.codes = StoredInts(codes, kDimMaxPoints);
    const std::vector<int32_t> w = StoredInts(style, kHeightParamWords);
    m.style.resize(w.size() * 4);
    std::memcpy(m.style.data(), w.data(), m.style.size());
    return m;
  }
  static bool Near(const std::vector<double>& got, const std::vector<double>& want) {
    if (got.size() != want.size()) return false;
    for (size_t i = 0; i < got.size(); ++i)
      if (std::fabs(got[i] - want[i]) > 1e-9) return false;
    return true;
  }
};

TEST_F(HeightMarkEditTest, DeletingALabelKeepsTheOtherHeights) {
  const int32_t mark = MakeMark({10, 25, 40});
  ASSERT_GT(mark, 0);
  ASSERT_TRUE(Near(LookMark(mark).heights, {0, 15, 30}));
  Run(1243);
  Pick(10, 90);  // the first label goes
  ASSERT_EQ(Objects(12).size(), 1u);
  const Mark m = LookMark(Objects(12)[0]);
  EXPECT_TRUE(Near(m.xs, {25, 40}));
  EXPECT_TRUE(Near(m.heights, {0, 15}));
  EXPECT_FLOAT_EQ(m.At<float>(64), 17.5f);  // the label at x = 25 still shows 2.5 + 15
  Pick(41, 90);
  Pick(25, 90);  // the last label: the mark goes
  EXPECT_TRUE(Objects(12).empty());
  Undo();
  Undo();
  Undo();
  EXPECT_EQ(Objects(12), std::vector<int32_t>{mark});
}

TEST_F(HeightMarkEditTest, AnEntryTakesItsPointThenThePlaceOfItsLabel) {
  const int32_t mark = MakeMark({10, 40});
  ASSERT_GT(mark, 0);
  Run(1242);
  auto* command = dynamic_cast<Cmd_BEMA_PEIN*>(view.Manager().Current().command);
  ASSERT_NE(command, nullptr);
  Pick(10, 90);
  ASSERT_EQ(command->State(), 1);
  EXPECT_EQ(ViewPrompt(), "ReferenzPunkt");
  Pick(10.5, 10.5);  // a point the mark has: refused
  EXPECT_EQ(command->State(), 1);
  Pick(25.5, 60.5);
  EXPECT_EQ(command->State(), 2);
  EXPECT_EQ(ViewPrompt(), "KotenPunkt");
  Key(kCodeBackspace);  // drops the pending point
  EXPECT_EQ(command->State(), 1);
  Pick(25.5, 60.5);
  Pick(25, 95);  // the label 5 above the reference line
  EXPECT_EQ(command->State(), 1);
  const Mark m = LookMark(mark);
  EXPECT_TRUE(Near(m.xs, {10, 40, 25}));
  EXPECT_TRUE(Near(m.heights, {0, 30, 15}));
  EXPECT_TRUE(Near(m.offsets, {0, 0, 5}));
  Key(kCodeF1);  // one undo step
  EXPECT_EQ(command->State(), 0);
  ASSERT_EQ(Objects(12).size(), 1u);
  EXPECT_NE(Objects(12)[0], mark);
  Undo();
  EXPECT_EQ(Objects(12), std::vector<int32_t>{mark});
  EXPECT_EQ(LookMark(mark).xs.size(), 2u);
}

TEST_F(HeightMarkEditTest, MarksTakeANewHeightAndNewParameters) {
  RegisterTableCommands(view.Manager(), {1245});
  const int32_t mark = MakeMark({10, 25, 40});
  ASSERT_GT(mark, 0);
  // "Höhe": the second label is to show 100, the others shift with it.
  SetParI(5418, 5);
  SetPar(5422, 100);
  Run(1245);
  EXPECT_EQ(ViewPrompt(), "Welche Höhenkote ?");
  Pick(25, 90);
  EXPECT_EQ(ViewPrompt(), "Neue Höhe = <F1>");
  Key(kCodeBackspace);  // lets the mark go: F1 changes nothing
  EXPECT_EQ(ViewPrompt(), "Welche Höhenkote ?");
  Key(kCodeF1);
  EXPECT_FLOAT_EQ(LookMark(mark).At<float>(64), 2.5f);
  Pick(25, 90);
  Key(kCodeF1);
  EXPECT_FLOAT_EQ(LookMark(mark).At<float>(64), 85.0f);
  EXPECT_EQ(Objects(12), std::vector<int32_t>{mark});  // changed in place
  Undo();
  EXPECT_FLOAT_EQ(LookMark(mark).At<float>(64), 2.5f);
  Pick(25, 90);
  view.Manager().EndBelowKind(view, 9, 1);  // ending the command changes nothing
  EXPECT_FLOAT_EQ(LookMark(mark).At<float>(64), 2.5f);

  // "HK-Neu": the mark type (tens digit of every entry) and the text colour.
  view.Manager().EndBelowKind(view, 9, 1);
  SetParI(5418, 2);
  SetParI(5427, (1 << 0) | (1 << 22));
  SetParI(5390, 3);
  SetParI(5376, 7);
  const int16_t colour = LookMark(mark).At<int16_t>(32);
  Run(1245);
  Pick(25, 90);
  Key(kCodeF1);
  EXPECT_EQ(LookMark(mark).codes, (std::vector<int32_t>{31, 31, 31}));
  EXPECT_EQ(LookMark(mark).At<int16_t>(32), 7);
  Undo();
  EXPECT_EQ(LookMark(mark).codes, (std::vector<int32_t>{21, 21, 21}));
  EXPECT_EQ(LookMark(mark).At<int16_t>(32), colour);
}

TEST_F(HeightMarkEditTest, ALabelTakesAdditionalTexts) {
  RegisterTableCommands(view.Manager(), {1248});
  const int32_t mark = MakeMark({10, 25});
  ASSERT_GT(mark, 0);
  double box[8] = {};
  int32_t count = 0;
  KernelDimTextBoxes(0.0, 0.0, mark, 2, box, 1, count);  // the second label's value
  ASSERT_EQ(count, 1);
  Run(1248);
  Pick((box[0] + box[2]) / 2, (box[1] + box[3]) / 2);
  auto* command = dynamic_cast<Cmd_BEMA_ZTXT*>(view.Manager().Current().command);
  ASSERT_EQ(command->State(), 1);
  FindParameter(5440)->SetText("m");
  Key(kCodeF1);
  const auto after = [&](size_t entry) {
    int32_t layer = 0, v = 0, st = 0, own = 0, h = 0, points = 0, texts = 0, off = 0, codes = 0;
    GETHK(ReadObj(mark).rec, layer, v, st, own, h, points, texts, off, codes);
    BemText t;
    t.Load(StoredInts(texts, kDimMaxPoints)[entry - 1], false);
    return t.after;
  };
  EXPECT_EQ(after(2), u"m");
  EXPECT_EQ(after(1), u"");
  Undo();
  EXPECT_EQ(after(2), u"");
}

TEST_F(HeightMarkEditTest, AMovedLabelMovesOnlyAcrossItsReferenceLine) {
  RegisterTableCommands(view.Manager(), {1244});
  const int32_t mark = MakeMark({10, 25});
  ASSERT_GT(mark, 0);
  double box[8] = {};
  int32_t count = 0;
  KernelDimTextBoxes(0.0, 0.0, mark, 2, box, 1, count);
  ASSERT_EQ(count, 1);
  Run(1244);
  const double px = (box[0] + box[2]) / 2, py = (box[1] + box[3]) / 2;
  Pick(px, py);
  auto* command = dynamic_cast<Cmd_BEMA_TVER*>(view.Manager().Current().command);
  ASSERT_EQ(command->State(), 1);
  // The anchor goes 7 along the line and 4 across it: only the 4 count.
  SetKernelSnapFilter(33);
  double ox = 0, oy = 0, oz = 0;
  int32_t element = -1, part = 0;
  KernelSnapText(px, py, ox, oy, oz, element, part);
  ClearKernelSnapFilter();
  EXPECT_EQ(part, 2);
  const Punkt3D anchor = KernelSnapResult().points[2];
  Pick(anchor.x + 7, anchor.y + 4);
  const Mark m = LookMark(mark);
  EXPECT_TRUE(Near(m.offsets, {0, 4}));
  EXPECT_TRUE(Near(m.heights, {0, 15}));
  Undo();
  EXPECT_TRUE(Near(LookMark(mark).offsets, {0, 0}));
}

// The lines the generator draws, in the picture plane.
class DrawnLines : public VisitorSnapBemtext {
 public:
  DrawnLines() : VisitorSnapBemtext(0) {}
  void LineOut(const Punkt3D& a, const Punkt3D& b, int32_t, int32_t) override { lines.push_back({a, b}); }
  bool Covers(double x, double y) const {
    for (const auto& [a, b] : lines) {
      const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
      const double t = l2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
      if (std::hypot(a.x + t * dx - x, a.y + t * dy - y) < 1e-9) return true;
    }
    return false;
  }
  std::vector<std::pair<Punkt3D, Punkt3D>> lines;
};

// Dragging a label shows its symbol where the mark draws it: every edge of
// the outline and the reference line lie on the generator's lines, and they
// move with a label that was moved across its line before.
TEST_F(HeightMarkEditTest, ADraggedLabelShowsItsSymbolOnTheMarksLines) {
  RegisterTableCommands(view.Manager(), {1244});
  const int32_t mark = MakeMark({10, 25});
  ASSERT_GT(mark, 0);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "as placed" : "label moved across");
    double box[8] = {};
    int32_t count = 0;
    KernelDimTextBoxes(0.0, 0.0, mark, 2, box, 1, count);
    ASSERT_EQ(count, 1);
    double x = (box[0] + box[2]) / 2, y = (box[1] + box[3]) / 2;
    int32_t textList = 0;
    BEMATVERWAHL(x, y, textList);
    ASSERT_GT(textList, 0);
    double corners[16 * 8] = {}, segments[32 * 4] = {};
    int32_t quads = 0, edges = 0;
    BEMATVERVORSCH(textList, corners, 16, quads, segments, 32, edges);
    EXPECT_EQ(quads, 1);  // the label's text box
    ASSERT_EQ(edges, 4);  // three of the triangle, the reference line
    DrawnLines drawn;
    drawn.VisitObject(mark, 0);
    ASSERT_FALSE(drawn.lines.empty());
    for (int i = 0; i < 2 * edges; ++i)
      EXPECT_TRUE(drawn.Covers(x + segments[2 * i], y + segments[2 * i + 1]))
          << "end " << i << " at " << x + segments[2 * i] << ", " << y + segments[2 * i + 1];
    // Too small a capacity takes the first edges only.
    int32_t few = 0;
    BEMATVERVORSCH(textList, corners, 16, quads, segments, 2, few);
    EXPECT_EQ(few, 2);
    if (round == 0) {
      BEMATVER(x + 1, y + 4, textList);
      ASSERT_TRUE(Near(LookMark(mark).offsets, {0, 4}));
    } else {
      BEMATVERRESET(textList);
      BEMATVERVORSCH(textList, corners, 16, quads, segments, 32, edges);
      EXPECT_EQ(quads + edges, 0);
    }
  }
}

// Mirrored about y = 50, the mark's labels lie mirrored: a label 5 above
// the reference line (y = 95) comes to lie 5 below the mirrored one.
TEST_F(HeightMarkEditTest, AMirroredMarkKeepsItsLabelsMirrored) {
  MakeMark({10, 40});
  Run(1242);
  Pick(10, 90);
  Pick(25.5, 60.5);
  Pick(25, 95);
  Key(kCodeF1);
  view.Manager().EndBelowKind(view, 9, 1);
  ASSERT_EQ(Objects(12).size(), 1u);
  const auto labelY = [](int32_t obj, int32_t part) {
    double box[8] = {};
    int32_t count = 0;
    KernelDimTextBoxes(0.0, 0.0, obj, part, box, 1, count);
    return count == 1 ? box[1] : -1e9;
  };
  std::vector<double> before;
  for (int32_t part : {1, 2, 3}) before.push_back(labelY(Objects(12)[0], part));
  MirrorEverythingAboutY50();
  ASSERT_EQ(Objects(12).size(), 1u);
  for (int32_t part : {1, 2, 3}) {
    SCOPED_TRACE(part);
    const double y = labelY(Objects(12)[0], part);
    EXPECT_NEAR(y, 100 - before[static_cast<size_t>(part - 1)], 0.5);
  }
}

TEST_F(DimensionEditTest, TextRecordsAreExchangedWithTheParameterBar) {
  const auto par = [](int32_t id) { return FindParameter(id)->GetText(0); };
  for (int32_t id = 5437; id <= 5440; ++id) FindParameter(id)->SetText("x");
  BEMTXTPARSET(0);  // the empty record empties the four texts
  for (int32_t id = 5437; id <= 5440; ++id) EXPECT_EQ(par(id), "") << id;
  BemText t;
  t.along = 2.5;
  t.above = u"oben";
  const int32_t record = t.Store();
  BEMTXTPARSET(record);
  EXPECT_EQ(par(5438), "oben");
  EXPECT_EQ(BEMTXTPARGET(record), -1);  // unchanged, although the numbers are not 0
  FindParameter(5440)->SetText("12345678901234567890");
  const int32_t changed = BEMTXTPARGET(record);
  ASSERT_GT(changed, 0);
  BemText c;
  c.Load(changed, false);
  EXPECT_EQ(c.after, u"1234567890123456");  // 16 units are taken
  EXPECT_EQ(c.above, u"oben");
  EXPECT_EQ(c.along, 2.5);
  // Numbers 0 and every text cleared: the record is empty.
  BemText z;
  z.below = u"u";
  const int32_t texts = z.Store();
  for (int32_t id = 5437; id <= 5440; ++id) FindParameter(id)->SetText("");
  EXPECT_EQ(BEMTXTPARGET(texts), 0);
}

TEST_F(DimensionEditTest, MarkedAngleDimensionsTakeTheCurrentParameters) {
  RegisterTableCommands(view.Manager(), {1245});
  RightAngleDimension();
  ASSERT_EQ(Objects(13).size(), 1u);
  const int32_t angle = Objects(13)[0];
  const auto style = [&] {
    int32_t layer = 0, v = 0, st = 0, own = 0, points = 0, text = 0;
    GETWK(ReadObj(angle).rec, layer, v, st, own, points, text);
    const std::vector<int32_t> w = StoredInts(st, kAngleParamWords);
    std::vector<uint8_t> bytes(w.size() * 4);
    std::memcpy(bytes.data(), w.data(), bytes.size());
    return bytes;
  };
  const std::vector<uint8_t> before = style();
  SetParI(5418, 6);
  SetParI(5432, (1 << 21) | (1 << 11));
  SetParI(5398, 9);
  SetParI(5414, 3);
  Run(1245);
  Pick(20 + 8.5 * std::cos(0.7), 80 + 8.5 * std::sin(0.7));
  Key(kCodeF1);
  ASSERT_EQ(Objects(13), std::vector<int32_t>{angle});
  std::vector<uint8_t> after = style();
  EXPECT_EQ(after[28], 9);  // text colour
  EXPECT_EQ(after[1], 3);   // decimals
  after[28] = before[28];
  after[1] = before[1];
  EXPECT_EQ(after, before);  // nothing else changed
  Undo();
  EXPECT_EQ(style(), before);
}

// A window and an angle dimension keep one text each: moving it makes a new
// record that holds its own points, so the old one, back after undo, and
// the new one, after redo, can both be deleted. The arc dimension's first
// segment text moves along its turned base line.
TEST_F(DimensionTextMoveTest, TheTextsOfWindowAngleAndArcDimensionsMoveByTheDrag) {
  const int32_t arcPoints[3] = {PktMemNew(90, 40, 0), PktMemNew(80, 40, 0), PktMemNew(80, 50, 0)};
  int32_t arc = 0;
  PUTFIG(3, 1, 1, arcPoints, 0, arc);
  ADDOBJ(arc);
  SetParI(5321, 7);
  SetParI(5326, 1);
  Run(1241);
  Pick(80 + 10 * std::cos(0.2), 40 + 10 * std::sin(0.2));
  Pick(80 + 15 * std::cos(0.8), 40 + 15 * std::sin(0.8));
  Key(kCodeF1);
  view.Manager().EndBelowKind(view, 9, 1);
  Outline({{5, 80}, {35, 80}});
  Outline({{20, 65}, {20, 95}});
  SetParI(5321, 8);
  Run(1241);
  Pick(10.5, 10.5);
  Pick(40.5, 10.5);
  view.Manager().EndBelowKind(view, 9, 1);
  SetParI(5321, 6);
  Run(1241);
  Pick(30, 80);
  Pick(20, 90);
  Pick(26, 86);
  Pick(5, 95);
  view.Manager().EndBelowKind(view, 9, 1);
  for (int32_t type : {15, 13, 14}) {
    SCOPED_TRACE(type);
    ASSERT_EQ(Objects(type).size(), 1u);
    const int32_t obj = Objects(type)[0];
    const int32_t part = type == 14 ? -2 : -1;
    double box[8] = {};
    int32_t count = 0;
    KernelDimTextBoxes(0.0, 0.0, obj, part, box, 1, count);
    ASSERT_EQ(count, 1);
    Run(1244);
    Pick((box[0] + box[2]) / 2, (box[1] + box[3]) / 2);
    XY anchor{};
    int32_t found = 0;
    ASSERT_TRUE(TextAt((box[0] + box[2]) / 2, (box[1] + box[3]) / 2, anchor, found));
    EXPECT_EQ(found, part);
    Pick(anchor.x + 3, anchor.y - 2);
    const int32_t moved = ReadObj(obj).rec;
    double after[8] = {};
    KernelDimTextBoxes(0.0, 0.0, obj, part, after, 1, count);
    EXPECT_NEAR(after[0] - box[0], 3, 1e-6);
    EXPECT_NEAR(after[1] - box[1], -2, 1e-6);
    Undo();
    EXPECT_NE(ReadObj(obj).rec, moved);
    Redo();
    EXPECT_EQ(ReadObj(obj).rec, moved);
    view.Manager().EndBelowKind(view, 9, 1);
  }
  for (int32_t type : {15, 13, 14}) {
    LOESOBJ(Objects(type)[0]);
    EXPECT_TRUE(Objects(type).empty());
  }
}

// Mirrored about y = 50, an angle dimension of the right angle between two
// lines still reads 90 degrees, its text mirrored with it.
TEST_F(DimensionTextMoveTest, AMirroredAngleDimensionMeasuresTheSameAngle) {
  RightAngleDimension();
  ASSERT_EQ(Objects(13).size(), 1u);
  const auto text = [&](double& y) {
    double box[8] = {};
    int32_t count = 0;
    KernelDimTextBoxes(0.0, 0.0, Objects(13)[0], -1, box, 1, count);
    XY anchor{};
    int32_t part = 0;
    TextAt((box[0] + box[2]) / 2, (box[1] + box[3]) / 2, anchor, part);
    y = anchor.y;
    return KernelSnapResult().text;
  };
  double before = 0, after = 0;
  EXPECT_EQ(text(before), u"90.00\u00B0");
  MirrorEverythingAboutY50();
  ASSERT_EQ(Objects(13).size(), 1u);
  EXPECT_EQ(text(after), u"90.00\u00B0");
  EXPECT_NEAR(after, 100 - before, 1e-6);
}

// Mirrored about y = 50 with the lines it measures, a chain follows them:
// its line lies mirrored and it measures the mirrored corners.
TEST_F(DimensionEditTest, AMirroredChainFollowsItsPoints) {
  MakeChain({10, 40});
  MirrorEverythingAboutY50();
  ASSERT_EQ(Chains().size(), 1u);
  const Chain c = Read(Chains()[0]);
  EXPECT_NEAR(c.lineStart.y, 25, 1e-9);
  EXPECT_NEAR(c.lineEnd.y, 25, 1e-9);
  EXPECT_NEAR(std::fabs(c.lineEnd.x - c.lineStart.x), 30, 1e-9);
  ASSERT_EQ(c.measured.size(), 2u);
  for (const XY& p : c.measured) EXPECT_NEAR(p.y, 90, 1e-9);
}

}  // namespace
