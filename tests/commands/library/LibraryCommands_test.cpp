// The library commands driven as a user drives them: symbols made from
// marked elements, placed turned, scaled and raised, given new attribute
// values, dissolved and exchanged; loads that fail leave the drawing alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/MessageRecorder.h"
#include "app/PathTable.h"
#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/LineElements.h"
#include "commands/library/LibrarySymbols.h"
#include "graphics/VisitorExtent.h"
#include "io/DrawingFileIO.h"
#include "io/DrawingParameters.h"
#include "io/library/Bibliothek3D.h"
#include "kernel/attributes.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoMarker.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/Biblist.h"
#include "model/KernelAccess.h"
#include "model/attributes/BlockAttrTable.h"
#include "model/library/LibraryBackEnds.h"
#include "model/library/PlacedSymbolExport.h"
#include "kernel/export2d_polygons.h"
#include "kernel/module_line.h"
#include "support/PlanOutputRecorders.h"
#include "params/Parameter.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "support/TempFile.h"

namespace {

constexpr int32_t kInsert = 1282, kCreate = 1281, kEditValues = 1283, kDissolve = 1284, kExchange = 1285;
constexpr int32_t kCtrl = 2;

// The kernel gives back a definition's use through the model, as the
// program's services do.

// The attribute dialogs answered by the test.
class Dialogs : public LibraryDialogHost {
 public:
  void RunBrowser(int32_t openMode) override { browsers.push_back(openMode); }
  int32_t DefineAttributes() override {
    ++definitions;
    typeSeen = FindParameter(5600)->GetText(0);
    for (int32_t i = 0; i < BlockAttrCount(); ++i) {
      BlockAttrDef r;
      BlockAttrGet(i, r);
      r.SetName(u"NUMMER");
      r.SetPrompt(u"Türnummer");
      BlockAttrSet(i, r);
    }
    return 1;
  }
  int32_t AskAttributeValues() override {
    asked.push_back(tirk::platform::Utf8ToUtf16(FindParameter(5601)->GetText(0)));
    if (!answer.empty()) BlockAttrSetValue(0, answer);
    return answer.empty() ? 0 : 1;
  }
  std::vector<int32_t> browsers;
  int definitions = 0;
  std::string typeSeen;
  std::vector<std::u16string> asked;
  std::u16string answer;
};

struct Point3 {
  double x, y, z;
};

class LibraryCommands : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    SetKernelServices(&library);
    InitScreenKinds();
    SetLibraryDialogHost(&dialogs);
    RegisterTableCommands(view.Manager(), {kInsert, kCreate, kEditValues, kDissolve, kExchange});
    UNDOINIT();
    Window200();
    CALLG.view.kind = 0;
    SetParI(5166, 1);
    SetParI(5986, 1);
    GetDrawingParameters().SetInt(5986, 1);
    saved = GetPfad(5);
    SetPfad(5, folder.Path().string());
    Biblist::Clear();
  }
  void TearDown() override {
    SetPfad(5, saved);
    Biblist::Clear();
    SetLibraryDialogHost(nullptr);
    SetSelectionRuns({});
    SETOBJLIS(0);
    InputTest::TearDown();
  }
  static int32_t AddMarker(int32_t layer, double x, double y, double z) {
    int32_t obj = 0;
    PUTMARKER(obj, layer, 0, 1, 1, PktMemNew(x, y, z), 0.5);
    ADDOBJ(obj);
    return obj;
  }
  static Point3 MarkerAt(int32_t obj) {
    const Ao::ByObject<Ao::Marker> m(obj);
    Point3 p{};
    PktMemGet(m.object.point, p.x, p.y, p.z);
    return p;
  }
  void Names(const char* library, const char* symbol) {
    FindParameter(5057)->SetText(library);
    FindParameter(5058)->SetText(symbol);
  }
  // A symbol of the elements with the frame and reference point, written
  // straight into the library; the elements leave the drawing.
  int32_t Store(const std::u16string& library, const std::u16string& symbol, std::vector<int32_t> elements,
                Point3 lo, Point3 hi, Point3 ref, int32_t attributes = 0) {
    int32_t list = 0;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) list = LISPUSH(list, *it);
    const int32_t message = g_Bibliothek->StoreSymbol(library, symbol, PktMemNew(lo.x, lo.y, lo.z),
                                                      PktMemNew(hi.x, hi.y, hi.z), PktMemNew(ref.x, ref.y, ref.z),
                                                      list, attributes);
    DELLIS(list);
    SETOBJLIS(0);
    return message;
  }
  static int32_t LiveLayers() {
    int32_t n = 0;
    for (int32_t i = 0; i < g_CurLayerTable->GetLayerCount(); ++i) n += g_CurLayerTable->IsDeleted(i) ? 0 : 1;
    return n;
  }
  std::vector<int32_t> Active() const {
    std::vector<int32_t> active;
    for (int32_t obj : ListValues(GETOBJLIS()))
      if (OBJAKTIV(obj)) active.push_back(obj);
    return active;
  }
  std::vector<int32_t> ActiveOfType(int32_t type) const {
    std::vector<int32_t> found;
    for (int32_t obj : Active())
      if (ReadObj(obj).type == type) found.push_back(obj);
    return found;
  }
  void PickKeys(double x, double y, int32_t keys) { view.Manager().InputPoint(view, x, y, keys); }
  static int32_t Undo() {
    int32_t result = 1;
    UNDOAUSF(result);
    return result;
  }

  DocumentParamServices library;
  Dialogs dialogs;
  MessageRecorder answers;
  TempDir folder{"library_commands"};
  std::string saved;
};

