// The settings block of the light-map file: the groups' kinds, ids,
// intensities and block names written and read back, and what a damaged
// block leaves.
#include "graphics/realtime/VlmInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VexaDll::VlmInfo;

namespace {

uint32_t LengthOf(const std::vector<uint8_t>& block) {
  return block[0] | block[1] << 8 | block[2] << 16 | static_cast<uint32_t>(block[3]) << 24;
}

}  // namespace

TEST(VlmInfo, AnEmptyListIsNineBytes) {
  VlmInfo info;
  const std::vector<uint8_t> block = info.Encode();
  EXPECT_EQ(block, (std::vector<uint8_t>{9, 0, 0, 0, 2, 0, 0, 0, 0}));
}

TEST(VlmInfo, GroupsComeBackWithTheirKindsNamesAndIntensities) {
  VlmInfo info;
  info.AddGroup(0, VlmInfo::kSun, u"ignored", 200);
  info.AddGroup(300, VlmInfo::kBlock, std::u16string(40, u'ä'), 45);
  info.AddGroup(7, VlmInfo::kBlock, u"Küche", 100);
  info.AddGroup(9, VlmInfo::kOthers, u"", 100);
  info.AddGroup(12, VlmInfo::kAmbient, u"", 20);
  const std::vector<uint8_t> block = info.Encode();
  // Sun: no name stored; a 40-character name is cut to 31 code units and a zero.
  EXPECT_EQ(LengthOf(block), block.size());
  EXPECT_EQ(block.size(), 8u + 4 + (4 + 64) + (4 + 12) + 4 + 4 + 1);
  EXPECT_EQ(block[8], 1);
  EXPECT_EQ(block[10], 200) << "200 percent as the byte 200";
  EXPECT_EQ(block[11], 0);
  EXPECT_EQ(block[13], 300 & 0xFF) << "the group id's low 8 bits";
  EXPECT_EQ(block[15], 31);

  VlmInfo back;
  ASSERT_TRUE(back.Decode(block.data(), block.size()));
  ASSERT_EQ(back.count, 5);
  EXPECT_EQ(back.names[0], u"Sonnenlicht:");
  EXPECT_EQ(back.intensities[0], 200);
  EXPECT_EQ(back.names[1], std::u16string(31, u'ä'));
  EXPECT_EQ(back.groupIds[1], 44);
  EXPECT_EQ(back.names[2], u"Küche");
  EXPECT_EQ(back.kinds[2], VlmInfo::kBlock);
  EXPECT_EQ(back.names[3], u"Sonstige Lichtquellen:");
  EXPECT_EQ(back.names[4], u"Umgebungslicht:");
  EXPECT_EQ(back.intensities[4], 20);
  EXPECT_EQ(back.groupIds[4], 12);
}

TEST(VlmInfo, TheListHoldsTenGroups) {
  VlmInfo info;
  for (int i = 0; i < 12; ++i) info.AddGroup(i, VlmInfo::kOthers, u"", 100);
  EXPECT_EQ(info.count, VlmInfo::kMaxGroups);
  // A block of more records than the list holds: the first ten are taken.
  std::vector<uint8_t> block = {0, 0, 0, 0, 2, 0, 0, 0};
  for (int i = 0; i < 12; ++i) block.insert(block.end(), {3, static_cast<uint8_t>(i), 50, 0});
  block.push_back(0);
  block[0] = static_cast<uint8_t>(block.size());
  VlmInfo back;
  ASSERT_TRUE(back.Decode(block.data(), block.size()));
  EXPECT_EQ(back.count, 10);
  EXPECT_EQ(back.groupIds[9], 9);
}

TEST(VlmInfo, DamagedBlocksLeaveAnEmptyOrShortList) {
  VlmInfo info;
  info.AddGroup(4, VlmInfo::kBlock, u"Flur", 100);
  info.AddGroup(5, VlmInfo::kSky, u"", 15);
  const std::vector<uint8_t> good = info.Encode();
  {
    // A length beyond the buffer refuses the block.
    std::vector<uint8_t> block = good;
    block[1] = 0x10;
    VlmInfo back;
    back.AddGroup(1, 1, u"", 100);
    EXPECT_FALSE(back.Decode(block.data(), block.size()));
    EXPECT_EQ(back.count, 0);
  }
  {
    // Another version: nothing read, no failure of its own.
    std::vector<uint8_t> block = good;
    block[4] = 3;
    VlmInfo back;
    EXPECT_TRUE(back.Decode(block.data(), block.size()));
    EXPECT_EQ(back.count, 0);
  }
  {
    // A name running past the block's end: read as far as the block goes.
    std::vector<uint8_t> block(good.begin(), good.begin() + 16);
    block[0] = 16;
    VlmInfo back;
    EXPECT_TRUE(back.Decode(block.data(), block.size()));
    ASSERT_EQ(back.count, 1);
    EXPECT_EQ(back.names[0], u"Fl");
  }
  {
    // Every cut of the good block reads without going past it.
    for (size_t n = 0; n <= good.size(); ++n) {
      std::vector<uint8_t> block(good.begin(), good.begin() + n);
      VlmInfo back;
      back.Decode(block.data(), block.size());
      EXPECT_LE(back.count, 2);
    }
  }
}
