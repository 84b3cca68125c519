#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/FileVersion.h"
#include "platform/folders.h"

namespace {

int Calls = 0;
int CompareInts(const void* a, const void* b) {
  ++Calls;
  const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

TEST(HeapSort, SortsInPlaceAndLeavesShortArraysAlone) {
  std::vector<int> v = {3, 1, 2};
  HeapSort(v.data(), v.size(), sizeof(int), CompareInts);
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
  Calls = 0;
  int one = 5;
  HeapSort(&one, 1, sizeof(int), CompareInts);
  HeapSort(nullptr, 0, sizeof(int), CompareInts);
  EXPECT_EQ(Calls, 0);
  std::vector<int> many;
  for (int i = 0; i < 1000; ++i) many.push_back((i * 7919) % 1009);
  HeapSort(many.data(), many.size(), sizeof(int), CompareInts);
  EXPECT_TRUE(std::is_sorted(many.begin(), many.end()));
}

TEST(FileVersion, OnlyTheProgramItselfHasAVersion) {
  int32_t a, b, c, d;
  GetFileVersion("/etc/hostname", a, b, c, d);
  EXPECT_EQ(a, -1);
  EXPECT_EQ(d, -1);
  int32_t w = 9;
  GetFileVersionWords("/etc/hostname", &w, nullptr, nullptr, nullptr);
  EXPECT_EQ(w, 0);
  GetFileVersion(tirk::platform::ExecutablePath(), a, b, c, d);
  EXPECT_EQ(a, kProgramVersionWords[0]);
  std::string text = "unchanged";
  FormatFileVersion("/etc/hostname", text);
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(ProgramVersionNumber(), 24000000);
}

}  // namespace
