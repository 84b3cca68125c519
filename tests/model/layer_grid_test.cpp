// The layer grid's rows, edits, new layers and deletion on a table.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/FreshSettings.h"
#include "model/ALayerGrid.h"
#include "model/ALayerTabelle.h"
#include "model/LayerHost.h"

namespace {

struct CurrentLayerHost : LayerHost {
  int32_t current = 0;
  int32_t GetLayerParameter(int32_t id) override { return id == 5007 ? current : 0; }
};

class LayerGrid : public FreshSettings {
 protected:
  void SetUp() override {
    FreshSettings::SetUp();
    SetLayerHost(&host);
    Add(u"12", u"Layer12");
    Add(u"7", u"Wand 2");
    Add(u"99999", u"Dach");
    table.SortIndex();
  }
  void TearDown() override { SetLayerHost(nullptr); }
  int32_t Add(std::u16string name, std::u16string description) {
    ALayer l;
    l.name = std::move(name);
    l.description = std::move(description);
    return table.Add(l);
  }
  ALayerTabelle table;
  ALayerGrid grid{table};
  CurrentLayerHost host;
};

TEST_F(LayerGrid, RowsFollowTheSortOrderAndTheFilter) {
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.CellText(2, ALayerGrid::kNumber), u"7");
  EXPECT_EQ(grid.CellText(4, ALayerGrid::kName), u"Dach");
  table.SetListed(2, 0);
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.CellText(2, ALayerGrid::kNumber), u"12");
  EXPECT_EQ(grid.LayerOfRow(9), 0);
  table.GetLayer(1)->flags |= ALayer::kOff | ALayer::kFrozen | ALayer::kUsedIndirectly;
  EXPECT_EQ(grid.CellText(2, ALayerGrid::kOnOff), u"0");
  EXPECT_EQ(grid.CellText(2, ALayerGrid::kFrozen), u"F");
  EXPECT_EQ(grid.CellText(2, ALayerGrid::kUsed), u"b");
  table.GetLayer(1)->flags |= ALayer::kVisibleMark;
  EXPECT_EQ(grid.CellText(2, ALayerGrid::kOnOff), u" ");
}

TEST_F(LayerGrid, NewLayersTakeTheNextFreeNumberAndDescription) {
  struct Case {
    int32_t modelRow;
    std::u16string number, description;
  };
  // Rows: 0, 7 "Wand 2", 12 "Layer12", 99999 "Dach".
  const Case cases[] = {{3, u"13", u"Layer13"}, {2, u"8", u"Wand 1"}, {2, u"9", u"Wand 3"}, {4 + 3, u"1", u"Dach1"}};
  for (const Case& c : cases) {
    const int32_t row = grid.NewLayer(c.modelRow);
    ASSERT_GT(row, 0);
    const int32_t n = grid.LayerOfRow(row);
    EXPECT_EQ(table.GetLayer(n)->name, c.number);
    EXPECT_EQ(table.GetLayer(n)->description, c.description);
    EXPECT_TRUE(grid.IsRowSelected(row));
    EXPECT_EQ(grid.SelectedCount(), 1);
  }
  table.GetLayer(2)->description = std::u16string(250, u'x') + u"42";
  const int32_t n = grid.LayerOfRow(grid.NewLayer(grid.RowOfLayer(2)));
  EXPECT_EQ(table.GetLayer(n)->description, std::u16string(200, u'x') + u"1");
}

TEST_F(LayerGrid, FreezingSparesTheCurrentLayer) {
  host.current = 2;
  grid.SelectRow(2, true);
  grid.SelectRow(3, true);
  EXPECT_TRUE(grid.ToggleFrozen(2));
  EXPECT_TRUE(table.IsFrozen(1));
  EXPECT_FALSE(table.IsFrozen(2));
  EXPECT_TRUE(table.IsOff(1));
  EXPECT_FALSE(grid.ToggleFrozen(2)) << "only the current layer is left to freeze";
  EXPECT_TRUE(grid.ToggleFrozen(3));
  EXPECT_FALSE(table.IsFrozen(1));
  EXPECT_TRUE(table.IsOff(1)) << "unfreezing leaves the layer off";
}

TEST_F(LayerGrid, DeletingRefusesUsedAndCurrentLayers) {
  grid.SelectRow(1, true);
  grid.SelectRow(2, true);
  grid.SelectRow(3, true);
  table.SetUsed(2, 1);
  EXPECT_EQ(grid.DeleteSelectedLayers(), 0);
  table.SetUsed(2, 0);
  host.current = 1;
  EXPECT_EQ(grid.DeleteSelectedLayers(), 0);
  host.current = 0;
  EXPECT_EQ(grid.DeleteSelectedLayers(), 2);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_FALSE(table.IsDeleted(0));
  EXPECT_EQ(grid.SelectedCount(), 0);
}

}  // namespace
