#include "store/PktMem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "store/ReaderMaps.h"
#include "store/RecordStore.h"
#include "store/StoreChanges.h"
#include "store/StoreTestEnv.h"

namespace {

using PktMemTest = StoreTest;

struct Fields {
  double x, y, z;
  int32_t link, refs, uses, stamp, tag;
};

Fields All(int32_t n) {
  Fields f{};
  PKTGETALL(n, f.x, f.y, f.z, f.link, f.refs, f.uses, f.stamp, f.tag);
  return f;
}

TEST_F(PktMemTest, NewPointsAreNumberedFromOneAndAFreedNumberIsReused) {
  const int32_t a = PktMemNew(1, 2, 3);
  const int32_t b = PktMemNew(4, 5, 6);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  PKTLOES(a);
  EXPECT_EQ(PktMemNew(7, 8, 9), 1);
  double x, y, z;
  PKTGET(1, x, y, z);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  EXPECT_EQ(z, 9);
}

TEST_F(PktMemTest, CoordinatesComeBackBitForBit) {
  const double v[] = {0.1, -1e300, 5e-324, -0.0};
  const int32_t n = PktMemNew(v[0], v[1], v[2]);
  PktMemSet(n, v[3], v[0], v[1]);
  struct P {
    double x, y, z;
  } p{};
  PktMemGetPunkt(n, p);
  EXPECT_EQ(std::memcmp(&p.x, &v[3], 8), 0);
  EXPECT_EQ(p.y, v[0]);
  EXPECT_EQ(p.z, v[1]);
}

TEST_F(PktMemTest, ReferencesAndUsesCountUpAndDown) {
  const int32_t n = PktMemNew(0, 0, 0);
  EXPECT_EQ(PKTGETREF(n), 1);
  PKTREF(n);
  EXPECT_EQ(All(n).refs, 2);
  EXPECT_EQ(All(n).uses, 2);
  PKTLOES(n);
  EXPECT_EQ(All(n).refs, 1);
  EXPECT_EQ(All(n).uses, 1);
  PKTLOES(n);
  EXPECT_EQ(All(n).refs, 0);
  EXPECT_EQ(STORE_FAULT_TEXT(PKTLOES(n)), "PunktFehler(Used) : 1\n");
  EXPECT_EQ(STORE_FAULT_TEXT(PKTREF(n)), "PunktFehler(Used) : 1\n");
}

TEST_F(PktMemTest, UseCountChangesWithoutTouchingReferences) {
  const int32_t n = PktMemNew(0, 0, 0);
  PKTUSE(n, 0);
  EXPECT_EQ(All(n).uses, 0);
  PKTUSE(n, 0);
  EXPECT_EQ(All(n).uses, 0);
  PKTUSE(n, 1);
  EXPECT_EQ(All(n).uses, 1);
  EXPECT_EQ(All(n).refs, 1);
  PktMemAddRef(n, 0, 1);
  EXPECT_EQ(All(n).uses, 2);
  EXPECT_EQ(All(n).refs, 1);
  PktMemRelease(n, 0, 1);
  EXPECT_EQ(All(n).uses, 1);
  PktMemRelease(n, 1, 0);
  EXPECT_EQ(All(n).refs, 0);
  EXPECT_EQ(All(n).uses, 1);
}

TEST_F(PktMemTest, ReferenceCountStopsAtItsLimitInsteadOfWrapping) {
  const int32_t n = PktMemNew(1, 1, 1);
  for (int i = 1; i < 70000; ++i) PKTREF(n);
  EXPECT_EQ(All(n).refs, kPktMaxCount);
  EXPECT_EQ(All(n).uses, kPktMaxCount);
  // Once the count has stopped, the real number of owners is unknown: the
  // point must never be freed under them.
  for (int i = 0; i < 70000; ++i) PKTLOES(n);
  EXPECT_EQ(All(n).refs, kPktMaxCount);
  EXPECT_NE(PktMemNew(0, 0, 0), n);
}

TEST_F(PktMemTest, BadNumbersAreFatal) {
  PktMemNew(0, 0, 0);
  struct Case {
    int32_t n;
    const char* text;
  } cases[] = {{0, "PunktFehler(Index) : 0\n"}, {2, "PunktFehler(Index) : 2\n"}, {-7, "PunktFehler(Index) : -7\n"}};
  for (const auto& c : cases) {
    double x, y, z;
    EXPECT_EQ(STORE_FAULT_TEXT(PKTGET(c.n, x, y, z)), c.text) << c.n;
    EXPECT_EQ(STORE_FAULT_TEXT(PKTLOES(c.n)), c.text) << c.n;
    EXPECT_EQ(STORE_FAULT_TEXT(PKTGETREF(c.n)), c.text) << c.n;
  }
  EXPECT_EQ(STORE_FAULT_TEXT(PktMemSetTag(0, 1)), "PunktFehler(Index) : 0\n");
  EXPECT_EQ(STORE_FAULT_TEXT(PKTGETTAG(2)), "PunktFehler(Index) : 2\n");
}

// The look of callers that may hold no point: the same coordinates as
// PKTGET, resident or spilled, and zeros where PKTGET would end the process.
TEST_F(PktMemTest, LookUpOfAPossiblePointReadsAsPktgetOrGivesZeros) {
  storetest::RestartStores(storetest::TinyBudget());
  const int32_t resident = static_cast<int32_t>(PktMemFrameInfo().resident);
  for (int32_t i = 1; i <= resident + 3; ++i) PktMemNew(i, -i, 0.5 * i);
  ASSERT_TRUE(PktMemFrameInfo().hasSwapFile);
  // Both forms (three coordinates, one block of them); a traced read takes
  // the way that notes it.
  struct Trace : tirk::store::ReadTrace {
    int reads = 0;
    void Read(tirk::store::StoreKind, int32_t, int32_t) override { ++reads; }
  } trace;
  for (const bool traced : {false, true}) {
    std::optional<tirk::store::ScopedReadTrace> scope;
    if (traced) scope.emplace(&trace);
    for (int32_t n : {1, resident - 1, resident, resident + 3}) {
      double x = 9, y = 9, z = 9, px, py, pz, xyz[3] = {9, 9, 9};
      PKTGET(n, px, py, pz);
      const int before = trace.reads;
      EXPECT_TRUE(PktMemGetIfPoint(n, x, y, z)) << n;
      EXPECT_TRUE(PktMemGetIfPoint(n, xyz)) << n;
      EXPECT_EQ(trace.reads - before, traced ? 2 : 0) << n;
      EXPECT_EQ(x, px) << n;
      EXPECT_EQ(y, py) << n;
      EXPECT_EQ(z, pz) << n;
      EXPECT_EQ(xyz[0], px) << n;
      EXPECT_EQ(xyz[1], py) << n;
      EXPECT_EQ(xyz[2], pz) << n;
    }
    for (int32_t n : {0, -1, resident + 4, INT32_MAX, INT32_MIN}) {
      double x = 9, y = 9, z = 9, xyz[3] = {9, 9, 9};
      EXPECT_FALSE(PktMemGetIfPoint(n, x, y, z)) << n;
      EXPECT_FALSE(PktMemGetIfPoint(n, xyz)) << n;
      EXPECT_EQ(x, 0) << n;
      EXPECT_EQ(y, 0) << n;
      EXPECT_EQ(z, 0) << n;
      for (double c : xyz) EXPECT_EQ(c, 0) << n;
    }
  }
  // Asking ahead for any of these numbers reads, changes and faults nothing.
  const int32_t numbers[] = {0, -1, 1, resident - 1, resident, resident + 3, resident + 4, INT32_MAX, INT32_MIN};
  const uint64_t changes = tirk::store::StoreChangeCount();
  PktMemPrefetch(numbers, static_cast<int32_t>(std::size(numbers)));
  EXPECT_EQ(tirk::store::StoreChangeCount(), changes);
}

TEST_F(PktMemTest, TagsFollowTheCurrentStamp) {
  const int32_t n = PktMemNew(0, 0, 0);
  PktMemNewStamp(0);  // stamp 1: under stamp 0 a tag has no stamp at all
  PKTSETTAG(n, 42);
  EXPECT_EQ(PKTGETTAG(n), 42);
  const int32_t zero = 0;
  PKTSETTAG(zero, 0);  // new stamp
  EXPECT_EQ(PKTGETTAG(n), 0);
  EXPECT_EQ(PKTGETTAGX(n), 42);
  int32_t use = -1;
  EXPECT_EQ(PktMemGetTag(n, &use, 0), 42);
  EXPECT_EQ(use, 1);
  PktMemNewStamp(1);  // reset
  EXPECT_EQ(PKTGETTAGX(n), 0);
  EXPECT_EQ(All(n).stamp, 0);
}

// The batched read gives what the single read gives under the current stamp:
// a tag of an earlier stamp is none, a number outside the store is none.
TEST_F(PktMemTest, TagsReadTogetherAreTheSingleReadsOfTheCurrentStamp) {
  const int32_t a = PktMemNew(0, 0, 0), b = PktMemNew(1, 0, 0), c = PktMemNew(2, 0, 0);
  PktMemNewStamp(0);
  PktMemSetTag(a, 5);
  PktMemNewStamp(0);
  PktMemSetTag(b, 6);
  PktMemSetTag(c, 7);
  const int32_t numbers[] = {c, a, b, 0, -3, c + 1, b};
  int32_t tags[std::size(numbers)];
  PktMemGetTags(numbers, static_cast<int32_t>(std::size(numbers)), tags);
  EXPECT_EQ(std::vector<int32_t>(tags, tags + std::size(tags)), (std::vector<int32_t>{7, 0, 6, 0, 0, 0, 6}));
  for (int32_t n : {a, b, c}) EXPECT_EQ(tags[n == c ? 0 : n == a ? 1 : 2], PktMemGetTag(n, nullptr, 1));
}

// With the tags come the coordinates of the points whose tag is not one of
// 1 .. maxTag (untagged, an old stamp's, above maxTag), as PKTGET reads
// them, resident or spilled; a point with a tag in range keeps what the
// caller had there.
TEST_F(PktMemTest, TagsWithThePointsOfThoseOutOfRange) {
  storetest::RestartStores(storetest::TinyBudget());
  const int32_t resident = static_cast<int32_t>(PktMemFrameInfo().resident);
  for (int32_t i = 1; i <= resident + 2; ++i) PktMemNew(i, -i, 0.5 * i);
  PktMemNewStamp(0);
  PktMemSetTag(2, 9);
  PktMemNewStamp(0);
  PktMemSetTag(1, 3);
  PktMemSetTag(resident + 1, 2);
  PktMemSetTag(resident, 4);
  const int32_t numbers[] = {1, 2, 3, resident, resident + 1, resident + 2};
  constexpr int32_t n = static_cast<int32_t>(std::size(numbers));
  int32_t tags[n];
  double xyz[n][4];
  for (auto& p : xyz) p[0] = p[1] = p[2] = p[3] = 1e9;
  PktMemGetTagsOrPoints(numbers, n, 3, tags, &xyz[0][0], 4);
  EXPECT_EQ(std::vector<int32_t>(tags, tags + n), (std::vector<int32_t>{3, 0, 0, 4, 2, 0}));
  for (int32_t i = 0; i < n; ++i) {
    const bool read = tags[i] < 1 || tags[i] > 3;
    double x = 1e9, y = 1e9, z = 1e9;
    if (read) PKTGET(numbers[i], x, y, z);
    EXPECT_EQ((std::vector<double>{xyz[i][0], xyz[i][1], xyz[i][2], xyz[i][3]}),
              (std::vector<double>{x, y, z, 1e9}))
        << "point " << numbers[i];
  }
}

// A number read before maps to its tagged point, and counts it once more: a
// reference and a use, one change of the point noted (in a kept journal
// too) and its read traced; resident or spilled tag and point alike. An
// untagged number, an old stamp's tag and a freed point give 0 and change
// nothing (a freed point is still the tag's point to the plain look-up).
TEST_F(PktMemTest, ATaggedNumberCountsItsPointAgainResidentOrSpilled) {
  storetest::RestartStores(storetest::TinyBudget());
  const int32_t resident = static_cast<int32_t>(PktMemFrameInfo().resident);
  const int32_t count = resident + 3;
  for (int32_t i = 1; i <= count; ++i) PktMemNew(i, 0, 0);
  const int32_t freed = resident - 2;
  PKTLOES(freed);
  PktMemNewStamp(0);
  // Tag slot -> point, across the resident end both ways.
  const std::pair<int32_t, int32_t> tags[] = {{1, 2}, {resident - 1, count}, {resident + 1, 1}, {count, resident}};
  for (const auto& [slot, point] : tags) PktMemSetTag(slot, point);
  PktMemSetTag(3, freed);
  struct Trace : tirk::store::ReadTrace {
    std::vector<std::pair<int32_t, int32_t>> reads;
    void Read(tirk::store::StoreKind store, int32_t first, int32_t n) override {
      if (store == tirk::store::StoreKind::kPoints) reads.emplace_back(first, n);
    }
  } trace;
  enum class Way { kInOneGo, kJournalKept, kTraced };
  for (const Way way : {Way::kInOneGo, Way::kJournalKept, Way::kTraced}) {
    SCOPED_TRACE(static_cast<int>(way));
    std::optional<tirk::store::ScopedReadTrace> scope;
    if (way == Way::kTraced) scope.emplace(&trace);
    if (way == Way::kJournalKept) tirk::store::RestartChangeJournal();
    for (const auto& [slot, point] : tags) {
      const Fields before = All(point);
      trace.reads.clear();
      const uint64_t changes = tirk::store::StoreChangeCount();
      const uint64_t structure = tirk::store::StoreStructureChangeCount();
      EXPECT_EQ(PktMemMappedPoint(slot), point) << slot;
      EXPECT_EQ(PktMemRefTagged(slot), point) << slot;
      const auto reads = trace.reads;
      EXPECT_EQ(All(point).refs, before.refs + 1) << slot;
      EXPECT_EQ(All(point).uses, before.uses + 1) << slot;
      EXPECT_EQ(tirk::store::StoreChangeCount(), changes + 1) << slot;
      EXPECT_EQ(tirk::store::StoreStructureChangeCount(), structure) << slot;
      if (way == Way::kTraced) {
        EXPECT_EQ(reads, (std::vector<std::pair<int32_t, int32_t>>{{point, 1}})) << slot;
      }
      if (way == Way::kJournalKept) {
        const auto* ranges = tirk::store::ChangesSince(changes);
        ASSERT_NE(ranges, nullptr);
        ASSERT_EQ(ranges->size(), 1u) << slot;
        EXPECT_EQ((*ranges)[0].store, tirk::store::StoreKind::kPoints);
        EXPECT_EQ((*ranges)[0].first, point);
        EXPECT_EQ((*ranges)[0].count, 1);
        tirk::store::RestartChangeJournal();
      }
    }
    const uint64_t changes = tirk::store::StoreChangeCount();
    for (const int32_t slot : {2, resident, count + 1, 0, -1}) EXPECT_EQ(PktMemMappedPoint(slot), 0) << slot;
    for (const int32_t slot : {2, 3, resident, count + 1, 0, -1}) EXPECT_EQ(PktMemRefTagged(slot), 0) << slot;
    EXPECT_EQ(tirk::store::StoreChangeCount(), changes);
  }
  PktMemNewStamp(0);
  EXPECT_EQ(PktMemRefTagged(1), 0);
}

// A drawing's new point is made and its file number mapped to it in one
// go while the journal is given up; the records, tags and counts come out
// as the steps (PKTNEU, then the tag) leave them in a kept journal: with the
// check on and off, a number ahead of the count, the point's own slot, a
// freed slot taken again and records across the resident end.
TEST_F(PktMemTest, ANewMappedPointComesOutAsTheNewPointTaggedStepByStep) {
  struct Outcome {
    std::vector<Fields> points;
    std::vector<int32_t> made;
    std::vector<uint64_t> changes, structure;
  };
  const auto run = [](bool journalKept) {
    storetest::RestartStores(storetest::TinyBudget());
    const int32_t resident = static_cast<int32_t>(PktMemFrameInfo().resident);
    for (int32_t i = 1; i < resident - 6; ++i) PktMemNew(i, 0, 0);
    PktMemNewStamp(0);
    if (journalKept) tirk::store::RestartChangeJournal();
    Outcome out;
    const auto make = [&](double x, int32_t number) {
      const uint64_t changes = tirk::store::StoreChangeCount();
      const uint64_t structure = tirk::store::StoreStructureChangeCount();
      out.made.push_back(PktMemNewMapped(x, -x, x / 4, number));
      out.changes.push_back(tirk::store::StoreChangeCount() - changes);
      out.structure.push_back(tirk::store::StoreStructureChangeCount() - structure);
    };
    const int32_t count = PktMemCount();
    make(1.5, 1);
    make(2.5, count + 2);  // its own slot
    PktMemSetCheck(0);
    make(3.5, count + 40);  // ahead of the count, across the resident end
    make(4.5, count + 5);  // ahead, the tag set before its point is made
    PKTLOES(2);
    make(5.5, 3);  // the freed slot taken again
    PktMemSetCheck(1);
    for (int i = 0; i < 8; ++i) make(6.5 + i, 4 + i);  // the new points across the resident end
    // The stamps as steps from the current one: the stamps go on from one
    // start of the store to the next.
    const int32_t now = PktMemResidentTags().stamp;
    for (int32_t n = 1; n <= PktMemCount(); ++n) {
      Fields f = All(n);
      f.stamp -= now;
      out.points.push_back(f);
    }
    PktMemSetCheck(0);  // the tags ahead of the count too
    for (int32_t n = 1; n <= PktMemCount() + 40; ++n) out.made.push_back(PktMemGetTag(n, nullptr, 0));
    PktMemSetCheck(1);
    return out;
  };
  const Outcome inOneGo = run(false), stepwise = run(true);
  EXPECT_EQ(inOneGo.made, stepwise.made);
  EXPECT_EQ(inOneGo.changes, stepwise.changes);
  EXPECT_EQ(inOneGo.structure, stepwise.structure);
  ASSERT_EQ(inOneGo.points.size(), stepwise.points.size());
  for (std::size_t i = 0; i < inOneGo.points.size(); ++i)
    EXPECT_EQ(std::memcmp(&inOneGo.points[i], &stepwise.points[i], sizeof(Fields)), 0) << i + 1;
  EXPECT_EQ(inOneGo.changes, std::vector<uint64_t>(13, 1));
  EXPECT_EQ(inOneGo.made[1], inOneGo.made[0] + 1);
}

TEST_F(PktMemTest, TagSetAheadIsKeptOnlyWhileTheCheckIsOff) {
  PktMemNewStamp(0);
  PktMemSetCheck(0);
  PktMemSetTag(3, 77);  // above the count
  EXPECT_EQ(PktMemNew(0, 0, 0), 1);
  EXPECT_EQ(PktMemNew(0, 0, 0), 2);
  EXPECT_EQ(PktMemNew(0, 0, 0), 3);
  EXPECT_EQ(PktMemGetTag(3, nullptr, 1), 77);
  // With the check on, a reused slot starts without a tag.
  PktMemSetCheck(1);
  PktMemSetTag(2, 55);
  PKTLOES(2);
  EXPECT_EQ(PktMemNew(0, 0, 0), 2);
  EXPECT_EQ(PKTGETTAG(2), 0);
}

// The copy's one-step reads and makes give what the single calls give: a
// new point without the tag set ahead on its slot, a tag of the current
// stamp or else the coordinates.
TEST_F(PktMemTest, CopyStepsInOneGoMatchTheSingleCalls) {
  PktMemNewStamp(0);
  PktMemSetCheck(0);
  PktMemSetTag(2, 77);  // ahead on the next slot but one
  const int32_t n = PktMemNew(1, 2, 3);
  const int32_t copy = PktMemNewUntagged(4, 5, 6);
  ASSERT_EQ(copy, 2);
  EXPECT_EQ(PKTGETTAG(copy), 0);
  const Fields f = All(copy);
  EXPECT_EQ(f.x, 4);
  EXPECT_EQ(f.y, 5);
  EXPECT_EQ(f.z, 6);
  EXPECT_EQ(f.refs, 1);
  EXPECT_EQ(f.uses, 1);
  EXPECT_EQ(f.stamp, All(n).stamp);
  PktMemSetCheck(1);
  double x = -1, y = -1, z = -1;
  EXPECT_EQ(PktMemTagOrGet(n, x, y, z), 0);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(z, 3);
  PKTSETTAG(n, copy);
  x = y = z = -1;
  EXPECT_EQ(PktMemTagOrGet(n, x, y, z), copy);
  EXPECT_EQ(x, -1);
  const int32_t zero = 0;
  PKTSETTAG(zero, 0);  // a tag of an earlier stamp is none
  EXPECT_EQ(PktMemTagOrGet(n, x, y, z), 0);
  EXPECT_EQ(x, 1);
}

// A copy under a map in one step: the first makes the mapped point (the
// matrix read column by column, its last column the shift) and tags the
// original with it; the next, under the same stamp, hands out that point
// with one reference and one use more; a new stamp makes a new copy.
TEST_F(PktMemTest, CopyUnderAMapMakesOnePointPerStamp) {
  PktMemNewStamp(0);
  const int32_t n = PktMemNew(1, 2, 3);
  // A quarter turn about z, then a shift by (10, 20, 30).
  const double m[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
  const int32_t copy = PktMemCopyMapped(n, m);
  ASSERT_NE(copy, n);
  Fields f = All(copy);
  EXPECT_EQ(f.x, 8);
  EXPECT_EQ(f.y, 21);
  EXPECT_EQ(f.z, 33);
  EXPECT_EQ(f.refs, 1);
  EXPECT_EQ(f.uses, 1);
  EXPECT_EQ(PKTGETTAG(copy), 0);
  EXPECT_EQ(PKTGETTAG(n), copy);
  EXPECT_EQ(All(n).x, 1);
  EXPECT_EQ(PktMemCopyMapped(n, m), copy);
  f = All(copy);
  EXPECT_EQ(f.refs, 2);
  EXPECT_EQ(f.uses, 2);
  PktMemNewStamp(0);
  const int32_t again = PktMemCopyMapped(n, m);
  EXPECT_NE(again, copy);
  EXPECT_EQ(All(again).x, 8);
  EXPECT_EQ(All(copy).refs, 2);
}

TEST_F(PktMemTest, FileNumbersFarAboveTheCountAreRefused) {
  PktMemSetCheck(0);
  const int32_t far = PktMemCount() + tirk::store::kMaxTagAhead + 1;
  EXPECT_FALSE(PktMemTagNumberOk(far));
  EXPECT_TRUE(PktMemTagNumberOk(far - 1));
  EXPECT_EQ(STORE_FAULT_TEXT(PktMemSetTag(2000000000, 1)), "PunktFehler(Index) : 2000000000\n");
  EXPECT_EQ(STORE_FAULT_TEXT(PktMemGetTag(2000000000, nullptr, 1)), "PunktFehler(Index) : 2000000000\n");
  EXPECT_FALSE(PktMemFrameInfo().hasSwapFile);
  PktMemSetCheck(1);
  EXPECT_FALSE(PktMemTagNumberOk(1));
}

TEST_F(PktMemTest, CheckpointForgetsThePointsMadeSinceTheMark) {
  const int32_t a = PktMemNew(0, 0, 0);
  PktMemNew(0, 0, 0);
  PKTLOES(a);  // on the free list at the mark
  PktMemCheckpoint(1);
  EXPECT_EQ(PktMemNew(1, 1, 1), 3);  // the free list was emptied
  EXPECT_EQ(PktMemNew(1, 1, 1), 4);
  PktMemCheckpoint(0);
  EXPECT_EQ(PktMemCount(), 2);
  EXPECT_EQ(PktMemNew(2, 2, 2), 1);  // the free list is back
  EXPECT_EQ(PktMemNew(2, 2, 2), 3);
}

TEST_F(PktMemTest, RestartEmptiesTheStoreButKeepsItsMemory) {
  for (int i = 0; i < 100000; ++i) PktMemNew(i, 0, 0);
  const auto before = PktMemFrameInfo();
  PktMemInit();
  EXPECT_EQ(PktMemCount(), 0);
  EXPECT_EQ(PktMemNew(0, 0, 0), 1);
  EXPECT_EQ(PktMemFrameInfo().committed, before.committed);
  int32_t reserved = 0, used = 0;
  PktMemStats(reserved, used);
  EXPECT_EQ(used, 40);
  EXPECT_EQ(static_cast<uint32_t>(reserved), before.reserved);
}

TEST_F(PktMemTest, AMillionPointsSpillToTheSwapFileWithASmallBudget) {
  storetest::RestartStores(storetest::SmallBudget());
  const auto start = PktMemFrameInfo();
  constexpr int32_t kCount = 1000000;
  for (int32_t i = 1; i <= kCount; ++i) ASSERT_EQ(PktMemNew(i, -i, i * 0.5), i);
  const auto info = PktMemFrameInfo();
  EXPECT_GT(info.committed, start.committed);  // grew by a step first
  EXPECT_EQ(info.committed, info.reserved);
  ASSERT_TRUE(info.hasSwapFile);
  EXPECT_EQ(info.fileSize, uint64_t(kCount + 1 - info.resident) * 40);
  for (int32_t i : {1, int32_t(info.resident) - 1, int32_t(info.resident), kCount / 2, kCount}) {
    double x, y, z;
    PKTGET(i, x, y, z);
    EXPECT_EQ(x, i);
    EXPECT_EQ(y, -i);
    EXPECT_EQ(z, i * 0.5);
  }
  // Spilled points count references like resident ones.
  PKTREF(kCount);
  EXPECT_EQ(All(kCount).refs, 2);
  // The last reference of a spilled point leaves it readable and unused again.
  PKTLOES(kCount);
  PKTLOES(kCount);
  EXPECT_EQ(All(kCount).refs, 1);
  EXPECT_EQ(All(kCount).x, kCount);
  EXPECT_EQ(PktMemNew(0, 0, 0), kCount + 1);
}

TEST_F(PktMemTest, TagAheadBeyondTheSwapFileReadsAsNoTag) {
  storetest::RestartStores(storetest::TinyBudget());
  const int32_t resident = static_cast<int32_t>(PktMemFrameInfo().resident);
  for (int32_t i = 1; i < resident + 5; ++i) PktMemNew(i, 0, 0);
  const int32_t last = resident + 4;
  PktMemSetTag(last, 99);
  PktMemNewStamp(0);
  PktMemSetCheck(0);
  PktMemSetTag(last, 5);
  // Far beyond the file's end: no tag there, although the staging record
  // still holds the tag of the last point read.
  EXPECT_EQ(PktMemGetTag(last + 100, nullptr, 1), 0);
  EXPECT_EQ(PktMemGetTag(last + 100, nullptr, 0), 0);
  PktMemSetTag(last + 2, 8);
  EXPECT_EQ(PktMemNew(0, 0, 0), last + 1);
  EXPECT_EQ(PktMemGetTag(last + 1, nullptr, 1), 0);
  EXPECT_EQ(PktMemNew(0, 0, 0), last + 2);
  EXPECT_EQ(PktMemGetTag(last + 2, nullptr, 1), 8);
}

TEST(PktMemFatal, AnUnhookedFaultEndsTheProcessWithItsText) {
  EXPECT_EXIT(
      {
        PktMemInit();
        PktMemNew(0, 0, 0);
        PKTLOES(5);
      },
      ::testing::ExitedWithCode(1), "PunktFehler\\(Index\\) : 5");
}

}  // namespace
