// The benchmarks' inputs give the results recorded before the library was
// made faster, bit for bit.

#include <gtest/gtest.h>

#include <string>

#include "DigestBook.h"
#include "bench/polyclip/ClipProblems.h"

using namespace clipbench;

namespace {

void Expect(const cliptest::DigestBook& book, const std::string& name, const Arrays& in) {
  Arrays work;
  const int32_t code = RunClipPoly(in, work);
  EXPECT_EQ(code, 0) << name;
  book.Check("bench/" + name,
             cliptest::ResultDigest(code, work.edgeCount, work.pointCount, work.entries.data(), work.points.data()));
}

TEST(BenchInputs, GiveTheRecordedResults) {
  const cliptest::DigestBook book;
  for (int k : {10, 100, 1000, 2000}) {
    Expect(book, "squares/" + std::to_string(k), ToArrays(RectMinusSquares(k)));
    Expect(book, "circles/" + std::to_string(k), RectMinusCircles(k));
  }
  for (int k : {100, 1000, 2000})
    Expect(book, "overlapping/" + std::to_string(k), ToArrays(RectMinusOverlappingSquares(k)));
  for (auto [n, g] : {std::pair{64, 10}, std::pair{1000, 30}, std::pair{1000, 45}})
    Expect(book, "grid/" + std::to_string(n) + "x" + std::to_string(g), ToArrays(PolygonMinusGrid(n, g)));
}

}  // namespace
