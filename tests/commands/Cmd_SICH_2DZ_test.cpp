// The 2D drawing export command: the current picture saved on F1 under the
// chosen name, the previous drawing kept as its backup, and a failed export
// that leaves the previous drawing as it was.
#include "commands/Cmd_SICH_2DZ.h"
#include "commands/Cmd_SICH_ZNEU.h"

#include "app/FileDialog.h"
#include "app/PathTable.h"
#include "support/AnsweredFileDialog.h"
#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/VirtualKeys.h"
#include "kernel/element_list.h"
#include "graphics/DrawServices.h"
#include "graphics/Export2DProgram.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/VisitorDump.h"
#include "io/Zng2d.h"
#include "kernel/hidden_line_file.h"
#include "kernel/section_buffer.h"
#include "kernel/views.h"
#include "kernel/kernel_state.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "app/StoredDrawings.h"
#include "graphics/ZngDescriptorState.h"
#include "model/AoScrPar.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/KernelAccess.h"
#include "platform/codepage.h"
#include "store/CadFile.h"
#include "store/ZngDescriptor.h"
#include "store/kernel_lists.h"
#include "store/PktMem.h"
#include "tests/support/Drawing2DDecoder.h"
#include "tests/model/RoomAreaEnv.h"
#include "tests/support/StoreyBand.h"
#include "support/TempFile.h"
#include "tests/support/Installed.h"
#include "tests/support/FileSizeLimit.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <fstream>
#include <tuple>

namespace {

constexpr int32_t kExport = 1302;
constexpr int32_t kRenew = 1306;

class DrawingExportTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    RegisterTableCommands(view.Manager(), {kExport, kRenew});
    dialog.emplace(20, "export2d", "plan.2d");
    dir = dialog->Folder();
    // The start folder is the data folder, as in the program, where the
    // floor plan finds the material table file.
    savedStart = GetPfad(kPfadStart);
    SetPfad(kPfadStart, TIRK_DATA_DIR);
    // The floor plan, window (0, 0) to (100, 50).
    CALLG.view.kind = 8;
    IdentityViewTransforms();
    CKONST.window[0] = 0, CKONST.window[1] = 0, CKONST.window[2] = 100, CKONST.window[3] = 50;
    SetParI(5066, 3);
    // The layers of the objects are reported through their dump.
    InstallModelDumpOps();
    // The floor plan measures its elements as they are drawn.
    InstallModelDrawOps();
  }
  void TearDown() override {
    SetPfad(kPfadStart, savedStart);
    dialog.reset();
    InputTest::TearDown();
  }
  // A polygon of lines through the points on the layer, in the drawing.
  static int32_t Polygon(int32_t layer, const std::vector<std::pair<double, double>>& points) {
    int32_t figures = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      int32_t p[2];
      for (int k = 0; k < 2; ++k) {
        p[k] = PktMemNew(points[i + k].first, points[i + k].second, 0);
        PKTREF(p[k]);
      }
      LISAPPEND(figures, Records().putLine(1, 1, p));
    }
    const int32_t poly = Records().putPoly(layer, figures, 0);
    ADDOBJ(poly);
    return poly;
  }
  void Export() {
    Run(kExport);
    Key(kCodeF1);
  }
  std::vector<char> Bytes(const std::string& name) const { return d2::FileBytes((dir / name).string()); }
  size_t FileCount() const { return std::distance(std::filesystem::directory_iterator(dir), {}); }

  std::optional<AnsweredExportDialog> dialog;
  std::filesystem::path dir;
  std::string savedStart;
};

