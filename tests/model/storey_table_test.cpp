#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/AGeschossTabelle.h"
#include "model/StoreyTables.h"

namespace {

AGeschoss Storey(const char16_t* name, double floor = 0, double wall = 0, double slab = 0) {
  AGeschoss s;
  s.name = name;
  s.floorLevel = floor;
  s.wallHeight = wall;
  s.slabThickness = slab;
  return s;
}

// Storeys 1 to 4 at 0, 3, 6, 9 with walls of 2.8 under slabs of 0.2.
AGeschossTabelle FourStoreys() {
  AGeschossTabelle t;
  for (int i = 0; i < 4; ++i) t.Add(nullptr, true);
  for (int i = 1; i <= 4; ++i) *t.GetGeschoss(i) = Storey(u"S", 3.0 * (i - 1), 2.8, 0.2);
  return t;
}

TEST(StoreyTable, NewTableHoldsOnlyAlles) {
  AGeschossTabelle t;
  EXPECT_EQ(t.GetCount(), 1);
  EXPECT_EQ(t.GetCurrent(), 0);
  EXPECT_EQ(t.GetCapacity(), 32);
  EXPECT_EQ(std::u16string(t.GetName()), u"-");
  EXPECT_EQ(std::u16string(t.GetStoreyName(0)), u"Alles");
}

TEST(StoreyTable, GrowsByThirtyTwoKeepingEntries) {
  AGeschossTabelle t;
  for (int i = 1; i < 32; ++i) {
    AGeschoss s = Storey(u"x");
    s.number = i;
    t.Add(&s, true);
  }
  EXPECT_EQ(t.GetCapacity(), 32);
  AGeschoss s = Storey(u"last");
  t.Add(&s, true);
  EXPECT_EQ(t.GetCapacity(), 64);
  EXPECT_EQ(t.GetCount(), 33);
  for (int i = 1; i < 32; ++i) EXPECT_EQ(t.GetGeschoss(i)->number, i);
  EXPECT_EQ(t.GetGeschoss(32)->name, u"last");
}

TEST(StoreyTable, InsertLandsAboveAllesAndCurrentFollows) {
  AGeschossTabelle t;
  for (const char16_t* n : {u"S1", u"S2", u"S3"}) {
    AGeschoss s = Storey(n);
    t.Add(&s, false);
  }
  EXPECT_EQ(t.GetGeschoss(1)->name, u"S3");
  EXPECT_EQ(t.GetGeschoss(2)->name, u"S2");
  EXPECT_EQ(t.GetGeschoss(3)->name, u"S1");
  t.SetCurrent(1);
  AGeschoss s4 = Storey(u"S4");
  t.Add(&s4, false);
  EXPECT_EQ(t.GetCurrent(), 2);
  EXPECT_EQ(t.GetGeschoss(t.GetCurrent())->name, u"S3");
}

TEST(StoreyTable, SetCurrentOutOfRangeChangesNothing) {
  AGeschossTabelle t = FourStoreys();
  t.SetCurrent(2);
  for (int bad : {-1, 5}) {
    t.SetCurrent(bad);
    EXPECT_EQ(t.GetCurrent(), 2);
    EXPECT_EQ(t.GetGeschoss(2)->flags, AGeschoss::kCurrent | AGeschoss::kShown);
  }
}

TEST(StoreyTable, HeightBandOfCurrentAndShownNeighbours) {
  struct Case {
    std::vector<int> shown;
    double bottom, top;
  };
  const Case cases[] = {
      {{}, 2.8, 5.8},      // storey 2 alone: from the slab below to its wall tops
      {{3}, 2.8, 8.8},     // with storey 3 above
      {{3, 1}, 0.0, 8.8},  // storey 1 is the lowest: no slab below it
      {{4}, 2.8, 5.8},     // storey 4 is not joined to storey 2
  };
  for (const Case& c : cases) {
    AGeschossTabelle t = FourStoreys();
    for (int k : c.shown) t.SetShown(k);
    t.SetCurrent(2);
    double bottom = 0, top = 0;
    t.GetReferenceRange(bottom, top);
    EXPECT_NEAR(bottom, c.bottom, 1e-12);
    EXPECT_NEAR(top, c.top, 1e-12);
  }
}

TEST(StoreyTable, LookupsClampAndProtectEntryZero) {
  AGeschossTabelle t = FourStoreys();
  t.GetGeschoss(0)->number = 7;
  t.GetGeschoss(0)->flags = AGeschoss::kShown;
  t.GetGeschoss(4)->number = 44;
  EXPECT_EQ(t.GetGeschoss(-5), t.GetGeschoss(0));
  EXPECT_EQ(t.GetGeschoss(1000), t.GetGeschoss(4));
  EXPECT_EQ(t.GetNumber(0), 0);
  EXPECT_EQ(t.GetNumber(1000), 44);
  EXPECT_FALSE(t.IsShown(0));
}

TEST(StoreyTable, AssigningTableWithCurrentOutOfRangeKeepsOldCurrentAndBand) {
  AGeschossTabelle target = FourStoreys();
  target.SetCurrent(2);
  AGeschossTabelle source = FourStoreys();
  source.SetCurrent(4);
  source.ClearEntries();
  for (int i = 0; i < 3; ++i) source.Add(nullptr, true);  // current 4 now lies beyond the end
  source.SetName(u"Neu");
  target = source;
  EXPECT_EQ(target.GetCount(), 3);
  EXPECT_EQ(std::u16string(target.GetName()), u"Neu");
  EXPECT_EQ(target.GetCurrent(), 2);
  double bottom = 0, top = 0;
  target.GetReferenceRange(bottom, top);
  EXPECT_NEAR(bottom, 2.8, 1e-12);
  EXPECT_NEAR(top, 5.8, 1e-12);

  AGeschossTabelle valid = FourStoreys();
  valid.SetCurrent(3);
  target = valid;
  EXPECT_EQ(target.GetCurrent(), 3);
}

TEST(StoreyTable, ResetTablesKeepsOtherTablesHidden) {
  g_StoreyTables[1].SetName(u"Variante");
  AGeschoss s = Storey(u"EG");
  g_StoreyTables[1].Add(&s, true);
  g_StoreyTableCount = 2;
  SelectStoreyTable(1);
  EXPECT_EQ(g_CurStoreyTable, &g_StoreyTables[1]);
  ResetStoreyTables();
  EXPECT_EQ(GetStoreyTableCount(), 1);
  EXPECT_EQ(GetCurStoreyTableIndex(), 0);
  EXPECT_EQ(g_CurStoreyTable, &g_StoreyTables[0]);
  EXPECT_EQ(std::u16string(g_StoreyTables[1].GetName()), u"Variante");
  EXPECT_EQ(g_StoreyTables[1].GetCount(), 2);
}

}  // namespace
