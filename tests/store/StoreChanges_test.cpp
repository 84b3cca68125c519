#include "store/StoreChanges.h"

#include "StoreTestEnv.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using StoreChangesTest = StoreTest;

struct Operation {
  std::string what;
  std::function<void()> run;
};

TEST_F(StoreChangesTest, EveryWriteMovesTheCountAndNoReadDoes) {
  int32_t point = PktMemNew(1, 2, 3);
  int32_t other = PktMemNew(4, 5, 6);
  int32_t words = 0;
  const int32_t three[3] = {7, 8, 9};
  MEMPUTW(words, three, 3);
  int32_t counted = 0;
  MEMPUTI(counted, three, 3);
  int32_t list = LISPUSH(LISPUSH(0, 11), 12);
  const int32_t obj = IDXNEU(words, MakeIdxType(1, 1, 1));
  int32_t doomed = IDXNEU(0, MakeIdxType(1, 1, 1));
  int32_t bytes = MemPutBytes("abcd", 4);

  const Operation writes[] = {
      {"new point", [] { PktMemNew(0, 0, 0); }},
      {"point moved", [&] { PktMemSet(point, 9, 9, 9); }},
      {"point referenced", [&] { PktMemAddRef(point, 1, 1); }},
      {"point released", [&] { PktMemRelease(point, 1, 1); }},
      {"point use", [&] { PKTUSE(other, 1); }},
      {"point freed", [&] { PKTLOES(other); }},
      {"words written", [&] { MEMSETW(words, three, 3); }},
      {"counted array written", [&] { MEMSETI(counted, three, 3); }},
      {"bytes written", [&] { MemSetBytes(bytes, "wxyz", 4); }},
      {"list cell pushed", [&] { list = LISPUSH(list, 13); }},
      {"list cell appended", [&] { LISAPPEND(list, 14); }},
      {"list cell value", [&] { MemListSetValue(list, 15); }},
      {"list cell popped",
       [&] {
         int32_t value = 0;
         list = LISPOP(list, value);
       }},
      {"block freed", [&] { MEMLOESB(bytes); }},
      {"object made", [&] { IDXNEU(words, MakeIdxType(1, 1, 1)); }},
      {"object record", [&] { IDXPUTDAT(obj, words); }},
      {"object hidden", [&] { IDXPUTTYP(obj, MakeIdxType(1, 1, 255)); }},
      {"object freed", [&] { IDXLOES(doomed); }},
      {"checkpoint return", [] { MemCheckpoint(0); }},
      {"point store reset", [] { PktMemInit(); }},
  };
  for (const Operation& op : writes) {
    const uint64_t before = tirk::store::StoreChangeCount();
    op.run();
    EXPECT_GT(tirk::store::StoreChangeCount(), before) << op.what;
  }
}

TEST_F(StoreChangesTest, ReadsTagsAndMarksLeaveTheCount) {
  const int32_t point = PktMemNew(1, 2, 3);
  int32_t words = 0;
  const int32_t three[3] = {7, 8, 9};
  MEMPUTW(words, three, 3);
  const int32_t list = LISPUSH(LISPUSH(0, 11), 12);
  const int32_t obj = IDXNEU(words, MakeIdxType(1, 1, 1));
  const Operation reads[] = {
      {"point read",
       [&] {
         double x = 0, y = 0, z = 0;
         PktMemGet(point, x, y, z);
       }},
      {"words read",
       [&] {
         int32_t out[3] = {};
         MEMGETW(words, out, 3);
       }},
      {"list walked",
       [&] {
         int32_t cursor = list, value = 0;
         while (MemListNext(cursor, value)) {
         }
       }},
      {"object read",
       [&] {
         int32_t data = 0, type = 0;
         IdxMemGet(obj, data, type);
       }},
      {"tags",
       [&] {
         PktMemNewStamp(0);
         PktMemSetTag(point, 5);
         IdxMemNewStamp(0);
         IdxMemSetTag(obj, 5);
       }},
      {"marks",
       [&] {
         IdxMemSetMark(obj, 1);
         IdxMemSetMark(obj, 0);
       }},
  };
  for (const Operation& op : reads) {
    const uint64_t before = tirk::store::StoreChangeCount();
    op.run();
    EXPECT_EQ(tirk::store::StoreChangeCount(), before) << op.what;
  }
}

