#include <gtest/gtest.h>

#include "store/ParamStorage.h"

namespace {

TEST(ParamStorage, CodesAndTextNumbers) {
  EXPECT_EQ(PARCODE(-1), 0);
  EXPECT_EQ(PARCODE(2000), 0);
  EXPECT_EQ(PARCODE(174), -2);
  EXPECT_EQ(PARCODE(5), -7);
  EXPECT_EQ(PARCODE(157), -1);
  EXPECT_EQ(PARCODE(16), 1);
  EXPECT_EQ(PARCODE(1068), 0);
  int counts[8] = {};
  int texts = 0;
  for (int32_t n = 0; n < kParamCount; ++n) {
    const int c = PARCODE(n);
    if (c < 0) ++counts[-c];
    texts += c > 0;
  }
  EXPECT_EQ(counts[1] + counts[2] + counts[3] + counts[4] + counts[5] + counts[6] + counts[7], 714);
  EXPECT_EQ(counts[2], 5);
  EXPECT_EQ(texts, 86);
  EXPECT_EQ(ParamOfTextNumber(10), 190);
  EXPECT_EQ(ParamOfTextNumber(48), 479);
  EXPECT_EQ(ParamOfTextNumber(0), 0);
  EXPECT_EQ(ParamOfTextNumber(201), 0);
  // Beyond the document's parameter count nothing is stored.
  SetParamCount(100);
  EXPECT_EQ(PARCODE(174), 0);
  SetParamCount(kParamCount);
}

TEST(ParamStorage, RoomLabelOrderOfOlderDrawings) {
  const std::u16string reference = u"RBAFUV0123456789";
  struct Case {
    int32_t version;
    std::u16string stored, expected;
  };
  const Case cases[] = {
      {1100, u"RBAFUXYZ", u"RBAFUV0123456789"},
      {1500, u"0123456789RBAFUV", u"0123456789RBAFUV"},
      {1500, u"RBAF", u"RBAFUV0123456789"},
      {1599, u"RBAFUV012345678?", u"RBAFUV0123456789"},
      {1600, u"RBAFUV012345678?", u"RBAFUV012345678?"},
      {2203, u"xyz", u"xyz"},
  };
  for (const Case& c : cases) EXPECT_EQ(UpgradeRoomLabelOrder(c.version, c.stored, reference), c.expected) << c.version;
  // Letters of the string table's own order are translated into the program's.
  EXPECT_EQ(UpgradeRoomLabelOrder(1500, u"NBAFUV0123456789", u"NBAFUV0123456789"), u"RBAFUV0123456789");
}

}  // namespace