TEST_F(DrawingExportTest, SavingWritesThePlanAndKeepsThePreviousDrawingAsBackup) {
  Polygon(2, {{10, 10}, {20, 10}, {20, 30}});
  Export();
  EXPECT_TRUE(boxes.texts.empty()) << (boxes.texts.empty() ? "" : boxes.texts[0]);
  const std::vector<char> first = Bytes("plan.2d");
  d2::Drawing d = d2::Decode(first);
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.magic, "2d  ");
  // Layer 0 and the one layer the plan uses, renumbered 1.
  ASSERT_EQ(d.layers.size(), 2u);
  EXPECT_EQ(d.layers[1].name, u"Zwei");
  ASSERT_EQ(d.elements.size(), 2u);
  for (const d2::Element& e : d.elements) {
    EXPECT_EQ(e.figure.kind, 1);
    EXPECT_EQ(e.figure.layer, 1);
  }
  // Lines never share numbers, even where they meet.
  EXPECT_EQ(d.elements[1].figure.points[0].number, 3);
  EXPECT_EQ(std::vector<double>(d.extents, d.extents + 4), (std::vector<double>{10, 10, 20, 30}));

  Polygon(3, {{40, 40}, {50, 40}});
  Export();
  EXPECT_EQ(Bytes("plan.S2D"), first);
  d = d2::Decode(Bytes("plan.2d"));
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.elements.size(), 3u);
  EXPECT_EQ(FileCount(), 2u);
  // The drawing is remembered once, under its name, with the view it was
  // made from, so that it can be made again.
  const std::vector<int32_t> stored = ListValues(GETZNGLIS());
  ASSERT_EQ(stored.size(), 1u);
  ZngDescriptor descriptor;
  ASSERT_TRUE(descriptor.Load(stored[0]));
  std::string upper = (dir / "plan.2d").string();
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(tirk::platform::Utf16ToUtf8(descriptor.name), upper);
  EXPECT_EQ(descriptor.viewKind, 5);
  EXPECT_EQ(descriptor.representation, 3);
  // The dialogs over the stored 2D drawings list it.
  InstallStoredDrawingList();
  const StoredDrawingSelection listed(*GetStoredDrawingList(), 1);
  ASSERT_EQ(listed.Rows().size(), 1u);
  EXPECT_EQ(listed.Rows()[0].path, upper);
}

// The floor plan's layer section holds the layers of the elements it
// shows, with their heights; the document's own layer heights stay.
TEST_F(DrawingExportTest, TheFloorPlanWritesTheLayersOfWhatItShowsWithTheirHeights) {
  Polygon(1, {{10, 10}, {20, 10}});
  Polygon(3, {{200, 10}, {220, 10}});  // outside the window (0, 0) to (100, 50)
  ALayer* one = g_CurLayerTable->GetLayer(1);
  ASSERT_NE(one, nullptr);
  one->zMin = -7;
  one->zMax = 9;
  Export();
  EXPECT_TRUE(boxes.texts.empty()) << (boxes.texts.empty() ? "" : boxes.texts[0]);
  const d2::Drawing d = d2::Decode(Bytes("plan.2d"));
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.layers.size(), 2u) << "layer 0 and the one layer in the window";
  EXPECT_EQ(d.layers[1].name, g_CurLayerTable->GetLayer(1)->name);
  EXPECT_DOUBLE_EQ(d.layers[1].zMin, 0);
  EXPECT_DOUBLE_EQ(d.layers[1].zMax, 0);
  EXPECT_DOUBLE_EQ(one->zMin, -7) << "the drawing keeps its layer heights";
  EXPECT_DOUBLE_EQ(one->zMax, 9);
}

// In the floor plan a text set outside the visible window is not part of
// the picture and not written.
TEST_F(DrawingExportTest, TheFloorPlanLeavesOutTextsOutsideItsWindow) {
  for (const double x : {10.0, 200.0}) {
    const double at[6][2] = {{x, 10}, {x + 4, 10}, {x + 4, 11}, {x, 11}, {x, 10}, {x + 4, 10}};
    int32_t points[6];
    for (int i = 0; i < 6; ++i) points[i] = PktMemNew(at[i][0], at[i][1], 0);
    Ao::Text t;
    const std::u16string chars = x < 100 ? u"Innen" : u"Aussen";
    t.StoreChars(chars);
    int32_t text = 0, set = 0;
    PUTTEXTOBJ(text, 1, 1, 1, 0, 1.0, points, 6, 0, static_cast<int32_t>(chars.size()), t.chars, t.wordCount);
    PUTETXT(set, 1, LISPUSH(0, text), 0);
    ADDOBJ(set);
  }
  Export();
  const d2::Drawing d = d2::Decode(Bytes("plan.2d"));
  ASSERT_EQ(d.error, "");
  std::vector<std::u16string> texts;
  for (const d2::Element& e : d.elements)
    if (e.cls == 1 && e.kind == 7) texts.push_back(e.text.text);
  EXPECT_EQ(texts, std::vector<std::u16string>{u"Innen"});
}