// The transform the test computes itself: the reference point to the
// insertion point, turned about it, scaled and raised to the elevation.
Point3 Expected(Point3 p, Point3 ref, double x, double y, double elevation, double degrees, double scale) {
  const double a = degrees * 3.14159265358979323846 / 180.0;
  const double dx = (p.x - ref.x) * scale, dy = (p.y - ref.y) * scale, dz = (p.z - ref.z) * scale;
  return {x + dx * std::cos(a) - dy * std::sin(a), y + dx * std::sin(a) + dy * std::cos(a), elevation + dz};
}

TEST_F(LibraryCommands, PlacedElementsLandWhereTheTransformSays) {
  const Point3 points[] = {{0, 0, 0}, {2, 0, 0.5}, {2, 1, 1}, {0.5, 0.8, 2}};
  std::vector<int32_t> markers;
  for (const Point3& p : points) markers.push_back(AddMarker(1, p.x, p.y, p.z));
  const Point3 ref{1, 0.5, 0};
  ASSERT_EQ(Store(u"MOEBEL", u"REGAL", markers, {0, 0, 0}, {2, 1, 2}, ref), 0);

  struct Case {
    double angle, scale, elevation, x, y;
  };
  for (const Case& c : {Case{0, 1, 0, 50, 50}, Case{30, 2, 1.5, 10, 20}, Case{-135, 0.5, -3, 100, 7},
                        Case{90, 1, 0, 0, 0}}) {
    SETOBJLIS(0);
    Names("moebel", "regal ");  // trimmed and upper-cased
    Run(kInsert);
    SetPar(5061, c.angle * 3.14159265358979323846 / 180.0);
    SetPar(5319, c.scale);
    SetPar(5014, c.elevation);
    Pick(c.x, c.y);
    const std::vector<int32_t> placed = ActiveOfType(6);
    ASSERT_EQ(placed.size(), 1u) << c.angle;
    // The placement's transform of the definition's members ...
    const Ao::ByObject<Ao::BibQuad> q(placed[0]);
    Trafo3D t;
    q.object.GetPlacement(t);
    // ... and the dissolved copies land where the test's transform says.
    Run(kDissolve);
    SetParI(5447, 2);
    int32_t list = LISPUSH(0, placed[0]);
    BIBLLOES(list);
    const std::vector<int32_t> copies = ActiveOfType(69);
    ASSERT_EQ(copies.size(), 4u);
    for (std::size_t i = 0; i < copies.size(); ++i) {
      const Point3 want = Expected(points[i], ref, c.x, c.y, c.elevation, c.angle, c.scale);
      const Point3 got = MarkerAt(copies[i]);
      EXPECT_NEAR(got.x, want.x, 1e-9) << c.angle << " " << i;
      EXPECT_NEAR(got.y, want.y, 1e-9) << c.angle << " " << i;
      EXPECT_NEAR(got.z, want.z, 1e-9) << c.angle << " " << i;
      Punkt3D tp;
      t.TransformPunkt(Punkt3D(points[i].x, points[i].y, points[i].z), tp);
      EXPECT_NEAR(tp.x, want.x, 1e-9);
      EXPECT_NEAR(tp.z, want.z, 1e-9);
    }
    // Start again: the turn and the scale are back at 0 and 1.
    Run(kInsert);
    EXPECT_EQ(FindParameter(5061)->GetDouble(), 0.0);
    EXPECT_EQ(FindParameter(5319)->GetDouble(), 1.0);
  }
}

