#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MessageRecorder.h"
#include "app/MessageService.h"
#include "model/ALayerTabelle.h"
#include "model/LayerTestRecords.h"
#include "model/LayerUndo.h"
#include "store/MemMem.h"
#include "store/StoreTestEnv.h"

namespace {

using LayerMerge = StoreTest;

TEST_F(LayerMerge, FollowsEachRule) {
  struct Case {
    const char* what;
    int mode;
    ALayer existing;             // layer 1 of the target (besides layer 0)
    ALayer inserted;             // layer 1 of the source
    int32_t target;              // where source layer 1 goes
    std::u16string name;         // that layer's name afterwards
    std::u16string description;  // its description
    int colour;
    double factor;
    bool undoEntry;  // a saved state (or an added layer) is recorded
  };
  ALayer used = Layer(u"12", u"Wand", 5, ALayer::kUsed);
  ALayer factor2 = Layer(u"12", u"Wand", 5);
  factor2.factor = 2.0;
  const Case cases[] = {
      {"used layer keeps everything", 1, used, factor2, 1, u"12", u"Wand", 5, 1.0, false},
      {"own colour wins, factor comes along", 1, Layer(u"12", u"Wand", 5),
       [&] {
         ALayer l = Layer(u"12", u"Wand", 3);
         l.factor = 2.0;
         return l;
       }(),
       1, u"12", u"Wand", 5, 2.0, false},
      {"colour 1 takes the inserted colour", 1, Layer(u"12", u"Wand", 1), Layer(u"12", u"Wand", 3), 1, u"12", u"Wand",
       3, 1.0, true},
      {"empty description takes the inserted one", 1, Layer(u"12", u""), Layer(u"12", u"Decke"), 1, u"12", u"Decke", 1,
       1.0, true},
      {"by description, names come from the source", 0, Layer(u"12", u"Wand"), Layer(u"30", u"WAND"), 1, u"30", u"Wand",
       1, 1.0, false},
      {"by description, number kept in mode 2", 2, Layer(u"12", u"Wand"), Layer(u"30", u"wand"), 1, u"12", u"Wand", 1,
       1.0, false},
      {"new layer with a taken number", 2, Layer(u"12", u"Wand"), Layer(u"12", u"Dach"), 2, u"13", u"Dach", 1, 1.0,
       true},
      {"new layer by number", 1, Layer(u"12", u"Wand"), Layer(u"14", u"Wand"), 2, u"14", u"Wand", 1, 1.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool withList : {true, false}) {
      ALayerTabelle target;
      target.Add(c.existing);
      ALayerTabelle source;
      source.Add(c.inserted);
      int32_t list = 0;
      target.Merge(source, c.mode, withList ? &list : nullptr);
      EXPECT_EQ(source.GetMapping(1), c.target);
      EXPECT_EQ(source.GetMapping(0), 0);
      const ALayer* l = target.GetLayer(c.target);
      ASSERT_NE(l, nullptr);
      EXPECT_EQ(l->name, c.name);
      EXPECT_EQ(l->description, c.description);
      EXPECT_EQ(l->colour, c.colour);
      EXPECT_EQ(l->factor, c.factor);
      EXPECT_EQ(target.GetLayer(0)->name, u"0");
      const auto pairs = Pairs(list);
      if (!withList) {
        EXPECT_EQ(list, 0);
      } else if (!c.undoEntry) {
        EXPECT_TRUE(pairs.empty());
      } else {
        ASSERT_EQ(pairs.size(), 1u);
        EXPECT_EQ(pairs[0].first, c.target);
        EXPECT_EQ(pairs[0].second != 0, c.target == 1);  // an added layer has entry 0
      }
      target.FreeUndoList(&list);
    }
  }
}

TEST_F(LayerMerge, NewNumberAvoidsTheSourcesOwnNumbers) {
  ALayerTabelle target;
  target.Add(Layer(u"12", u"Wand"));
  ALayerTabelle source;
  source.Add(Layer(u"12", u"Dach"));
  source.Add(Layer(u"13", u"Keller"));
  target.Merge(source, 2, nullptr);
  // "12" is taken here and "13" is the source's next layer: "14".
  EXPECT_EQ(target.GetLayer(source.GetMapping(1))->name, u"14");
  // The source's "13" is its own number and free here.
  EXPECT_EQ(target.GetLayer(source.GetMapping(2))->name, u"13");
}

TEST_F(LayerMerge, LayerZeroKeepsItsNameWhenMatchedByDescription) {
  ALayerTabelle target;
  ALayerTabelle source;
  source.Add(Layer(u"5", u"0", 4));
  target.Merge(source, 0, nullptr);
  EXPECT_EQ(source.GetMapping(1), 0);
  EXPECT_EQ(target.GetLayer(0)->name, u"0");
  EXPECT_EQ(target.GetLayer(0)->colour, 4);
}

TEST_F(LayerMerge, LayersBeyondAFullTableAreReported) {
  MessageRecorder boxes;
  ALayerTabelle target;
  while (target.GetLayerCount() < ALayerTabelle::kMaxLayers) target.Add(Layer(u"x", u"alt"));
  ALayerTabelle source;
  source.Add(Layer(u"1", u"neu 1"));
  source.Add(Layer(u"2", u"neu 2"));
  source.Add(Layer(u"3", u"alt"));
  int32_t list = 0;
  target.Merge(source, 2, &list);
  EXPECT_EQ(source.GetMapping(1), 0);
  EXPECT_EQ(source.GetMapping(2), 0);
  EXPECT_EQ(source.GetMapping(3), 1);
  EXPECT_EQ(list, 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("2 Ebenen"), std::string::npos) << boxes.boxes[0].text;
}

TEST_F(LayerMerge, UndoListTakesTheMergeBackAndForth) {
  ALayerTabelle target;
  target.Add(Layer(u"1", u"Wand", 1));
  CurrentLayerTableScope scope(&target);
  ALayerTabelle source;
  source.Add(Layer(u"1", u"Wand", 6));
  source.Add(Layer(u"2", u"Dach", 2));
  int32_t list = 0;
  target.Merge(source, 1, &list);
  ASSERT_EQ(target.GetLayerCount(), 3);
  EXPECT_EQ(target.GetLayer(1)->colour, 6);
  EXPECT_EQ(target.GetIndexCount(), 3);

  EBENUNDO(&list, nullptr);  // undo
  EXPECT_EQ(target.GetLayer(1)->colour, 1);
  EXPECT_EQ(target.IsDeleted(2), 1);
  EXPECT_EQ(target.GetIndexCount(), 2);
  EBENUNDO(&list, nullptr);  // redo
  EXPECT_EQ(target.GetLayer(1)->colour, 6);
  EXPECT_EQ(target.IsDeleted(2), 0);
  EXPECT_EQ(target.GetIndexCount(), 3);
  EBENUNDO(&list, nullptr);  // undo again, then the redo list is discarded
  EBENUNDOLOES(&list, nullptr);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(target.GetLayerCount(), 2);
}

}  // namespace

