#include <gtest/gtest.h>

#include "kernel/dispatch.h"
#include "model/AoMarker.h"
#include "model/ModelObjectEnv.h"
#include "store/PktMem.h"

namespace {

class MarkerTest : public ModelObjectTest {
 protected:
  static void Uses(int32_t point, int32_t& refs, int32_t& uses) {
    double x, y, z;
    int32_t link = 0, stamp = 0, tag = 0;
    PKTGETALL(point, x, y, z, link, refs, uses, stamp, tag);
  }
};

TEST_F(MarkerTest, AttributesAndActivity) {
  const int32_t point = NewPoint(1, 2, 3);
  int32_t obj = 0;
  PUTMARKER(obj, 4, 7, 2, 3, point, 2.5);
  int32_t cls = 0, type = 0, act = 0, record = 0;
  GETOBJ(obj, cls, type, act, record);
  EXPECT_EQ(cls, 2);
  EXPECT_EQ(type, 69);
  struct Case {
    int32_t code, value;
  } cases[] = {{1, 4}, {5, 7}, {2, 2}, {3, -1}, {17, -1}};
  for (const Case& c : cases) EXPECT_EQ(GETMARKERPAR(record, c.code), c.value) << c.code;
  SETMARKERPAR(record, 2, 9);
  EXPECT_EQ(GETMARKERPAR(record, 2), 9);
  SETMARKERPAR(record, 3, 9);  // no such attribute: nothing written
  EXPECT_EQ(GETMARKERPAR(record, 2), 9);
  // -1 then +1 leaves the point's uses as they were; a step of 2 changes nothing.
  int32_t refs = 0, uses = 0, refsAfter = 0, usesAfter = 0;
  Uses(point, refs, uses);
  EINAUSELE(Ao::Marker::kObjClass, Ao::Marker::kTypeCode, record, -1);
  Uses(point, refsAfter, usesAfter);
  EXPECT_EQ(usesAfter, uses - 1);
  EINAUSELE(Ao::Marker::kObjClass, Ao::Marker::kTypeCode, record, 1);
  EINAUSELE(Ao::Marker::kObjClass, Ao::Marker::kTypeCode, record, 2);
  Uses(point, refsAfter, usesAfter);
  EXPECT_EQ(usesAfter, uses);
  EXPECT_EQ(refsAfter, refs);
  EXPECT_FALSE(Ao::Marker().HasLayoutFault());
  DELMARKER(record);
  EXPECT_EQ(record, 0);
}

}  // namespace