// Placed symbols survive saving and opening the drawing: the definitions
// come from the drawing file alone (the library file is gone), each
// placement with its transform and its running number.
TEST_F(LibraryCommands, PlacedSymbolsSurviveSavingAndOpeningTheDrawing) {
  const Point3 points[] = {{0, 0, 0}, {2, 1, 1}};
  std::vector<int32_t> markers;
  for (const Point3& p : points) markers.push_back(AddMarker(1, p.x, p.y, p.z));
  ASSERT_EQ(Store(u"MOEBEL", u"REGAL", markers, {0, 0, 0}, {2, 1, 1}, {1, 0.5, 0}), 0);
  SETOBJLIS(0);
  Names("MOEBEL", "REGAL");
  Run(kInsert);
  SetPar(5061, 0.5);
  SetPar(5319, 2);
  Pick(10, 20);
  SetPar(5061, -1.0);
  SetPar(5319, 1);
  Pick(-4, 3);
  const std::vector<int32_t> placed = ActiveOfType(6);
  ASSERT_EQ(placed.size(), 2u);
  struct Placement {
    std::vector<Punkt3D> points;
    int32_t number;
  };
  const auto placements = [&](const std::vector<int32_t>& objs) {
    std::vector<Placement> out;
    for (const int32_t obj : objs) {
      const Ao::ByObject<Ao::BibQuad> q(obj);
      Trafo3D t;
      q.object.GetPlacement(t);
      Placement p{{}, q.object.number};
      for (const Point3& m : points) {
        Punkt3D at;
        t.TransformPunkt(Punkt3D(m.x, m.y, m.z), at);
        p.points.push_back(at);
      }
      out.push_back(p);
    }
    return out;
  };
  const std::vector<Placement> before = placements(placed);

  TempFile drawing("placed_symbols", ".3d");
  ASSERT_TRUE(SaveDrawingFile(drawing.Path()));
  ResetDrawingDocument();
  EXPECT_EQ(GetBiblistHead(), 0);
  std::filesystem::remove(folder.Path() / "MOEBEL.B3");
  ASSERT_TRUE(OpenDrawingFile(drawing.Path()));
  const int32_t definition = Biblist::Find(u"MOEBEL", u"REGAL");
  ASSERT_GT(definition, 0);
  EXPECT_EQ(BibSymUseCount(definition), 2);
  const std::vector<Placement> after = placements(ActiveOfType(6));
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].number, before[i].number);
    for (std::size_t k = 0; k < after[i].points.size(); ++k) {
      EXPECT_NEAR(after[i].points[k].x, before[i].points[k].x, 1e-9);
      EXPECT_NEAR(after[i].points[k].y, before[i].points[k].y, 1e-9);
      EXPECT_NEAR(after[i].points[k].z, before[i].points[k].z, 1e-9);
    }
  }
}

// An anonymous symbol, defined as a reader keeps it: its number counted, a
// marker at (at, at, at) as its member, not in the drawing.
int32_t AnonymousSymbol(std::u16string number, double at) {
  RenumberSymbolName(u"*U", number);
  int32_t marker = 0;
  PUTMARKER(marker, 1, 0, 1, 1, PktMemNew(at, at, at), 0.5);
  Ao::BibSym s;
  MemPutWString(s.name, u"*U");
  MemPutWString(s.description, number);
  s.lower = PktMemNew(0, 0, 0);
  s.upper = PktMemNew(1, 1, 1);
  s.base = PktMemNew(0, 0, 0);
  s.members = LISPUSH(0, marker);
  return s.Insert();
}