TEST_F(DrawingExportTest, AFailedExportLeavesThePreviousDrawingAsItWas) {
  { std::ofstream(dir / "plan.2d") << "alte Zeichnung"; }
  struct Failing : Cmd_SICH_2DZ {
    int32_t WriteDrawing(CadFile& file) override {
      file.WriteInt(6);
      return 90;
    }
  } failing;
  EXPECT_EQ(failing.SaveDrawing(nullptr, (dir / "plan.2d").string()), 0);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0].rfind("Fehler beim Schreiben auf Datei", 0), 0u) << boxes.texts[0];
  // An empty model: message 6 and again nothing changed.
  boxes.texts.clear();
  Export();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0].rfind("Fehler 6:", 0), 0u) << boxes.texts[0];
  std::ifstream in(dir / "plan.2d");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "alte Zeichnung");
  EXPECT_EQ(FileCount(), 1u);
  EXPECT_EQ(GETZNGLIS(), 0) << "a drawing not saved is not remembered";
}

// A read-only drawing is not replaced, by the superuser neither: the export
// says it cannot open the file and writes nothing beside it.
TEST_F(DrawingExportTest, AReadOnlyDrawingIsNotReplaced) {
  Polygon(2, {{10, 10}, {20, 10}, {20, 30}});
  { std::ofstream(dir / "plan.2d") << "alte Zeichnung"; }
  std::filesystem::permissions(dir / "plan.2d", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  Export();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0].rfind("Fehler beim Öffnen der Datei " + (dir / "plan.2d").string(), 0), 0u)
      << boxes.texts[0];
  std::ifstream in(dir / "plan.2d");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "alte Zeichnung");
  EXPECT_EQ(FileCount(), 1u);
  EXPECT_EQ(GETZNGLIS(), 0) << "a drawing not saved is not remembered";
}

// A drawing larger than the stream's buffer is written while the export
// goes on: a write that fails there (the file may grow no further) is an
// error of the save, which leaves the previous drawing as it was.
TEST_F(DrawingExportTest, AWriteFailingWhileTheExportGoesOnLeavesThePreviousDrawing) {
  { std::ofstream(dir / "plan.2d") << "alte Zeichnung"; }
  std::vector<std::pair<double, double>> zigzag;
  for (int i = 0; i < 4000; ++i) zigzag.emplace_back(1 + 0.02 * i, i % 2 == 0 ? 10.0 : 20.0);
  Polygon(2, zigzag);
  FileSizeLimit limit(100000);
  ASSERT_TRUE(limit.Set());
  Export();
  limit.Lift();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0].rfind("Fehler beim Schreiben auf Datei", 0), 0u) << boxes.texts[0];
  {
    std::ifstream in(dir / "plan.2d");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "alte Zeichnung");
  }
  EXPECT_EQ(FileCount(), 1u);
  // Without the limit the same drawing is saved whole.
  boxes.texts.clear();
  Export();
  EXPECT_TRUE(boxes.texts.empty()) << (boxes.texts.empty() ? "" : boxes.texts[0]);
  const std::vector<char> bytes = Bytes("plan.2d");
  EXPECT_GT(bytes.size(), 200000u);
  const d2::Drawing d = d2::Decode(bytes);
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.elements.size(), 3999u);
}

TEST_F(DrawingExportTest, HiddenLineModesOfAViewWaitForTheHiddenLineComputation) {
  // Without the computation, which the screen's start-up installs for the
  // rest of the process; put back after the test.
  const struct NoHiddenLineExport {
    HiddenLineExport previous = SetHiddenLineExport(nullptr);
    ~NoHiddenLineExport() { SetHiddenLineExport(previous); }
  } none;
  Polygon(2, {{10, 10}, {20, 10}});
  CALLG.view.kind = 0;
  SetParI(5066, 2);
  Export();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("HiddenLine"), std::string::npos);
  EXPECT_EQ(FileCount(), 0u);
  // The wire-frame image of the view needs none.
  boxes.texts.clear();
  SetParI(5066, 3);
  Export();
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(d2::Decode(Bytes("plan.2d")).windows.size(), 10u);
}

