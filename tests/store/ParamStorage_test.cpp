#include <gtest/gtest.h>

#include "store/ParamStorage.h"

#include <utility>

namespace {

TEST(ParamStorage, CodesAndTextNumbers) {
  EXPECT_EQ(PARCODE(-1), 0);
  EXPECT_EQ(PARCODE(2000), 0);
  EXPECT_EQ(PARCODE(174), -2);
  EXPECT_EQ(PARCODE(5), -7);
  EXPECT_EQ(PARCODE(157), -1);
  EXPECT_EQ(PARCODE(16), 1);
  EXPECT_EQ(PARCODE(1068), 0);
  // Every font number and line type, and the ends of ranges of the other
  // kinds (kernel number = parameter id - 5000); nothing above 6067.
  const std::pair<int32_t, int> codes[] = {
      {5174, -2}, {5363, -2}, {5377, -2}, {5399, -2}, {5466, -2}, {5009, -4}, {5034, -4}, {5054, -4}, {5080, -4},
      {5096, -4}, {5098, -4}, {5100, -4}, {5303, -4}, {5845, -4}, {5008, -3}, {5530, -3}, {5539, -3}, {6005, -3},
      {6006, -3}, {5005, -7}, {5582, -7}, {5585, -7}, {5960, -7}, {5004, -5}, {5012, -5}, {5014, -5}, {6067, -5},
      {5007, -6}, {5286, -6}, {5301, -6}, {6062, -6}, {5006, -1}, {5065, -1}, {5072, -1}, {6054, -1}, {5016, 1},
      {5190, 10}, {5111, 10}, {5000, 0},  {5001, 0},  {6068, 0},  {6999, 0}};
  for (const auto& [id, code] : codes) EXPECT_EQ(PARCODE(id - 5000), code) << id;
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
