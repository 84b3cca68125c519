#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "app/DebugLog.h"
#include "kernel/element_file.h"
#include "kernel/element_kinds.h"
#include "tests/io/DrawingCodes.h"
#include "tests/io/DrawingReadDriver.h"
#include "tests/io/SavedAsItReadsBack.h"

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(TIRK_TEST_DATA_DIR) / "io";

class DrawingCorpus : public ::testing::Test {
  const drawingdriver::Session session_;
};

// Every file the fuzzer kept opens or fails with a read error, never a crash.
TEST_F(DrawingCorpus, DamagedDrawingsEndInReadErrors) {
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(kCorpus)) {
    if (!e.is_regular_file()) continue;
    drawingdriver::Drive(e.path());
    ++files;
  }
  EXPECT_GT(files, 0);
}

// Every kept file that opens is saved as a drawing that opens again and is
// saved again byte for byte: nothing the reader takes in is written in a
// form that it would refuse or read otherwise.
TEST_F(DrawingCorpus, WhatOpensIsSavedAsItReadsBack) {
  int trips = 0;
  for (const auto& e : std::filesystem::directory_iterator(kCorpus)) {
    if (!e.is_regular_file() || !drawingdriver::Drive(e.path())) continue;
    SCOPED_TRACE(e.path().filename().string());
    ExpectSavedAsItReadsBack("corpus_trip");
    drawingdriver::ResetDocument();
    ++trips;
  }
  EXPECT_GT(trips, 10);
}

// The files the fuzzer starts from hold, among them, every section of the
// format, every sub-record of the table sections and every element record
// code, each in a drawing that opens.
TEST_F(DrawingCorpus, SeedsHoldEverySectionAndElementCode) {
  std::set<int> sections, subRecords, codes;
  for (const auto& e : std::filesystem::directory_iterator(kCorpus)) {
    if (!e.is_regular_file()) continue;
    std::FILE* log = std::tmpfile();
    SetDebugLogStream(log);
    const bool opened = drawingdriver::Drive(e.path());
    SetDebugLogStream(nullptr);
    std::rewind(log);
    std::set<int> tags, subs;
    char line[256];
    while (std::fgets(line, sizeof line, log)) {
      int tag = 0;
      if (std::sscanf(line, "isect: %d", &tag) == 1) tags.insert(tag);
      if (const char* at = std::strstr(line, "isub: "); at && std::sscanf(at, "isub: %d", &tag) == 1) subs.insert(tag);
    }
    std::fclose(log);
    if (!opened) continue;
    sections.insert(tags.begin(), tags.end());
    subRecords.insert(subs.begin(), subs.end());
    const std::set<int32_t> read = CodesInObjectTable();
    codes.insert(read.begin(), read.end());
    // Older wall bodies are made into walls when they are read.
    if (e.path().filename() == "seed-wall-body.3d" && read.count(61) != 0) codes.insert(30);
  }
  for (int tag : {1, 2, 3, 4, 5, 7, 8, 9, 10, 14, 37, 38, 39, 58, 65}) {
    EXPECT_EQ(sections.count(tag), 1u) << "section " << tag;
  }
  for (int sub : {1, 2, 3, 4, 5, 22, 23, 24}) {
    EXPECT_EQ(subRecords.count(sub), 1u) << "sub-record " << sub;
  }
  EXPECT_EQ(codes.count(kCodeArea), 1u) << "code 24 (faces)";
  for (const KindDescriptor& d : KindDescriptors()) {
    for (int code : {d.fileCode, d.fileCodeLast}) {
      if (code > 0) {
        EXPECT_EQ(codes.count(code), 1u) << "code " << code << " (" << d.name << ")";
      }
    }
  }
}

}  // namespace