// A placement of the symbol on the unit cube.
int32_t PlaceOnUnitCube(int32_t symbol) {
  int32_t corners[8];
  for (int i = 0; i < 8; ++i)
    corners[i] = PktMemNew(i == 1 || i == 2 || i == 5 || i == 6, i == 2 || i == 3 || i == 6 || i == 7, i >= 4);
  int32_t obj = 0;
  PUTBIBQUAD(obj, 1, 5, 6, symbol, corners, 0);
  return obj;
}

// A library symbol holding a placement of an anonymous symbol, loaded into
// a drawing whose own anonymous symbols have taken its number: the load
// numbers the anonymous definition above the drawing's, and the placement
// inside the loaded symbol follows it, not the drawing's symbol of the old
// number, also once the drawing is saved and opened again.
TEST_F(LibraryCommands, AnAnonymousSymbolInsideALoadedSymbolFollowsItsNewNumber) {
  ASSERT_EQ(Store(u"MOEBEL", u"STUHL", {PlaceOnUnitCube(AnonymousSymbol(u"3", 7))}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}),
            0);
  ResetDrawingDocument();
  const int32_t own = AnonymousSymbol(u"3", 2);
  ADDOBJ(PlaceOnUnitCube(own));

  Names("MOEBEL", "STUHL");
  Run(kInsert);
  Pick(10, 10);
  ASSERT_EQ(ActiveOfType(6).size(), 2u);
  const auto nested = [] {
    int32_t lower = 0, upper = 0, base = 0, members = 0;
    GETBSYMB(Biblist::Find(u"MOEBEL", u"STUHL"), lower, upper, base, members);
    const std::vector<int32_t> inside = ListValues(members);
    if (inside.size() != 1u) return 0;
    int32_t layer = 0, symbol = 0, corners[8] = {}, attached = 0;
    GETBIBQ(ReadObj(inside[0]).rec, layer, symbol, corners, attached);
    return symbol;
  };
  const auto markerOf = [](int32_t symbol) {
    int32_t lower = 0, upper = 0, base = 0, members = 0;
    GETBSYMB(symbol, lower, upper, base, members);
    const std::vector<int32_t> inside = ListValues(members);
    return inside.size() == 1u ? MarkerAt(inside[0]).x : -1.0;
  };
  int32_t symbol = nested();
  ASSERT_GT(symbol, 0);
  EXPECT_NE(symbol, own);
  EXPECT_EQ(markerOf(symbol), 7.0);
  std::u16string name, number;
  GetBibSymNames(symbol, name, number);
  EXPECT_EQ(number, u"7");

  TempFile drawing("anonymous_symbols");
  ASSERT_TRUE(SaveDrawingFile(drawing.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(drawing.Path()));
  EXPECT_EQ(markerOf(nested()), 7.0);
  EXPECT_EQ(markerOf(Biblist::Find(u"*U", u"3")), 2.0);
}

