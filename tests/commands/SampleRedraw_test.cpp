// The plans of the sample drawings drawn by the screen's visitor, pixel for
// pixel the same whether the walk reads every list cell and table entry live
// or takes them from what the walk before it kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "commands/InputTestEnv.h"
#include "graphics/OrvEingabeGO.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "graphics/VisitorExtent.h"
#include "io/DrawingFileIO.h"
#include "kernel/element_list.h"
#include "kernel/views.h"
#include "model/ALayer.h"
#include "model/ALayerTabelle.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoBogen4P.h"
#include "model/AoLine.h"
#include "model/AoPoly.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "model/ModelVisitors.h"
#include "params/ParamIds.h"
#include "store/StoreChanges.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "tests/graphics/HatchCanvas.h"
#include "kernel/SectionTestKit.h"
#include "kernel/attributes.h"
#include "kernel/module_body.h"
#include "model/MatTable.h"

#include "tests/support/ProgramLineTypes.h"
#include "tests/support/SamplesDir.h"

namespace {

// The drawing's visit of an array of elements, and how many it visited.
void (*g_visitObjects)(VisitorGraf&, const int32_t*, int32_t, ObjRef*) = nullptr;
int32_t g_labelTexts = 0;

class NoTrace : public tirk::store::ReadTrace {
 public:
  void Read(tirk::store::StoreKind, int32_t, int32_t) override {}
};

class SampleRedraw : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InitScreenKinds();
  }

  // The redraw's two walks over the drawing, fills first, then lines and
  // texts, into a fresh canvas showing the box.
  std::vector<uint32_t> Picture(const Box& box) {
    VisitorDraw draw;
    return Picture(box, draw);
  }
  template <class Output = DcOutput>
  std::vector<uint32_t> Picture(const Box& box, VisitorDraw& draw,
                                const std::function<void(Output&)>& prepare = nullptr) {
    HatchCanvasOn<Output> canvas{400, 300};
    canvas.out.SetWindow(box);
    if (prepare) prepare(canvas.out);
    draw.SetOutput(&canvas.out);
    draw.SetDrawMode(drawMode);
    draw.LoadViewMatrices();
    draw.ReadDisplayOptions();
    const int32_t list = GETOBJLIS();
    draw.drawPass = 1;
    draw.VisitList(list, 0);
    draw.drawPass = 2;
    draw.VisitList(list, 0);
    draw.SetOutput(nullptr);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < canvas.h; ++y)
      for (int x = 0; x < canvas.w; ++x) pixels.push_back(canvas.canvas.Pixel(x, y));
    return pixels;
  }
  // The same with every list cell, table entry and record read live.
  template <class Output = DcOutput>
  std::vector<uint32_t> LivePicture(const Box& box, VisitorDraw& draw,
                                    const std::function<void(Output&)>& prepare = nullptr) {
    NoTrace trace;
    tirk::store::ScopedReadTrace scope(&trace);
    return Picture<Output>(box, draw, prepare);
  }
  std::vector<uint32_t> LivePicture(const Box& box) {
    VisitorDraw draw;
    return LivePicture(box, draw);
  }
  static void LoadLineTypes() { InstallProgramLineTypes(); }

  int32_t drawMode = 1;
  // The line types in force before the test, put back after it.
  const KeptLineTypeServices keptLineTypes;
};

// The screen's output, calling back at its n-th line: a change of the
// stores in the middle of a redraw.
class CallingOutput : public DcOutput {
 public:
  int DrawLine(double x1, double y1, double x2, double y2) override {
    if (++lines == at && call) call();
    return DcOutput::DrawLine(x1, y1, x2, y2);
  }
  int lines = 0;
  int at = 0;
  std::function<void()> call;
};

// A drawing visitor of its own: its protocol may differ from the screen's.
class OwnDrawVisitor : public VisitorDraw {};

