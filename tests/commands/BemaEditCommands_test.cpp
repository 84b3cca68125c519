#include "commands/BemaEditCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/DimensionInputTest.h"
#include "commands/VirtualKeys.h"
#include "kernel/undo_journal.h"
#include "model/BemText.h"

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
  void Undo() {
    UNDOEINGSTAT(0);
    int32_t result = 1;
    UNDOAUSF(result);
    EXPECT_EQ(result, 0);
  }
  void Redo() {
    int32_t result = 1;
    REDOAUSF(result);
    EXPECT_EQ(result, 0);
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

}  // namespace
