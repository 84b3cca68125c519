#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ALayer.h"
#include "model/ALayerTabelle.h"
#include "model/LayerHost.h"

namespace {

ALayer Named(const std::u16string& name, const std::u16string& description = {}, int32_t flags = 0) {
  ALayer l;
  l.name = name;
  l.description = description;
  l.flags = flags;
  return l;
}

void Fill(ALayerTabelle& t, int32_t count) {
  while (t.GetLayerCount() < count) t.Add(Named(std::u16string(u"L")));
}

TEST(LayerRecord, DefaultsAndNameFromNullOrEmpty) {
  ALayer l;
  EXPECT_TRUE(l.name.empty());
  EXPECT_TRUE(l.description.empty());
  EXPECT_EQ(l.flags, 0);
  EXPECT_EQ(l.mapping, -1);
  EXPECT_EQ(l.factor, 1.0);
  EXPECT_EQ(l.colour, 1);
  EXPECT_EQ(l.lineType, 1);
  EXPECT_EQ(l.defaultColour, 0);
  EXPECT_EQ(l.defaultLineType, 0);
  EXPECT_EQ(l.zMin, 0.0);
  EXPECT_EQ(l.zMax, 0.0);
  l.SetName(u"x");
  l.SetName(nullptr);
  EXPECT_TRUE(l.name.empty());
  l.SetName(u"x");
  l.SetName(u"");
  EXPECT_TRUE(l.name.empty());
}

TEST(LayerRecord, SwitchesAnswerWhetherTheyChanged) {
  ALayer l;
  EXPECT_EQ(l.SetOff(1), 1);
  EXPECT_EQ(l.SetOff(1), 0);
  EXPECT_EQ(l.SetOff(0), 1);
  EXPECT_EQ(l.IsOff(), 0);
  EXPECT_EQ(l.SetListed(0) & ALayer::kHidden, ALayer::kHidden);
  EXPECT_EQ(l.SetListed(7) & ALayer::kHidden, 0);
  EXPECT_EQ(l.SetMarked(1) & ALayer::kMark, ALayer::kMark);
}

TEST(LayerRecord, StreamFlagsWriteOffOnlyWithoutVisibleElements) {
  struct Case {
    int32_t flags;
    int32_t written;
  };
  const Case cases[] = {
      {ALayer::kOff | ALayer::kVisibleMark, 0},
      {ALayer::kOff, ALayer::kOff},
      {ALayer::kFrozen | ALayer::kLocked | ALayer::kOff, ALayer::kOff},
      {ALayer::kUsed | ALayer::kMark, 0},
  };
  for (const Case& c : cases) {
    ALayer l;
    l.flags = c.flags;
    EXPECT_EQ(l.StreamFlags(false), c.written) << c.flags;
    EXPECT_EQ(l.StreamFlags(true), c.written | (c.flags & (ALayer::kFrozen | ALayer::kLocked))) << c.flags;
  }
}

TEST(LayerTable, NewTableHoldsLayerZero) {
  ALayerTabelle t;
  EXPECT_EQ(t.GetLayerCount(), 1);
  EXPECT_EQ(t.GetIndexCount(), 1);
  EXPECT_EQ(t.GetBlockCount(), 1);
  EXPECT_FALSE(t.HasIndexArray());
  ASSERT_NE(t.GetLayer(0), nullptr);
  EXPECT_EQ(t.GetLayer(0)->name, u"0");
  EXPECT_EQ(t.GetLayer(0)->description, u"0");
  EXPECT_EQ(t.GetLayer(1), nullptr);
}

TEST(LayerTable, BlocksNeverMoveAndIndexGrowsWithThem) {
  ALayerTabelle t;
  Fill(t, 6);
  t.SortIndex();
  ALayer* five = t.GetLayer(5);
  Fill(t, 1024);
  EXPECT_EQ(t.GetBlockCount(), 1);
  EXPECT_EQ(t.GetIndexCapacity(), 1024);
  EXPECT_EQ(t.Add(Named(u"1024")), 1024);
  EXPECT_EQ(t.GetBlockCount(), 2);
  EXPECT_EQ(t.GetIndexCapacity(), 2048);
  EXPECT_EQ(t.GetLayer(5), five);
  for (int32_t p = 0; p < 6; ++p) EXPECT_EQ(t.GetSortedIndex(p, 0), p);
  EXPECT_EQ(t.GetSortedIndex(1024, 0), 1024);
}

TEST(LayerTable, FullTableAnswersZeroAndStaysUnchanged) {
  ALayerTabelle t;
  Fill(t, 8191);
  EXPECT_EQ(t.Add(Named(u"last")), 8191);
  EXPECT_EQ(t.Add(Named(u"over")), 0);
  EXPECT_EQ(t.GetLayerCount(), 8192);
  EXPECT_EQ(t.GetLayer(0)->name, u"0");
}

TEST(LayerTable, DeletedRecordIsAddedWithoutIndexEntry) {
  ALayerTabelle t;
  EXPECT_EQ(t.Add(Named(u"1", u"", ALayer::kDeleted)), 1);
  EXPECT_EQ(t.GetIndexCount(), 1);
  EXPECT_EQ(t.GetLayerCount(), 2);
}

TEST(LayerTable, FindNameIgnoresCaseAndDeletedLayers) {
  ALayerTabelle t;
  t.Add(Named(u"abc", u"", ALayer::kDeleted));
  t.Add(Named(u"ABC"));
  t.Add(Named(u"Abc"));
  t.Add(Named(u"Wände"));
  EXPECT_EQ(t.FindName(u"abc"), 2);
  EXPECT_EQ(t.FindName(u"WÄNDE"), 4);
  EXPECT_EQ(t.FindName(u"xyz"), -1);
}

TEST(LayerTable, FlagAccessorsByNumber) {
  ALayerTabelle t;
  t.Add(Named(u"1"));
  for (int32_t bad : {-1, 2}) {
    EXPECT_EQ(t.IsDeleted(bad), 1);
    EXPECT_EQ(t.IsFrozen(bad), 0);
    EXPECT_EQ(t.IsLocked(bad), 0);
    EXPECT_EQ(t.IsListed(bad), 0);
    EXPECT_EQ(t.SetOff(bad, 1), 0);
  }
  EXPECT_EQ(t.SetOff(1, 1), 1);
  EXPECT_EQ(t.SetOff(1, 1), 0);
  t.SetOff(1, 0);
  EXPECT_EQ(t.SetFrozen(1, 1), 1);
  EXPECT_EQ(t.GetLayer(1)->flags & (ALayer::kFrozen | ALayer::kOff), ALayer::kFrozen | ALayer::kOff);
  EXPECT_EQ(t.SetFrozen(1, 0), 1);
  EXPECT_EQ(t.IsFrozen(1), 0);
  EXPECT_EQ(t.IsOff(1), 1);
  t.SetListed(1, 0);
  EXPECT_EQ(t.IsListed(1), 0);
  t.SetListed(1, 5);
  EXPECT_EQ(t.IsListed(1), 1);
  t.SetUsed(1, 1);
  t.SetUsedIndirectly(0, 1);
  t.SetMarked(1, 1);
  t.ClearUsedFlags();
  t.ClearMarks();
  EXPECT_EQ(t.IsUsed(1) + t.IsUsedIndirectly(0) + t.IsMarked(1), 0);
}

TEST(LayerTable, SortModesOrderTheIndex) {
  ALayerTabelle t;
  t.Add(Named(u"10", u"beta"));
  t.Add(Named(u"2", u"Alpha"));
  t.Add(Named(u"3", u"alpha"));
  t.Add(Named(u"1", u"x", ALayer::kDeleted));
  t.SortIndex();
  const int32_t byNumber[] = {0, 2, 3, 1};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(t.GetSortedIndex(p, 0), byNumber[p]);
  EXPECT_EQ(t.GetSortedIndex(4, 0), -1);
  t.SetSortMode(2);
  const int32_t byDescription[] = {0, 2, 3, 1};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(t.GetSortedIndex(p, 0), byDescription[p]);
  t.GetLayer(2)->description = u"zeta";
  t.SortIndex();
  EXPECT_EQ(t.GetSortedIndex(3, 0), 2);
  t.SetListed(3, 0);
  EXPECT_EQ(t.GetSortedIndex(1, 1), 1);
  EXPECT_EQ(t.GetSortedIndex(2, 1), 2);
  EXPECT_EQ(t.GetSortedIndex(3, 1), -1);
}

TEST(LayerTable, CopyKeepsNumbersAndOrderButNotSortMode) {
  ALayerTabelle source;
  source.Add(Named(u"1", u"b"));
  source.Add(Named(u"2", u"a", ALayer::kDeleted));
  source.Add(Named(u"3", u"a"));
  source.SetSortMode(2);
  ALayerTabelle copy;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.GetLayerCount(), 4);
  EXPECT_EQ(copy.GetSortMode(), 1);
  EXPECT_EQ(copy.GetIndexCount(), source.GetIndexCount());
  EXPECT_EQ(copy.IsDeleted(2), 1);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(copy.GetSortedIndex(p, 0), source.GetSortedIndex(p, 0));
  EXPECT_EQ(copy.GetSortedIndex(1, 0), 3);
}