// One face, the square (10, 10) to (20, 20), as the model walk writes it.
void WriteSquare() {
  const int32_t first = CDBUF.DBUFOFS + 1;
  int32_t status = 0;
  for (const auto& [x, y, colour] : {std::tuple{10.0, 10.0, 1}, {20.0, 10.0, 1}, {20.0, 20.0, 1}, {10.0, 20.0, 1},
                                     {10.0, 10.0, -1}})
    DBUFANH(colour, 1, x, y, 0.0, status);
  HDLFLAECHE(first, CDBUF.DBUFOFS + CDBUF.DBUFANZ - 1, 0.0, 0.0, 1.0);
}

TEST_F(DrawingExportTest, HiddenLineModesOfAViewWriteTheVisibleEdges) {
  Polygon(2, {{10, 10}, {20, 10}});
  CALLG.view.kind = 0;
  // The program's hidden-line export over one square; what was installed
  // before comes back also when an assertion ends the test early.
  const Installed hiddenLine(SetHiddenLineExport, nullptr);
  InstallHiddenLineExport();
  const Installed walk(SetHiddenLineModelWalk, WriteSquare);
  for (int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    SetParI(5066, mode);
    boxes.texts.clear();
    Export();
    EXPECT_TRUE(boxes.texts.empty()) << (boxes.texts.empty() ? "" : boxes.texts[0]);
    const d2::Drawing d = d2::Decode(Bytes("plan.2d"));
    ASSERT_EQ(d.error, "");
    // The square's four edges, not the polygon's line: the picture is the
    // hidden-line one.
    EXPECT_EQ(d.elements.size(), 4u);
    for (const d2::Element& e : d.elements) EXPECT_EQ(e.figure.kind, 1);
    EXPECT_EQ(std::vector<double>(d.extents, d.extents + 4), (std::vector<double>{10, 10, 20, 20}));
  }
  // Nothing visible: the warning, and an empty drawing all the same.
  SetHiddenLineModelWalk(nullptr);
  boxes.texts.clear();
  params.messages.clear();
  Export();
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Warnung EXPT 001 :\nErstellte Zeichnung ist leer!"});
  EXPECT_EQ(params.messages, std::vector<int32_t>{331});
  const d2::Drawing empty = d2::Decode(Bytes("plan.2d"));
  EXPECT_EQ(empty.error, "");
  EXPECT_TRUE(empty.elements.empty());
  EXPECT_TRUE(empty.endTag);
}

// The active view of the export: it counts its redraws, and the model walk
// of the hidden-line run notes how many came before it.
class RedrawingServices : public DrawServices {
 public:
  RedrawingServices() : previous(SetDrawServices(this)) {}
  ~RedrawingServices() override { SetDrawServices(previous); }
  bool HasActiveView() override { return true; }
  void RedrawActiveView() override { ++redraws; }
  static inline int redraws = 0;
  DrawServices* previous;
};
int g_redrawsBeforeWalk = -1;
void WriteSquareAfterRedraw() {
  g_redrawsBeforeWalk = RedrawingServices::redraws;
  WriteSquare();
}

TEST_F(DrawingExportTest, TheStatusBarShowsTheExportAndTheViewIsRedrawnBeforeItsHiddenLines) {
  Polygon(2, {{10, 10}, {20, 10}});
  CALLG.view.kind = 0;
  const Installed hiddenLine(SetHiddenLineExport, nullptr);
  InstallHiddenLineExport();
  const Installed walk(SetHiddenLineModelWalk, WriteSquareAfterRedraw);
  {
    RedrawingServices services;
    RedrawingServices::redraws = 0;
    SetParI(5066, 1);
    view.statusTexts.clear();
    Export();
    EXPECT_EQ(g_redrawsBeforeWalk, 1);
  }
  const std::u16string saving =
      u"Sichern von " + tirk::platform::Utf8ToUtf16((dir / "plan.2d").string()) + u" ...";
  EXPECT_EQ(view.statusTexts, (std::vector<std::u16string>{saving, u"Abstellen auf 2D ..."}));
}