TEST_F(SampleRedraw, TheKeptWalkDrawsTheSamplesAsTheLiveWalk) {
  // tag.3d's filled areas visit their labels (without a list of them in
  // the word store, which would change the stores at every drawing).
  //
  // tag.3d has a storey current: the storey band tests its blocks by their
  // extent, a walk of each block's list of its own, and these walks take the
  // places of the drawing's list among the two lists kept, so that one of
  // the four walks reads the drawing live (and keeps it again).
  const struct {
    const char* sample;
    uint64_t keptWalks;
  } cases[] = {{"haus.3d", 4}, {"tag.3d", 3}, {"erster_entwurf.3d", 4}, {"raum.3d", 4}};
  for (const auto& [sample, keptWalks] : cases) {
    SCOPED_TRACE(sample);
    ResetDrawingDocument();
    LineTypeServices* const standIn = InstallProgramLineTypes();
    const DrawingFileResult r = OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / sample);
    ASSERT_TRUE(r) << r.code << " " << r.value;
    CALLG.view.kind = 0;
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    ObjListExtentInView(1, GETOBJLIS(), x0, y0, z0, x1, y1, z1);
    ASSERT_LT(x0, x1);
    const Box box(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
    std::vector<uint32_t> live;
    {
      NoTrace trace;
      tirk::store::ScopedReadTrace scope(&trace);
      live = Picture(box);
    }
    const uint64_t keptBefore = Visitor3D::KeptWalks(), retainedBefore = Visitor3D::RetainedWalks();
    const std::vector<uint32_t> kept = Picture(box), again = Picture(box);
    // The extent's walk was live, and kept: the four walks of the two pictures take what it kept.
    EXPECT_EQ(Visitor3D::KeptWalks() - keptBefore, keptWalks);
    // The samples' lines lie in walls, blocks and symbols, none at the top
    // of their lists: no walk draws lines from what it kept.
    EXPECT_EQ(Visitor3D::RetainedWalks() - retainedBefore, 0u);
    SetLineTypeServices(standIn);
    int inked = 0;
    for (uint32_t p : live) inked += p != HatchCanvas::kWhite;
    EXPECT_GT(inked, 1000);
    EXPECT_TRUE(kept == live);
    EXPECT_TRUE(again == live);
    // The filled areas' labels visited from an array draw as when visited
    // from a list of the word store (the drawing without visitObjects).
    const Ao::ModelVisitorOps ops = Ao::GetModelVisitorOps();
    Ao::ModelVisitorOps listed = ops;
    g_visitObjects = ops.visitObjects;
    g_labelTexts = 0;
    listed.visitObjects = [](VisitorGraf& v, const int32_t* objects, int32_t count, ObjRef* parent) {
      g_labelTexts += count;
      g_visitObjects(v, objects, count, parent);
    };
    Ao::SetModelVisitorOps(listed);
    EXPECT_TRUE(Picture(box) == live);
    if (std::string(sample) == "tag.3d") {
      EXPECT_GT(g_labelTexts, 0);
    }
    listed.visitObjects = nullptr;
    Ao::SetModelVisitorOps(listed);
    EXPECT_TRUE(Picture(box) == live);
    Ao::SetModelVisitorOps(ops);
  }
}

}  // namespace