TEST(LayerTable, ResetReusesBlocks) {
  ALayerTabelle t;
  Fill(t, 3000);
  t.Reset();
  EXPECT_EQ(t.GetLayerCount(), 1);
  EXPECT_EQ(t.GetLayer(0)->name, u"0");
  const int32_t blocks = t.GetBlockCount();
  Fill(t, 3001);
  EXPECT_EQ(t.GetBlockCount(), blocks);
}

TEST(LayerTable, MappingLivesInRecordsOrInTheLayerMap) {
  ALayerTabelle t;
  Fill(t, 5);
  t.SetMapping(3, 7);
  EXPECT_EQ(t.GetMapping(3), 7);
  EXPECT_EQ(t.GetMapping(~3), 7);
  EXPECT_EQ(t.GetMapping(9), -1);
  t.SetMappingMode(1);
  EXPECT_EQ(t.GetMapping(3), -1);
  t.SetMapping(900, 4);
  EXPECT_EQ(g_LayerMap[900], 4);
  EXPECT_EQ(t.GetMapping(900), 4);
  EXPECT_EQ(t.GetMapping(1001), -1);
  t.SetMappingMode(0);
  EXPECT_EQ(t.GetMapping(3), 0);
}

TEST(LayerTable, ScopeMakesTableCurrentAndRestores) {
  ALayerTabelle* before = g_CurLayerTable;
  ALayerTabelle other;
  {
    CurrentLayerTableScope scope(&other);
    EXPECT_EQ(g_CurLayerTable, &other);
  }
  EXPECT_EQ(g_CurLayerTable, before);
}