// A label text line of the room at (x, y).
int32_t Label(const std::u16string& text, double x, double y, double z = 0) {
  Ao::Text t;
  t.pen = 3;
  t.font = 12;
  t.textScale = 50;
  const double w = static_cast<double>(text.size());
  const double corners[6][2] = {{x, y}, {x + w, y}, {x + w, y + 2}, {x, y + 2}, {x, y}, {x + 1, y}};
  for (int i = 0; i < 6; ++i) t.points[i] = PktMemNew(corners[i][0], corners[i][1], z);
  t.StoreChars(text);
  return t.CreateObject();
}

// A hatched room with a deduction and two labels: the filled body carries
// the hatch of the room's record (origin relative to the window corner, the
// axis vectors unshifted), its values, labels and outlines, and reading the
// drawing back gives the room its hatch again.
TEST_F(DrawingExportTest, RoomAreaKeepsItsHatchThroughTheDrawing) {
  CKONST.window[0] = 10, CKONST.window[1] = 20, CKONST.window[2] = 110, CKONST.window[3] = 70;
  const int32_t room = roomareas::AddRoom(2, roomareas::Outline({{12, 22}, {18, 22}, {18, 26}, {12, 26}}),
                                          {roomareas::Outline({{13, 23}, {14, 23}, {14, 24}, {13, 24}})},
                                          {{0, Label(u"Raumnr.:12", 13, 25)}, {3, Label(u"F:23.00M2", 13, 24)}},
                                          {7, -1, 99});
  // The hatch at (30, 40), away from the room, turned by 30 degrees, axes 2 long.
  const double a = std::acos(-1.0) / 6, s = 2;
  const double p0[2] = {30, 40}, p1[2] = {30 + s * std::cos(a), 40 + s * std::sin(a)},
               p2[2] = {30 - s * std::sin(a), 40 + s * std::cos(a)};
  int32_t points[3] = {PktMemNew(p0[0], p0[1], 0), PktMemNew(p1[0], p1[1], 0), PktMemNew(p2[0], p2[1], 0)};
  for (int32_t p : points) {
    PKTREF(p);
    PKTUSE(p, 1);
  }
  int32_t hatch = 0, old = GETATT(room, 14);
  PUTSCRPAR(hatch, points[0], points[1], points[2], 7, 4);
  SETFBVOLLPAR(ReadObj(room).rec, 14, hatch);
  DELSCRPAR(old);

  Export();
  EXPECT_TRUE(boxes.texts.empty()) << (boxes.texts.empty() ? "" : boxes.texts[0]);
  const d2::Drawing d = d2::Decode(Bytes("plan.2d"));
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.elements.size(), 1u);
  ASSERT_EQ(d.elements[0].cls, 3);
  ASSERT_EQ(d.elements[0].kind, 8);
  const d2::FilledBody& b = d.elements[0].body;
  EXPECT_EQ(b.hatch.pen, 4);
  EXPECT_EQ(b.hatch.lineType, 7);
  EXPECT_EQ(b.hatch.layer, 1);
  ASSERT_EQ(b.hatch.points.size(), 3u);
  EXPECT_NEAR(b.hatch.points[0].x, p0[0] - 10, 1e-12);
  EXPECT_NEAR(b.hatch.points[0].y, p0[1] - 20, 1e-12);
  EXPECT_NEAR(b.hatch.points[1].x, s * std::cos(a), 1e-12);
  EXPECT_NEAR(b.hatch.points[1].y, s * std::sin(a), 1e-12);
  EXPECT_NEAR(b.hatch.points[2].x, -s * std::sin(a), 1e-12);
  EXPECT_NEAR(b.hatch.points[2].y, s * std::cos(a), 1e-12);
  // Three new numbers, in order, and outside the extents (the outline's and
  // the labels' box).
  EXPECT_EQ(b.hatch.points[1].number, b.hatch.points[0].number + 1);
  EXPECT_EQ(b.hatch.points[2].number, b.hatch.points[0].number + 2);
  EXPECT_EQ(std::vector<double>(d.extents, d.extents + 4), (std::vector<double>{2, 2, 8, 7}));
  EXPECT_EQ(b.attributeLayer, 1);
  EXPECT_EQ(b.attributes, (std::vector<int32_t>{7, -1, 99}));
  ASSERT_EQ(b.labels.size(), 2u);
  EXPECT_EQ(b.labels[0].kind, 14);
  EXPECT_EQ(b.labels[0].text, u"Raumnr.:12");
  EXPECT_EQ(b.labels[1].kind, 12);
  EXPECT_EQ(b.labels[1].text, u"F:23.00M2");
  ASSERT_EQ(b.outlines.size(), 2u);
  // The outlines are written invisible: pen 0, line type 1.
  for (const d2::Group& g : b.outlines) {
    EXPECT_EQ(g.type, 8);
    EXPECT_EQ(g.layer, 1);
    EXPECT_EQ(g.members.size(), 4u);
    for (const d2::Figure& m : g.members) {
      EXPECT_EQ(m.pen, 0);
      EXPECT_EQ(m.lineType, 1);
    }
  }
  EXPECT_NEAR(b.outlines[0].members[0].points[0].x, 3, 1e-12);
  EXPECT_NEAR(b.outlines[1].members[0].points[0].x, 2, 1e-12);

  CadFile file((dir / "plan.2d").string(), "rb");
  Zng2d reader(&file);
  ASSERT_TRUE(reader.Read(10, 20)) << reader.errorCode << " " << reader.errorValue;
  int32_t read = 0;
  for (int32_t cursor = reader.insertedObjects, obj = 0; LISNEXT(cursor, obj) != 0;)
    if (ReadObj(obj).type == Ao::FBVoll::kTypeCode) read = obj;
  ASSERT_GT(read, 0);
  const Ao::ByObject<Ao::FBVoll> back(read);
  int32_t o = 0, x = 0, y = 0, type = 0, colour = 0;
  GETSCRPAR(back.object.hatch, o, x, y, type, colour);
  EXPECT_EQ(type, 7);
  EXPECT_EQ(colour, 4);
  for (const auto& [point, want] : {std::pair{o, p0}, std::pair{x, p1}, std::pair{y, p2}}) {
    double px = 0, py = 0, pz = 0;
    PktMemGet(point, px, py, pz);
    EXPECT_NEAR(px, want[0], 1e-12);
    EXPECT_NEAR(py, want[1], 1e-12);
  }
  int32_t deductions = 0;
  for (int32_t cursor = back.object.deductionList, obj = 0; LISNEXT(cursor, obj) != 0;) ++deductions;
  EXPECT_EQ(deductions, 1);
}