// A load from the library, whether it reads the symbol or fails inside its
// data, numbers only what it reads itself: a drawing inserted afterwards
// brings its anonymous symbols under their own numbers, so that the
// document's anonymous symbol, saved and inserted into the document, is
// the document's one again and no copy of it joins the drawing.
TEST_F(LibraryCommands, ALoadLeavesTheNumbersOfAnInsertedDrawingAlone) {
  ASSERT_EQ(Store(u"MOEBEL", u"STUHL", {AddMarker(1, 0, 0, 0)}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}), 0);
  ASSERT_EQ(Store(u"MOEBEL", u"TISCH", {AddMarker(1, 1, 1, 0)}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}), 0);
  // A copy of the library whose second symbol was written by a newer
  // program: found, but its data refused.
  const std::filesystem::path path = folder.Path() / "MOEBEL.B3", newer = folder.Path() / "NEUER.B3";
  std::filesystem::copy_file(path, newer);
  {
    int32_t format = 0, first = 0, nextFree = 0, last = 0;
    std::fstream file(newer, std::ios::binary | std::ios::in | std::ios::out);
    file.read(reinterpret_cast<char*>(&format), 4);
    file.read(reinterpret_cast<char*>(&first), 4);
    file.read(reinterpret_cast<char*>(&nextFree), 4);
    file.read(reinterpret_cast<char*>(&last), 4);
    ASSERT_GT(last, first);
    const int32_t version = 9999;
    file.seekp(static_cast<std::streamoff>(last - 1) * 256 + 168);
    file.write(reinterpret_cast<const char*>(&version), 4);
  }
  struct Load {
    const char* library;
    const char* symbol;
    bool placed;
  };
  for (const std::vector<Load>& loads : {std::vector<Load>{{"MOEBEL", "STUHL", true}, {"MOEBEL", "TISCH", true}},
                                         std::vector<Load>{{"NEUER", "TISCH", false}}}) {
    SCOPED_TRACE(loads.front().library);
    ResetDrawingDocument();
    const int32_t own = AnonymousSymbol(u"3", 2);
    ADDOBJ(PlaceOnUnitCube(own));
    TempFile drawing("own_anonymous");
    ASSERT_TRUE(SaveDrawingFile(drawing.Path()));
    std::size_t placements = 1;
    for (const Load& load : loads) {
      Names(load.library, load.symbol);
      Run(kInsert);
      Pick(10, 10);
      placements += load.placed ? 1 : 0;
      ASSERT_EQ(ActiveOfType(6).size(), placements) << load.symbol;
    }
    const int32_t definitions = LENLIS(GetBiblistHead());

    DrawingFileResult failure;
    ASSERT_EQ(InsertDrawingFile(drawing.Path(), 0, 0, 0, failure), 0) << failure.code;
    EXPECT_EQ(LENLIS(GetBiblistHead()), definitions);
    std::vector<int32_t> anonymous;
    for (const int32_t placed : ActiveOfType(6)) {
      int32_t layer = 0, symbol = 0, corners[8] = {}, attached = 0;
      GETBIBQ(ReadObj(placed).rec, layer, symbol, corners, attached);
      std::u16string library, number;
      GetBibSymNames(symbol, library, number);
      if (library == u"*U") anonymous.push_back(symbol);
    }
    EXPECT_EQ(anonymous, (std::vector<int32_t>{own, own}));
  }
}

// The 2D export of a placement: in an elevation the six faces of its
// cuboid cut at the depth, in the pen and line type of the cut; with "mit
// Bibliotheken" nothing of the cuboid, the members then written under the
// kernel's placement, which puts the definition's points where the
// placement says.
TEST_F(LibraryCommands, ExportsWriteTheCuboidOrTheMembersWhereThePlacementPutsThem) {
  const std::vector<int32_t> markers = {AddMarker(1, 0, 0, 0), AddMarker(1, 2, 1, 1)};
  ASSERT_EQ(Store(u"MOEBEL", u"REGAL", markers, {0, 0, 0}, {2, 1, 1}, {0, 0, 0}), 0);
  SETOBJLIS(0);
  Names("MOEBEL", "REGAL");
  Run(kInsert);
  Pick(10, 20);
  const std::vector<int32_t> placed = ActiveOfType(6);
  ASSERT_EQ(placed.size(), 1u);
  const Ao::ByObject<Ao::BibQuad> q(placed[0]);

  RecordingExport2DPolygons recorder;
  Export2DPolygons* previous = SetExport2DPolygons(&recorder);
  CEXPPOLY.viewId = 2;
  CALLG.view.lowerLimit = -100;
  CALLG.view.upperLimit = 100;
  SetParI(5079, 3);
  SetParI(5080, 2);
  ZNGBIBQ(ReadObj(placed[0]).rec);
  std::vector<Export2DCall> cuts;
  for (const Export2DCall& c : recorder.calls)
    if (c.name == "ZSCHNPOLY") cuts.push_back(c);
  ASSERT_EQ(cuts.size(), 6u);
  EXPECT_EQ(cuts[0].args[0], 3);
  EXPECT_EQ(cuts[0].args[1], 2);
  // The bottom face (corners 4, 3, 2, 1) at the placement's height.
  ASSERT_EQ(cuts[0].points.size(), 12u);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(cuts[0].points[3 * k + 2], 0.0, 1e-9);
  EXPECT_NEAR(*std::max_element(cuts[0].points.begin(), cuts[0].points.end()), 21, 1e-9);

  recorder.calls.clear();
  SetParI(5059, 2);
  ZNGBIBQ(ReadObj(placed[0]).rec);
  EXPECT_TRUE(recorder.calls.empty());
  SetExport2DPolygons(previous);
  CEXPPOLY = {};

  int32_t lower = 0, upper = 0, base = 0, members = 0;
  GETBSYMB(q.object.symbol, lower, upper, base, members);
  double x = 0, y = 0, z = 0;
  {
    KernelSymbolPlacement placement(q.object);
    GETPKTM(upper, x, y, z);
    EXPECT_NEAR(x, 12, 1e-9);
    EXPECT_NEAR(y, 21, 1e-9);
    EXPECT_NEAR(z, 1, 1e-9);
  }
  GETPKTM(upper, x, y, z);
  EXPECT_NEAR(x, 2, 1e-9) << "the placement ends with the scope";
  // An instance inside an instance: both placements, one after the other.
  INSTBEGIN(q.object.symbol, q.object.corners, 0);
  INSTBEGIN(q.object.symbol, q.object.corners, 0);
  EXPECT_EQ(InstanceDepth(), 2);
  GETPKTM(upper, x, y, z);
  EXPECT_NEAR(x, 22, 1e-9);
  EXPECT_NEAR(y, 41, 1e-9);
  INSTEND();
  GETPKTM(upper, x, y, z);
  EXPECT_NEAR(x, 12, 1e-9);
  INSTEND();
  EXPECT_EQ(InstanceDepth(), 0);
}

