// The pair search takes the processor's wider vector steps where it has
// them, the point store and its rotation rule the widest; with the plain
// steps forced (the narrower ones for the point store), the fuzzer's corpus
// and the benchmarks' inputs of few edges still give the results recorded
// for them. (The steps are reached directly: the exported routine keeps its
// own.)

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "DigestBook.h"
#include "FuzzInput.h"
#include "bench/polyclip/ClipProblems.h"
#include "polyclip/CSG_BooleanEngine.h"
#include "polyclip/CSG_PointStore.h"
#include "polyclip/ClipDriver.h"

namespace {

struct PlainSteps {
  PlainSteps() {
    vovu::AllowWidePairTests(false);
    vovu::AllowWidestSteps(false);
  }
  ~PlainSteps() {
    vovu::AllowWidePairTests(true);
    vovu::AllowWidestSteps(true);
  }
};

TEST(PlainSteps, GiveTheRecordedResults) {
  const PlainSteps plain;
  const cliptest::DigestBook book;
  const std::filesystem::path dir = std::filesystem::path(TIRK_TEST_DATA_DIR) / "polyclip" / "fuzz_polyclip";
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream f(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    uint64_t digest = 0;
    EXPECT_TRUE(cliptest::FuzzOne(bytes.data(), bytes.size(), &digest, vovu::ClipDriver)) << entry.path().filename();
    book.Check("fuzz/" + entry.path().filename().string(), digest);
    ++inputs;
  }
  EXPECT_GT(inputs, 100);
  using namespace clipbench;
  const std::pair<std::string, Arrays> bench[] = {{"squares/10", ToArrays(RectMinusSquares(10))},
                                                  {"circles/10", RectMinusCircles(10)}};
  for (const auto& [name, in] : bench) {
    std::vector<ClipEntry> entries = in.entries;
    std::vector<ClipPoint> points = in.points;
    entries.resize(in.entries.size() * 4 + 64);
    points.resize(in.points.size() * 8 + 64);
    const int32_t ecap = static_cast<int32_t>(entries.size()), pcap = static_cast<int32_t>(points.size());
    int32_t ecount = static_cast<int32_t>(in.entries.size()), pcount = static_cast<int32_t>(in.points.size());
    const int32_t code = vovu::ClipDriver(entries.data(), &ecap, &ecount, points.data(), &pcap, &pcount);
    EXPECT_EQ(code, 0) << name;
    book.Check("bench/" + name, cliptest::ResultDigest(code, ecount, pcount, entries.data(), points.data()));
  }
}

}  // namespace
