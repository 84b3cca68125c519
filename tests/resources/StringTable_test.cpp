#include "resources/StringTable.h"

#include <gtest/gtest.h>

#include <set>

TEST(StringTable, KnownIdGivesItsText) {
  EXPECT_EQ(tirk::res::Text(101), "&Datei");
  EXPECT_TRUE(tirk::res::HasText(101));
}

TEST(StringTable, UnknownIdGivesEmptyText) {
  EXPECT_TRUE(tirk::res::Text(-12345).empty());
  EXPECT_FALSE(tirk::res::HasText(-12345));
}

TEST(StringTable, EveryIdIsUnique) {
  std::set<int> seen;
  for (std::size_t i = 0; i < tirk::res::kStringRowCount; ++i)
    EXPECT_TRUE(seen.insert(tirk::res::kStringRows[i].id).second) << "id " << tirk::res::kStringRows[i].id << " twice";
}
