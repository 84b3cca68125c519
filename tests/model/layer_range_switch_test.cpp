// The range and the all-layers switches of the page "Ebenen ein/aus".
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/ALayerTabelle.h"
#include "model/LayerRangeSwitch.h"

namespace {

class LayerRange : public ::testing::Test {
 protected:
  void SetUp() override {
    // Layer 0 unnamed, then layers named 1 to 30 at indexes 1 to 30, and one named "Wand".
    table.Add(ALayer{});
    for (int i = 1; i <= 30; ++i) {
      ALayer l;
      const std::string n = std::to_string(i);
      l.name = std::u16string(n.begin(), n.end());
      table.Add(l);
    }
    ALayer wall;
    wall.name = u"Wand";
    wallIndex = table.Add(wall);
  }
  // The index of the layer named by the number.
  int32_t Named(int32_t n) const {
    const std::string name = std::to_string(n);
    return table.FindName(std::u16string(name.begin(), name.end()));
  }
  std::string OffNames() const {
    std::string out;
    for (int32_t n = 1; n <= 30; ++n)
      if (table.IsOff(Named(n))) out += (out.empty() ? "" : " ") + std::to_string(n);
    return out;
  }
  ALayerTabelle table;
  int32_t wallIndex = 0;
};

TEST_F(LayerRange, TheRangeSwitchesTheLayersNamedByItsNumbers) {
  const struct {
    int32_t from, to, step;
    const char* off;
  } cases[] = {
      {10, 20, 5, "10 15 20"},
      {10, 5, 0, "5 6 7 8 9 10"},  // the fields in either order, step 0 steps by 1
      {7, 7, 1, "7"},              // an empty last field: the first alone
      {25, 40, 10, "25"},          // numbers without a layer are passed over
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
    SwitchAllLayers(table, true);
    EXPECT_TRUE(SwitchLayerRange(table, c.from, c.to, c.step, false));
    EXPECT_EQ(OffNames(), c.off);
    EXPECT_FALSE(SwitchLayerRange(table, c.from, c.to, c.step, false)) << "nothing left to change";
    EXPECT_TRUE(SwitchLayerRange(table, c.from, c.to, c.step, true));
    EXPECT_EQ(OffNames(), "");
  }
  EXPECT_FALSE(table.IsOff(wallIndex));
}

TEST_F(LayerRange, FrozenAndDeletedLayersStayAsTheyAreAndGreyMarksGo) {
  const int32_t frozen = Named(11), deleted = Named(12), grey = Named(13), marked = Named(14);
  table.SetFrozen(frozen, 1);  // frozen layers are off
  table.DeleteLayer(deleted);
  table.SetMixed(grey, 1);
  table.SetOff(marked, 1);
  table.SetVisibleMark(marked, 1);
  EXPECT_TRUE(SwitchLayerRange(table, 11, 14, 1, true));
  EXPECT_TRUE(table.IsOff(frozen));
  EXPECT_FALSE(table.IsMixed(grey));
  EXPECT_FALSE(table.IsOff(marked));
  // Off with the visible mark set: ends off without the mark.
  table.SetOff(marked, 1);
  table.SetVisibleMark(marked, 1);
  EXPECT_TRUE(SwitchLayerRange(table, 14, 14, 1, false));
  EXPECT_TRUE(table.IsOff(marked));
  EXPECT_FALSE(table.HasVisibleMark(marked));

  SwitchAllLayers(table, false);
  for (int32_t n = 1; n <= 30; ++n)
    if (n != 12) {
      EXPECT_TRUE(table.IsOff(Named(n))) << n;
    }
  EXPECT_TRUE(table.IsOff(wallIndex)) << "also layers that are not numbers";
  SwitchAllLayers(table, true);
  EXPECT_TRUE(table.IsOff(frozen)) << "frozen";
  EXPECT_FALSE(table.IsOff(wallIndex));
}

TEST_F(LayerRange, AFieldKeepsOnlyNumbersOfTheTablesRange) {
  const struct {
    const char* text;
    std::optional<int32_t> kept;
  } cases[] = {{"10", 10}, {" 42 ", 42}, {"99998", 99998}, {"0", 0}, {"99999", std::nullopt},
               {"100000", std::nullopt}, {"-3", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
               {"1e3", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(LayerRangeFieldNumber(table, c.text), c.kept) << c.text;
}

}  // namespace