// Appends to a list, byte records and new objects note each of their
// steps: the cell or block taken and filled, then the tail's link. Whether they go in one go
// (journal given up, no trace) or step by step (journal kept, or a read
// trace looking on), the counts move alike and the words come out the same;
// a kept journal names every range and the trace sees the tail read.
TEST_F(StoreChangesTest, AppendsByteRecordsAndNewObjectsNoteEveryStepHoweverTheyAreTaken) {
  using tirk::store::ChangedRange;
  using tirk::store::StoreKind;
  struct Trace : tirk::store::ReadTrace {
    std::vector<ChangedRange> reads;
    void Read(StoreKind store, int32_t first, int32_t count) override { reads.push_back({store, first, count}); }
  };
  struct Outcome {
    std::vector<int32_t> words;
    std::vector<uint64_t> changes, structure;
    std::vector<ChangedRange> journal, reads;
  };
  enum class Way { kInOneGo, kJournalKept, kTraced };
  const auto run = [](Way way) {
    MemMemInit();
    IdxMemInit();
    Outcome out;
    Trace trace;
    std::optional<tirk::store::ScopedReadTrace> scope;
    if (way == Way::kTraced) scope.emplace(&trace);
    if (way == Way::kJournalKept) tirk::store::RestartChangeJournal();
    const uint64_t since = tirk::store::StoreChangeCount();
    int32_t head = 0, tail = 0, spare = LISPUSH(0, 9);
    const auto step = [&out](const std::function<void()>& op) {
      const uint64_t changes = tirk::store::StoreChangeCount();
      const uint64_t structure = tirk::store::StoreStructureChangeCount();
      op();
      out.changes.push_back(tirk::store::StoreChangeCount() - changes);
      out.structure.push_back(tirk::store::StoreStructureChangeCount() - structure);
    };
    step([&] { MemListAppendAfter(head, tail, 11); });  // to the empty list
    step([&] { MemListAppendAfter(head, tail, 12); });  // behind a tail
    step([&] { MemPutBytes("a record of 24 bytes ...", 24); });
    step([&] {
      int32_t value = 0;
      LISPOP(spare, value);
    });
    step([&] { MemListAppendAfter(head, tail, 13); });  // the freed cell
    step([&] { MemPutBytes("xyz", 3); });
    step([&] { IDXNEU(14, MakeIdxType(1, 1, 1)); });
    if (way == Way::kJournalKept) {
      const auto* ranges = tirk::store::ChangesSince(since);
      EXPECT_NE(ranges, nullptr);
      if (ranges) out.journal = *ranges;
    }
    out.reads = trace.reads;
    const int32_t* words = MemResidentWords(1, MemMemTop() - 1);
    EXPECT_NE(words, nullptr);
    if (words) out.words.assign(words, words + MemMemTop() - 1);
    int32_t cursor = head, value = 0;
    std::vector<int32_t> values;
    while (MemListNext(cursor, value)) values.push_back(value);
    EXPECT_EQ(values, (std::vector<int32_t>{11, 12, 13}));
    return out;
  };
  const Outcome inOneGo = run(Way::kInOneGo);
  const std::vector<uint64_t> perStep = {2, 3, 2, 1, 3, 2, 1};
  EXPECT_EQ(inOneGo.changes, perStep);
  EXPECT_EQ(inOneGo.structure, perStep);
  for (const Way way : {Way::kJournalKept, Way::kTraced}) {
    SCOPED_TRACE(way == Way::kJournalKept ? "journal kept" : "traced");
    const Outcome stepwise = run(way);
    EXPECT_EQ(stepwise.words, inOneGo.words);
    EXPECT_EQ(stepwise.changes, perStep);
    EXPECT_EQ(stepwise.structure, perStep);
  }
  // Word ranges as "first+count" in order (other stores as "?").
  const auto text = [](const std::vector<ChangedRange>& ranges) {
    std::string t;
    for (const ChangedRange& r : ranges)
      t += (r.store == StoreKind::kWords ? "" : "?") + std::to_string(r.first) + "+" + std::to_string(r.count) + " ";
    return t;
  };
  // The cells (1: the spare one, 3 and 5 the list's), the 7-word record at 7
  // and the 2-word one at 14: each taken and filled, then a tail linked; the
  // spare cell, popped (read, freed), is taken again for the third value.
  // Then object 1.
  EXPECT_EQ(text(run(Way::kJournalKept).journal), "1+2 1+2 3+2 3+2 5+2 5+2 3+2 7+7 7+7 1+2 1+2 1+2 5+2 14+2 14+2 ?1+1 ");
  EXPECT_EQ(text(run(Way::kTraced).reads), "3+2 1+2 5+2 ");
}

}  // namespace