// Rooms that the drawing cannot show as filled bodies are left out: one
// without an active label, one not parallel to the drawing plane.
TEST_F(DrawingExportTest, RoomAreasWithoutLabelsOrOutOfPlaneAreLeftOut) {
  Polygon(2, {{40, 40}, {50, 40}});
  roomareas::AddRoom(2, roomareas::Outline({{12, 22}, {18, 22}, {18, 26}, {12, 26}}), {});
  std::vector<int32_t> corners;
  for (const auto& [x, y, z] : {std::tuple{12.0, 30.0, 0.0}, {18.0, 30.0, 0.0}, {18.0, 34.0, 3.0}, {12.0, 34.0, 3.0}})
    corners.push_back(PktMemNew(x, y, z));
  roomareas::AddRoom(2, roomareas::OutlineThrough(corners), {}, {{0, Label(u"Raumnr.:3", 13, 31)}});
  Export();
  const d2::Drawing d = d2::Decode(Bytes("plan.2d"));
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.elements.size(), 1u);
  EXPECT_EQ(d.elements[0].cls, 1);
}

// A room is written when it lies within the depth limits of a view that
// has a depth range, and in the floor plan when it is not wholly outside
// the window; a view without a depth range keeps the rooms at every height.
TEST_F(DrawingExportTest, RoomAreasOutsideTheDepthRangeOrTheWindowAreLeftOut) {
  const auto room = [](const std::u16string& name, double x, double z) {
    std::vector<int32_t> corners;
    for (const auto& [cx, cy] : {std::pair{x, 22.0}, {x + 6, 22.0}, {x + 6, 26.0}, {x, 26.0}})
      corners.push_back(PktMemNew(cx, cy, z));
    roomareas::AddRoom(2, roomareas::OutlineThrough(corners), {}, {{0, Label(name, x + 1, 23, z)}});
  };
  room(u"unten", 12, 0.0);
  room(u"oben", 30, 3.0);
  room(u"daneben", 212, 0.0);
  const auto written = [&](int32_t viewId, double low, double high) {
    const int32_t keptId = CDATEI.sectionMode;
    const double keptLow = CALLG.view.lowerLimit, keptHigh = CALLG.view.upperLimit;
    SETANSGRENZ(viewId, low, high);
    Export();
    SETANSGRENZ(keptId, keptLow, keptHigh);
    const d2::Drawing d = d2::Decode(Bytes("plan.2d"));
    EXPECT_EQ(d.error, "");
    std::vector<std::u16string> names;
    for (const d2::Element& e : d.elements)
      if (e.cls == 3 && e.kind == 8 && !e.body.labels.empty()) names.push_back(e.body.labels[0].text);
    return names;
  };
  EXPECT_EQ(written(0, 0.0, 0.0), (std::vector<std::u16string>{u"unten", u"oben"}));
  EXPECT_EQ(written(3, -1.0, 2.0), (std::vector<std::u16string>{u"unten"}));
  EXPECT_EQ(written(3, 2.0, 4.0), (std::vector<std::u16string>{u"oben"}));
}

}  // namespace