// The first placement loads the symbol with its layer; one undo takes the
// placement and the layer back; the second placement reads nothing.
TEST_F(LibraryCommands, FirstPlacementLoadsTheSymbolAndItsLayersAndOneUndoTakesItBack) {
  ALayerTabelle& table = *g_CurLayerTable;
  ALayer furniture;
  furniture.SetName(u"MOEBEL");
  const int32_t layer = table.Add(furniture);
  ASSERT_EQ(Store(u"LIB", u"STUHL", {AddMarker(layer, 0, 0, 0)}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}), 0);
  table.DropLastLayer();
  const int32_t layers = LiveLayers();

  Names("LIB", "STUHL");
  Run(kInsert);
  Pick(10, 10);
  EXPECT_EQ(LiveLayers(), layers + 1);
  ASSERT_EQ(ActiveOfType(6).size(), 1u);
  const int32_t definition = Biblist::Find(u"LIB", u"STUHL");
  EXPECT_GT(definition, 0);
  EXPECT_EQ(BibSymUseCount(definition), 1);
  // The second placement takes the loaded definition.
  std::filesystem::remove(folder.Path() / "LIB.B3");
  Pick(20, 10);
  EXPECT_EQ(ActiveOfType(6).size(), 2u);
  EXPECT_EQ(BibSymUseCount(definition), 2);

  EXPECT_EQ(Undo(), 0);
  EXPECT_EQ(Undo(), 0);
  EXPECT_TRUE(ActiveOfType(6).empty());
  EXPECT_EQ(LiveLayers(), layers);
}

