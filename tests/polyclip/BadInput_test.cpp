// Malformed calls never crash, read outside the arrays or loop: each ends
// with -1, edgeCount -1, and both arrays and pointCount as they were. The
// fuzzer's corpus of interesting inputs is replayed here as well.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "ClipTestSupport.h"
#include "DigestBook.h"
#include "FuzzInput.h"

using namespace cliptest;

namespace {

struct Call {
  std::vector<ClipEntry> entries;
  std::vector<ClipPoint> points;
  int32_t ecap, pcap, ecount, pcount;
};

Call FromInput(const Input& in, int32_t spare = 64) {
  Call c{in.entries, in.points, 0, 0, static_cast<int32_t>(in.entries.size()), static_cast<int32_t>(in.points.size())};
  c.entries.resize(in.entries.size() + spare, ClipEntry{55, 55});
  c.points.resize(in.points.size() + spare, ClipPoint{5, 5});
  c.ecap = static_cast<int32_t>(c.entries.size());
  c.pcap = static_cast<int32_t>(c.points.size());
  return c;
}

Input Square() {
  Input in;
  in.Rect(0, 0, 4, 4);
  return in;
}

struct Case {
  const char* name;
  std::function<void(Call&)> spoil;
};

const Case kCases[] = {
    {"PointIndexNegative", [](Call& c) { c.entries[1].point = -1; }},
    {"PointIndexPastTheCount", [](Call& c) { c.entries[2].point = c.pcount; }},
    {"PointIndexInsideCapacityButPastTheCount", [](Call& c) { c.entries[2].point = c.pcount + 3; }},
    {"ClosingPointOutOfRange", [](Call& c) { c.entries[4].point = 1000; }},
    {"EdgeCountNegative", [](Call& c) { c.ecount = -3; }},
    {"EdgeCountOverCapacity", [](Call& c) { c.ecount = c.ecap + 1; }},
    {"EdgeCapacityNegative", [](Call& c) { c.ecap = -1; }},
    {"PointCountNegative", [](Call& c) { c.pcount = -1; }},
    {"PointCountOverCapacity", [](Call& c) { c.pcount = c.pcap + 1; }},
    {"PointCapacityNegative", [](Call& c) { c.pcap = -5; }},
    {"HugeEdgeCount", [](Call& c) { c.ecount = std::numeric_limits<int32_t>::max(); }},
    {"HugePointCount", [](Call& c) { c.pcount = std::numeric_limits<int32_t>::max(); }},
    {"UnknownCodeInAContour", [](Call& c) { c.entries[1].code = 2; }},
    {"NegativeCodeInAContour", [](Call& c) { c.entries[2].code = -1; }},
    {"LargeCodeInAContour", [](Call& c) { c.entries[0].code = 1000000; }},
    {"UnclosedContour", [](Call& c) { c.entries[4].point = 2; }},
    // An arc start right before the closing entry has its centre there and
    // no end at all.
    {"ArcMissingItsEnd", [](Call& c) { c.entries[3].code = 3; }},
    {"ArcCentreEndingTheContour",
     [](Call& c) {
       c.entries[1].code = 4;
       c.entries[2].code = 0;
     }},
    {"NotANumberCoordinate", [](Call& c) { c.points[2].x = std::nan(""); }},
    {"InfiniteCoordinate", [](Call& c) { c.points[1].y = -HUGE_VAL; }},
};

class BadCalls : public ::testing::TestWithParam<Case> {};

TEST_P(BadCalls, AreRejectedAndChangeNothing) {
  Call c = FromInput(Square());
  GetParam().spoil(c);
  const Call before = c;
  int32_t code = ClipPoly_(c.entries.data(), &c.ecap, &c.ecount, c.points.data(), &c.pcap, &c.pcount);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(c.ecount, -1);
  EXPECT_EQ(c.pcount, before.pcount);
  EXPECT_EQ(c.ecap, before.ecap);
  EXPECT_EQ(std::memcmp(c.entries.data(), before.entries.data(), c.entries.size() * sizeof(ClipEntry)), 0);
  EXPECT_EQ(std::memcmp(c.points.data(), before.points.data(), c.points.size() * sizeof(ClipPoint)), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadCalls, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(BadInput, MissingArgumentsAreRejected) {
  Call c = FromInput(Square());
  EXPECT_EQ(ClipPoly_(c.entries.data(), nullptr, &c.ecount, c.points.data(), &c.pcap, &c.pcount), -1);
  EXPECT_EQ(c.ecount, -1);
  c.ecount = 5;
  EXPECT_EQ(ClipPoly_(nullptr, &c.ecap, &c.ecount, c.points.data(), &c.pcap, &c.pcount), -1);
  EXPECT_EQ(ClipPoly_(c.entries.data(), &c.ecap, nullptr, c.points.data(), &c.pcap, &c.pcount), -1);
}

TEST(BadInput, TrailingEntriesWithoutClosingAreIgnored) {
  Input in = Square();
  in.Add(1, 1);
  in.Add(7, 9999);  // neither code nor index is looked at after the last closing entry
  Output o = Clip(in);
  EXPECT_EQ(o.code, 0);
  EXPECT_NEAR(ResultArea(o), 16.0, 1e-12);
}

TEST(BadInput, DegenerateArcsDoNotBreakTheCall) {
  // Zero radius, centre on the start, end far away: rejected or clipped, never a crash.
  Input in;
  int32_t a = in.Point(0, 0), b = in.Point(4, 0), c = in.Point(4, 4);
  in.Add(3, a);
  in.Add(3, a);
  in.Add(1, b);
  in.Add(1, c);
  in.Add(0, a);
  Output o = Clip(in);
  EXPECT_GE(o.code, -1);
  EXPECT_LE(o.code, 4);
}

TEST(BadInput, CoordinatesNearTheDoubleRangeFailCleanly) {
  // Turning into the working frame or crossing edges overflows: a code, no crash.
  Input in;
  in.Rect(-1.5e308, -1.5e308, 1.5e308, 1.5e308);
  in.Rect(-1e308, -1.7e308, 1.7e308, 1e308);
  Output o = Clip(in);
  EXPECT_TRUE(o.code == 0 || o.code == 3) << o.code;
  if (o.code != 0) {
    EXPECT_EQ(o.edgeCount, -1);
  }
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The fuzzer's kept corpus, each input with the result recorded for it.
TEST(BadInput, FuzzCorpusKeepsEveryPromise) {
  const std::filesystem::path dir = std::filesystem::path(TIRK_TEST_DATA_DIR) / "polyclip" / "fuzz_polyclip";
  const DigestBook book;
  int inputs = 0;
  uint64_t digest = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::vector<uint8_t> bytes = ReadFile(entry.path());
    EXPECT_TRUE(FuzzOne(bytes.data(), bytes.size(), &digest)) << entry.path().filename();
    book.Check("fuzz/" + entry.path().filename().string(), digest);
    ++inputs;
  }
  EXPECT_GT(inputs, 100);
}

}  // namespace