TEST(LayerTable, DeletingTwiceKeepsIndexCount) {
  ALayerTabelle t;
  Fill(t, 3);
  t.DeleteLayer(2);
  EXPECT_EQ(t.GetIndexCount(), 2);
  EXPECT_EQ(t.GetLayer(2)->mapping, 0);
  t.DeleteLayer(2);
  EXPECT_EQ(t.GetIndexCount(), 2);
  t.RestoreLayer(1);
  EXPECT_EQ(t.GetIndexCount(), 2);
  t.RestoreLayer(2);
  EXPECT_EQ(t.GetIndexCount(), 3);
  EXPECT_EQ(t.IsDeleted(2), 0);
}

}  // namespace

namespace {

struct SwitchRecorder : LayerHost {
  std::vector<int32_t> off, on;
  int calls = 0;
  void SwitchLayerElements(ALayerTabelle&, const std::vector<int32_t>& wentOff,
                           const std::vector<int32_t>& cameOn) override {
    ++calls;
    off = wentOff;
    on = cameOn;
  }
};

TEST(LayerTable, OnOffChangesAgainstTheSnapshot) {
  ALayerTabelle t;
  Fill(t, 6);
  t.SetOff(2, 1);
  t.SetOff(3, 1);
  t.SetVisibleMark(3, 1);
  ALayerTabelle snapshot;
  snapshot.CopyFrom(t);
  SwitchRecorder host;
  SetLayerHost(&host);
  t.ApplyOnOffChanges(snapshot);
  EXPECT_EQ(host.calls, 0);  // nothing changed

  t.SetOff(1, 1);                         // on -> off
  t.SetOff(2, 0);                         // off -> on
  t.SetVisibleMark(3, 0);                 // off, but its last switched-on elements are gone
  t.Add(Named(u"6", u"", ALayer::kOff));  // new and off
  t.SetOff(4, 1);
  t.DeleteLayer(4);  // deleted layers do not count
  t.ApplyOnOffChanges(snapshot);
  SetLayerHost(nullptr);
  EXPECT_EQ(host.calls, 1);
  EXPECT_EQ(host.off, (std::vector<int32_t>{1, 3, 6}));
  EXPECT_EQ(host.on, (std::vector<int32_t>{2}));
}

}  // namespace

