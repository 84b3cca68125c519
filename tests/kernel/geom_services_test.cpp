#include "KernelTestEnv.h"
#include "kernel/geom_services.h"
#include "kernel/object_table.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

TEST_F(KernelTest, GeometryEngineReadsTheKernelAndSurvivesBadNumbers) {
  InstallKernelGeomServices();
  GeomKernel& k = GetGeomKernel();
  int32_t obj = 0;
  NEWOBJ(obj, 5, -7, 1, 12);
  GeomObjEntry e;
  EXPECT_EQ(k.IdxMemGet(obj, e), 1);
  EXPECT_EQ(e.objClass, 5);
  EXPECT_EQ(e.typeCode, -7);
  EXPECT_EQ(e.recordHandle, 12);
  EXPECT_EQ(k.IdxMemGet(0, e), 0);
  EXPECT_EQ(k.IdxMemGet(obj + 1000, e), 0);
  EXPECT_EQ(k.GETATT(obj + 1000, 18), obj + 1000);
  const int32_t p = PktMemNew(1, 2, 3);
  double x, y, z;
  k.PktMemGet(p, x, y, z);
  EXPECT_EQ(y, 2);
  k.PktMemGet(p + 50, x, y, z);
  EXPECT_EQ(x, 0);
  k.PktMemNewStamp(0);
  k.PktMemSetTag(p, 9);
  EXPECT_EQ(k.PktMemGetTag(p), 9);
  int32_t cursor = LISPUSH(0, 4), value = 0;
  EXPECT_EQ(k.MemListNext(cursor, value), 1);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(k.MemListNext(cursor, value), 0);
  SetGeomKernel(nullptr);
}

}  // namespace
