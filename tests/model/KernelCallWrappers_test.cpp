#include "model/KernelCallWrappers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kernel/element_file.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "model/AoFlaeche.h"
#include "model/ModelObjectEnv.h"
#include "store/BinFile.h"
#include "store/CadFile.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "support/TempFile.h"

namespace {

// The wrappers over a real drawing file, the kernel's current one.
class KernelCallWrappers : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    file = CadFileOpen(temp.Path(), 2);
    ASSERT_TRUE(file);
    file->SetFormat(1, kDrawingFileVersion);
    CDATEI.file = CadFileAttach(file.get());
  }
  void TearDown() override {
    CadFileDetach(CDATEI.file);
    CDATEI.file = 0;
    file.reset();
    ModelObjectTest::TearDown();
  }
  void StartReading() {
    file->Flush();
    file->Seek(0);
    BeginKernelDataRead(kDrawingFileVersion);
  }
  TempFile temp{"kernel_wrappers", ".bin"};
  std::unique_ptr<CadFile> file;
};

TEST_F(KernelCallWrappers, ElementNumbersRaiseTheHighestOnlyWhenNew) {
  for (int32_t n : {7, 3, 9}) file->WriteInt(n);
  StartReading();
  CELEM.recordCounter = 5;
  struct Case {
    int32_t number, isNew, highest;
  };
  for (const Case c : {Case{7, 1, 7}, Case{3, 0, 7}, Case{9, 1, 9}}) {
    SCOPED_TRACE(c.number);
    int32_t isNew = -1;
    EXPECT_EQ(CadReadElementNumber(*file, isNew), c.number);
    EXPECT_EQ(isNew, c.isNew);
    EXPECT_EQ(CELEM.recordCounter, c.highest);
  }
}

// Each kernel failure becomes BinFile::Error {1, 0, 0}; what the kernel
// accepts passes.
TEST_F(KernelCallWrappers, KernelFailuresBecomeTheFilesError) {
  file->WriteInt(0);   // no point: refused by the plain reader, taken by the optional one
  file->WriteInt(0);
  file->WriteInt(-3);  // a blob of a negative size
  file->WriteInt(0);   // a block of no bytes
  file->WriteInt(8);   // a block of eight bytes, then a marker
  file->WriteDouble(1.5);
  file->WriteInt(42);
  StartReading();
  auto failsWithCode1 = [](auto&& call) {
    try {
      call();
    } catch (const BinFile::Error& e) {
      return e.code == 1 && e.offset == 0 && e.value == 0;
    }
    return false;
  };
  EXPECT_TRUE(failsWithCode1([] { CadReadPunkt3D(); }));
  EXPECT_EQ(CadReadPunkt3DOpt(), 0);
  EXPECT_TRUE(failsWithCode1([this] { CadReadBlob(*file); }));
  const int64_t before = file->Tell();
  EXPECT_EQ(CadSkipBlock(*file), before + 4) << "a count of 0 skips nothing";
  EXPECT_EQ(CadSkipBlock(*file), before + 4 + 4 + 8);
  EXPECT_EQ(CadReadInt(*file), 42);
}

TEST_F(KernelCallWrappers, BlobsRoundTripThroughTheFile) {
  const uint8_t bytes[5] = {1, 2, 3, 4, 5};
  int32_t blob = 0;
  MEMPUTB(blob, bytes, 5);
  CadWriteBlob(*file, blob);
  StartReading();
  const int32_t read = CadReadBlob(*file);
  ASSERT_GT(read, 0);
  uint8_t back[5] = {};
  EXPECT_EQ(MEMGETB(read, back, 5), 5);
  EXPECT_EQ(std::vector<uint8_t>(back, back + 5), std::vector<uint8_t>(bytes, bytes + 5));
}

TEST_F(KernelCallWrappers, ValueWrappersMakeTheKernelsElements) {
  const int32_t area = KernelPutArea(0);
  ASSERT_GT(area, 0);
  const ObjEntry e = ReadObj(area);
  EXPECT_EQ(e.cls, 5);
  EXPECT_EQ(e.type, 3) << "areas are always of type 3";
  EXPECT_EQ(KernelPutText(nullptr), 0);
  const int32_t text = KernelPutText(u"Wohnen");
  EXPECT_EQ(MemGetString(text), u"Wohnen");
}

TEST(DxfEntityHeaderTest, StartsOnLayerZeroByLayerUpright) {
  const DxfEntityHeader h;
  EXPECT_EQ(h.layer, u"0");
  EXPECT_EQ(h.colour, -1);
  EXPECT_EQ(h.lineType, u"BYLAYER");
  EXPECT_EQ(h.thickness, 0.0);
  EXPECT_EQ(h.extrusion, (std::array<double, 3>{0.0, 0.0, 1.0}));
}

}  // namespace
