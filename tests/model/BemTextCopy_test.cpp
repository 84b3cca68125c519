#include "model/BemTextCopy.h"

#include "model/BemText.h"
#include "model/ModelObjectEnv.h"

#include <vector>

// A rebuilt dimension chain keeps the texts of the segments it shares with
// the old chain; a segment whose length changed keeps its texts but loses
// the moved offsets.

namespace {

class BemTextCopyTest : public ModelObjectTest {};

TEST_F(BemTextCopyTest, SegmentsJoiningTheSamePointsGetACopyOfTheText) {
  BemText moved;
  moved.along = 1.5;
  moved.across = -0.5;
  moved.above = u"Fenster";
  const int32_t text = moved.Store();
  // Old chain 10 - 11 - 12 with a text on 11 - 12 (length 2).
  const std::vector<int32_t> points1{10, 11, 12};
  const std::vector<double> positions1{0.0, 1.0, 3.0};
  const std::vector<int32_t> texts1{0, 0, text};
  struct Case {
    std::vector<int32_t> points;
    std::vector<double> positions;
    int32_t carried;
    int32_t segment;  // the segment that got the text, -1 none
    bool offsetsKept;
  };
  const Case cases[] = {
      {{9, 11, 12}, {0.0, 0.5, 2.5}, 1, 2, true},     // same two points, same length
      {{12, 11}, {0.0, 2.0}, 1, 1, true},             // the other direction
      {{11, 12}, {0.0, 2.5}, 1, 1, false},            // the length changed
      {{10, 12}, {0.0, 3.0}, 0, -1, true},            // no shared segment
      {{11, 13, 12}, {0.0, 1.0, 2.0}, 0, -1, true},
  };
  for (const Case& c : cases) {
    const int32_t count2 = static_cast<int32_t>(c.points.size());
    std::vector<int32_t> texts2(c.points.size(), -7);
    EXPECT_EQ(BEMTXTKOPIE(3, points1.data(), positions1.data(), texts1.data(), count2, c.points.data(),
                          c.positions.data(), texts2.data()),
              c.carried);
    for (int32_t j = 0; j < count2; ++j) {
      if (j != c.segment) {
        EXPECT_EQ(texts2[static_cast<size_t>(j)], -7) << j;  // left as the caller set it
        continue;
      }
      const int32_t copy = texts2[static_cast<size_t>(j)];
      EXPECT_NE(copy, text);  // a record of its own
      BemText loaded;
      loaded.Load(copy, false);
      EXPECT_EQ(loaded.above, u"Fenster");
      EXPECT_EQ(loaded.along, c.offsetsKept ? 1.5 : 0.0);
      EXPECT_EQ(loaded.across, c.offsetsKept ? -0.5 : 0.0);
    }
  }
}

}  // namespace
