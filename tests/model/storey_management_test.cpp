// Storey management: deleting, restacking, lookup by typed text, the table
// set and the listing order setting.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "app/shell/FreshSettings.h"
#include "model/AGeschossTabelle.h"
#include "model/AGeschossVerwaltung.h"
#include "model/StoreyTables.h"

namespace {

struct Level {
  int32_t number;
  double floor;
};

// Storeys 1..5 numbered -2..2, walls 2.8 and slabs 0.2, floors -6..6, each
// with its section height and limits at fixed distances above its floor.
AGeschossTabelle FiveStoreys() {
  AGeschossTabelle t;
  for (int i = 0; i < 5; ++i) {
    AGeschoss s;
    s.number = i - 2;
    s.floorLevel = 3.0 * (i - 2);
    s.wallHeight = 2.8;
    s.slabThickness = 0.2;
    s.sectionHeight = s.floorLevel + 1.0;
    s.from3D = s.floorLevel - 0.5;
    s.to3D = s.floorLevel + 3.5;
    s.from2D = s.floorLevel - 0.25;
    s.to2D = s.floorLevel + 2.0;
    t.Add(&s, true);
  }
  return t;
}

std::vector<Level> Levels(const AGeschossTabelle& t) {
  std::vector<Level> out;
  for (int32_t i = 1; i < t.GetCount(); ++i) out.push_back({t.GetGeschoss(i)->number, t.GetGeschoss(i)->floorLevel});
  return out;
}

void ExpectLevels(const AGeschossTabelle& t, const std::vector<Level>& want) {
  const std::vector<Level> got = Levels(t);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].number, want[i].number) << "storey " << i + 1;
    EXPECT_NEAR(got[i].floor, want[i].floor, 1e-9) << "storey " << i + 1;
  }
}

TEST(StoreyManagement, DeletingClosesTheGapTowardsStoreyZero) {
  struct Case {
    int32_t deleted;
    std::vector<Level> after;
  };
  const Case cases[] = {
      {2, {{-1, -3}, {0, 0}, {1, 3}, {2, 6}}},     // below zero: the lowest moves up
      {4, {{-2, -6}, {-1, -3}, {0, 0}, {1, 3}}},   // above zero: the top moves down
      {1, {{-1, -3}, {0, 0}, {1, 3}, {2, 6}}},     // the lowest: nothing else changes
      {5, {{-2, -6}, {-1, -3}, {0, 0}, {1, 3}}},   // the highest: nothing else changes
      {0, {{-2, -6}, {-1, -3}, {0, 0}, {1, 3}, {2, 6}}},
      {6, {{-2, -6}, {-1, -3}, {0, 0}, {1, 3}, {2, 6}}},
  };
  for (const Case& c : cases) {
    AGeschossTabelle t = FiveStoreys();
    t.DeleteStorey(c.deleted);
    SCOPED_TRACE(c.deleted);
    ExpectLevels(t, c.after);
    for (int32_t i = 1; i < t.GetCount(); ++i) {
      const AGeschoss& s = *t.GetGeschoss(i);
      EXPECT_NEAR(s.sectionHeight - s.floorLevel, 1.0, 1e-9);
      EXPECT_NEAR(s.to3D - s.floorLevel, 3.5, 1e-9);
      EXPECT_NEAR(s.from2D - s.floorLevel, -0.25, 1e-9);
    }
  }
}

TEST(StoreyManagement, RestackFromAnEditedAnchor) {
  AGeschossTabelle t = FiveStoreys();
  // The anchor's walls grow by one: only the storeys above move, without
  // their section heights when the heights are not to move.
  t.GetGeschoss(3)->wallHeight = 3.8;
  t.GetGeschoss(3)->number = 10;
  t.Restack(3, 0);
  ExpectLevels(t, {{8, -6}, {9, -3}, {10, 0}, {11, 4}, {12, 7}});
  EXPECT_DOUBLE_EQ(t.GetGeschoss(4)->sectionHeight, 4.0);
  t.Restack(3, 1);
  EXPECT_DOUBLE_EQ(t.GetGeschoss(4)->sectionHeight, 4.0);
  // A lower storey's slab changes the levels below the anchor when the
  // anchor is above it.
  t.GetGeschoss(1)->slabThickness = 1.2;
  t.Restack(2, 1);
  EXPECT_NEAR(t.GetGeschoss(1)->floorLevel, -7.0, 1e-9);
  EXPECT_NEAR(t.GetGeschoss(1)->sectionHeight, -6.0, 1e-9);
  EXPECT_EQ(t.GetGeschoss(0)->floorLevel, 0.0);
}

