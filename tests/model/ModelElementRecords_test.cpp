#include "kernel/KernelTestEnv.h"
#include "kernel/element_records.h"
#include "kernel/object_table.h"
#include "model/AoFlaeche.h"
#include "model/KernelAccess.h"
#include "model/ModelElementRecords.h"

namespace {

class AreaRecords : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    InstallModelElementRecords();
  }
  void TearDown() override {
    SetElementRecords(nullptr);
    KernelTest::TearDown();
  }
};

}  // namespace

TEST_F(AreaRecords, KernelTableReachesTheModelFaces) {
  AreaFields in;
  in.type = 7;
  in.normalFlag = 1;
  in.outline = 0;
  in.material = 0;
  in.number = 0;
  const int32_t obj = Records().putArea(in);
  ASSERT_GT(obj, 0);
  EXPECT_EQ(GETTYP(obj), 7);
  Ao::ByObject<Ao::Flaeche> face(obj);
  EXPECT_EQ(face.object.iflnor, 1);
  EXPECT_EQ(face.object.lfdnr, 1);

  Records().updArea(obj, 3, 0, 0);
  AreaFields out;
  Records().getArea(obj, out);
  EXPECT_EQ(out.type, 3);
  EXPECT_EQ(out.number, 1);
  EXPECT_EQ(GETTYP(obj), 3);

  Records().einAusArea(obj, -1);
  Ao::ByObject<Ao::Flaeche> hidden(obj);
  EXPECT_EQ(hidden.object.activeCount, 0);
}
