#include "store/StoreChanges.h"

#include "StoreTestEnv.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

}  // namespace
