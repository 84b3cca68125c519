// The storey grid's rows, typed values and new storeys on a table.
#include <gtest/gtest.h>

#include "app/shell/FreshSettings.h"
#include "model/AGeschossGrid.h"
#include "model/AGeschossTabelle.h"

namespace {

class StoreyGrid : public FreshSettings {
 protected:
  void SetUp() override {
    FreshSettings::SetUp();
    for (int i = 0; i < 3; ++i) {
      AGeschoss s;
      s.number = i - 1;
      s.name = u"OG" + std::u16string(1, static_cast<char16_t>(u'0' + i));
      s.floorLevel = 3.0 * (i - 1);
      s.wallHeight = 2.75;
      s.slabThickness = 0.25;
      s.sectionHeight = s.floorLevel + 1.0;
      table.Add(&s, true);
    }
    grid.SetTable(&table);
  }
  AGeschossTabelle table;
  AGeschossGrid grid;
};

TEST_F(StoreyGrid, TypedValues) {
  struct Case {
    int32_t row;
    int column;
    const char16_t* text;
    bool stored;
    double wall, floor1, floor3;
  };
  const Case cases[] = {
      {2, 5, u"2,5", true, 2.5, -3.0, 2.75},      // decimal comma, restack above
      {2, 5, u"-2,5", false, 2.5, -3.0, 2.75},    // absolute value: no change
      {2, 5, u"abc", false, 2.5, -3.0, 2.75},
      {2, 5, u"nan", false, 2.5, -3.0, 2.75},     // no height: the storeys stay as they were
      {2, 5, u"-inf", false, 2.5, -3.0, 2.75},
      {2, 5, u"1e999", false, 2.5, -3.0, 2.75},
      {2, 3, u"NaN", false, 2.5, -3.0, 2.75},
      {2, 3, u"inf", false, 2.5, -3.0, 2.75},
      {1, 5, u"3.75", true, 2.5, -4.0, 2.75},     // storey -1: the floor above stays
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grid.SetCellText(c.row, c.column, c.text), c.stored);
    EXPECT_DOUBLE_EQ(table.GetGeschoss(2)->wallHeight, c.wall);
    EXPECT_DOUBLE_EQ(table.GetGeschoss(1)->floorLevel, c.floor1);
    EXPECT_DOUBLE_EQ(table.GetGeschoss(3)->floorLevel, c.floor3);
  }
  EXPECT_TRUE(grid.SetCellText(1, 3, u" -3.75 "));
  EXPECT_DOUBLE_EQ(table.GetGeschoss(1)->sectionHeight, -3.0 + 0.25);
  EXPECT_FALSE(grid.SetCellText(1, 2, u"og0"));
  EXPECT_TRUE(grid.SetCellText(1, 2, u""));
  EXPECT_EQ(table.GetGeschoss(1)->name, u"");
  EXPECT_TRUE(grid.SetCellText(2, 1, u"5"));
  EXPECT_EQ(table.GetGeschoss(1)->number, 4);
  EXPECT_EQ(table.GetGeschoss(3)->number, 6);
}

TEST_F(StoreyGrid, NewStoreysAboveAndBelow) {
  const int32_t top = grid.InsertStorey(true);
  EXPECT_EQ(top, 4);
  const AGeschoss& s = *table.GetGeschoss(4);
  EXPECT_EQ(s.number, 2);
  EXPECT_EQ(s.name, u"OG3");
  EXPECT_DOUBLE_EQ(s.floorLevel, 6.0);
  EXPECT_DOUBLE_EQ(s.sectionHeight, 7.0);
  EXPECT_EQ(grid.InsertStorey(false), 1);
  EXPECT_EQ(table.GetGeschoss(1)->number, -2);
  EXPECT_DOUBLE_EQ(table.GetGeschoss(1)->floorLevel, -6.0);
  EXPECT_EQ(table.GetGeschoss(1)->name, u"OG-1");
  EXPECT_EQ(StepStoreyName(u"2.OG 2a", 1), u"3.OG 3a");
  EXPECT_EQ(StepStoreyName(u"Keller", -1), u"Keller");

  AGeschossTabelle empty;
  grid.SetTable(&empty);
  EXPECT_EQ(grid.InsertStorey(true), 1);
  EXPECT_EQ(empty.GetGeschoss(1)->number, 0);
}

// The first storey has no neighbour to copy: it still gets a wall height and
// bands round its plan cut, or its floor plan would take in nothing. The
// storey stacked on it takes the same heights one storey up.
TEST_F(StoreyGrid, TheFirstNewStoreyHasHeightsItsPlanCanShow) {
  AGeschossTabelle empty;
  grid.SetTable(&empty);
  grid.InsertStorey(true);
  grid.InsertStorey(true);
  const AGeschoss& eg = *empty.GetGeschoss(1);
  const AGeschoss& og = *empty.GetGeschoss(2);
  EXPECT_DOUBLE_EQ(eg.floorLevel, 0.0);
  EXPECT_GT(eg.wallHeight, eg.sectionHeight);
  EXPECT_GT(eg.slabThickness, 0.0);
  EXPECT_LT(eg.from2D, eg.sectionHeight);
  EXPECT_GT(eg.to2D, eg.sectionHeight);
  EXPECT_LT(eg.from3D, eg.to3D);
  const double storey = eg.wallHeight + eg.slabThickness;
  EXPECT_DOUBLE_EQ(og.floorLevel, storey);
  EXPECT_DOUBLE_EQ(og.sectionHeight, eg.sectionHeight + storey);
  EXPECT_DOUBLE_EQ(og.from2D, eg.from2D + storey);
  EXPECT_DOUBLE_EQ(og.to2D, eg.to2D + storey);
}

TEST_F(StoreyGrid, OrderTurnsRoundAndKeepsTheStorey) {
  EXPECT_EQ(grid.CellText(1, 1), u"-1");
  EXPECT_EQ(grid.ToggleOrder(1), 3);
  EXPECT_TRUE(grid.Descending());
  EXPECT_EQ(grid.CellText(1, 1), u"1");
  EXPECT_EQ(grid.CellText(1, 3), u"3.000");
  EXPECT_EQ(grid.DeleteStorey(3), 2);
  EXPECT_EQ(grid.RowCount(), 2);
  grid.ToggleOrder(0);
  EXPECT_FALSE(grid.Descending());
}

}  // namespace
