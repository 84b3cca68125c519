#include "model/AoArc.h"
#include "model/AoBogen4P.h"
#include "model/AoFlaeche.h"
#include "kernel/element_file.h"
#include "model/ModelObjectEnv.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "support/TempFile.h"
#include "support/Installed.h"
#include "support/PunktNear.h"

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

namespace {

class ArcFile : public ModelObjectTest {};

CadFile* g_file = nullptr;
VisitorWrite g_writer;

}  // namespace

TEST_F(ArcFile, FourPointArcIsWrittenOnceThenByNumberAndSkippedExactly) {
  const TempFile tempFile("bogen4p_write", ".bin");
  const auto& path = tempFile.Path();
  {
    CadFile file(path, "wb+");
    g_file = &file;
    Ao::ModelVisitorOps ops = RecordingOps();
    ops.currentWriter = []() -> VisitorWrite* { return &g_writer; };
    ops.writerFile = [](VisitorWrite&) { return g_file; };
    ops.writePoint = [](VisitorWrite&, int32_t point) { g_file->WriteInt(point); };
    ops.skipPoint3D = [](CadFile& f) { f.ReadInt(); };
    Ao::SetModelVisitorOps(ops);
    CELEM.recordCounter = 0;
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
    CELEM.recordCounter = 0;
    Ao::Bogen4P skipper;
    EXPECT_EQ(file.ReadInt(), 25);
    skipper.Skip(file);
    EXPECT_EQ(file.ReadInt(), 25);
    skipper.Skip(file);
    EXPECT_EQ(file.ReadInt(), -7);
    g_file = nullptr;
  }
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

namespace {

struct ArcCall {
  Punkt3D c, p, q;
  int32_t startNr;
  bool ellipse;
};
std::vector<ArcCall> g_arcs;
int32_t g_asArcs = 0;

void InstallArcRecorder() {
  g_arcs.clear();
  Ao::ArcDrawOps ops;
  ops.ellipticArc3D = [](VisitorGraf&, const Punkt3D& c, const Punkt3D&, const Punkt3D&, const Punkt3D& p,
                         const Punkt3D& q, int32_t, int32_t startNr, int32_t) {
    g_arcs.push_back({c, p, q, startNr, false});
  };
  ops.ellipse3D = [](VisitorGraf&, const Punkt3D& c, const Punkt3D& p, const Punkt3D& q, int32_t, int32_t startNr) {
    g_arcs.push_back({c, p, q, startNr, true});
  };
  ops.fourPointArcsAsArcs = [](VisitorGraf&) { return g_asArcs; };
  Ao::SetArcDrawOps(ops);
}

}  // namespace

TEST_F(ArcFile, ArcsDrawAsCirclesOfTheViewOrAsEllipses) {
  const Installed arcs(InstallArcRecorder, Ao::SetArcDrawOps);
  VisitorGraf g;
  Ao::Arc arc;
  arc.start = NewPoint(3, 0, 1);
  arc.end = NewPoint(1, 2, 1);
  arc.centre = NewPoint(1, 0, 1);
  arc.Draw(g);
  ASSERT_EQ(g_arcs.size(), 1u);
  ExpectPunkt(g_arcs[0].p, 2, 0, 0);
  ExpectPunkt(g_arcs[0].q, 0, 2, 0);
  arc.type = 4;
  arc.Draw(g);
  ExpectPunkt(g_arcs[1].q, 0, -2, 0);
  arc.type = 5;
  arc.axis1 = NewPoint(4, 0, 1);
  arc.axis2 = NewPoint(1, 1, 1);
  arc.Draw(g);
  ASSERT_EQ(g_arcs.size(), 3u);
  EXPECT_TRUE(g_arcs[2].ellipse);
  ExpectPunkt(g_arcs[2].p, 3, 0, 0);
  ExpectPunkt(g_arcs[2].q, 0, 1, 0);
  Log().mask = 8;  // figures are not drawn
  arc.Draw(g);
  EXPECT_EQ(g_arcs.size(), 3u);
}

TEST_F(ArcFile, FourPointArcsDeriveTheirCircleOnceOrDrawTheirChord) {
  const Installed arcs(InstallArcRecorder, Ao::SetArcDrawOps);
  VisitorGraf g;
  int32_t pts[4];
  for (int i = 0; i < 4; ++i)
    pts[i] = NewPoint(5 * std::cos(i * std::numbers::pi / 3), 5 * std::sin(i * std::numbers::pi / 3), 0);
  int32_t obj = 0;
  PUTBOGEN4P(obj, 1, 1, pts);
  g_asArcs = 0;
  {
    Ao::ByObject<Ao::Bogen4P> b(obj);
    b.object.Draw(g);
  }
  EXPECT_EQ(Log().lines, (std::vector<std::pair<int32_t, int32_t>>{{pts[0], pts[3]}}));
  g_asArcs = 1;
  {
    Ao::ByObject<Ao::Bogen4P> b(obj);
    b.object.Draw(g);
  }
  ASSERT_EQ(g_arcs.size(), 1u);
  ExpectPunkt(g_arcs[0].p, 5, 0, 0);
  ExpectPunkt(g_arcs[0].q, 0, 5, 0);
  Ao::ByObject<Ao::Bogen4P> stored(obj);
  EXPECT_EQ(stored.object.state, 3);

  int32_t straight[4] = {NewPoint(0, 0, 0), NewPoint(1, 0, 0), NewPoint(2, 0, 0), NewPoint(3, 0, 0)};
  PUTBOGEN4P(obj, 1, 1, straight);
  Ao::ByObject<Ao::Bogen4P> line(obj);
  line.object.Draw(g);
  EXPECT_EQ(g_arcs.size(), 1u);
  EXPECT_EQ(Log().lines.back(), std::make_pair(straight[0], straight[3]));
  EXPECT_EQ(line.object.state, -1);
}