// Damaged and missing libraries: the message, and the drawing as it was,
// its layers included.
TEST_F(LibraryCommands, ALoadThatFailsShowsItsMessageAndLeavesTheDrawing) {
  ALayerTabelle& table = *g_CurLayerTable;
  ALayer furniture;
  furniture.SetName(u"NEU");
  const int32_t layer = table.Add(furniture);
  std::vector<int32_t> markers;
  for (int i = 0; i < 20; ++i) markers.push_back(AddMarker(layer, i, i, 0));
  ASSERT_EQ(Store(u"KAPUTT", u"S", markers, {0, 0, 0}, {20, 20, 1}, {0, 0, 0}), 0);
  table.DropLastLayer();
  const int32_t layers = LiveLayers();
  const std::filesystem::path path = folder.Path() / "KAPUTT.B3";
  const auto size = std::filesystem::file_size(path);
  // Cut inside the elements, before the data's end mark.
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::size_t end = bytes.rfind(std::string(4, '\xFF'));
  ASSERT_NE(end, std::string::npos);
  ASSERT_GT(end, size / 2);
  std::filesystem::resize_file(path, end - 12);

  const std::vector<int32_t> before = ListValues(GETOBJLIS());
  struct Case {
    const char* library;
    const char* symbol;
    const char* message;
  };
  for (const Case& c : {Case{"KAPUTT", "S", "Fehler beim Lesen"}, Case{"FEHLT", "S", "Symbol S existiert nicht"},
                        Case{"KAPUTT", "T", "Symbol T existiert nicht"}, Case{"  ", "S", "Kein Bibliotheksname"},
                        Case{"../KAPUTT", "S", "existiert nicht"}}) {
    answers.boxes.clear();
    Names(c.library, c.symbol);
    Run(kInsert);
    Pick(5, 5);
    ASSERT_FALSE(answers.boxes.empty()) << c.library;
    EXPECT_NE(answers.boxes.back().text.find(c.message), std::string::npos) << answers.boxes.back().text;
    EXPECT_EQ(ListValues(GETOBJLIS()), before) << c.library;
    EXPECT_EQ(LiveLayers(), layers) << c.library;
    EXPECT_EQ(GetBiblistHead(), 0) << c.library;
  }
}

// Two lines marked by a window become a symbol with the frame's proposed
// reference point moved; a name that is taken is refused.
TEST_F(LibraryCommands, MarkedElementsBecomeASymbolAndATakenNameIsRefused) {
  const int32_t a = NewLine(10, 10, 30, 10), b = NewLine(10, 10, 10, 20);
  Names("NEU", "ECKE");
  SetParI(5605, 1);
  Run(kCreate);
  PickKeys(0, 0, kCtrl);
  PickKeys(50, 50, 0);
  Key(kCodeF1);
  EXPECT_EQ(ViewPrompt(), "Bibliothekssymbol erstellen: Anfangspunkt = <ESC>, Erstellen = <F1>");
  ASSERT_EQ(ActiveOfType(6).size(), 1u);  // the frame
  Pick(10, 10);
  Key(kCodeF1);
  EXPECT_TRUE(ActiveOfType(6).empty());
  EXPECT_EQ(ListValues(GETOBJLIS()).size(), 2u);
  EXPECT_EQ(LineEnds(a), (std::vector<double>{10, 10, 30, 10}));
  EXPECT_EQ(LineEnds(b), (std::vector<double>{10, 10, 10, 20}));
  Punkt3D ref, lo, hi;
  ASSERT_EQ(g_Bibliothek->GetSymbolFrame(u"NEU", u"ECKE", ref, lo, hi, 0), 0);
  EXPECT_DOUBLE_EQ(ref.x, 10);
  EXPECT_DOUBLE_EQ(lo.x, 10);
  EXPECT_DOUBLE_EQ(hi.x, 30);
  EXPECT_DOUBLE_EQ(hi.y, 20);
  EXPECT_NEAR(hi.z - lo.z, 0.1, 1e-12);

  // The same name again: B003, nothing written, the frame stays.
  answers.boxes.clear();
  PickKeys(0, 0, kCtrl);
  PickKeys(50, 50, 0);
  Key(kCodeF1);
  Key(kCodeF1);
  ASSERT_FALSE(answers.boxes.empty());
  EXPECT_NE(answers.boxes.back().text.find("Symbol ECKE existiert bereits"), std::string::npos);
  EXPECT_EQ(g_Bibliothek->ListSymbols(folder.Path() / "NEU.B3").size(), 1u);
  // Backspace takes frame, marker and marking back.
  Key(kCodeBackspace);
  EXPECT_TRUE(ActiveOfType(6).empty());
}

