#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/ALayerTabelle.h"
#include "model/LayerHost.h"
#include "model/LayerSavedState.h"
#include "model/LayerTestRecords.h"
#include "model/LayerUndo.h"
#include "store/MemMem.h"
#include "store/StoreTestEnv.h"

namespace {

// Pushes a pair so that the list read from its head gives (layer, entry).
void Push(int32_t& list, int32_t layer, int32_t entry) {
  list = LISPUSH(list, entry);
  list = LISPUSH(list, layer);
}

struct ParameterHost : LayerHost {
  std::map<int32_t, int32_t> values;
  std::vector<int32_t> changed;
  int refreshes = 0;
  std::vector<int32_t> LayerParameterIds() override {
    std::vector<int32_t> ids;
    for (const auto& [id, v] : values) ids.push_back(id);
    return ids;
  }
  int32_t GetLayerParameter(int32_t id) override { return values[id]; }
  void SetLayerParameter(int32_t id, int32_t value) override { values[id] = value; }
  void LayerParameterChanged(int32_t id) override { changed.push_back(id); }
  void RefreshLayerParameters() override { ++refreshes; }
};

class LayerUndo : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    while (table.GetLayerCount() < 5) {
      ALayer l;
      l.name = std::u16string(1, static_cast<char16_t>(u'0' + table.GetLayerCount()));
      table.Add(l);
    }
  }
  void TearDown() override {
    SetLayerHost(nullptr);
    StoreTest::TearDown();
  }
  int32_t AddLayer() {
    ALayer l;
    l.name = u"neu";
    return table.Add(l);
  }
  ALayerTabelle table;
  CurrentLayerTableScope scope{&table};
};

TEST_F(LayerUndo, AddedLayerIsDeletedAndRestored) {
  const int32_t n = AddLayer();
  ASSERT_EQ(n, 5);
  int32_t list = 0;
  Push(list, 5, 0);
  EBENUNDO(&list, nullptr);
  EXPECT_EQ(table.IsDeleted(5), 1);
  EXPECT_EQ(table.GetLayer(5)->mapping, 0);
  EXPECT_EQ(table.GetIndexCount(), 5);
  EXPECT_EQ(Pairs(list), (std::vector<std::pair<int32_t, int32_t>>{{-5, 0}}));
  EBENUNDO(&list, nullptr);
  EXPECT_EQ(table.IsDeleted(5), 0);
  EXPECT_EQ(table.GetLayer(5)->mapping, 0);
  EXPECT_EQ(Pairs(list), (std::vector<std::pair<int32_t, int32_t>>{{5, 0}}));
  table.FreeUndoList(&list);
}

TEST_F(LayerUndo, EditIsTakenBackAndRedoneWithoutLeakingStates) {
  int32_t reserved = 0, usedBefore = 0, usedAfter = 0;
  ALayer* l = table.GetLayer(3);
  l->description = u"Wand";
  l->colour = 4;
  int32_t list = 0;
  Push(list, 3, tirk::model::SaveLayerState(*l));
  l->name = u"33";
  l->description = u"Decke  ";  // trailing blanks do not survive a saved state
  l->colour = 9;
  l->factor = 2.5;
  l->flags |= ALayer::kLocked;

  EBENUNDO(&list, nullptr);
  EXPECT_EQ(l->name, u"3");
  EXPECT_EQ(l->description, u"Wand");
  EXPECT_EQ(l->colour, 4);
  EXPECT_EQ(l->factor, 1.0);
  EXPECT_EQ(l->flags, 0);
  EBENUNDO(&list, nullptr);
  EXPECT_EQ(l->name, u"33");
  EXPECT_EQ(l->description, u"Decke");
  EXPECT_EQ(l->colour, 9);
  EXPECT_EQ(l->factor, 2.5);
  EXPECT_EQ(l->flags, ALayer::kLocked);
  // Each application frees the state it used: going back and forth does
  // not make the word store grow.
  for (int i = 0; i < 4; ++i) EBENUNDO(&list, nullptr);
  MemStats(reserved, usedBefore);
  for (int i = 0; i < 40; ++i) EBENUNDO(&list, nullptr);
  MemStats(reserved, usedAfter);
  EXPECT_EQ(usedAfter, usedBefore);
  EXPECT_EQ(l->name, u"33");
  table.FreeUndoList(&list);
}

TEST_F(LayerUndo, ListComesBackInReverseOrder) {
  int32_t list = 0;
  Push(list, 4, 0);
  Push(list, 3, 0);  // read from the head: (3, 0), then (4, 0)
  EBENUNDO(&list, nullptr);
  const auto pairs = Pairs(list);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].first, -4);
  EXPECT_EQ(pairs[1].first, -3);
  table.FreeUndoList(&list);
}

TEST_F(LayerUndo, DeletedLayerIsTakenOutOfLayerParameters) {
  ParameterHost host;
  host.values = {{5007, 4}, {5100, ~4}, {5200, 2}};
  SetLayerHost(&host);
  int32_t list = 0;
  Push(list, 4, 0);
  EBENUNDO(&list, nullptr);
  EXPECT_EQ(host.values[5007], 0);
  EXPECT_EQ(host.values[5100], -1);
  EXPECT_EQ(host.values[5200], 2);
  EXPECT_EQ(host.changed, (std::vector<int32_t>{5007, 5100}));
  EXPECT_EQ(host.refreshes, 1);
  table.FreeUndoList(&list);
}

TEST_F(LayerUndo, DiscardingDropsRestoredLayersOnlyFromTheEnd) {
  {
    AddLayer();  // 5
    int32_t list = 0;
    Push(list, 5, 0);
    EBENUNDO(&list, nullptr);
    EXPECT_EQ(table.GetLayerCount(), 6);
    EBENUNDOLOES(&list, nullptr);
    EXPECT_EQ(table.GetLayerCount(), 5);
    EXPECT_EQ(list, 0);
  }
  {
    int32_t list = 0;
    for (int i = 0; i < 3; ++i) Push(list, AddLayer(), 0);  // 5, 6, 7
    EXPECT_EQ(table.GetLayerCount(), 8);
    EBENUNDO(&list, nullptr);
    EBENUNDOLOES(&list, nullptr);
    EXPECT_EQ(table.GetLayerCount(), 5);
  }
  {
    int32_t list = 0;
    Push(list, 2, 0);
    EBENUNDO(&list, nullptr);  // (-2, 0): layer 2 is not the last
    EBENUNDOLOES(&list, nullptr);
    EXPECT_EQ(table.GetLayerCount(), 5);
    EXPECT_EQ(table.IsDeleted(2), 1);
  }
}

TEST_F(LayerUndo, EmptyListDoesNothing) {
  int32_t list = 0;
  EBENUNDO(&list, nullptr);
  EBENUNDOLOES(&list, nullptr);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(table.GetLayerCount(), 5);
}

TEST_F(LayerUndo, LoadOfNoStateResetsTheRecord) {
  ALayer l;
  l.name = u"x";
  l.colour = 7;
  l.Load(0);
  EXPECT_TRUE(l.name.empty());
  EXPECT_EQ(l.colour, 1);
  EXPECT_EQ(l.mapping, -1);
}

}  // namespace
