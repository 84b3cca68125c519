#pragma once
// What the drawing-file tests share: the kernel with the model's kinds, a
// house-like drawing built through the kernel's creators, files of the
// test's own, and the hand-built bytes of drawing files.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "io/DrawingFileIO.h"
#include "io/DrawingParameters.h"
#include "io/DrawingTables.h"
#include "io/Zng3d.h"
#include "model/LayerHost.h"
#include "store/FontNumbers.h"
#include "store/ZusatzTextNames.h"
#include "kernel/SectionTestKit.h"
#include "kernel/element_list.h"
#include "kernel/light/sun.h"
#include "kernel/module_body.h"
#include "kernel/startup.h"
#include "kernel/view_store.h"
#include "model/ALayerTabelle.h"
#include "model/AoBogen4P.h"
#include "model/AoMZug.h"
#include "model/AoPoly.h"
#include "model/LayerSectionBytes.h"
#include "model/ModelObjectEnv.h"
#include "model/StoreyTables.h"
#include "model/MatTable.h"
#include "tests/io/KeptFolders.h"
#include "support/FileBytes.h"

class DrawingFileTest : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    SetKernelServices(&services_);
    DropDisplayWalks();
    GetDrawingParameters().Reset();
    ResetDrawingDocument();
  }
  void TearDown() override {
    ResetDrawingDocument();
    GetDrawingParameters().Reset();
    DropDisplayWalks();
    ModelObjectTest::TearDown();
  }

  // The display walks a test's InitScreenKinds() left installed go with
  // the display visitors' operations the fixture replaced by its recorders:
  // the walk for the symbol definitions a save keeps would reach none
  // through them, and the save would drop every definition.
  static void DropDisplayWalks() {
    SetUsedDefinitionsWalk(nullptr);
    SetInsertLayerWalks({});
    SetUsedLayerWalk(nullptr);
    SetObjectTableMarker(nullptr);
  }

  static std::string Slurp(const std::filesystem::path& path) {
    return FileBytes(path);
  }

  // A box of faces as one face list.
  static int32_t BoxFaces(double x, double y, double z, double dx, double dy, double dz) {
    const sectiontest::BoxFaces b = sectiontest::BuildBox(x, y, z, dx, dy, dz, 3);
    int32_t areas = 0;
    for (int i = 5; i >= 0; --i) areas = LISPUSH(areas, b.faces[i]);
    return areas;
  }
  // Solids and roofs through their creators on the layer, appended to the drawing.
  int32_t AddBody(void (*creator)(const int32_t&, int32_t&), double x, double y, double z, double dx, double dy,
                  double dz, int32_t layer, int32_t material) {
    services_.intParams = {{7, layer}, {16, material}};
    int32_t obj = 0;
    creator(BoxFaces(x, y, z, dx, dy, dz), obj);
    ADDOBJ(obj);
    return obj;
  }
  int32_t AddSolid(double x, double y, double z, double dx, double dy, double dz, int32_t layer) {
    return AddBody(VOLLNEU, x, y, z, dx, dy, dz, layer, 0);
  }
  int32_t AddRoof(double x, double y, double z, double dx, double dy, double dz, int32_t layer) {
    return AddBody(DACHOBJNEU, x, y, z, dx, dy, dz, layer, MatTable::FindOrAdd(u"ZIEGEL"));
  }
  // An opening (void) of the box in the owner, listed among its sub-objects
  // and, as the input does, appended to the drawing.
  int32_t AddOpening(int32_t owner, double x, double y, double z, double dx, double dy, double dz) {
    services_.intParams = {{7, 1}};
    int32_t record = 0;
    LEERNEU(BoxFaces(x, y, z, dx, dy, dz), owner, record);
    int32_t obj = 0;
    NEWOBJ(obj, 2, 4, 1, record);
    const int32_t subs = GETATT(owner, 6);
    PUTATT(owner, 6, LISPUSH(subs > 0 ? subs : 0, obj));
    ADDOBJ(obj);
    return obj;
  }
  // The fields of a wall on a box along x as the wall input lays them out:
  // the long sides left and right, the ends at x and at x + length front
  // and back, the bottom and top edges each chaining into one outline.
  static WallFields WallAlongX(const sectiontest::BoxFaces& b) {
    return sectiontest::WallOnBox(b, MatTable::FindOrAdd(u"MAUERWERK"), {0, 1, 2, 4, 5, 3}, {0, 2, 3, 1});
  }
  // A straight wall along x of the length, thickness and height, on the layer.
  static int32_t AddWall(double x, double y, double z, double length, double thickness, double height,
                         int32_t layer) {
    const sectiontest::BoxFaces b = sectiontest::BuildBox(x, y, z, length, thickness, height, 3);
    WallFields f = WallAlongX(b);
    f.layer = layer;
    const int32_t obj = Records().putWall(f);
    ADDOBJ(obj);
    return obj;
  }
  // A polygon of a line and a quarter circle as a four-point arc (a door's
  // swing in plan) on the layer.
  static int32_t AddDoorSwing(double x, double y, double z, int32_t layer) {
    const double c = std::cos(kKernelPi / 6), s = std::sin(kKernelPi / 6);
    const int32_t hinge = NewPoint(x, y, z), open = NewPoint(x + 1, y, z);
    const int32_t leaf = NewLine(hinge, open);
    Ao::Bogen4P arc;
    arc.first = open;
    arc.second = NewPoint(x + c, y + s, z);
    arc.third = NewPoint(x + s, y + c, z);
    arc.fourth = NewPoint(x, y + 1, z);
    const int32_t swing = arc.Insert();
    int32_t obj = 0;
    PUTPOLY(obj, layer, List({leaf, swing}), 0, 0);
    ADDOBJ(obj);
    return obj;
  }
  // Two walls along x at y, from 0 to 4 and on to 8, as one wall chain.
  static int32_t AddWallChain(double y, double z, int32_t layer) {
    int32_t walls = 0;
    for (double x : {4.0, 0.0}) {
      const sectiontest::BoxFaces b = sectiontest::BuildBox(x, y, z, 4, 0.2, 2.5, 3);
      WallFields f = WallAlongX(b);
      f.layer = layer;
      walls = LISPUSH(walls, Records().putWall(f));
    }
    int32_t chain = 0;
    PUTMZUG(chain, walls);
    ADDOBJ(chain);
    return chain;
  }
  static void AddStorey(const char16_t* name, double floor, double height) {
    AGeschoss s;
    s.name = name;
    s.floorLevel = floor;
    s.wallHeight = height;
    s.sectionHeight = floor + 1.0;
    s.from2D = floor;
    s.to2D = floor + height;
    s.from3D = floor;
    s.to3D = floor + height;
    g_CurStoreyTable->Add(&s, true);
  }
  static int32_t AddLayer(const char16_t* name, const char16_t* description) {
    ALayer l;
    l.name = name;
    l.description = description;
    const int32_t n = g_LayerTable.Add(l);
    g_LayerTable.SortIndex();
    return n;
  }

  // A small house: two storeys, walls with a door and a window each on
  // layers of their own, a slab as a solid with a void, a roof; document
  // tables and parameters filled.
  void BuildHouse() {
    const int32_t walls = AddLayer(u"1", u"Wände");
    AddLayer(u"2", u"Gelöscht");
    const int32_t slabs = AddLayer(u"3", u"Decken");
    g_LayerTable.DeleteLayer(2);
    AddStorey(u"EG", 0.0, 2.5);
    AddStorey(u"OG", 2.75, 2.5);
    for (int storey = 0; storey < 2; ++storey) {
      const double z = storey * 2.75;
      const int32_t front = AddWall(0, 0, z, 8, 0.3, 2.5, walls);
      const int32_t back = AddWall(0, 6, z, 8, 0.3, 2.5, walls);
      AddOpening(front, 3.5, -0.1, z, 1.0, 0.5, 2.1);  // door
      AddOpening(back, 2.0, 5.9, z + 0.9, 1.5, 0.5, 1.2);  // window
      const int32_t slab = AddSolid(0, 0, z + 2.5, 8, 6.3, 0.25, slabs);
      if (storey == 1) AddOpening(slab, 6.0, 4.0, z + 2.4, 1.0, 1.0, 0.5);  // stair well
      AddDoorSwing(3.5, 0.3, z, walls);
      // An inner wall entered as one run of two walls.
      AddWallChain(3.0, z, walls);
    }
    AddRoof(0, 0, 5.5, 8, 6.3, 1.5, slabs);
    DrawingParameters& p = GetDrawingParameters();
    p.SetDouble(5012, 12.5);
    p.SetText(5016, u"Haus am Hang");
    p.SetText(5190, u"Text zehn");
    DrawingTables& t = GetDrawingTables();
    SetSunSectionEntries({{1, 2, 3}, {4}});
    CBEFEHL.viewFlags[3] = 1;
    CBEFEHL.viewFlags[12] = 1;
    t.paletteSelected = true;
    t.palette[5] = {10, 20, 30};
    SetZusatzTextName(3, u"Zusatz");
    // The top view and the south view in the view store, the south view current.
    for (int32_t kind : {0, 1}) {
      CALLG.view.kind = kind;
      CALLG.view.windows[0][2] = 10.0 + kind;
      SICHANSDAT();
    }
  }

  static int32_t ElementCount() { return static_cast<int32_t>(ListValues(GETOBJLIS()).size()); }

  ElementServices services_;

 private:
  // The folders a drawing read here carries do not reach the next test.
  const KeptFolders folders_;
};

// The header of a drawing of the version (code page field above 1700).
inline Bytes Header(int32_t version) {
  Bytes b;
  b.Chars("3D  ").I32(version).I32(2400);
  if (version > 1700) b.I32(0);
  return b;
}