// A 3D text marked as attribute becomes the symbol's attribute definition,
// defined without the current block-attribute type, which is back
// afterwards; placing the symbol asks its value, editing gives it a new
// one, and undo brings the old one back.
TEST_F(LibraryCommands, AttributesAreAskedAtPlacementAndEditedLater) {
  const int32_t box = NewLine(0, 0, 1, 0);
  const int32_t line = MakeTextLine(1, 1, 1, 0, u"T-00", 0, 0.5, 0, 0.2, 0, 0, 0.3, 0.0);
  int32_t text = 0;
  PUTETXT(text, 1, LISPUSH(0, line), 0);
  ADDOBJ(text);
  Names("TUEREN", "TUER1");
  FindParameter(5600)->SetText("FENSTER");
  SetParI(5605, 2);
  Run(kCreate);
  PickKeys(-5, -5, kCtrl);
  PickKeys(5, 5, 0);
  Key(kCodeF1);  // the marking done: attribute texts next
  Pick(0.2, 0.6);
  Key(kCodeF1);  // the text is the attribute
  EXPECT_EQ(dialogs.definitions, 1);
  EXPECT_EQ(dialogs.typeSeen, "");
  EXPECT_EQ(FindParameter(5600)->GetText(0), "FENSTER");
  Key(kCodeF1);  // written
  ASSERT_EQ(g_Bibliothek->ListSymbols(folder.Path() / "TUEREN.B3").size(), 1u);
  EXPECT_EQ(LineEnds(box), (std::vector<double>{0, 0, 1, 0}));

  SETOBJLIS(0);
  dialogs.answer = u"T-17";
  Run(kInsert);
  Pick(40, 40);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0], u"TUER1");
  const std::vector<int32_t> placed = ActiveOfType(6);
  ASSERT_EQ(placed.size(), 1u);
  const int32_t texts = GETATT(placed[0], 19);
  ASSERT_EQ(LENLIS(texts), 1);
  EXPECT_EQ(AttributeValueOf(LISVAL(texts)), u"T-17");

  dialogs.answer = u"T-18";
  Run(kEditValues);
  Pick(40.2, 40.6);
  Key(kCodeF1);
  EXPECT_EQ(AttributeValueOf(LISVAL(GETATT(placed[0], 19))), u"T-18");
  EXPECT_EQ(Undo(), 0);
  EXPECT_EQ(AttributeValueOf(LISVAL(GETATT(placed[0], 19))), u"T-17");
}

// Exchanged symbols take the old one's place by the reference points; one
// undo brings the old ones back.
TEST_F(LibraryCommands, ExchangedSymbolsTakeThePlaceOfTheOldOnes) {
  ASSERT_EQ(Store(u"LIB", u"KLEIN", {AddMarker(1, 0, 0, 0)}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}), 0);
  ASSERT_EQ(Store(u"LIB", u"GROSS", {AddMarker(1, 1, 1, 0)}, {0, 0, 0}, {2, 2, 2}, {1, 1, 0}), 0);
  Names("LIB", "KLEIN");
  Run(kInsert);
  SetPar(5061, 3.14159265358979323846 / 2);
  Pick(10, 10);
  Pick(30, 10);
  Names("LIB", "GROSS");
  SetParI(5065, 4);  // "G": every placement of the picked one's definition
  Run(kExchange);
  Pick(10.5, 10.5);
  Key(kCodeF1);
  const std::vector<int32_t> placed = ActiveOfType(6);
  ASSERT_EQ(placed.size(), 2u);
  for (const int32_t p : placed) {
    EXPECT_EQ(GETATT(p, 10), Biblist::Find(u"LIB", u"GROSS"));
    Trafo3D t;
    Ao::ByObject<Ao::BibQuad>(p).object.GetPlacement(t);
    Punkt3D at;
    t.TransformPunkt(Punkt3D(1, 1, 0), at);  // the new reference point
    EXPECT_TRUE(std::fabs(at.x - 10) < 1e-9 || std::fabs(at.x - 30) < 1e-9) << at.x;
    EXPECT_NEAR(at.y, 10, 1e-9);
  }
  EXPECT_EQ(Undo(), 0);
  const std::vector<int32_t> back = ActiveOfType(6);
  ASSERT_EQ(back.size(), 2u);
  for (const int32_t p : back) EXPECT_EQ(GETATT(p, 10), Biblist::Find(u"LIB", u"KLEIN"));
  // Nothing marked: message 10006.
  answers.boxes.clear();
  SetParI(5065, 1);
  Run(kExchange);
  Key(kCodeF1);
  ASSERT_FALSE(answers.boxes.empty());
  EXPECT_NE(answers.boxes.back().text.find("Kein(e) Element(e)"), std::string::npos);
}

}  // namespace
