#include "model/KernelCallWrappers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kernel/element_file.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "model/AFigur.h"
#include "model/AoBogen4P.h"
#include "model/AoDach.h"
#include "model/AoFlaeche.h"
#include "model/AoPoint.h"
#include "model/AoText.h"
#include "model/ModelObjectEnv.h"
#include "KernelFileTest.h"
#include "store/BinFile.h"
#include "store/CadFile.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "support/TempFile.h"

namespace {

// Whether the call throws the wrappers' BinFile::Error {1, 0, 0}.
template <typename Call>
bool failsWithCode1(Call&& call) {
  try {
    call();
  } catch (const BinFile::Error& e) {
    return e.code == 1 && e.offset == 0 && e.value == 0;
  }
  return false;
}

// The wrappers over a real drawing file, the kernel's current one.
using KernelCallWrappers = KernelFileTest;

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

// A figure list written by the kernel comes back as the objects of its
// records, in file order; a figure the list holds twice is read once and
// named again; the end code alone is no list; an unknown code throws.
TEST_F(KernelCallWrappers, FigureListsReadBackInFileOrder) {
  BeginKernelDataWrite();
  const int32_t line = NewLine(NewPoint(0, 0, 0), NewPoint(4, 0, 0));
  int32_t point = 0;
  PUTPUNKT(point, 2, 1, NewPoint(1, 2, 3));
  Ao::Bogen4P arc;
  arc.first = NewPoint(4, 0, 0);
  arc.second = NewPoint(4.5, 0.5, 0);
  arc.third = NewPoint(4.5, 1.5, 0);
  arc.fourth = NewPoint(4, 2, 0);
  const int32_t bow = arc.Insert();
  Ao::Text t;
  t.pen = 3;
  t.font = 2;
  for (int i = 0; i < 6; ++i) t.points[i] = PktMemNew(i, 5, 0);
  t.StoreChars(u"Flur");
  const int32_t text = t.CreateObject();
  CadWriteFigureList(*file, List({line, point, bow, text, line}));
  file->WriteInt(kEndTag);  // an empty list
  file->WriteInt(99);       // no figure code
  StartReading();
  EXPECT_EQ(file->ReadInt(), kCodeLine) << "the first record is the line's";
  file->Seek(0);

  const std::vector<int32_t> read = ListValues(KernelReadObjects(*file));
  ASSERT_EQ(read.size(), 5u);
  const int32_t kinds[4] = {Ao::Line::kTypeCode, Ao::Point::kTypeCode, Ao::Bogen4P::kTypeCode, Ao::Text::kTypeCode};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ReadObj(read[i]).cls, 1);
    EXPECT_EQ(ReadObj(read[i]).type, kinds[i]) << i;
  }
  EXPECT_EQ(read[4], read[0]) << "the line's second record names the first";
  ObjRef r(read[3], 0);
  EXPECT_EQ(Ao::Text(&r).String(), u"Flur");
  const AFigur p(read[1], 1);
  EXPECT_EQ(std::vector<double>({p.pt[0].x, p.pt[0].y, p.pt[0].z}), (std::vector<double>{1, 2, 3}));

  EXPECT_EQ(KernelReadObjects(*file), 0);
  EXPECT_TRUE(failsWithCode1([this] { KernelReadObjects(*file); })) << "code 99";
}

// An int32 read as it stands, and as 0 while an old drawing is read.
TEST_F(KernelCallWrappers, IntOrZeroFollowsTheOldFileSwitch) {
  file->WriteInt(17);
  file->WriteInt(18);
  StartReading();
  EXPECT_EQ(CadReadIntOrZero(*file), 17);
  CDATEI.oldFile = 1;
  EXPECT_EQ(CadReadIntOrZero(*file), 0);
  CDATEI.oldFile = 0;
  EXPECT_TRUE(failsWithCode1([this] { CadReadIntOrZero(*file); })) << "read past the end";
}

// The export's records go into the kernel's current 2D export file: the
// element header, and positions as they stand or less the export origin.
TEST_F(KernelCallWrappers, ExportRecordsGoIntoTheCurrentExportFile) {
  const int32_t previous = CBEFEHL.export2DFile;
  CBEFEHL.export2DFile = CDATEI.file;
  CKONST.window[0] = 10;
  CKONST.window[1] = 20;
  CadWriteExportAttribs(*file, 1, 2, 3, 4);
  CadWriteExportPosition(*file, 15.5, 22, 7, 1);
  CadWriteExportPosition(*file, 15.5, 22, 8, 0);
  CBEFEHL.export2DFile = previous;
  StartReading();
  int32_t header[4];
  for (int32_t& w : header) w = file->ReadInt();
  // Kind and pen as given; line type and layer as the drawing maps them.
  EXPECT_EQ(header[0], 1);
  EXPECT_EQ(header[1], 3);
  struct Position {
    double x, y;
    int32_t value;
  };
  for (const Position p : {Position{5.5, 2, 7}, Position{15.5, 22, 8}}) {
    EXPECT_EQ(file->ReadDouble(), p.x);
    EXPECT_EQ(file->ReadDouble(), p.y);
    EXPECT_EQ(file->ReadInt(), p.value);
  }
}

TEST_F(KernelCallWrappers, SingleFaceElementOverItsFigures) {
  const int32_t figures = List({NewLine(NewPoint(0, 0, 0), NewPoint(1, 0, 0))});
  const int32_t record = KernelPutEFl(4, 0, figures, 0);
  ASSERT_GT(record, 0);
  int32_t layer = 0, material = -1, f = 0, faces = -1, dependents = -1, number = 0;
  GETEFL(record, layer, material, f, faces, dependents, number);
  EXPECT_EQ(layer, 4);
  EXPECT_EQ(material, 0);
  EXPECT_EQ(f, figures);
  EXPECT_EQ(faces, 0);
  EXPECT_EQ(dependents, 0);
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