namespace {

// The program's save dialog with "Senden": the folder into slot 20, the
// name into parameter 5021, the answer as the test sets it.
struct RecordingExportHost : ExportFileHost {
  explicit RecordingExportHost(std::string into) : folder(std::move(into)) {}
  int32_t ChooseFile(const std::string&, int32_t param, int32_t slot, const std::string&, int32_t&,
                     bool) override {
    if (answer < 1) return answer;
    SetPfad(slot, folder);
    FindParameter(param)->SetText(name);
    return answer;
  }
  void SendFile(const std::string& path, int32_t mode) override {
    sent.push_back(path + "#" + std::to_string(mode) + (std::filesystem::exists(path) ? "" : " (fehlt)"));
  }
  std::string folder;
  int32_t answer = 1;
  std::string name = "plan";
  std::vector<std::string> sent;
};

}  // namespace

TEST_F(DrawingExportTest, SendenSavesTheDrawingAndThenOffersItForMailing) {
  RecordingExportHost host(dir.string());
  ExportFileHost* previous = SetExportFileHost(&host);
  // A failed save offers the file too: the send then finds it missing.
  host.answer = 2;
  host.name = "leer";
  Export();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(host.sent, std::vector<std::string>{(dir / "leer.2d").string() + "#1 (fehlt)"});
  host.sent.clear();
  boxes.texts.clear();
  Polygon(2, {{10, 10}, {20, 10}});
  host.answer = 0;
  Export();
  EXPECT_EQ(FileCount(), 0u) << "a cancelled dialog touches no file";
  host.answer = 1;
  Export();
  EXPECT_TRUE(host.sent.empty());
  host.answer = 2;
  host.name = "versand";
  Export();
  EXPECT_EQ(host.sent, std::vector<std::string>{(dir / "versand.2d").string() + "#1"});
  SetExportFileHost(previous);
}

TEST_F(DrawingExportTest, RenewingWritesTheChosenStoredDrawingsAgainAndKeepsTheList) {
  RecordingExportHost host(dir.string());
  ExportFileHost* previous = SetExportFileHost(&host);
  Polygon(2, {{10, 10}, {20, 10}});
  host.name = "eins";
  Export();
  host.name = "zwei";
  Export();
  const std::vector<char> oldOne = Bytes("eins.2d");
  const std::vector<int32_t> stored = ListValues(GETZNGLIS());
  ASSERT_EQ(stored.size(), 2u);
  // The model changes; the representation differs from the recorded one.
  Polygon(3, {{40, 40}, {50, 40}});
  SetParI(5066, 2);
  // Dialog 1633 took "zwei" out earlier: a new start chooses all again.
  ZngDescriptor two;
  ASSERT_TRUE(two.Load(stored[1]));
  two.reserved = 0;
  two.Store();
  Run(kRenew);
  Key(kCodeF1);
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];
  EXPECT_EQ(Bytes("eins.S2D"), oldOne);
  for (const char* name : {"eins.2d", "zwei.2d"}) {
    const d2::Drawing d = d2::Decode(Bytes(name));
    ASSERT_EQ(d.error, "") << name;
    EXPECT_EQ(d.elements.size(), 2u) << name;
  }
  EXPECT_EQ(FileCount(), 4u);
  EXPECT_EQ(ListValues(GETZNGLIS()).size(), 2u) << "a renewal records nothing";
  EXPECT_EQ(DrawParInt(5066), 2) << "the parameters are given back";
  SetExportFileHost(previous);
}

