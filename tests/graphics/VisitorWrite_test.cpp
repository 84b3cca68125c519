#include "graphics/VisitorWrite.h"

#include "kernel/object_table.h"
#include "model/ALayerTabelle.h"
#include "store/CadFile.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"
#include "store/StreamFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

class VisitorWriteTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    PktMemNewStamp(1);
    file = std::make_unique<CadFile>(files.Path("w.3d"), "wb");
  }
  // The stream written so far as int32 words.
  std::vector<int32_t> Words() {
    file->Flush();
    const std::vector<uint8_t> bytes = StreamFiles::Bytes(files.Path("w.3d"));
    std::vector<int32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
  }

  StreamFiles files{"visitorwrite_test"};
  std::unique_ptr<CadFile> file;
};

TEST_F(VisitorWriteTest, PairsLayersTextsAndLists) {
  g_LayerTable.Reset();
  ALayer l;
  const int32_t n = g_LayerTable.Add(l);
  g_LayerTable.SetMapping(n, 40);
  int32_t text = 0, blank = 0;
  MemPutWString(text, u"ab  ");
  {
    VisitorWrite3D w(file.get());
    EXPECT_EQ(CurrentWriter, &w);
    w.WriteIntPair(6, 5);
    w.pairFlag = 0;
    w.WriteIntPair(6, 5);
    w.SetLayer(~n);  // switched off: the layer's own file number
    w.WriteLayer();
    w.WriteText(blank);
    w.WriteText(text);
    int32_t member = 0;
    NEWOBJ(member, 1, 1, 1, 0);
    w.WriteList(LISPUSH(0, member), 0, 1);
    w.WriteList(0, 0, 1);
    EXPECT_EQ(w.pairFlag, 0);
  }
  EXPECT_EQ(CurrentWriter, nullptr);
  const std::vector<int32_t> expected = {6, 5, 5, 40, 0, 2, int32_t('a' | 'b' << 16), 0, 0};
  EXPECT_EQ(Words(), expected);
  g_LayerTable.Reset();
}

TEST_F(VisitorWriteTest, APointKeepsItsFileNumberWithinTheFile) {
  const int32_t p = PktMemNew(1.5, 2.5, 9.0), q = PktMemNew(3, 4, 0);
  VisitorWrite w(file.get());
  EXPECT_EQ(w.PointFileNumber(p), 0);
  EXPECT_EQ(w.WritePoint(p), 1);
  EXPECT_EQ(w.WritePoint(q), 2);
  EXPECT_EQ(w.WritePoint(p), 1);
  EXPECT_EQ(w.pointCount, 2);
  EXPECT_EQ(w.WriteNewPoint(0, 0), 3);
  file->Flush();
  const std::vector<uint8_t> bytes = StreamFiles::Bytes(files.Path("w.3d"));
  ASSERT_EQ(bytes.size(), 4u * 20u);
  double x = 0;
  std::memcpy(&x, bytes.data() + 40, 8);  // the third record: p again
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(w.WritePoint3D(p), 0);  // the 2D writer writes no 3D points
}

}  // namespace