namespace {

// The lines of a drawing drawn from what a redraw before kept of them, as
// the benchmark's redraw does: every input of their drawing changed between
// two redraws, and a store changed within one, gives the live walk's picture.
TEST_F(SampleRedraw, KeptLinesDrawAsTheLiveWalkWhateverChangesBetweenAndWithinRedraws) {
  ResetDrawingDocument();
  LoadLineTypes();
  CALLG.view.kind = 0;
  // 300 lines across a 400 x 300 box, in pens 1 to 8, the layer's (-1) and
  // the default (-3), solid, dashed and the layer's line type.
  constexpr int kLines = 300;
  const int16_t pens[] = {1, 2, 3, 4, 5, 6, 7, 8, -1, -3};
  const int16_t types[] = {1, 2, 3, 1, -1, 4};
  std::vector<int32_t> lines;
  int32_t list = 0;
  for (int i = 0; i < kLines; ++i) {
    Ao::Line line;
    line.pen = pens[i % 10];
    line.lineType = types[i % 6];
    line.points[0] = PktMemNew(i * 1.3, 5 + (i % 7) * 11, 0);
    line.points[1] = PktMemNew(i * 1.3 + 60, 290 - (i % 13) * 17, 0);
    lines.push_back(line.Create());
  }
  for (int i = kLines - 1; i >= 0; --i) list = LISPUSH(list, lines[static_cast<std::size_t>(i)]);
  SETOBJLIS(list);
  Box box(0, 0, 399, 299);
  const auto rewrite = [](int32_t obj, const std::function<void(Ao::Line&)>& change) {
    ObjRef r(obj, 0);
    Ao::Line line(&r);
    change(line);
    line.Update();
  };
  // The live picture now, then two redraws: the first reads the lines again
  // where something changed, the second (at least) draws them from what was kept.
  std::vector<uint32_t> before;
  const auto expectLive = [&](const char* what) {
    SCOPED_TRACE(what);
    const std::vector<uint32_t> live = LivePicture(box);
    int inked = 0;
    for (uint32_t p : live) inked += p != HatchCanvas::kWhite;
    EXPECT_GT(inked, 5000);
    if (!before.empty()) {
      EXPECT_FALSE(live == before) << "the change shows";
    }
    const uint64_t retained = Visitor3D::RetainedWalks();
    EXPECT_TRUE(Picture(box) == live);
    EXPECT_TRUE(Picture(box) == live);
    EXPECT_GE(Visitor3D::RetainedWalks() - retained, 3u);
    before = live;
  };
  expectLive("as made");
  const uint64_t retained = Visitor3D::RetainedWalks();
  EXPECT_TRUE(Picture(box) == before);
  EXPECT_EQ(Visitor3D::RetainedWalks() - retained, 2u);

  // The lines' records, table entries and list.
  rewrite(lines[7], [](Ao::Line& l) { l.pen = 6; });
  expectLive("a pen rewritten in place");
  rewrite(lines[8], [](Ao::Line& l) { l.lineType = 1; });
  expectLive("a line type rewritten in place");
  rewrite(lines[9], [](Ao::Line& l) { l.points[1] = PktMemNew(200, 150, 0); });
  expectLive("a line put on another point");
  {
    ObjRef r(lines[12], 0);
    Ao::Line line(&r);
    PktMemSet(line.points[0], 390, 290, 0);
  }
  expectLive("a point moved");
  ObjRef(lines[10], 0).Hide();
  expectLive("a line hidden");
  ObjRef(lines[10], 0).Show();
  expectLive("the line shown again");
  {
    int32_t added = 0;
    const int32_t points[2] = {PktMemNew(0, 0, 0), PktMemNew(399, 299, 0)};
    PUTLIN(added, 5, 1, points);
    SETOBJLIS(LISPUSH(GETOBJLIS(), added));
  }
  expectLive("a line added");
  // What the drawing reads beside the lines' records.
  ALayer* const layer = layers.GetLayer(0);
  ASSERT_NE(layer, nullptr);
  layer->colour = layer->colour == 4 ? 5 : 4;
  expectLive("the layer's colour");
  layer->lineType = 2;
  expectLive("the layer's line type");
  box = Box(-50, -20, 300, 250);
  expectLive("the view's window");
  drawMode = 4;
  expectLive("the draw mode");
  drawMode = 1;
  expectLive("the draw mode back");

  // A visitor of another class walks every line through its protocol.
  {
    OwnDrawVisitor own;
    const uint64_t kept = Visitor3D::KeptWalks(), replayed = Visitor3D::RetainedWalks();
    EXPECT_TRUE(Picture(box, own) == before);
    EXPECT_EQ(Visitor3D::KeptWalks() - kept, 2u);
    EXPECT_EQ(Visitor3D::RetainedWalks(), replayed);
  }

  // Within a redraw: at the 100th line drawn a later line's pen, point or
  // table entry changes; the live walk with the same change draws the same.
  const struct {
    const char* what;
    std::function<void()> change, undo;
  } within[] = {
      {"a later pen", [&] { rewrite(lines[150], [](Ao::Line& l) { l.pen = 2; }); },
       [&] { rewrite(lines[150], [](Ao::Line& l) { l.pen = 1; }); }},
      {"a later point",
       [&] {
         ObjRef r(lines[151], 0);
         Ao::Line line(&r);
         PktMemSet(line.points[1], 10, 290, 0);
       },
       [&] {
         ObjRef r(lines[151], 0);
         Ao::Line line(&r);
         PktMemSet(line.points[1], 151 * 1.3 + 60, 290 - (151 % 13) * 17, 0);
       }},
      {"a later line hidden", [&] { ObjRef(lines[152], 0).Hide(); }, [&] { ObjRef(lines[152], 0).Show(); }},
  };
  for (const auto& c : within) {
    SCOPED_TRACE(c.what);
    const auto calling = [&](CallingOutput& out) {
      out.at = 100;
      out.call = c.change;
    };
    VisitorDraw draw;
    Picture(box);  // kept, lines and all
    const uint64_t replayed = Visitor3D::RetainedWalks();
    const std::vector<uint32_t> kept = Picture<CallingOutput>(box, draw, calling);
    EXPECT_EQ(Visitor3D::RetainedWalks() - replayed, 2u);
    c.undo();
    const std::vector<uint32_t> live = LivePicture<CallingOutput>(box, draw, calling);
    c.undo();
    EXPECT_FALSE(live == before) << "the change shows";
    EXPECT_TRUE(kept == live);
  }

  // Placed symbols before the lines: each visit of a symbol's definition
  // sets its busy flag and clears it again, which moves the stores' count
  // on but leaves them as they were, so the lines after them are still
  // drawn from what was kept.
  Ao::BibSym definition;
  {
    const int32_t ends[2] = {PktMemNew(0.1, 0.1, 0), PktMemNew(0.9, 0.6, 0)};
    int32_t line = 0, member = 0;
    PUTLIN(line, 3, 1, ends);
    PUTPOLY(member, 1, LISPUSH(0, line), 0, 0);
    definition.lower = PktMemNew(0, 0, 0);
    definition.upper = PktMemNew(1, 1, 1);
    definition.base = PktMemNew(0, 0, 0);
    definition.members = LISPUSH(0, member);
  }
  const int32_t symbol = definition.Insert();
  for (const double x : {40.0, 200.0}) {
    int32_t corners[8];
    const double at[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int i = 0; i < 8; ++i) corners[i] = PktMemNew(x + 60 * at[i][0], 100 + 60 * at[i][1], at[i][2]);
    int32_t quad = 0;
    PUTBIBQUAD(quad, 1, 1, 1, symbol, corners, 0);
    SETOBJLIS(LISPUSH(GETOBJLIS(), quad));
  }
  SetParI(kParWithLibraries, 2);  // the symbols' members drawn, not their boxes
  expectLive("two placed symbols");
  const uint64_t changes = tirk::store::StoreChangeCount(), drawn = Visitor3D::RetainedLines();
  EXPECT_TRUE(Picture(box) == before);
  EXPECT_GT(tirk::store::StoreChangeCount(), changes) << "the symbols' busy flags";
  EXPECT_EQ(Visitor3D::RetainedLines() - drawn, 2u * (kLines + 1));
  // A store written while a symbol is visited (at its member's line, the
  // first line drawn): the lines after it are visited, and show the change.
  {
    const auto calling = [&](CallingOutput& out) {
      out.at = 1;
      out.call = [&] { rewrite(lines[150], [](Ao::Line& l) { l.pen = 2; }); };
    };
    VisitorDraw draw;
    Picture(box);
    const uint64_t lineCount = Visitor3D::RetainedLines();
    const std::vector<uint32_t> kept = Picture<CallingOutput>(box, draw, calling);
    EXPECT_EQ(Visitor3D::RetainedLines() - lineCount, kLines + 1u) << "the fills' walk only";
    rewrite(lines[150], [](Ao::Line& l) { l.pen = 1; });
    const std::vector<uint32_t> live = LivePicture<CallingOutput>(box, draw, calling);
    rewrite(lines[150], [](Ao::Line& l) { l.pen = 1; });
    EXPECT_FALSE(live == before) << "the change shows";
    EXPECT_TRUE(kept == live);
  }
}

}  // namespace

