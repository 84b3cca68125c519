#include "model/AoArc.h"
#include "model/AoBogen4P.h"
#include "model/AoFlaeche.h"
#include "model/FileStandIns.h"
#include "model/ModelObjectEnv.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"

#include <filesystem>
#include <vector>

namespace {

class ArcFile : public ModelObjectTest {};

CadFile* g_file = nullptr;
VisitorWrite g_writer;

}  // namespace

TEST_F(ArcFile, FourPointArcIsWrittenOnceThenByNumberAndSkippedExactly) {
  const auto path = std::filesystem::temp_directory_path() / "tirk_bogen4p_write.bin";
  {
    CadFile file(path, "wb+");
    g_file = &file;
    Ao::ModelVisitorOps ops = RecordingOps();
    ops.currentWriter = []() -> VisitorWrite* { return &g_writer; };
    ops.writerFile = [](VisitorWrite&) { return g_file; };
    ops.writePoint = [](VisitorWrite&, int32_t point) { g_file->WriteInt(point); };
    ops.skipPoint3D = [](CadFile& f) { f.ReadInt(); };
    Ao::SetModelVisitorOps(ops);
    Ao::standin::ResetElementNumbers();
    IdxMemNewStamp(1);

    const int32_t pts[4] = {31, 32, 33, 34};
    int32_t obj = 0;
    PUTBOGEN4P(obj, 6, 2, pts);
    EXPECT_EQ(SICHB4P(1, 0, obj, 0), 0);
    EXPECT_EQ(SICHB4P(1, 0, obj, 0), 0);
    file.WriteInt(-7);  // what follows the two records

    file.Rewind();
    std::vector<int32_t> words;
    for (int i = 0; i < 10; ++i) words.push_back(file.ReadInt());
    EXPECT_EQ(words, (std::vector<int32_t>{25, 1, 6, 2, 31, 32, 33, 34, 25, 1}));

    // Reading past both records leaves the reader at what follows.
    file.Rewind();
    Ao::standin::ResetElementNumbers();
    Ao::Bogen4P skipper;
    EXPECT_EQ(file.ReadInt(), 25);
    skipper.Skip(file);
    EXPECT_EQ(file.ReadInt(), 25);
    skipper.Skip(file);
    EXPECT_EQ(file.ReadInt(), -7);
    g_file = nullptr;
  }
  std::filesystem::remove(path);
}

TEST_F(ArcFile, DumpsAndDrawsThroughTheVisitors) {
  Ao::Arc arc;
  arc.start = 1;
  arc.end = 2;
  arc.centre = 3;
  VisitorDump d;
  arc.Dump(d);
  EXPECT_EQ(Log().dumpedPoints, (std::vector<int32_t>{1, 2, 3}));
  Ao::Bogen4P b;
  b.first = 4;
  b.second = 5;
  b.third = 6;
  b.fourth = 7;
  Log().dumpedPoints.clear();
  b.Dump(d);
  EXPECT_EQ(Log().dumpedPoints, (std::vector<int32_t>{4, 7, 5, 6}));

  Ao::Flaeche face;
  face.ifglis = 42;
  VisitorGraf g;
  face.Draw(g);
  EXPECT_EQ(Log().visitedLists, (std::vector<int32_t>{42}));
}
