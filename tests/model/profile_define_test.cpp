// The profile type file written from outlines marked in a drawing.
#include <gtest/gtest.h>

#include "app/PathTable.h"
#include "app/SlotPaths.h"
#include "tests/model/ModelObjectEnv.h"
#include "kernel/profile_file.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "tests/model/LineOutlines.h"
#include "store/PktMem.h"
#include "support/TempFile.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ProfileDefine : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    dir_ = tmp_.Path();
    ASSERT_FALSE(dir_.empty());
    oldFolder_ = GetPfad(kProfileFolderSlot);
    SetPfad(kProfileFolderSlot, dir_.string());
    SetParamTextSource([](int id) { return std::string(id == kProfileTypeParam ? "Gesims" : "Traufe"); });
  }
  void TearDown() override {
    SetParamTextSource(nullptr);
    SetPfad(kProfileFolderSlot, oldFolder_);
    ModelObjectTest::TearDown();
  }
  std::vector<ProfileSectionEntry> Written() {
    std::vector<ProfileSectionEntry> entries;
    EXPECT_EQ(ReadProfileSectionFile(dir_ / "Gesims" / "Traufe.PR3", entries), 0);
    return entries;
  }
  TempDir tmp_{"tirk_profile_define"};
  fs::path dir_;
  std::string oldFolder_;
};

void ExpectEntries(const std::vector<ProfileSectionEntry>& got, const std::vector<ProfileSectionEntry>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].link, want[i].link) << i;
    EXPECT_NEAR(got[i].x, want[i].x, 1e-12) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-12) << i;
  }
}

TEST_F(ProfileDefine, ContoursAreWrittenClockwiseRelativeToTheReferencePoint) {
  // A counter-clockwise rectangle, written from its last point backwards,
  // and an open clockwise chain, written as it stands.
  const int32_t rect = AreaOverLines({{1, 1}, {3, 1}, {3, 2}, {1, 2}}, true, false);
  const int32_t chain = AreaOverLines({{0, 5}, {1, 6}, {2, 5}}, false, false);
  int32_t list = 0;
  LISAPPEND(list, rect);
  LISAPPEND(list, chain);
  int32_t error = -1;
  PROFSCHREIB(1.0, 1.0, list, error);
  ASSERT_EQ(error, 0);
  ExpectEntries(Written(), {{-1, 0, 0}, {-2, 0, 1}, {-3, 2, 1}, {-4, 2, 0}, {1, 0, 0}, {0, 0, 0},
                            {-7, -1, 4}, {-8, 0, 5}, {-9, 1, 4}, {0, 0, 0}});
}

TEST_F(ProfileDefine, TooManyPointsLeaveTheFileAlone) {
  std::vector<std::array<double, 2>> corners;
  for (int i = 0; i < 400; ++i) corners.push_back({static_cast<double>(i), (i % 2) * 1.0});
  int32_t list = 0;
  LISAPPEND(list, AreaOverLines(corners, false, false));  // 400 points and the separator
  int32_t error = 0;
  PROFSCHREIB(0.0, 0.0, list, error);
  EXPECT_EQ(error, 178);
  EXPECT_FALSE(fs::exists(dir_ / "Gesims" / "Traufe.PR3"));
}

}  // namespace