namespace {

TEST(LayerTable, SortIndexCountsOnlyLiveLayersAfterOverwrite) {
  ALayerTabelle t;
  Fill(t, 4);
  t.SortIndex();
  ALayer gone = *t.GetLayer(2);
  gone.flags |= ALayer::kDeleted;
  t.SetLayer(2, gone);
  t.SortIndex();
  EXPECT_EQ(t.GetIndexCount(), 3);
  std::vector<int32_t> order;
  for (int32_t p = 0; t.GetSortedIndex(p, 0) >= 0; ++p) order.push_back(t.GetSortedIndex(p, 0));
  EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 3}));
}

TEST(LayerTable, MappingModeOneClearsEveryEntryOfTheLayerMap) {
  ALayerTabelle t;
  t.SetMappingMode(1);
  for (int32_t n : {0, 500, 1000}) t.SetMapping(n, 7);
  t.SetMappingMode(1);
  for (int32_t n : {0, 500, 1000}) EXPECT_EQ(t.GetMapping(n), -1) << n;
  t.SetMappingMode(0);
}

}  // namespace

namespace {

TEST(LayerTable, AttributesByNumberWithFallbacks) {
  ALayerTabelle t;
  ALayer l = Named(u"12a");
  l.colour = 5;
  l.lineType = 3;
  l.factor = 2.5;
  l.zMin = 1.25;
  t.Add(l);
  ALayer zero = *t.GetLayer(0);
  zero.colour = 7;
  t.SetLayer(0, zero);
  EXPECT_EQ(t.GetColour(-1), 7);  // hidden layer 0
  EXPECT_EQ(t.GetColour(~1), 5);
  EXPECT_EQ(t.GetLType(1), 3);
  EXPECT_EQ(t.GetColour(2), 1);
  EXPECT_EQ(t.GetColour(ALayerTabelle::kMaxLayers), 1);
  EXPECT_EQ(t.GetLType(9), 1);
  EXPECT_EQ(t.GetFactor(9), 1.0);
  EXPECT_EQ(t.GetHeight(9), 0.0);
  EXPECT_EQ(t.GetHeight(~1), 1.25);
  EXPECT_EQ(t.GetNumber(1), 12);
  EXPECT_EQ(t.GetNumber(9), 0);
  EXPECT_EQ(t.GetName(1), u"12a");
  EXPECT_EQ(t.GetName(7), u"12a");   // unknown: the text as the last call left it
  EXPECT_EQ(t.GetName(-1), u"12a");  // hidden numbers name nothing
  t.SetFactor(1, 4.0);
  t.SetFactor(-1, 9.0);
  EXPECT_EQ(t.GetFactor(1), 4.0);
  EXPECT_EQ(t.GetFactor(0), 1.0);
}

}  // namespace