// A plan saved while "Alles" was current is renewed on a working storey
// that has no wall height: a line rising from the floor is written again,
// and the band of the storey current before the run is back after it.
TEST_F(DrawingExportTest, RenewingAPlanIsNotNarrowedToTheWorkingStoreysHeights) {
  RecordingExportHost host(dir.string());
  ExportFileHost* previous = SetExportFileHost(&host);
  int32_t rising[2] = {PktMemNew(10, 10, 0), PktMemNew(20, 10, 100)};
  for (const int32_t p : rising) PKTREF(p);
  int32_t figures = 0;
  LISAPPEND(figures, Records().putLine(1, 1, rising));
  ADDOBJ(Records().putPoly(2, figures, 0));
  host.name = "plan";
  Export();
  ASSERT_EQ(d2::Decode(Bytes("plan.2d")).elements.size(), 1u);
  Run(kRenew);
  Key(kCodeF1);
  const d2::Drawing renewed = d2::Decode(Bytes("plan.2d"));
  ASSERT_EQ(renewed.error, "");
  EXPECT_EQ(renewed.elements.size(), 1u);
  EXPECT_EQ(CurrentStoreyHeightRange().active, 0) << "Alles is current again";
  SetStoreyBand({1, 0, 250});
  Run(kRenew);
  Key(kCodeF1);
  EXPECT_EQ(d2::Decode(Bytes("plan.2d")).elements.size(), 1u);
  const StoreyHeightRange band = CurrentStoreyHeightRange();
  EXPECT_EQ(band.active, 1) << "the storey's band is back after the run";
  EXPECT_DOUBLE_EQ(band.high, 250);
  SetExportFileHost(previous);
}

TEST(StoredDrawingPath, TheStoredCapitalsFindTheFileAsTheDiskNamesIt) {
  namespace fs = std::filesystem;
  const TempDir tmp("Gespeichert");
  const fs::path dir = tmp.Path();
  ASSERT_FALSE(dir.empty());
  fs::create_directories(dir / "Pläne");
  { std::ofstream(dir / "Pläne" / "Haus.2d") << "x"; }
  auto upper = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  };
  // The stored name is in capitals, umlauts too.
  const std::string base = upper(dir.string());
  const std::vector<std::pair<std::string, std::string>> cases = {
      {base + "/PLÄNE/HAUS.2D", (dir / "Pläne" / "Haus.2d").string()},
      // A file not yet there: its folder as found, its name as stored.
      {base + "/PLÄNE/NEU.2D", (dir / "Pläne" / "NEU.2d").string()},
      {base + "/FEHLT/NEU.2D", (dir.string() + "/FEHLT/NEU.2d")},
  };
  for (const auto& [stored, expected] : cases) EXPECT_EQ(StoredDrawingPathOnDisk(stored), expected) << stored;
}

TEST(StoredDrawingPath, OnlyTwoDDrawingsAreRenewed) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"/home/a/PLAN.2D", true},       {"/home/a/plan.2d", true},      {"/home/a/.bashrc", false},
      {"/home/a/PLAN.3D", false},      {"/home/a/../b/PLAN.2D", false}, {"PLAN.2D", false},
      {"/home/a/./PLAN.2D", false},    {"/home/a/", false},             {"/home/a/PLAN.2D.EXE", false},
  };
  for (const auto& [path, ok] : cases) EXPECT_EQ(IsRenewablePath(path), ok) << path;
}

TEST_F(DrawingExportTest, AStoredPathThatNamesNoDrawingIsNotWritten) {
  Polygon(2, {{10, 10}, {20, 10}});
  const std::string target = (dir / "fremd.txt").string();
  { std::ofstream(target) << "bleibt"; }
  ZngDescriptor d;
  d.name = tirk::platform::Utf8ToUtf16(target);
  d.Store();
  InsertZngDescriptor(d.handle);
  Run(kRenew);
  Key(kCodeF1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Ungültiger Name !");
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "bleibt");
}
