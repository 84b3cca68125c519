#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/module_line.h"
#include "model/AoVGrd.h"
#include "model/AoWand.h"
#include "model/FigureKernel.h"
#include "model/ModelElementRecords.h"
#include "model/ModelObjectEnv.h"
#include "KernelFileTest.h"
#include "store/CadFile.h"
#include "support/TempFile.h"

#include <filesystem>

namespace {

// The kernel reads and writes the model's own records through its table.
class ElementRecordsTest : public KernelFileTest {
 protected:
  static Punkt3D At(int32_t point) {
    Punkt3D p;
    PktMemGet(point, p.x, p.y, p.z);
    return p;
  }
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

TEST_F(ElementRecordsTest, ForegroundObjectsAreTheModelsRecords) {
  // A line takes over the reference of each point it is made with, so
  // every line gets points of its own.
  const double corners[3][2] = {{0, 0}, {4, 0}, {0, 3}};
  int32_t lines[3] = {};
  for (int i = 0; i < 3; ++i) {
    const double* a = corners[i];
    const double* b = corners[(i + 1) % 3];
    const int32_t ends[2] = {NewPoint(a[0], a[1], 0), NewPoint(b[0], b[1], 0)};
    PUTLIN(lines[i], 1, 1, ends);
  }
  int32_t figures = 0;
  for (const int32_t line : lines) figures = LISPUSH(figures, line);
  const int32_t obj = Records().putForeground(7, figures);
  int32_t cls = 0, type = 0, act = 0, record = 0;
  GETOBJ(obj, cls, type, act, record);
  EXPECT_EQ(cls, 6);
  EXPECT_EQ(type, 58);
  EXPECT_EQ(act, 1);
  // The second value of GETVGRD is the set number.
  int32_t backFigures = 0, set = 0;
  GETVGRD(record, backFigures, set);
  EXPECT_EQ(backFigures, figures);
  EXPECT_EQ(set, 7);
  EXPECT_EQ(GETVGRDATT(record, 11), figures);
  for (const int32_t code : {0, 1, 8, 9, 12}) EXPECT_EQ(GETVGRDATT(record, code), -1) << code;
  // Only the figure list can be set; other codes leave the record as it is.
  PUTVGRDATT(record, 9, 99);
  GETVGRD(record, backFigures, set);
  EXPECT_EQ(set, 7);
  EXPECT_EQ(backFigures, figures);

  // Through the kernel file: set and outline come back.
  BeginKernelDataWrite();
  int32_t c = cls, r = record;
  ASSERT_EQ(SICHELE(obj, c, type, r), 0);
  StartReading();
  int32_t code = 0, err = 0, read = -1, error = 1;
  CADREADI(CDATEI.file, code, err);
  EXPECT_EQ(code, 58);
  LESELE(code, read, error);
  ASSERT_EQ(error, 0);
  ASSERT_GT(read, 0);
  int32_t readFigures = 0, readSet = 0;
  GETVGRD(Record(read), readFigures, readSet);
  EXPECT_EQ(readSet, 7);
  int32_t count = 0;
  for (int32_t cursor = readFigures, fig = 0; LISNEXT(cursor, fig) != 0;) count += fig > 0 ? 1 : 0;
  EXPECT_EQ(count, 3);

  PUTVGRDATT(record, 11, 0);
  EXPECT_EQ(GETVGRDATT(record, 11), 0);
  PUTVGRDATT(record, 11, figures);
  int32_t handle = record;
  DELVGRD(handle);
  EXPECT_EQ(handle, 0);
}