namespace {

// The screen's output, keeping every line it hands to the device with the
// colour and line type it was drawn in.
class StrokeLog : public DcOutput {
 public:
  struct Stroke {
    double x1, y1, x2, y2;
    int32_t colour, lineType;
    bool operator==(const Stroke&) const = default;
  };
  void DrawDeviceLine(double x1, double y1, double x2, double y2) override {
    if (sink) sink->push_back({x1, y1, x2, y2, Current().lineColour, Current().lineType});
    DcOutput::DrawDeviceLine(x1, y1, x2, y2);
  }
  std::vector<Stroke>* sink = nullptr;
};

struct Drawn {
  std::vector<uint32_t> pixels;
  std::vector<StrokeLog::Stroke> strokes;
};

// A grid of walls, each with an opening, their edges in pens 1 to 8, some
// solid, some dashed, pens and line types changing along some edge lists:
// the walls' edge lines go to their drawing straight
// from their records (the screen's visitor) and give the strokes, in the
// same order, and the pixels of the visit of each line (a visitor of
// another protocol) and of the walk that reads everything step by step.
TEST_F(SampleRedraw, WallEdgesHandedToTheirDrawingDrawAsVisitedOneByOne) {
  ResetDrawingDocument();
  LoadLineTypes();
  CALLG.view.kind = 0;
  constexpr int kWalls = 400;
  for (int i = 0; i < kWalls; ++i) {
    const double x = (i % 20) * 10.0, y = (i / 20) * 7.5;
    sectiontest::BoxFaces b = sectiontest::BuildBox(x, y, 0, 8, 1.5, 2.5, 1 + i % 8);
    const auto restyle = [](int32_t edge, int16_t pen, int16_t lineType) {
      ObjRef r(edge, 0);
      Ao::Line line(&r);
      if (pen > 0) line.pen = pen;
      line.lineType = lineType;
      line.Update();
    };
    if (i % 3 == 0) restyle(b.bottom[0], 0, 2);  // a dashed long side
    WallFields f = sectiontest::WallOnBox(b, MatTable::FindOrAdd(u"MAUERWERK"), {0, 1, 2, 4, 5, 3}, {0, 2, 3, 1});
    f.layer = 0;
    if (i % 7 == 1) {
      // An edge list that holds an arc of another pen before the wall's
      // own edge: the line after it takes its pen anew.
      const int32_t at[4] = {PktMemNew(x + 1, y + 0.5, 0), PktMemNew(x + 2, y + 1, 0), PktMemNew(x + 3, y + 1, 0),
                             PktMemNew(x + 4, y + 0.5, 0)};
      int32_t arc = 0;
      PUTBOGEN4P(arc, 1 + (i + 2) % 8, 1, at);
      f.edges[1] = LISPUSH(f.edges[1], arc);
    }
    const int32_t wall = Records().putWall(f);
    ADDOBJ(wall);
    const sectiontest::BoxFaces o = sectiontest::BuildBox(x + 2, y - 0.1, 0, 1.5, 1.7, 2.0, 1 + (i + 3) % 8);
    if (i % 5 == 1) {
      // The opening's edges (one list) change line type, pen, then line
      // type again from one to the next. The top edge above the dashed
      // bottom one is dashed too (after a solid one of its pen), so that
      // the side shows dashed in plan.
      const int16_t other = static_cast<int16_t>(1 + (i + 5) % 8);
      restyle(o.bottom[1], 0, 2);
      restyle(o.bottom[2], other, 2);
      restyle(o.bottom[3], other, 1);
      restyle(o.top[1], 0, 2);
    }
    int32_t areas = 0;
    for (int k = 5; k >= 0; --k) areas = LISPUSH(areas, o.faces[k]);
    int32_t record = 0, opening = 0;
    LEERNEU(areas, wall, record);
    NEWOBJ(opening, 2, 4, 1, record);
    PUTATT(wall, 6, LISPUSH(0, opening));
    ADDOBJ(opening);
  }
  const Box box(-1, -1, 201, 151);
  // The redraw's two walks by the visitor, the strokes kept.
  const auto DrawWith = [&](VisitorDraw& draw, bool live = false) {
    Drawn d;
    const std::function<void(StrokeLog&)> keep = [&d](StrokeLog& out) { out.sink = &d.strokes; };
    d.pixels = live ? LivePicture<StrokeLog>(box, draw, keep) : Picture<StrokeLog>(box, draw, keep);
    return d;
  };
  Drawn live;
  {
    VisitorDraw draw;
    live = DrawWith(draw, true);
  }
  int inked = 0;
  for (uint32_t p : live.pixels) inked += p != HatchCanvas::kWhite;
  EXPECT_GT(inked, 10000);
  ASSERT_GT(live.strokes.size(), 10u * kWalls);
  std::set<std::pair<int32_t, int32_t>> kinds;
  for (const StrokeLog::Stroke& s : live.strokes) kinds.insert({s.colour, s.lineType});
  EXPECT_GE(kinds.size(), 9u) << "pens and line types differ";

  OwnDrawVisitor own;
  const uint64_t before = Visitor3D::DirectMemberLines();
  const Drawn visited = DrawWith(own);
  EXPECT_EQ(Visitor3D::DirectMemberLines(), before) << "another protocol visits each line";
  VisitorDraw draw;
  const Drawn direct = DrawWith(draw);
  // At least the walls' 12 edges each, in both walks.
  EXPECT_GE(Visitor3D::DirectMemberLines() - before, 2u * 12u * kWalls);
  const Drawn again = DrawWith(draw);
  for (const Drawn* d : {&visited, &direct, &again}) {
    EXPECT_TRUE(d->strokes == live.strokes);
    EXPECT_TRUE(d->pixels == live.pixels);
  }
  // The view's own output, which keeps the line type it took for member
  // lines: the lines handed over (walked live, then kept) draw the pixels
  // of the walk that reads everything step by step, seen closely enough
  // for the openings' dashes.
  const Box close(-1, -1, 21, 16);
  VisitorDraw screen;
  const std::vector<uint32_t> traced = LivePicture<OrvEingabeGO>(close, screen);
  const uint64_t handed = Visitor3D::DirectMemberLines();
  EXPECT_TRUE(Picture<OrvEingabeGO>(close, screen) == traced);
  EXPECT_TRUE(Picture<OrvEingabeGO>(close, screen) == traced);
  EXPECT_GE(Visitor3D::DirectMemberLines() - handed, 2u * 12u * kWalls);
}

}  // namespace
