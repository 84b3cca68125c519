#include "kernel/profile_file.h"

#include <gtest/gtest.h>

#include "app/PathTable.h"
#include "app/SlotPaths.h"
#include "support/TempFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(TIRK_TEST_DATA_DIR) / "kernel";

std::vector<uint8_t> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProfileFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = tmp_.Path();
    ASSERT_FALSE(dir_.empty());
  }
  TempDir tmp_{"tirk_profile_file"};
  fs::path dir_;
};

// Written by an outside writer (Python's struct): a rectangle of four
// corners closed onto its first, and the separator.
TEST_F(ProfileFile, ReadsAnOutsideFileAndWritesItBackByteForByte) {
  std::vector<ProfileSectionEntry> entries;
  ASSERT_EQ(ReadProfileSectionFile(kData / "rectangle.pr3", entries), 0);
  const std::vector<ProfileSectionEntry> expected = {{-1, 0, 0}, {-2, 1, 0}, {-3, 1, 2},
                                                     {-4, 0, 2}, {1, 0, 0},  {0, 0, 0}};
  ASSERT_EQ(entries.size(), expected.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].link, expected[i].link);
    EXPECT_EQ(entries[i].x, expected[i].x);
    EXPECT_EQ(entries[i].y, expected[i].y);
  }
  const fs::path out = dir_ / "copy.pr3";
  ASSERT_EQ(WriteProfileSectionFile(out, {0, 0, 1, 2}, entries), 0);
  EXPECT_EQ(Bytes(out), Bytes(kData / "rectangle.pr3"));
  // A read-only profile, for the superuser too, stays as it was.
  const fs::path locked = dir_ / "locked.pr3";
  { std::ofstream(locked, std::ios::binary) << "alt"; }
  fs::permissions(locked, fs::perms::owner_read);
  EXPECT_EQ(WriteProfileSectionFile(locked, {0, 0, 1, 2}, entries), kProfFileWriteError);
  EXPECT_EQ(Bytes(locked), (std::vector<uint8_t>{'a', 'l', 't'}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2);
}

TEST_F(ProfileFile, DamagedFilesAreRefusedWithTheirMessage) {
  struct Case {
    const char* file;
    int32_t error;
  };
  for (const Case& c : {Case{"bad_magic.pr3", 81}, Case{"bad_version.pr3", 81}, Case{"short_header.pr3", 81},
                        Case{"truncated.pr3", 92}, Case{"negative_count.pr3", 92}, Case{"nan_link.pr3", 92},
                        Case{"forward_link.pr3", 92}, Case{"too_many.pr3", 178}, Case{"absent.pr3", 10095}}) {
    SCOPED_TRACE(c.file);
    std::vector<ProfileSectionEntry> entries{{-1, 5, 5}};
    EXPECT_EQ(ReadProfileSectionFile(kData / c.file, entries), c.error);
    EXPECT_EQ(entries.size(), 1u) << "the loaded section stays";
  }
}

TEST_F(ProfileFile, EntryLimitsOfWriterAndReader) {
  std::vector<ProfileSectionEntry> entries;
  for (int i = 1; i <= 401; ++i) entries.push_back({-static_cast<double>(i), i * 0.5, 0});
  const fs::path p = dir_ / "limit.pr3";
  std::vector<ProfileSectionEntry> four00(entries.begin(), entries.begin() + 400);
  ASSERT_EQ(WriteProfileSectionFile(p, {0, 0, 0, 0}, four00), 0);
  const std::vector<uint8_t> written = Bytes(p);
  // Too many points: nothing written, the earlier file stays.
  EXPECT_EQ(WriteProfileSectionFile(p, {0, 0, 1, 1}, entries), 178);
  EXPECT_EQ(Bytes(p), written);
  std::vector<ProfileSectionEntry> back;
  ASSERT_EQ(ReadProfileSectionFile(p, back), 0);
  EXPECT_EQ(back.size(), 400u);
  // The degenerate extent was widened.
  ProfileExtent e;
  ASSERT_EQ(ParseProfileSection(written.data(), written.size(), back, &e), 0);
  EXPECT_DOUBLE_EQ(e.xmax, 1e-6);
  EXPECT_DOUBLE_EQ(e.ymax, 1e-6);
  // 401 entries are still read.
  const std::vector<uint8_t> most = EncodeProfileSection({0, 0, 1, 1}, entries);
  EXPECT_EQ(ParseProfileSection(most.data(), most.size(), back), 0);
  EXPECT_EQ(back.size(), 401u);
}

// Every file the fuzzer kept is read to its end and, when accepted, swept.
TEST_F(ProfileFile, KeptCorpusReplays) {
  int files = 0;
  for (const auto& e : fs::directory_iterator(kData)) {
    if (e.path().extension() != ".pr3") continue;
    const std::vector<uint8_t> bytes = Bytes(e.path());
    ProfileWork work;
    if (ParseProfileSection(bytes.data(), bytes.size(), work.section) == 0) {
      const std::vector<SweepFigure> path{{{0, 0, 0}, {2, 0, 0}}, {{2, 0, 0}, {2, 3, 1}}};
      const SweepRings rings = SweepPositions(work, path, path.front().start, path.back().end);
      EXPECT_EQ(rings.rings.size(), 3u);
    }
    ++files;
  }
  EXPECT_GT(files, 0);
}

TEST_F(ProfileFile, CurrentTypeAndNameNameTheFile) {
  const std::string oldFolder = GetPfad(kProfileFolderSlot);
  SetPfad(kProfileFolderSlot, dir_.string());
  std::string type = "Geländer", name = "Handlauf";
  SetParamTextSource([&](int id) { return id == kProfileTypeParam ? type : id == kProfileNameParam ? name : ""; });
  ProfileWorkBlock().section.clear();
  int32_t error = 0;
  PROFLESEN(error);
  EXPECT_EQ(error, 10095);
  fs::path path;
  ASSERT_EQ(CurrentProfileFile(true, path), 0);
  EXPECT_EQ(path, dir_ / "Geländer" / "Handlauf.PR3");
  ASSERT_EQ(WriteProfileSectionFile(path, {0, 0, 1, 1}, {{-1, 0.5, 0}, {-2, 0, 1}, {0, 0, 0}}), 0);
  PROFLESEN(error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ProfileWorkBlock().section.size(), 3u);
  // Names that are empty or lead out of the profile folder.
  for (auto [t, n] : {std::pair{"", "a"}, std::pair{"a", ""}, std::pair{"..", "a"}, std::pair{"a", "../../b"}}) {
    type = t, name = n;
    EXPECT_EQ(CurrentProfileFile(true, path), 10002) << t << " " << n;
  }
  SetParamTextSource(nullptr);
  SetPfad(kProfileFolderSlot, oldFolder);
}

}  // namespace