TEST(StoreyManagement, RestackStoresNearZeroLevelsAsZero) {
  AGeschossTabelle t;
  AGeschoss s;
  s.floorLevel = -3.0;
  s.wallHeight = 2.8;
  s.slabThickness = 0.2 + 1e-7;
  t.Add(&s, true);
  s.floorLevel = 5.0;
  t.Add(&s, true);
  t.Restack(1, 0);
  EXPECT_EQ(t.GetGeschoss(2)->floorLevel, 0.0);
}

TEST(StoreyManagement, DeletingTheCurrentOrALowerStorey) {
  AGeschossTabelle t = FiveStoreys();
  t.SetCurrent(3);
  t.DeleteStorey(3);
  EXPECT_EQ(t.GetCurrent(), 0);
  EXPECT_TRUE(t.GetGeschoss(0)->flags & AGeschoss::kCurrent);

  AGeschossTabelle u = FiveStoreys();
  u.SetCurrent(4);
  const int32_t number = u.GetGeschoss(4)->number;
  u.DeleteStorey(1);
  EXPECT_EQ(u.GetCurrent(), 3);
  EXPECT_EQ(u.GetGeschoss(3)->number, number);
  u.DeleteStorey(4);
  EXPECT_EQ(u.GetCurrent(), 3);
}

TEST(StoreyManagement, SetGeschossClampsAndSparesEntryZero) {
  AGeschossTabelle t = FiveStoreys();
  AGeschoss s;
  s.name = u"Dach";
  s.number = 42;
  t.SetGeschoss(99, s);
  EXPECT_EQ(t.GetGeschoss(5)->name, u"Dach");
  t.SetGeschoss(0, s);
  EXPECT_NE(t.GetGeschoss(0)->number, 42);
}

TEST(StoreyManagement, FindByTypedText) {
  AGeschossTabelle t = FiveStoreys();
  struct Case {
    const char16_t* text;
    int32_t index;
  };
  const Case cases[] = {{u"A", 0}, {u"a", 0}, {u"0", 3}, {u"05", 3}, {u"-1", 2}, {u" 2", 5},
                        {u"Keller", -1}, {u"7", -1}, {u"", -1}, {u"1.", 4}};
  for (const Case& c : cases) EXPECT_EQ(t.FindByText(c.text), c.index) << static_cast<int>(c.text[0]);
  EXPECT_THROW(t.FindByText(nullptr), std::invalid_argument);
}

class StoreyTableSet : public FreshSettings {
 protected:
  void TearDown() override { ResetStoreyTables(); }
};

TEST_F(StoreyTableSet, AppendAndDeleteTables) {
  ResetStoreyTables();
  AGeschossTabelle t = FiveStoreys();
  t.SetName(u"Haus");
  AppendStoreyTable(t);
  EXPECT_EQ(g_StoreyTableCount, 2);
  EXPECT_EQ(g_StoreyTables[1].GetCount(), 6);
  EXPECT_EQ(g_StoreyTables[1].Name(), u"Haus");
  while (g_StoreyTableCount < kStoreyTableMax) AppendStoreyTable(AGeschossTabelle());
  AppendStoreyTable(t);
  EXPECT_EQ(g_StoreyTableCount, kStoreyTableMax);

  EXPECT_EQ(DeleteStoreyTable(0), 0);
  EXPECT_EQ(DeleteStoreyTable(kStoreyTableMax), kStoreyTableMax);
  EXPECT_EQ(DeleteStoreyTable(1), kStoreyTableMax - 1);
  EXPECT_EQ(g_StoreyTables[1].GetCount(), 1);
  EXPECT_EQ(g_CurStoreyTableIndex, 0);
}

TEST_F(StoreyTableSet, FloorSortingToggles) {
  EXPECT_FALSE(IsFloorSortingReversed());
  ToggleFloorSorting();
  EXPECT_TRUE(IsFloorSortingReversed());
  ToggleFloorSorting();
  EXPECT_FALSE(IsFloorSortingReversed());
}

}  // namespace
