#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/module_line.h"
#include "model/AoWand.h"
#include "model/FigureKernel.h"
#include "model/ModelElementRecords.h"
#include "model/ModelObjectEnv.h"
#include "store/CadFile.h"
#include "support/TempFile.h"

#include <filesystem>

namespace {

// The kernel reads and writes the model's own records through its table.
class ElementRecordsTest : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    file = CadFileOpen(path, 2);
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
  static Punkt3D At(int32_t point) {
    Punkt3D p;
    PktMemGet(point, p.x, p.y, p.z);
    return p;
  }

  TempFile temp{"element_records", ".bin"};
  const std::filesystem::path& path = temp.Path();
  std::unique_ptr<CadFile> file;
};

TEST_F(ElementRecordsTest, SharedLineAndPointFigureRoundTripThroughTheKernelFile) {
  const int32_t pts[2] = {NewPoint(1, 2, 3), NewPoint(4, 5, 6)};
  int32_t line = 0, point = 0;
  PUTLIN(line, 7, 1, pts);
  PUTPUNKT(point, 8, 1, pts[1]);
  BeginKernelDataWrite();
  const ElementRecords& r = Records();
  EXPECT_EQ(r.writeFigure(line, 1, 1, Record(line)), 0);
  EXPECT_EQ(r.writeFigure(line, 1, 1, Record(line)), 0);  // shared: its number only
  EXPECT_EQ(r.writeFigure(point, 1, 2, Record(point)), 0);

  StartReading();
  int32_t code = 0, err = 0, first = 0, second = 0, readPoint = 0;
  CADREADI(CDATEI.file, code, err);
  EXPECT_EQ(code, 21);
  LESLIN(CDATEI.file, first);
  CADREADI(CDATEI.file, code, err);
  LESLIN(CDATEI.file, second);
  CADREADI(CDATEI.file, code, err);
  EXPECT_EQ(code, 27);
  r.readFigure(code, readPoint);
  ASSERT_GT(first, 0);
  EXPECT_EQ(second, first);
  ASSERT_GT(readPoint, 0);
  int32_t pen = 0, lt = 0, back[2] = {};
  GETLIN(Record(first), pen, lt, back);
  EXPECT_EQ(pen, 7);
  EXPECT_EQ(At(back[1]).z, 6);
  EXPECT_EQ(IFGVER(first), 2);  // the second reading refers to the line already read
  int32_t p = 0;
  GETPUNKT(Record(readPoint), pen, lt, p);
  EXPECT_EQ(pen, 8);
  EXPECT_EQ(p, back[1]);  // the point written with the line is read once
}

TEST_F(ElementRecordsTest, WallsAndSolidsAreTheModelsRecords) {
  WallFields f;
  f.layer = 3;
  f.material = 4;
  f.edges[8] = 99;
  f.faces[5] = 98;
  f.joins = 97;
  const int32_t obj = Records().putWall(f);
  EXPECT_EQ(GETTYP(obj), 61);
  EXPECT_EQ(GETWANDATT(Record(obj), 23), 97);
  WallFields back;
  Records().getWall(Record(obj), back);
  EXPECT_EQ(back.edges[8], 99);
  EXPECT_EQ(back.faces[5], 98);
  EXPECT_GT(back.number, 0);
  back.number = 5;
  Records().updWall(Record(obj), back);
  EXPECT_EQ(GETWANDATT(Record(obj), 9), 5);

  BodyFields b;
  b.layer = 2;
  b.figures = 11;
  const int32_t record = Records().putBody(ElementKind::Voll, b);
  EXPECT_EQ(GETVOLLATT(record, 11), 11);
  BodyFields bb;
  Records().getBody(ElementKind::Voll, record, bb);
  EXPECT_EQ(bb.layer, 2);
}

}  // namespace
