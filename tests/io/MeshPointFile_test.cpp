#include "io/MeshPointFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "store/StoreTestEnv.h"

namespace {

struct Parsed {
  int32_t result = -1;
  std::vector<double> xyz;
};

Parsed Parse(const std::string& text, int32_t capacity = 16) {
  std::vector<double> buffer(3 * static_cast<size_t>(capacity), -1);
  int32_t count = -1;
  Parsed p;
  p.result = ParseMeshPoints(text, buffer.data(), capacity, count);
  p.xyz.assign(buffer.begin(), buffer.begin() + 3 * count);
  return p;
}

TEST(MeshPointFile, ReadsTheLinesItKnowsAndRefusesEverythingElse) {
  struct Case {
    const char* name;
    std::string text;
    int32_t result;
    std::vector<double> xyz;
  };
  const Case cases[] = {
      {"blanks, commas, semicolons, tabs, CRLF", "0 0 1.5\n2,3,4\n5;6;-7\r\n8\t 9 , 1e2\n", 0,
       {0, 0, 1.5, 2, 3, 4, 5, 6, -7, 8, 9, 100}},
      {"point numbers ahead", "17 1 2 3\n18 +4 5 6", 0, {1, 2, 3, 4, 5, 6}},
      {"comments and empty lines", "# x y z\n\n  \n1 2 3\n", 0, {1, 2, 3}},
      {"empty file", "", 0, {}},
      {"two numbers", "1 2 3\n1 2\n", kMeshFileUnknownType, {}},
      {"five numbers", "1 2 3 4 5\n", kMeshFileUnknownType, {}},
      {"a word", "Punkt 1 2 3\n", kMeshFileUnknownType, {}},
      {"number glued to text", "1 2 3m\n", kMeshFileUnknownType, {}},
      {"not finite", "1 2 inf\n", kMeshFileUnknownType, {}},
      {"out of range", "1 2 1e400\n", kMeshFileUnknownType, {}},
      {"decimal comma is no number", "1,5 2,5 3,5 4,5 5\n", kMeshFileUnknownType, {}},
      {"more points than room", [] {
         std::string s;
         for (int i = 0; i < 17; ++i) s += "1 2 3\n";
         return s;
       }(),
       kMeshFileTooManyPoints, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Parsed p = Parse(c.text);
    EXPECT_EQ(p.result, c.result);
    EXPECT_EQ(p.xyz, c.xyz);
  }
}

// Points written with all their digits come back exactly.
TEST(MeshPointFile, WrittenPointsReadBackExactly) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(-1e6, 1e6);
  std::vector<double> xyz(3 * 500);
  for (double& v : xyz) v = u(rng);
  const std::filesystem::path path = storetest::SwapFolder() / "survey.xyz";
  {
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    for (size_t i = 0; i < xyz.size(); i += 3) std::fprintf(f, "%zu %.17g %.17g %.17g\n", i / 3 + 1, xyz[i], xyz[i + 1], xyz[i + 2]);
    std::fclose(f);
  }
  std::vector<double> back(xyz.size());
  int32_t count = 0;
  EXPECT_EQ(ReadMeshPointFile(path, back.data(), 500, count), 0);
  EXPECT_EQ(count, 500);
  EXPECT_EQ(back, xyz);
  EXPECT_EQ(ReadMeshPointFile(path, back.data(), 499, count), kMeshFileTooManyPoints);
  EXPECT_EQ(count, 0);
  std::filesystem::remove(path);
  EXPECT_EQ(ReadMeshPointFile(path, back.data(), 500, count), kMeshFileCannotOpen);
}

// The files the fuzzer kept: the damaged ones are refused, the others read.
TEST(MeshPointFile, KeptCorpusReadsOrIsRefused) {
  const std::filesystem::path dir = std::filesystem::path(TIRK_TEST_DATA_DIR) / "io" / "mesh";
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(e.path().filename().string());
    std::vector<double> xyz(3 * 10000);
    int32_t count = 0;
    const int32_t result = ReadMeshPointFile(e.path(), xyz.data(), 10000, count);
    if (e.path().filename().string().rfind("damaged", 0) == 0) {
      EXPECT_EQ(result, kMeshFileUnknownType);
    } else if (e.path().filename().string().rfind("fuzz", 0) != 0) {
      EXPECT_EQ(result, 0);
      EXPECT_GE(count, 3);
    }
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