namespace {

std::vector<int32_t> HeldList(int32_t holder) {
  int32_t words[3] = {};
  MEMGETW(holder, words, 3);
  std::vector<int32_t> values;
  for (int32_t cursor = words[2], v = 0; LISNEXT(cursor, v) != 0;) values.push_back(v);
  return values;
}

TEST_F(LayerMerge, LayerListsAreRewrittenThroughTheMapping) {
  ALayerTabelle t;
  for (int i = 0; i < 9; ++i) t.Add(ALayer());
  t.SetMappingMode(1);
  t.SetMapping(3, 5);
  t.SetMapping(9, 2);
  struct Case {
    std::vector<int32_t> before, after;
  };
  for (const Case& c : {Case{{3, 7, 9}, {5, 2}}, Case{{}, {}}, Case{{~3}, {5}}}) {
    int32_t list = 0;
    for (auto it = c.before.rbegin(); it != c.before.rend(); ++it) list = LISPUSH(list, *it);
    int32_t words[3] = {11, 12, list};
    int32_t holder = 0;
    MEMPUTW(holder, words, 3);
    MapLayerList(holder, t);
    EXPECT_EQ(HeldList(holder), c.after);
    MEMGETW(holder, words, 3);
    EXPECT_EQ(words[0], 11);
  }
  t.SetMappingMode(0);
}

}  // namespace
